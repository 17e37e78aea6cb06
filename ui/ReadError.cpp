/*
 * Wraps the reading of one property so that a std::exception thrown by it is rethrown as
 * EReadError naming the component and the property; other exceptions pass through unchanged.
 */
#include "ui/ReadError.h"

#include <exception>
#include <string>

#include "base/Exception.h"
#include "base/Text.h"

void ReadProperty(std::string_view componentName, std::string_view propertyPath, const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& error) {
    const std::string component(componentName);
    const std::string property(propertyPath);
    throw EReadError(Format("Error reading %s%s%s: %s", component.c_str(), ".", property.c_str(), error.what()));
  }
}
