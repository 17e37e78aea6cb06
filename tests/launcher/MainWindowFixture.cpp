#include "tests/launcher/MainWindowFixture.h"

#include "tests/launcher/LocalReleaseEndpoint.h"
#include "ui/Handles.h"

void MainWindowTest::SetUp() {
  application_ = std::make_unique<TApplication>();
  application_->CreateForm(Form1);
  application_->CreateForm(PickWinF);
  Form1->ReleaseUrl = LocalReleaseUrl();
  Form1->Show();
  application_->ProcessMessages();
}

void ControlsPageTest::SetUp() {
  MainWindowTest::SetUp();
  Form1->PC1->SetActivePageIndex(1);
  application_->ProcessMessages();
}

FontHandle TahomaFont(int fontHeight, bool bold) {
  LOGFONTA font = {};
  font.lfHeight = fontHeight;
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = ANSI_CHARSET;
  lstrcpyA(font.lfFaceName, "Tahoma");
  return FontHandle(CreateFontIndirectA(&font));
}

SIZE TahomaTextExtent(int fontHeight, const std::string& text) {
  FontHandle font = TahomaFont(fontHeight);
  WindowDC screen;
  SelectedObject selected(screen.Get(), font.Get());
  SIZE size = {};
  GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}
