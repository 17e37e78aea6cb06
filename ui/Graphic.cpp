/*
 * Shared picture behaviour: a real change fires OnChange, and Assign falls back to the source's
 * AssignTo, which throws unless a kind overrides it.
 */
#include "ui/Graphic.h"

#include "base/Exception.h"
#include "base/Text.h"

void TGraphic::SetTransparent(bool transparent) {
  // Setting the same value fires no OnChange.
  if (transparent == transparent_) return;
  transparent_ = transparent;
  Changed();
}

void TGraphic::Assign(const TGraphic& source) { source.AssignTo(*this); }

void TGraphic::AssignTo(TGraphic& dest) const {
  throw EConvertError(Format("Cannot assign a %s to a %s", ClassType().name, dest.ClassType().name));
}

void TGraphic::Changed() const {
  if (OnChange) OnChange();
}
