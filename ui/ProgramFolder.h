// The folder of the running program, where the game and its media live.
#pragma once

#include <string>

// The folder of the running executable with its trailing backslash.
std::string ProgramFolder();
