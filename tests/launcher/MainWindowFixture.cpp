/*
 * Builds the launcher's two windows the way the program does and supplies a Tahoma font and a text
 * measurement for layout checks. MainWindowTest and ControlsPageTest differ only in the page they
 * pass to ShowMainWindow.
 */
#include "tests/launcher/MainWindowFixture.h"

#include "tests/launcher/LocalReleaseEndpoint.h"
#include "ui/Handles.h"

std::unique_ptr<TApplication> ShowMainWindow(int page) {
  auto application = std::make_unique<TApplication>();
  application->CreateForm(Form1);
  application->CreateForm(PickWinF);
  Form1->ReleaseUrl = LocalReleaseUrl();
  Form1->Show();
  application->ProcessMessages();
  // Page 0 is already in front after showing, so only another page needs a switch and a second
  // pass through the queue.
  if (page != 0) {
    Form1->PC1->SetActivePageIndex(page);
    application->ProcessMessages();
  }
  return application;
}

void MainWindowTest::SetUp() { application_ = ShowMainWindow(0); }

void ControlsPageTest::SetUp() { application_ = ShowMainWindow(1); }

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
  // The font stays selected into the screen DC only while `selected` lives, which covers the
  // measurement.
  SelectedObject selected(screen.Get(), font.Get());
  SIZE size = {};
  GetTextExtentPoint32A(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}
