// The folder of the running program, where the game and its media live.
#pragma once

#include <string>

// The folder of the running executable with its trailing backslash, whole
// (UTF-16): its name need not fit the system's code page, nor its length
// MAX_PATH.
std::wstring ProgramFolder();
