// The header fields that requests and responses share, and the raw header
// lines that carry them.
#pragma once

#include <cstdint>
#include <string>

#include "http/IdHeaderList.h"
#include "http/InternetDate.h"

class TIdEntityHeaderInfo {
 public:
  TIdEntityHeaderInfo() = default;
  virtual ~TIdEntityHeaderInfo() = default;
  TIdEntityHeaderInfo(const TIdEntityHeaderInfo&) = delete;
  TIdEntityHeaderInfo& operator=(const TIdEntityHeaderInfo&) = delete;

  // An empty text, a negative length or a zero date: no such header.
  std::string Connection;
  std::string ContentVersion;
  std::string ContentEncoding;
  std::string ContentLanguage;
  std::string ContentType;
  int32_t ContentLength = -1;
  std::string CacheControl;
  TDateTime Date = 0;
  TDateTime Expires = 0;
  TDateTime LastModified = 0;
  std::string Pragma;
  TIdHeaderList CustomHeaders;
  // The lines as sent or received; a request rebuilds them before each send.
  TIdHeaderList RawHeaders{TIdHeaderList::kRawFoldLength};
};
