/*
 * Keeps the picture kinds in a vector in the order they were added. Add appends, Remove drops by
 * identity of the class object, and FindClassName searches from the newest entry back, so a later
 * kind with the same class name hides an earlier one.
 */
#include "ui/FileFormatsList.h"

#include <algorithm>

#include "base/Text.h"
#include "ui/Bitmap.h"

TFileFormatsList::TFileFormatsList() { Add("bmp", "Bitmaps", TBitmap::Class); }

void TFileFormatsList::Add(std::string_view extension, std::string description, const TGraphicClass& graphicClass) {
  entries_.push_back({LowerCase(extension), std::move(description), &graphicClass});
}

void TFileFormatsList::Remove(const TGraphicClass& graphicClass) {
  // Entries are matched by the address of the class object, not by its name.
  std::erase_if(entries_, [&](const Entry& entry) { return entry.graphicClass == &graphicClass; });
}

const TGraphicClass* TFileFormatsList::FindClassName(std::string_view className) const {
  // Reverse order makes the last of several entries with one class name win.
  auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                            [&](const Entry& entry) { return entry.graphicClass->name == className; });
  return found == entries_.rend() ? nullptr : found->graphicClass;
}

TFileFormatsList& GetFileFormats() {
  // A function-local static, built on the first call.
  static TFileFormatsList formats;
  return formats;
}
