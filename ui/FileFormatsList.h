// The registry of picture kinds: which graphic class reads a picture stored
// under a class name, with the file extension and description of the kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Graphic.h"

class TFileFormatsList {
 public:
  struct Entry {
    std::string extension;  // lower case
    std::string description;
    const TGraphicClass* graphicClass;
  };

  // Starts with the kinds built into the program: "bmp" for TBitmap.
  TFileFormatsList();

  // Adds a kind as the newest entry; the extension is kept in lower case.
  void Add(std::string_view extension, std::string description, const TGraphicClass& graphicClass);
  // Removes every entry of `graphicClass`.
  void Remove(const TGraphicClass& graphicClass);

  // The class of the newest entry whose class name is exactly `className`,
  // letter case included; nullptr when there is none.
  const TGraphicClass* FindClassName(std::string_view className) const;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// The one registry of the process, created at first use.
TFileFormatsList& GetFileFormats();
