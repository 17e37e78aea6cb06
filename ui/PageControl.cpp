/*
 * Wraps the platform's tab control. Each tab sheet is a hidden child window that fills the display
 * area and becomes a tab, in order of arrival, when it gets its parent. Every page switch goes
 * through ChangeActivePage, whether it comes from a tab click, an index, Ctrl+Tab or the page
 * stored for after loading. ChangeActivePage syncs the tab selection, swaps pages with redraw off,
 * moves the focus along and repaints in one step.
 */
#include "ui/PageControl.h"

#include <commctrl.h>

#include <algorithm>

#include "base/Exception.h"
#include "ui/OffScreenPaint.h"

namespace {

// Registers the tab control class, with the older initialisation where the
// class set is not understood.
void InitTabControls() {
  // Runs once per process, when the first control is built.
  static const bool done = [] {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_TAB_CLASSES};
    if (!InitCommonControlsEx(&init)) InitCommonControls();
    return true;
  }();
  (void)done;
}

// Indexed by the tab style: plain tabs, buttons, flat buttons.
constexpr DWORD kTabStyles[] = {0, TCS_BUTTONS, TCS_BUTTONS | TCS_FLATBUTTONS};

TCITEMA TabItem(const std::string& caption) {
  TCITEMA item = {};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>(caption.c_str());
  return item;
}

}  // namespace

TTabSheet::TTabSheet(std::string name) : TWinControl(std::move(name)) {
  SetVisible(false);
  SetAlign(alClient);
}

TPageControl* TTabSheet::PageControl() const { return static_cast<TPageControl*>(Parent()); }

void TTabSheet::FillCreateParams(CreateParams& params) const { params.className = "TTabSheet"; }

void TTabSheet::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  PageControl()->InsertPage(*this);
}

void TTabSheet::TextChanged() {
  TWinControl::TextChanged();
  if (Parent()) PageControl()->UpdateTab(*this);
}

TPageControl::TPageControl(std::string name) : TWinControl(std::move(name)) {
  InitTabControls();
  width_ = 289;
  height_ = 193;
  SetTabStop(true);
}

void TPageControl::FillCreateParams(CreateParams& params) const {
  params.className = "TPageControl";
  params.baseClassName = WC_TABCONTROLA;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | kTabStyles[style_];
  // Without TabStop, the tab row never takes the focus when clicked.
  if (!TabStop()) params.style |= TCS_FOCUSNEVER;
  params.removedClassStyle = CS_HREDRAW | CS_VREDRAW;
}

void TPageControl::SetStyle(TTabStyle style) {
  style_ = style;
  // Only the tab-look bits are swapped. The display area may change as a result, hence the
  // Realign.
  const LONG kept = GetWindowLongA(Handle(), GWL_STYLE) & ~static_cast<LONG>(TCS_BUTTONS | TCS_FLATBUTTONS);
  SetWindowLongA(Handle(), GWL_STYLE, kept | static_cast<LONG>(kTabStyles[style]));
  Realign();
}

void TPageControl::InsertPage(TTabSheet& page) {
  pages_.push_back(&page);
  TCITEMA item = TabItem(page.Caption());
  // A new tab goes at the end, matching the sheet's index in pages_. The selection is then
  // cleared, while the active page stays as it is.
  SendMessageA(Handle(), TCM_INSERTITEMA, pages_.size() - 1, reinterpret_cast<LPARAM>(&item));
  SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void TPageControl::UpdateTab(const TTabSheet& page) {
  const auto found = std::find(pages_.begin(), pages_.end(), &page);
  TCITEMA item = TabItem(page.Caption());
  SendMessageA(Handle(), TCM_SETITEMA, found - pages_.begin(), reinterpret_cast<LPARAM>(&item));
  Realign();
}

RECT TPageControl::AlignRect() const {
  RECT rect = TWinControl::AlignRect();
  // Shrinks the area given to aligned children, which are the pages, to the tab control's display
  // area.
  SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

int TPageControl::ActivePageIndex() const {
  const auto found = std::find(pages_.begin(), pages_.end(), activePage_);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range leaves no page active and no tab selected.
  ChangeActivePage(index >= 0 && index < static_cast<int>(pages_.size()) ? pages_[index] : nullptr);
}

void TPageControl::SelectTab(const TTabSheet* page) {
  const auto found = std::find(pages_.begin(), pages_.end(), page);
  const int index = found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
  SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void TPageControl::ChangeActivePage(TTabSheet* page) {
  // The tab selection is set even when the page stays the same, so the tab row always matches
  // activePage_.
  SelectTab(page);
  if (page == activePage_) return;
  // On the screen, the pages change places unseen (the control is not
  // drawn meanwhile), and the new one appears whole, in one step: no frame
  // shows a page half drawn over the other.
  const bool onScreen = IsWindowVisible(Handle());
  if (onScreen) DefWindowProcA(Handle(), WM_SETREDRAW, FALSE, 0);
  ShowPage(page);
  if (onScreen) {
    DefWindowProcA(Handle(), WM_SETREDRAW, TRUE, 0);
    RepaintAtOnce(Handle());
  }
}

void TPageControl::ShowPage(TTabSheet* page) {
  // The focus leaves the old page through the page itself, and comes to
  // the new one (or to the tab row when the page cannot take it).
  HWND focus = GetFocus();
  // Focus on the old page, or inside it, is first pulled to the old page's own window before that
  // page hides.
  const bool focusOnOldPage =
      activePage_ && focus && (focus == activePage_->Handle() || IsChild(activePage_->Handle(), focus));
  if (focusOnOldPage) activePage_->SetFocus();
  if (page) {
    // The new page is raised and shown before the old one hides, so the area is never left without
    // a page.
    SetWindowPos(page->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    page->SetVisible(true);
    if (focusOnOldPage) {
      if (page->CanFocus()) {
        page->SetFocus();
      } else {
        SetFocus();
      }
    }
  }
  if (activePage_) activePage_->SetVisible(false);
  activePage_ = page;
  // If the new page took the focus itself, it passes the focus to its first control in tab order
  // that is a tab stop and can take it.
  if (page && focusOnOldPage && GetFocus() == page->Handle()) {
    std::vector<TWinControl*> list;
    page->GetTabOrderList(list);
    for (TWinControl* control : list) {
      if (control->TabStop() && control->CanFocus()) {
        control->SetFocus();
        break;
      }
    }
  }
}

LRESULT TPageControl::Notify(NMHDR& header) {
  if (header.code == TCN_SELCHANGE) {
    const int tab = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
    SetActivePageIndex(tab);
  }
  return 0;
}

// Ctrl+Tab and Ctrl+Shift+Tab step through the pages, wrapping around.
bool TPageControl::DialogKey(WPARAM key) {
  if (key != VK_TAB || GetKeyState(VK_CONTROL) >= 0 || pages_.empty()) return false;
  const int count = static_cast<int>(pages_.size());
  // A step of count - 1 is one step back modulo the count: with 3 pages and page 0 active, Shift
  // gives page 2. With no active page the step counts from page 0, so Ctrl+Tab gives page 1.
  const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
  SetActivePageIndex((std::max(ActivePageIndex(), 0) + step) % count);
  return true;
}

void TPageControl::Loaded() {
  TWinControl::Loaded();
  for (TTabSheet* page : pages_) {
    // Activates the page whose name was stored, now that all pages are inserted.
    if (page->Name() == storedActivePage_) ChangeActivePage(page);
  }
}
