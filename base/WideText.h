// The program's text (single-byte ANSI, the system's code page) and the
// platform's UTF-16, in which file names reach the system whole: a folder
// name need not fit the code page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Text in `codePage` (the system's ANSI code page unless named) as UTF-16.
std::wstring Widen(std::string_view text, UINT codePage = CP_ACP);

// UTF-16 as text in `codePage`; a character that the code page lacks
// becomes its default character ("?").
std::string Narrow(std::wstring_view text, UINT codePage = CP_ACP);
