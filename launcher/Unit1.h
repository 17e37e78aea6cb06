// The main window: the banner, the "Configuration" and "Controls" pages and
// the Save and Launch buttons.
#pragma once

#include <memory>
#include <string>

#include "http/IdHTTP.h"
#include "profile/IniFile.h"
#include "ui/Bevel.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Form.h"
#include "ui/IdAntiFreeze.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"
#include "ui/Shape.h"

class TForm1 : public TForm {
 public:
  TForm1();

  TImage* Image1 = nullptr;
  TPageControl* PC1 = nullptr;
  TTabSheet* Configuration = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TCheckBox* CabModeCHK = nullptr;
  TCheckBox* Player1StartCHK = nullptr;
  TCheckBox* PauseCHK = nullptr;
  TCheckBox* HighSkipCHK = nullptr;
  TCheckBox* MouseShowCHK = nullptr;
  TCheckBox* vBlankCHK = nullptr;
  TLabel* Label6 = nullptr;
  TComboBox* LoopsCBO = nullptr;
  TLabel* Label7 = nullptr;
  TButton* Button1 = nullptr;
  TCheckBox* WorldCHK = nullptr;
  TCheckBox* VersionCHK = nullptr;
  TButton* Button3 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label9 = nullptr;
  TTabSheet* Controls = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label3 = nullptr;
  TBevel* Bevel2 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* Image3 = nullptr;
  TShape* Shape7 = nullptr;
  TShape* Shape8 = nullptr;
  TShape* Shape1 = nullptr;
  TShape* Shape10 = nullptr;
  TShape* Shape2 = nullptr;
  TShape* Shape3 = nullptr;
  TShape* Shape4 = nullptr;
  TShape* Shape5 = nullptr;
  TShape* Shape9 = nullptr;
  TLabel* UpLBL = nullptr;
  TLabel* DownLBL = nullptr;
  TLabel* ReverseLBL = nullptr;
  TLabel* P1LBL = nullptr;
  TLabel* HyperLBL = nullptr;
  TLabel* SmartLBL = nullptr;
  TLabel* ThrustLBL = nullptr;
  TLabel* FireLBL = nullptr;
  TLabel* PauseLBL = nullptr;
  TImage* Image2 = nullptr;
  TShape* Shape6 = nullptr;
  TLabel* CreditLBL = nullptr;
  TLabel* Label8 = nullptr;
  TButton* SaveBTN = nullptr;
  TButton* Button2 = nullptr;
  // The non-visual components: the HTTP client of the release check, and the
  // component that keeps the window answering while it waits.
  std::unique_ptr<TIdHTTP> http;
  std::unique_ptr<TIdAntiFreeze> IdAntiFreeze1;

  // Where the release check asks; the build sets the host.
  std::string ReleaseUrl;

  void FormShow(TControl& sender);
  void SaveBTNClick(TControl& sender);
  void CabModeCHKClick(TControl& sender);
  void LBLClick(TControl& sender);
  void Panel1Enter(TControl& sender);
  void Panel1Exit(TControl& sender);
  void Panel1KeyDown(TControl& sender, WORD& key, unsigned shift);
  void Panel1KeyUp(TControl& sender, WORD& key, unsigned shift);
  void Button1Click(TControl& sender);
  void Button2Click(TControl& sender);
  void Button3Click(TControl& sender);

 protected:
  // Runs the automatic release check that FormShow posts.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Brings the program to the front for a launcher started after it.
  void BringForward();

  // The key label that the keyboard has chosen on the diagram (its index in
  // picture order), and the Enter or Space that went down on the diagram.
  int markedLabel_ = 0;
  WORD pressedKey_ = 0;
};

extern TForm1* Form1;

// The directory of the running launcher, with its trailing backslash; every
// file the program uses is named from it. Set when the main window is shown.
// UTF-16, and handed to the platform's wide calls: the folder's name need
// not fit the system's code page.
extern std::wstring InstallDir;
// The settings file, media\settings.ini in the install directory, opened
// when the main window is shown.
extern std::unique_ptr<TIniFile> Settings;
