// The picture holder of a picture control: owns at most one graphic and
// tells its owner after every change of it.
#pragma once

#include <functional>
#include <memory>

#include "ui/Graphic.h"

class TMemoryStream;

class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  TGraphic* Graphic() const { return graphic_.get(); }
  // Takes a copy of `graphic` (none for nullptr) in place of the current one.
  void SetGraphic(const TGraphic* graphic);

  // The graphic's size; 0 without a graphic.
  int Width() const;
  int Height() const;

  // Reads the stored form: one length byte, the graphic's class name, then
  // the graphic's own data to the end of the stream. A class name that no
  // registered picture kind carries (letter case counts) leaves the holder
  // without a graphic. A failure of the graphic's reading propagates; the
  // holder then keeps what it had.
  void ReadData(TMemoryStream& stream);
  // Writes the stored form; nothing without a graphic.
  void WriteData(TMemoryStream& stream) const;

  // Called after every change of the graphic.
  std::function<void()> OnChange;

 private:
  void Take(std::unique_ptr<TGraphic> graphic);
  void Changed() const;

  std::unique_ptr<TGraphic> graphic_;
};
