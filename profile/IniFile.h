// Typed values in a Windows profile (INI) file. Every operation is one
// private-profile call on the named file: nothing is cached and nothing is
// held open, so a change another program makes is seen by the next read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Days since 1899-12-30, the fraction being the time of day.
using TDateTime = double;

class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::wstring fileName) : FileName(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  // Virtual operations in their table-slot order; new ones go after the last.
  virtual std::string ReadProfileText(const std::string& section, const std::string& key,
                                      const std::string& fallback) = 0;
  // Raises Exception "Unable to write to <file name>." when the write fails,
  // with the platform's reason and what the player can do on a line each.
  virtual void WriteProfileText(const std::string& section, const std::string& key, const std::string& value) = 0;
  // The stored integer, or `fallback` when absent or not an integer.
  virtual int32_t ReadProfileInt(const std::string& section, const std::string& key, int32_t fallback);
  virtual void WriteProfileInt(const std::string& section, const std::string& key, int32_t value);
  // Stored as "1" or "0"; any non-zero integer reads as true.
  virtual bool ReadProfileFlag(const std::string& section, const std::string& key, bool fallback);
  virtual void WriteProfileFlag(const std::string& section, const std::string& key, bool value);
  virtual TDateTime ReadDate(const std::string& section, const std::string& key, TDateTime fallback);
  virtual TDateTime ReadDateTime(const std::string& section, const std::string& key, TDateTime fallback);
  virtual double ReadFloat(const std::string& section, const std::string& key, double fallback);
  virtual TDateTime ReadTime(const std::string& section, const std::string& key, TDateTime fallback);
  virtual void WriteDate(const std::string& section, const std::string& key, TDateTime value);
  virtual void WriteDateTime(const std::string& section, const std::string& key, TDateTime value);
  virtual void WriteFloat(const std::string& section, const std::string& key, double value);
  virtual void WriteTime(const std::string& section, const std::string& key, TDateTime value);
  virtual std::vector<std::string> ReadSection(const std::string& section) = 0;
  virtual std::vector<std::string> ReadSections() = 0;
  virtual std::vector<std::string> ReadSectionValues(const std::string& section) = 0;
  virtual void EraseSection(const std::string& section) = 0;
  virtual void DeleteKey(const std::string& section, const std::string& key) = 0;
  virtual void UpdateFile() = 0;

  // UTF-16, so that any name the platform allows reaches it whole.
  const std::wstring FileName;
};

class TIniFile : public TCustomIniFile {
 public:
  // Does not touch the file; the name goes to the platform unchanged.
  using TCustomIniFile::TCustomIniFile;

  // At most 2047 characters: the platform fills a 2048-character buffer.
  std::string ReadProfileText(const std::string& section, const std::string& key, const std::string& fallback) override;
  void WriteProfileText(const std::string& section, const std::string& key, const std::string& value) override;
  std::vector<std::string> ReadSection(const std::string& section) override;
  std::vector<std::string> ReadSections() override;
  std::vector<std::string> ReadSectionValues(const std::string& section) override;
  void EraseSection(const std::string& section) override;
  void DeleteKey(const std::string& section, const std::string& key) override;
  void UpdateFile() override;
};
