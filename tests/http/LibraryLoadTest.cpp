// Starting the socket library: a call before it is loaded, a missing file,
// then the real one. The tests run in this order in a process of their own,
// as the library is loaded once per process.
#include <gtest/gtest.h>

#include "http/IdException.h"
#include "http/IdTCPClient.h"
#include "http/IdWinsock2.h"

namespace {

TEST(LibraryLoadTest, CallBeforeLoadingNamesTheFunction) {
  try {
    Winsock2::Call<Winsock2::Function::WSAGetLastError>();
    FAIL() << "a library function was called before the library was loaded";
  } catch (const EIdWS2StubError& error) {
    EXPECT_EQ(error.Title, "Error on call Winsock2 library function WSAGetLastError");
    EXPECT_EQ(error.Win32Error, 10093u);  // WSANOTINITIALISED
    EXPECT_EQ(error.Message(), error.Title + ": " + error.Win32ErrorText);
  }
}

TEST(LibraryLoadTest, MissingLibraryFailsTheFirstComponentUntilTheFileIsThere) {
  Winsock2::SetLibraryName("NO_SUCH_WS2.DLL");
  try {
    TIdTCPClient client;
    FAIL() << "the first network component was created without its library";
  } catch (const EIdWS2StubError& error) {
    EXPECT_EQ(error.Title, "Error on loading Winsock2 library (NO_SUCH_WS2.DLL)");
    EXPECT_EQ(error.Win32Error, 126u);  // ERROR_MOD_NOT_FOUND
    ASSERT_FALSE(error.Win32ErrorText.empty());
    EXPECT_EQ(error.Message(), error.Title + ": " + error.Win32ErrorText);
    const char last = error.Win32ErrorText.back();
    EXPECT_TRUE(last != '.' && last != ' ' && last != '\n' && last != '\r') << error.Win32ErrorText;
  }

  // The failed start counted no component: the next one starts afresh.
  Winsock2::SetLibraryName("WS2_32.DLL");
  TIdTCPClient client;
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(Winsock2::Call<Winsock2::Function::htons>(static_cast<uint16_t>(0x0102)), 0x0201);
}

}  // namespace
