// The reader of a window's stored layout. A form describes itself in one
// function: each Add creates one control, in creation order (which is also
// the z-order), and lists the properties the layout gives it. Bounds and
// fonts given here are marked, so that scaling to the screen changes only
// them.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "base/Stream.h"
#include "ui/Bevel.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/ReadError.h"
#include "ui/Shape.h"

// The stored properties of one control, set in the order written.
template <class T>
class Stored {
 public:
  explicit Stored(T& control) : control_(control) {}

  Stored& Bounds(int left, int top, int width, int height) {
    control_.SetBounds(left, top, width, height);
    control_.AddScalingFlags(sfLeft | sfTop | sfWidth | sfHeight);
    return *this;
  }
  Stored& Align(TAlign align) {
    control_.SetAlign(align);
    return *this;
  }
  Stored& Caption(const std::string& caption) {
    control_.SetCaption(caption);
    return *this;
  }
  Stored& Hint(const std::string& hint) {
    control_.SetHint(hint);
    return *this;
  }
  Stored& Visible(bool visible) {
    control_.SetVisible(visible);
    return *this;
  }
  Stored& Color(TColor color) {
    control_.SetColor(color);
    return *this;
  }
  Stored& ParentColor(bool parentColor) {
    control_.SetParentColor(parentColor);
    return *this;
  }
  // Font.Name, Font.Height (negative: character height), Font.Style, with
  // the ANSI character set and the window-text colour.
  Stored& Font(const std::string& name, int height, bool bold = false) {
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetBold(bold);
    font.SetCharset(ANSI_CHARSET);
    font.SetColor(clWindowText);
    control_.SetFont(font);
    control_.AddScalingFlags(sfFont);
    return *this;
  }
  Stored& ShowHint(bool showHint) {
    control_.SetShowHint(showHint);
    return *this;
  }
  Stored& OnClick(TNotifyEvent handler) {
    control_.OnClick = std::move(handler);
    return *this;
  }

  // Windowed controls.
  Stored& TabOrder(int order) requires std::derived_from<T, TWinControl> {
    control_.SetTabOrder(order);
    return *this;
  }
  Stored& TabStop(bool tabStop) requires std::derived_from<T, TWinControl> {
    control_.SetTabStop(tabStop);
    return *this;
  }

  // Forms.
  Stored& ClientSize(int width, int height) requires std::derived_from<T, TCustomForm> {
    control_.SetClientSize(width, height);
    return *this;
  }
  Stored& BorderStyle(TFormBorderStyle style) requires std::derived_from<T, TCustomForm> {
    control_.SetBorderStyle(style);
    return *this;
  }
  Stored& BorderIcons(unsigned icons) requires std::derived_from<T, TCustomForm> {
    control_.SetBorderIcons(icons);
    return *this;
  }
  Stored& Position(TPosition position) requires std::derived_from<T, TCustomForm> {
    control_.SetPosition(position);
    return *this;
  }
  Stored& PixelsPerInch(int pixelsPerInch) requires std::derived_from<T, TCustomForm> {
    control_.SetPixelsPerInch(pixelsPerInch);
    return *this;
  }
  Stored& TextHeight(int textHeight) requires std::derived_from<T, TCustomForm> {
    control_.SetTextHeight(textHeight);
    return *this;
  }
  Stored& OnShow(TNotifyEvent handler) requires std::derived_from<T, TCustomForm> {
    control_.OnShow = std::move(handler);
    return *this;
  }
  Stored& OnKeyDown(TKeyEvent handler) requires std::derived_from<T, TCustomForm> || std::derived_from<T, TPanel> {
    control_.OnKeyDown = std::move(handler);
    return *this;
  }
  Stored& OnKeyUp(TKeyEvent handler) requires std::derived_from<T, TCustomForm> || std::derived_from<T, TPanel> {
    control_.OnKeyUp = std::move(handler);
    return *this;
  }

