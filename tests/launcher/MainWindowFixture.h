// The real main window (and the key capture dialog after it), created
// in-process as the program creates them, and shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "launcher/Unit1.h"
#include "launcher/Unit2.h"
#include "ui/Application.h"

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
    application_->CreateForm(PickWinF);
    Form1->Show();
    application_->ProcessMessages();
  }
  void TearDown() override { application_.reset(); }

  // The point of a control's top-left corner in the client area of `window`.
  static POINT Origin(const TControl& control, HWND window);

  std::unique_ptr<TApplication> application_;
};
