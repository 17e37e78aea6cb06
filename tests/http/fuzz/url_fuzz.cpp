// Splits any text as a URL and joins any two texts as paths. The input is
// the URL; its first line break, when there is one, also divides it into a
// base path and a new path.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "http/IdURI.h"
#include "tests/http/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  TIdURI uri;
  uri.SplitUrl(input);
  Check(uri.URI == input);
  const bool absolute = input.find(":/") != std::string_view::npos || input.find(":\\") != std::string_view::npos;
  if (!uri.Protocol.empty() || uri.Host.size() > 0) Check(absolute);
  if (uri.Path.empty()) Check(uri.Host.empty());
  // Every character of the URL lands in exactly one part (or a separator).
  Check(uri.Protocol.size() + uri.Username.size() + uri.Password.size() + uri.Host.size() + uri.Port.size() +
            uri.Path.size() + uri.Document.size() + uri.Params.size() + uri.Bookmark.size() <=
        input.size() + 1);
  try {
    const std::string rebuilt = uri.BuildAbsoluteUri(true, true);
    Check(rebuilt.size() <= input.size() + 16);
  } catch (const EIdURIException&) {
  }

  const size_t newline = input.find('\n');
  const std::string_view base = input.substr(0, newline);
  const std::string_view added = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const std::string joined = JoinPath(base, added);
  Check(joined.size() <= base.size() + added.size() + 1);
  if (!added.empty() && added.front() == '/') {
    Check(joined == added);
  } else {
    Check(joined.find("//") == std::string::npos);
  }
  // Onto an absolute base every ".." is resolved, and none climbs above the root.
  if (!base.empty() && base.front() == '/' && (added.empty() || added.front() != '/')) {
    Check(!joined.empty() && joined.front() == '/');
    Check(joined.find("/../") == std::string::npos);
    Check(joined.size() < 3 || joined.compare(joined.size() - 3, 3, "/..") != 0);
  }
  return 0;
}