  // Labels and pictures.
  Stored& AutoSize(bool autoSize) requires std::derived_from<T, TLabel> || std::derived_from<T, TImage> {
    control_.SetAutoSize(autoSize);
    return *this;
  }
  Stored& Transparent(bool transparent) requires std::derived_from<T, TLabel> || std::derived_from<T, TImage> {
    control_.SetTransparent(transparent);
    return *this;
  }
  Stored& Alignment(TAlignment alignment) requires std::derived_from<T, TLabel> {
    control_.SetAlignment(alignment);
    return *this;
  }
  Stored& Layout(TTextLayout layout) requires std::derived_from<T, TLabel> {
    control_.SetLayout(layout);
    return *this;
  }
  // Picture.Data: the stored form of the picture (ui/Picture.h). A failure
  // while it is read is an EReadError naming the control and the property.
  Stored& PictureData(const std::string& data) requires std::derived_from<T, TImage> {
    ReadProperty(control_.Name(), "Picture.Data", [&] {
      TMemoryStream stream(data);
      control_.Picture().ReadData(stream);
    });
    return *this;
  }
  Stored& Stretch(bool stretch) requires std::derived_from<T, TImage> {
    control_.SetStretch(stretch);
    return *this;
  }

  // Circles and spacers.
  Stored& Shape(TShapeType shape) requires std::derived_from<T, TShape> {
    control_.SetShape(shape);
    return *this;
  }
  Stored& PenWidth(int width) requires std::derived_from<T, TShape> {
    control_.SetPenWidth(width);
    return *this;
  }
  Stored& BrushColor(TColor color) requires std::derived_from<T, TShape> {
    control_.SetBrushColor(color);
    return *this;
  }
  Stored& Shape(TBevelShape shape) requires std::derived_from<T, TBevel> {
    control_.SetShape(shape);
    return *this;
  }

  // Panels, page controls, combo boxes.
  Stored& BevelOuter(TPanelBevel bevel) requires std::derived_from<T, TPanel> {
    control_.SetBevelOuter(bevel);
    return *this;
  }
  Stored& OnEnter(TNotifyEvent handler) requires std::derived_from<T, TPanel> {
    control_.OnEnter = std::move(handler);
    return *this;
  }
  Stored& OnExit(TNotifyEvent handler) requires std::derived_from<T, TPanel> {
    control_.OnExit = std::move(handler);
    return *this;
  }
  Stored& Style(TTabStyle style) requires std::derived_from<T, TPageControl> {
    control_.SetStyle(style);
    return *this;
  }
  Stored& ActivePage(const std::string& name) requires std::derived_from<T, TPageControl> {
    control_.SetStoredActivePage(name);
    return *this;
  }
  Stored& Items(const std::vector<std::string>& items) requires std::derived_from<T, TComboBox> {
    control_.SetItems(items);
    return *this;
  }
  Stored& ItemHeight(int height) requires std::derived_from<T, TComboBox> {
    control_.SetItemHeight(height);
    return *this;
  }
  Stored& OnChange(TNotifyEvent handler) requires std::derived_from<T, TComboBox> {
    control_.OnChange = std::move(handler);
    return *this;
  }

 private:
  T& control_;
};

class TLayoutReader {
 public:
  explicit TLayoutReader(TCustomForm& form) : form_(form) {}

  // The form's own stored properties.
  template <class Form>
  Stored<Form> Window(Form& form) {
    return Stored<Form>(form);
  }

  // Creates the control `name` on `parent`, owned by the form, and stores it
  // in `field`.
  template <class T>
  Stored<T> Add(T*& field, std::string name, TWinControl& parent) {
    auto control = std::make_unique<T>(std::move(name));
    field = control.get();
    form_.AddComponent(std::move(control));
    field->SetLoading(true);
    field->SetParent(&parent);
    return Stored<T>(*field);
  }

 private:
  TCustomForm& form_;
};
