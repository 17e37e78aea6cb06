/*
 * Owns one graphic and reports through OnChange both each replacement and each change the graphic
 * reports itself. SetGraphic and ReadData both end in Take, which swaps the graphic and hooks its
 * change event.
 */
#include "ui/Picture.h"

#include <cstdint>
#include <string>

#include "base/Stream.h"
#include "ui/FileFormatsList.h"

void TPicture::SetGraphic(const TGraphic* graphic) {
  std::unique_ptr<TGraphic> copy;
  if (graphic != nullptr) {
    // A fresh object of the graphic's own class receives the copy, so the holder never shares the
    // caller's graphic.
    copy = graphic->ClassType().create();
    copy->Assign(*graphic);
  }
  Take(std::move(copy));
}

int TPicture::Width() const { return graphic_ ? graphic_->Width() : 0; }

int TPicture::Height() const { return graphic_ ? graphic_->Height() : 0; }

void TPicture::ReadData(TMemoryStream& stream) {
  uint8_t length = 0;
  stream.ReadBuffer(&length, 1);
  std::string className(length, '\0');
  stream.ReadBuffer(className.data(), length);
  std::unique_ptr<TGraphic> graphic;
  if (const TGraphicClass* graphicClass = GetFileFormats().FindClassName(className)) {
    graphic = graphicClass->create();
    graphic->LoadFromStream(stream);
  }
  // Reached only when loading succeeded; an unknown class name arrives here as nullptr and empties
  // the holder.
  Take(std::move(graphic));
}

void TPicture::WriteData(TMemoryStream& stream) const {
  if (!graphic_) return;
  const std::string className = graphic_->ClassType().name;
  const auto length = static_cast<uint8_t>(className.size());
  stream.WriteBuffer(&length, 1);
  stream.WriteBuffer(className.data(), length);
  graphic_->SaveToStream(stream);
}

void TPicture::Take(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  if (graphic_) graphic_->OnChange = [this] { Changed(); };
  Changed();
}

void TPicture::Changed() const {
  if (OnChange) OnChange();
}
