// The base of every picture kind a picture holder can carry, and the class
// reference through which the registry of picture kinds creates one by name.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

class TGraphic;
class TMemoryStream;

// A picture kind: its class name, as stored before a picture's data, and a
// way to create an empty picture of it.
struct TGraphicClass {
  const char* name;
  std::unique_ptr<TGraphic> (*create)();
};

class TGraphic {
 public:
  TGraphic() = default;
  virtual ~TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  virtual const TGraphicClass& ClassType() const = 0;

  // Reads the picture from the stream's position to its end.
  virtual void LoadFromStream(TMemoryStream& stream) = 0;
  // Appends the picture's data at the stream's position.
  virtual void SaveToStream(TMemoryStream& stream) const = 0;
  // Draws the picture scaled into `rect` on `dc`.
  virtual void Draw(HDC dc, const RECT& rect) const = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() < 1 || Height() < 1; }
  virtual bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // Takes a copy of `source`. A kind accepts the sources it knows; for any
  // other the source is asked to AssignTo this picture.
  virtual void Assign(const TGraphic& source);
  // Makes `dest` a copy of this picture; the base raises EConvertError
  // "Cannot assign a <this class> to a <dest class>".
  virtual void AssignTo(TGraphic& dest) const;

  // Called after every change of the picture (set by its picture holder).
  std::function<void()> OnChange;

 protected:
  void Changed() const;

 private:
  bool transparent_ = false;
};
