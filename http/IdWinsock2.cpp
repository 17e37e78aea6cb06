/*
 * Binds the socket library's functions by name into a table that Call reaches through Address.
 * Start loads the file named in the shared binding and runs WSAStartup once, and Address looks
 * each function up on its first use and keeps its address in the table. On Windows the file is
 * loaded with LoadLibraryA, while the host build puts a built-in table of the POSIX shims in place
 * of the file. Start must come before any other Call, since Address raises while no library is
 * loaded. The binding's destructor undoes both steps at process end.
 */
#include "http/IdWinsock2.h"

#include <iterator>

#include "base/Text.h"
#include "http/IdException.h"
#include "http/IdWinsock2Codes.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace Winsock2 {

namespace {

using Address_t = void (*)();

struct Entry {
  const char* name;
  Address_t address;
};

// Follows the order of ID_WINSOCK2_FUNCTIONS, as the Function enum does, so Address can index it
// by an enumerator's value.
Entry table[] = {
#define ID_WS2_ENTRY(name) {#name, nullptr},
    ID_WINSOCK2_FUNCTIONS(ID_WS2_ENTRY)
#undef ID_WS2_ENTRY
};

#ifdef _WIN32

using Library = HMODULE;

Library LoadFile(const std::string& fileName, uint32_t& error) {
  const HMODULE module = LoadLibraryA(fileName.c_str());
  error = module == nullptr ? GetLastError() : 0;
  return module;
}

Address_t LookUp(Library library, const char* name, uint32_t& error) {
  const Address_t address = reinterpret_cast<Address_t>(GetProcAddress(library, name));
  error = address == nullptr ? GetLastError() : 0;
  return address;
}

void Unload(Library library) { FreeLibrary(library); }

#else

// The host build's library is built in; its name is the Windows one, so a
// test that names a missing file sees the same failure on both targets.
using Library = const Entry*;

const Entry builtIn[] = {
#define ID_WS2_BUILT_IN(name) {#name, reinterpret_cast<Address_t>(&ID_WS2_DECLARATION(name))},
    ID_WINSOCK2_FUNCTIONS(ID_WS2_BUILT_IN)
#undef ID_WS2_BUILT_IN
};

Library LoadFile(const std::string& fileName, uint32_t& error) {
  constexpr uint32_t kModuleNotFound = 126;
  // Only the Windows file name loads here; any other name fails with kModuleNotFound, as a missing
  // file would on Windows.
  error = SameText(fileName, "WS2_32.DLL") ? 0 : kModuleNotFound;
  return error == 0 ? builtIn : nullptr;
}

Address_t LookUp(Library library, const char* name, uint32_t& error) {
  // The scan starts at the handle, which LoadFile only ever sets to the start of builtIn.
  for (auto entry = library; entry != std::end(builtIn); ++entry) {
    if (std::string(entry->name) == name) {
      error = 0;
      return entry->address;
    }
  }
  error = 127;  // ERROR_PROC_NOT_FOUND
  return nullptr;
}

void Unload(Library) {}

#endif

// The process's binding: the loaded library and whether WSAStartup succeeded.
// Its destructor runs at process end.
class Binding {
 public:
  ~Binding() {
    if (library == nullptr) return;
    // WSACleanup runs only after a successful WSAStartup, and before the unload, while its address
    // is still valid.
    if (started) Call<Function::WSACleanup>();
    Unload(library);
    library = nullptr;
    started = false;
    // Cleared so that no kept address points into the unloaded library.
    for (Entry& entry : table) entry.address = nullptr;
  }

  std::string fileName = "WS2_32.DLL";
  Library library = nullptr;
  bool started = false;
};

Binding binding;

}  // namespace

void SetLibraryName(const std::string& fileName) { binding.fileName = fileName; }

void Start() {
  if (binding.started) return;
  // A library kept after a failed WSAStartup is reused, so a retry only repeats the startup.
  if (binding.library == nullptr) {
    uint32_t error = 0;
    binding.library = LoadFile(binding.fileName, error);
    if (binding.library == nullptr) {
      throw EIdWS2StubError(Format("Error on loading Winsock2 library (%s)", binding.fileName.c_str()), error);
    }
  }
  WSADATA data;
  if (Call<Function::WSAStartup>(static_cast<uint16_t>(0x0202), &data) != 0) throw EIdStackInitializationFailed();
  binding.started = true;
}

Address_t Address(Function function) {
  Entry& entry = table[static_cast<int>(function)];
  if (entry.address == nullptr) {
    // With no library loaded, the error reported is kNotInitialised.
    uint32_t error = kNotInitialised;
    if (binding.library != nullptr) entry.address = LookUp(binding.library, entry.name, error);
    if (entry.address == nullptr) {
      throw EIdWS2StubError(Format("Error on call Winsock2 library function %s", entry.name), error);
    }
  }
  return entry.address;
}

}  // namespace Winsock2
