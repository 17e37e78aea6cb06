#include "ui/ComboBox.h"

#include <algorithm>

namespace {

// Items the open list shows before it scrolls.
constexpr int kDropDownCount = 8;

}  // namespace

TComboBox::TComboBox(std::string name) : TWinControl(std::move(name)) {
  controlStyle_ = csDoubleClicks;
  width_ = 145;
  height_ = 21;
  SetTabStop(true);
}

void TComboBox::FillCreateParams(CreateParams& params) const {
  params.className = "TComboBox";
  params.baseClassName = "COMBOBOX";
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
  SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  if (!Loading())
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), WindowHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TComboBox::ItemCount() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }

void TComboBox::SetItemHeight(int height) {
  itemHeight_ = height;
  SendMessageA(Handle(), CB_SETITEMHEIGHT, 0, height);
}

int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)); }

void TComboBox::SetItemIndex(int index) {
  // An index outside the list means no selection. Windows clears the
  // selection for one itself, Wine keeps the old one: ask for none.
  if (index < 0 || index >= ItemCount()) index = -1;
  if (index != ItemIndex()) SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TComboBox::Text() const {
  std::string text(static_cast<size_t>(GetWindowTextLengthA(Handle())) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(Handle(), text.data(), static_cast<int>(text.size()))));
  return text;
}

void TComboBox::Command(WORD code) {
  if (code == CBN_SELCHANGE) {
    // The edit field shows the picked item before the handlers run.
    const int index = ItemIndex();
    if (index >= 0) {
      std::string item(static_cast<size_t>(SendMessageA(Handle(), CB_GETLBTEXTLEN, index, 0)) + 1, '\0');
      SendMessageA(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
      item.resize(item.find('\0'));
      SetWindowTextA(Handle(), item.c_str());
    }
    Click();
    if (OnChange) OnChange(*this);
  } else if (code == CBN_EDITCHANGE) {
    SelectTypedItem();
    if (OnChange) OnChange(*this);
  }
}

// Typed text that is exactly one of the items selects it, so the index says
// what the field shows; other text leaves no item selected. Selecting
// rewrites the field with the same text, so the caret is put back.
void TComboBox::SelectTypedItem() {
  HWND window = Handle();
  const LRESULT found =
      SendMessageA(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(Text().c_str()));
  if (found == CB_ERR || found == ItemIndex()) return;
  DWORD start = 0, end = 0;
  SendMessageA(window, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  SendMessageA(window, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
}

// The window's height includes the open list; the platform sizes the edit
// field itself from the font.
int TComboBox::WindowHeight() const {
  const int items = Handle() ? std::clamp(ItemCount(), 1, kDropDownCount) : 1;
  return Height() + items * itemHeight_ + 2;
}
