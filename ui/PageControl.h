// Pages behind a row of tabs, over the platform's tab control: one tab per
// page, and only the active page is shown.
#pragma once

#include <string>
#include <vector>

#include "ui/WinControl.h"

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };

class TPageControl;

// One page: fills the page control's display area, hidden unless active.
class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(std::string name);

  TPageControl* PageControl() const;
  void SetParent(TWinControl* parent) override;
  bool AlignsWhileHidden() const override { return true; }

 protected:
  void FillCreateParams(CreateParams& params) const override;
  void TextChanged() override;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(std::string name);

  void SetStyle(TTabStyle style);
  // The page made active once the layout is read, by name.
  void SetStoredActivePage(std::string name) { storedActivePage_ = std::move(name); }

  const std::vector<TTabSheet*>& Pages() const { return pages_; }
  TTabSheet* ActivePage() const { return activePage_; }
  int ActivePageIndex() const;
  // An index outside the pages leaves no page active and no tab selected.
  void SetActivePageIndex(int index);

  // The area below the tabs that the pages fill.
  RECT AlignRect() const override;
  bool DialogKey(WPARAM key) override;
  void Loaded() override;

 protected:
  void FillCreateParams(CreateParams& params) const override;
  LRESULT Notify(NMHDR& header) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet& page);
  void UpdateTab(const TTabSheet& page);
  void ChangeActivePage(TTabSheet* page);
  // Brings a page to the front and hides the active one, moving the focus.
  void ShowPage(TTabSheet* page);
  void SelectTab(const TTabSheet* page);

  TTabStyle style_ = tsTabs;
  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  std::string storedActivePage_;
};
