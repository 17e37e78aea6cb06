// The context a stored layout's reader gives a failure: which component and
// which of its properties was being read.
#pragma once

#include <functional>
#include <string_view>

// Runs `read`, the reading of one property of a component. A failure inside
// becomes EReadError "Error reading <component>.<property>: <message>",
// for example "Error reading Image1.Picture.Data: Invalid operation in GDI+
// (dxGDIPlusAPI.cpp, line 1010)".
void ReadProperty(std::string_view componentName, std::string_view propertyPath, const std::function<void()>& read);
