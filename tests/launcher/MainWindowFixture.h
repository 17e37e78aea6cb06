// The real main window (and the key capture dialog after it), created
// in-process as the program creates them, and shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "launcher/Unit1.h"
#include "launcher/Unit2.h"
#include "ui/Application.h"
#include "ui/Handles.h"

// Creates the application and both windows as the program does, shows the
// main window with the given page in front, and handles what that posted.
std::unique_ptr<TApplication> ShowMainWindow(int page);

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override { application_.reset(); }

  std::unique_ptr<TApplication> application_;
};

// The main window with its "Controls" page in front.
class ControlsPageTest : public MainWindowTest {
 protected:
  void SetUp() override;
};

// Tahoma of a character height, made here on its own, apart from the
// controls.
FontHandle TahomaFont(int fontHeight, bool bold = false);
// The size of a text in that font.
SIZE TahomaTextExtent(int fontHeight, const std::string& text);
