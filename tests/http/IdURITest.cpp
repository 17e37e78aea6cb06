// Splitting URLs, building absolute URIs and joining paths.
#include <gtest/gtest.h>

#include "http/IdURI.h"

namespace {

// Holds one expected value for each TIdURI field that SplitUrl fills. An empty string means the
// field must come out empty.
struct SplitRow {
  const char* name;
  const char* url;
  const char* protocol;
  const char* username;
  const char* password;
  const char* host;
  const char* port;
  const char* path;
  const char* document;
  const char* params;
  const char* bookmark;
};

// The rows fix the less obvious rules. "u:p:q" splits at the first colon. In "u@v@h" only the
// first @ ends the user. "#c?d" puts "c" in Bookmark and "?d" in Params. A relative "a#b" keeps
// the # in Document, but "a?b#c" splits it off the parameters.
const SplitRow kSplitRows[] = {
    {"everything", "http://h/a/b.cgi?x=1#top", "http", "", "", "h", "", "/a/", "b.cgi", "?x=1", "top"},
    {"host only", "http://h", "http", "", "", "h", "", "/", "", "", ""},
    {"host and slash", "http://h/", "http", "", "", "h", "", "/", "", "", ""},
    {"release endpoint", "http://kestrane.example/cgi-bin/kestrane.exe/getversion", "http", "", "", "kestrane.example",
     "", "/cgi-bin/kestrane.exe/", "getversion", "", ""},
    {"port", "http://h:8080/x", "http", "", "", "h", "8080", "/", "x", "", ""},
    {"user and password", "http://u:p@h/x", "http", "u", "p", "h", "", "/", "x", "", ""},
    {"user without password", "http://u@h/x", "http", "u", "", "h", "", "/", "x", "", ""},
    {"empty user clears password", "http://:p@h/x", "http", "", "", "h", "", "/", "x", "", ""},
    {"password with colon", "http://u:p:q@h:81/", "http", "u", "p:q", "h", "81", "/", "", "", ""},
    {"second @ belongs to the host", "http://u@v@h/", "http", "u", "", "v@h", "", "/", "", "", ""},
    {"= starts the parameters", "http://h/a/b=c", "http", "", "", "h", "", "/a/", "b", "=c", ""},
    {"? before =", "http://h/a?b=c/d", "http", "", "", "h", "", "/", "a", "?b=c/d", ""},
    {"slash after ? is a parameter", "http://h/a/b?c=/d/e", "http", "", "", "h", "", "/a/", "b", "?c=/d/e", ""},
    {"bookmark of the document", "http://h/a/b#c?d", "http", "", "", "h", "", "/a/", "b", "?d", "c"},
    {"bookmark of the parameters", "http://h/a/b?c=d#e", "http", "", "", "h", "", "/a/", "b", "?c=d", "e"},
    {"backslashes", "http:\\\\h\\a\\b", "http", "", "", "h", "", "/a/", "b", "", ""},
    {"spaces kept", "http://h/a b/c d?e f", "http", "", "", "h", "", "/a b/", "c d", "?e f", ""},
    {"? in the authority", "http://h?x=1", "http", "", "", "h?x=1", "", "/", "", "", ""},
    {"empty host", "http:///x", "http", "", "", "", "", "/", "x", "", ""},
    {"relative", "x/y", "", "", "", "", "", "x/", "y", "", ""},
    {"relative up", "../z", "", "", "", "", "", "../", "z", "", ""},
    {"relative absolute path", "/a/b?c", "", "", "", "", "", "/a/", "b", "?c", ""},
    {"relative keeps # in the document", "a#b", "", "", "", "", "", "", "a#b", "", ""},
    {"relative bookmark from the parameters", "a?b#c", "", "", "", "", "", "", "a", "?b", "c"},
    {"empty", "", "", "", "", "", "", "", "", "", ""},
    {"only ://", "://", "", "", "", "", "", "/", "", "", ""},
};

TEST(SplitUrl, FillsEveryPart) {
  for (const SplitRow& row : kSplitRows) {
    SCOPED_TRACE(row.name);
    TIdURI uri;
    // Host starts as "stale", so each row also checks that SplitUrl overwrites every field,
    // including the ones the URL leaves empty.
    uri.Host = "stale";
    uri.SplitUrl(row.url);
    // URI keeps the input text exactly as passed.
    EXPECT_EQ(uri.URI, row.url);
    EXPECT_EQ(uri.Protocol, row.protocol);
    EXPECT_EQ(uri.Username, row.username);
    EXPECT_EQ(uri.Password, row.password);
    EXPECT_EQ(uri.Host, row.host);
    EXPECT_EQ(uri.Port, row.port);
    EXPECT_EQ(uri.Path, row.path);
    EXPECT_EQ(uri.Document, row.document);
    EXPECT_EQ(uri.Params, row.params);
    EXPECT_EQ(uri.Bookmark, row.bookmark);
  }
}

// withUserInfo and withBookmark choose whether "user:password@" and "#bookmark" are put back into
// the built URI.
struct BuildRow {
  const char* name;
  const char* url;
  bool withUserInfo;
  bool withBookmark;
  const char* expected;
};

// "host only" comes back with a "/" because SplitUrl set Path to "/". The "user information left
// out" row drops both u:p@ and #b, since both flags are false.
const BuildRow kBuildRows[] = {
    {"plain", "http://h/a/b.cgi?x=1", false, false, "http://h/a/b.cgi?x=1"},
    {"port", "http://h:80/a/b.cgi?x=1", false, false, "http://h:80/a/b.cgi?x=1"},
    {"user information left out", "http://u:p@h/x#b", false, false, "http://h/x"},
    {"user information", "http://u:p@h/x", true, false, "http://u:p@h/x"},
    {"user without password", "http://u@h/x", true, false, "http://u@h/x"},
    {"bookmark", "http://h/x?y#b", false, true, "http://h/x?y#b"},
    {"host only", "http://h", true, true, "http://h/"},
};

TEST(BuildAbsoluteUri, PutsThePartsTogether) {
  for (const BuildRow& row : kBuildRows) {
    SCOPED_TRACE(row.name);
    TIdURI uri;
    uri.SplitUrl(row.url);
    EXPECT_EQ(uri.BuildAbsoluteUri(row.withUserInfo, row.withBookmark), row.expected);
  }
}

TEST(BuildAbsoluteUri, RaisesForAMissingProtocolOrHost) {
  struct Row {
    const char* url;
    const char* message;
  };
  const Row rows[] = {{"/a/b", "Protocol field is empty"}, {"http:///a", "Host field is empty"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    TIdURI uri;
    uri.SplitUrl(row.url);
    try {
      uri.BuildAbsoluteUri(false, false);
      // ADD_FAILURE records the failure but lets the loop go on to the next row, where FAIL would
      // return at once.
      ADD_FAILURE() << "no exception";
    } catch (const EIdURIException& error) {
      EXPECT_STREQ(error.what(), row.message);
    }
  }
}

struct JoinRow {
  const char* name;
  const char* base;
  const char* added;
  const char* expected;
};

// ".." removes one base segment, and a ".." above the root is dropped ("/a/" + "../../x" gives
// "/x"). With an empty base, a leading ".." is kept. "." is never removed, and names such as "..b"
// or "..." are not treated as "..".
const JoinRow kJoinRows[] = {
    {"absolute replaces", "/a/b/", "/c/d", "/c/d"},
    {"relative after a path", "/a/", "x/", "/a/x/"},
    {"relative after a path without slash", "/a", "x", "/a/x"},
    {"empty new path keeps the base", "/a/b/", "", "/a/b/"},
    {"up one", "/a/b/", "../", "/a/"},
    {"up one then a name", "/a/b/", "../z", "/a/z"},
    {"up two", "/a/b/c/", "../../", "/a/"},
    {"up past the root", "/a/", "../../x", "/x"},
    {"dot stays", "/a/", "./x", "/a/./x"},
    {"runs of slashes collapse", "/a//", "b//c/", "/a/b/c/"},
    {"trailing slash dropped for a file", "/a/", "b/..", "/a"},
    {"root stays", "/", "", "/"},
    {"up from the root", "/", "..", "/"},
    {"dots inside a name", "/a/", "..b", "/a/..b"},
    {"three dots", "/a/b/", ".../c", "/a/b/.../c"},
    {"empty base relative", "", "x/y", "x/y"},
    {"empty base up stays", "", "../x", "../x"},
    {"both empty", "", "", ""},
};

TEST(JoinPath, JoinsRelativePaths) {
  for (const JoinRow& row : kJoinRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(JoinPath(row.base, row.added), row.expected);
  }
}

}  // namespace
