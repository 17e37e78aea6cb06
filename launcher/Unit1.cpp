#include "launcher/Unit1.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "base/Exception.h"
#include "base/Text.h"
#include "launcher/FolderInstance.h"
#include "launcher/ReleaseEndpoint.h"
#include "launcher/Unit2.h"
#include "ui/Application.h"
#include "ui/Canvas.h"
#include "ui/Handles.h"
#include "ui/MessageDialog.h"
#include "ui/Modal.h"
#include "ui/ProgramFolder.h"
#include "ui/Screen.h"
#include "ui/StoredLayout.h"
#include "ui/StoredPictures.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm("Form1", "TForm1") {
  ReadLayout([this](TLayoutReader& r) {
    r.Window(*this)
        .Caption(" .:: Kestrane Launcher ::.")
        .ClientSize(872, 658)
        .BorderStyle(bsSingle)
        .BorderIcons(biSystemMenu | biMinimize)
        .Position(poScreenCenter)
        .Color(clBtnFace)
        .Font("Tahoma", -13)
        .ShowHint(true)
        .OnShow(Handler(this, &TForm1::FormShow))
        .PixelsPerInch(96)
        .TextHeight(16);

    r.Add(Image1, "Image1", *this)
        .Bounds(0, 0, 872, 142)
        .Align(alTop)
        .PictureData(StoredPictureData("Image1"))
        .Stretch(true);
    r.Add(PC1, "PC1", *this)
        .Bounds(0, 142, 872, 496)
        .ActivePage("Configuration")
        .Align(alTop)
        .Style(tsFlatButtons)
        .TabOrder(0);

    // The "Configuration" page.
    r.Add(Configuration, "Configuration", *PC1).Caption("Configuration");
    r.Add(Label4, "Label4", *Configuration)
        .Bounds(0, 0, 864, 23)
        .Align(alTop)
        .Caption("Game Options")
        .Font("Tahoma", -19, true);
    r.Add(Label5, "Label5", *Configuration)
        .Bounds(0, 23, 864, 16)
        .Align(alTop)
        .Caption(
            "Select game options here. Once settings have been saved, launching the game directly will use these "
            "settings.")
        .Layout(tlCenter);
    r.Add(CabModeCHK, "CabModeCHK", *Configuration)
        .Bounds(48, 64, 217, 17)
        .Caption("Cabinet Mode (Credits required)")
        .TabOrder(1)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(Player1StartCHK, "Player1StartCHK", *Configuration)
        .Bounds(272, 64, 489, 17)
        .Caption("Use \"Player 1 Start\" as Start Game button (disabled to use FIRE button as Start)")
        .TabOrder(7)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(PauseCHK, "PauseCHK", *Configuration)
        .Bounds(48, 112, 793, 17)
        .Caption(
            "Allow Pause ingame. If you use the pause in a game, then world highscores will be aware. (Should "
            "be switched off in cabinet mode).")
        .TabOrder(3)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(HighSkipCHK, "HighSkipCHK", *Configuration)
        .Bounds(48, 144, 217, 17)
        .Caption("Skip highscore entry (beta only)")
        .TabOrder(4)
        .Visible(false)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(MouseShowCHK, "MouseShowCHK", *Configuration)
        .Bounds(48, 176, 217, 17)
        .Caption("Show Mouse cursor in-game")
        .TabOrder(5)
        .Visible(false)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(vBlankCHK, "vBlankCHK", *Configuration)
        .Bounds(48, 200, 113, 17)
        .Caption("Force V-BLANK")
        .TabOrder(6)
        .Visible(false)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(Label6, "Label6", *Configuration).Bounds(48, 270, 126, 16).Caption("Number of Title Loops");
    r.Add(LoopsCBO, "LoopsCBO", *Configuration)
        .Bounds(181, 267, 44, 24)
        .ItemHeight(16)
        .Items({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"})
        .TabOrder(0)
        .OnChange(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(Label7, "Label7", *Configuration)
        .Bounds(240, 270, 317, 16)
        .Caption("(Loop sequences of scores before attract mode restart)");
    r.Add(Button1, "Button1", *Configuration)
        .Bounds(48, 302, 193, 25)
        .Caption("Reset (local) HighScores")
        .TabOrder(2)
        .OnClick(Handler(this, &TForm1::Button1Click));
    r.Add(WorldCHK, "WorldCHK", *Configuration)
        .Bounds(48, 360, 193, 17)
        .Caption("World Highscores Active")
        .TabOrder(8)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(VersionCHK, "VersionCHK", *Configuration)
        .Bounds(48, 384, 257, 17)
        .Caption("Automatically check for latest release")
        .TabOrder(9)
        .OnClick(Handler(this, &TForm1::CabModeCHKClick));
    r.Add(Button3, "Button3", *Configuration)
        .Bounds(303, 381, 98, 25)
        .Caption("Check Release")
        .TabOrder(10)
        .OnClick(Handler(this, &TForm1::Button3Click));
    r.Add(Label2, "Label2", *Configuration).Bounds(424, 384, 103, 16).Caption("This Release: 173");
    r.Add(Label9, "Label9", *Configuration)
        .Bounds(544, 384, 228, 16)
        .Caption("Version Available: [click Check Release]");

    // The "Controls" page: headings, the control-panel diagram with a key
    // label over each button's circle, and the coin slot.
    r.Add(Controls, "Controls", *PC1).Caption("Controls");
    r.Add(Label1, "Label1", *Controls)
        .Bounds(0, 0, 864, 23)
        .Align(alTop)
        .Caption("Key Mapping Configuration")
        .Font("Tahoma", -19, true);
    r.Add(Label3, "Label3", *Controls)
        .Bounds(0, 23, 864, 16)
        .Align(alTop)
        .Caption(
            "Click on the buttons below to configure the key associated with that control. Note: some keys may not "
            "be supported on your device.")
        .Layout(tlCenter);
    r.Add(Bevel2, "Bevel2", *Controls).Bounds(0, 39, 864, 5).Align(alTop).Shape(bsSpacer);
    // The diagram is a tab stop: with the focus on it, the arrow keys choose
    // a key label and Enter or Space captures its key.
    r.Add(Panel1, "Panel1", *Controls)
        .Bounds(0, 44, 864, 312)
        .Align(alTop)
        .BevelOuter(bvNone)
        .TabOrder(0)
        .TabStop(true)
        .OnEnter(Handler(this, &TForm1::Panel1Enter))
        .OnExit(Handler(this, &TForm1::Panel1Exit))
        .OnKeyDown([this](TControl& sender, WORD& key, unsigned shift) { Panel1KeyDown(sender, key, shift); })
        .OnKeyUp([this](TControl& sender, WORD& key, unsigned shift) { Panel1KeyUp(sender, key, shift); });
    r.Add(Image3, "Image3", *Panel1)
        .Bounds(0, 0, 864, 312)
        .Align(alTop)
        .PictureData(StoredPictureData("Image3"))
        .Stretch(true);

    struct Circle {
      TShape*& shape;
      const char* name;
      RECT bounds;  // left, top, width, height
      TColor fill;
    };
    const Circle circles[] = {
        {Shape7, "Shape7", {122, 0, 49, 41}, clRed},     {Shape8, "Shape8", {122, 159, 49, 41}, clRed},
        {Shape1, "Shape1", {194, 134, 53, 43}, clWhite}, {Shape10, "Shape10", {336, 64, 57, 43}, clWhite},
        {Shape2, "Shape2", {406, 229, 56, 43}, clWhite}, {Shape3, "Shape3", {570, 139, 57, 43}, clLime},
        {Shape4, "Shape4", {625, 91, 56, 43}, clWhite},  {Shape5, "Shape5", {684, 91, 63, 43}, clWhite},
        {Shape9, "Shape9", {773, 164, 56, 43}, clWhite},
    };
    for (const Circle& c : circles) {
      auto circle = r.Add(c.shape, c.name, *Panel1)
                        .Bounds(c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom)
                        .PenWidth(2)
                        .Shape(stCircle);
      if (c.fill != clWhite) circle.BrushColor(c.fill);
    }

    struct KeyLabel {
      TLabel*& label;
      const char* name;
      POINT position;
      const char* hint;
    };
    const KeyLabel keyLabels[] = {
        {UpLBL, "UpLBL", {130, 4}, "Joystick UP"},
        {DownLBL, "DownLBL", {130, 163}, "Joystick DOWN"},
        {ReverseLBL, "ReverseLBL", {204, 139}, "Reverse Button"},
        {P1LBL, "P1LBL", {349, 69}, "1 Player START button"},
        {HyperLBL, "HyperLBL", {417, 233}, "Hyperspace Button"},
        {SmartLBL, "SmartLBL", {582, 144}, "Smart Bomb button"},
        {ThrustLBL, "ThrustLBL", {636, 96}, "Thrust button"},
        {FireLBL, "FireLBL", {699, 96}, "Fire button"},
        {PauseLBL, "PauseLBL", {784, 169}, "Pause button"},
    };
    // Every key label is alike: 33 x 33, transparent, its key code centred
    // in bold over its circle.
    auto addKeyLabel = [&](TLabel*& label, const char* name, TWinControl& parent, POINT position, const char* hint) {
      r.Add(label, name, parent)
          .Bounds(position.x, position.y, 33, 33)
          .Hint(hint)
          .Alignment(taCenter)
          .AutoSize(false)
          .Font("Tahoma", -19, true)
          .Layout(tlCenter)
          .Transparent(true)
          .OnClick(Handler(this, &TForm1::LBLClick));
    };
    for (const KeyLabel& k : keyLabels) addKeyLabel(k.label, k.name, *Panel1, k.position, k.hint);

    // The coin strip keeps the height given here, scaled with the rest of
    // the layout rather than sized to its picture: at any resolution it keeps
    // its proportions, and the credit circle and "Add Credits" stay on it.
    r.Add(Image2, "Image2", *Controls)
        .Bounds(0, 356, 864, 102)
        .Align(alTop)
        .PictureData(StoredPictureData("Image2"))
        .Stretch(true);
    r.Add(Shape6, "Shape6", *Controls).Bounds(406, 387, 56, 44).PenWidth(2).Shape(stCircle);
    addKeyLabel(CreditLBL, "CreditLBL", *Controls, {418, 393}, "Insert Credit Button");
    r.Add(Label8, "Label8", *Controls)
        .Bounds(386, 435, 98, 16)
        .Caption("    Add Credits    ")
        .Color(clCaptionText)
        .ParentColor(false);

    r.Add(SaveBTN, "SaveBTN", *this)
        .Bounds(355, 631, 75, 25)
        .Caption("Save")
        .TabOrder(1)
        .OnClick(Handler(this, &TForm1::SaveBTNClick));
    r.Add(Button2, "Button2", *this)
        .Bounds(443, 631, 75, 25)
        .Caption("Launch")
        .TabOrder(2)
        .OnClick(Handler(this, &TForm1::Button2Click));
  });
  // The platform's Tahoma may be wider than the one the layout was made
  // with, and scaled, it grows a little faster than the layout: the loops'
  // box and the text after it move right to stay a figure clear of their
  // label.
  WindowDC screen;
  TCanvas canvas(screen.Get());
  canvas.SetFont(Label6->Font());
  const int overlap = Label6->Left() + Label6->Width() + canvas.TextExtent("0").cx - LoopsCBO->Left();
  if (overlap > 0) {
    for (TControl* control : {static_cast<TControl*>(LoopsCBO), static_cast<TControl*>(Label7)}) {
      control->SetBounds(control->Left() + overlap, control->Top(), control->Width(), control->Height());
    }
  }
  // The coin slot's band is the caption-text colour, white on classic
  // systems and black on current ones: its text takes black or white,
  // whichever stands out on it.
  TFont credits = Label8->Font();
  credits.SetColor(ContrastingColor(clCaptionText));
  Label8->SetFont(credits);
  // Creating the first network component starts the socket library; a
  // failure there ends the program's start.
  http = std::make_unique<TIdHTTP>();
  IdAntiFreeze1 = std::make_unique<TIdAntiFreeze>();
  ReleaseUrl = ReleaseEndpointUrl();
}

namespace {

// The key mapping: section "control", each key code held as the caption of
// its label, in the order the settings are read and written.
struct KeySetting {
  const char* key;
  TLabel* TForm1::*label;
  const char* fallback;
};
const KeySetting kKeySettings[] = {
    {"KEYUP", &TForm1::UpLBL, "83"},           {"KEYDOWN", &TForm1::DownLBL, "88"},
    {"KEYREVERSE", &TForm1::ReverseLBL, "32"}, {"KEYFIRE", &TForm1::FireLBL, "13"},
    {"KEYTHRUST", &TForm1::ThrustLBL, "16"},   {"KEYHYPER", &TForm1::HyperLBL, "72"},
    {"KEYSMART", &TForm1::SmartLBL, "223"},    {"KEYCREDIT", &TForm1::CreditLBL, "116"},
    {"KEYPAUSE", &TForm1::PauseLBL, "80"},     {"KEY1P", &TForm1::P1LBL, "112"},
};

// The game options held by check boxes, section "config".
struct OptionSetting {
  const char* key;
  TCheckBox* TForm1::*box;
  bool fallback;
};
const OptionSetting kCabMode = {"CABMODE", &TForm1::CabModeCHK, false};
const OptionSetting kWorld = {"WORLDHIGHSCORES", &TForm1::WorldCHK, true};
const OptionSetting kAllowPause = {"ALLOWPAUSE", &TForm1::PauseCHK, true};
const OptionSetting kSkipHigh = {"SKIPHI", &TForm1::HighSkipCHK, false};
const OptionSetting kShowMouse = {"SHOWMOUSE", &TForm1::MouseShowCHK, true};
const OptionSetting kVBlank = {"VBLANK", &TForm1::vBlankCHK, true};
const OptionSetting kUseP1 = {"USEP1", &TForm1::Player1StartCHK, false};
const OptionSetting kVersionCheck = {"AUTOVERSIONCHECK", &TForm1::VersionCHK, true};
// The options after TITLELOOPS, in both the read and the write order.
const OptionSetting* const kLaterOptions[] = {&kSkipHigh, &kShowMouse, &kVBlank, &kUseP1, &kVersionCheck};

// The release that the endpoint's answer names: its text before the first
// comma (all of it when there is none), shown unchanged. Anything else that
// may answer the request (a captive portal's login page, a proxy's error
// page, an empty answer) is refused rather than shown as a release: the text
// must be 1 to kMaxReleaseLength printable characters, not all blanks, with
// no "<" (the start of any markup), apart from one line end that closes it.
constexpr size_t kMaxReleaseLength = 32;

std::string AvailableRelease(const std::string& answer) {
  const std::string field = answer.substr(0, answer.find(','));
  std::string_view release = field;
  if (release.ends_with('\n')) release.remove_suffix(1);
  if (release.ends_with('\r')) release.remove_suffix(1);
  const bool fits = release.size() <= kMaxReleaseLength && !Trim(release).empty() &&
                    std::ranges::all_of(release, [](char c) { return IsPrintable(c) && c != '<'; });
  if (!fits) throw Exception("The server's answer is not a version.");
  return field;
}

// The ten key labels in the order the keyboard walks them: across the
// control panel from left to right, then the coin slot below it.
TLabel* TForm1::*const kPictureOrder[] = {
    &TForm1::UpLBL,    &TForm1::DownLBL,   &TForm1::ReverseLBL, &TForm1::P1LBL,    &TForm1::HyperLBL,
    &TForm1::SmartLBL, &TForm1::ThrustLBL, &TForm1::FireLBL,    &TForm1::PauseLBL, &TForm1::CreditLBL,
};
constexpr int kKeyLabelCount = static_cast<int>(std::size(kPictureOrder));

// Posted by FormShow: the automatic release check, once the window is up.
constexpr UINT kAutoCheckMessage = WM_APP + 1;

constexpr char kControl[] = "control";
constexpr char kConfig[] = "config";
constexpr char kTitleLoops[] = "TITLELOOPS";

}  // namespace

std::wstring InstallDir;
std::unique_ptr<TIniFile> Settings;

// Loads the settings into the controls, which are their only copy.
void TForm1::FormShow(TControl&) {
  InstallDir = ProgramFolder();
  Settings = std::make_unique<TIniFile>(InstallDir + L"media\\settings.ini");
  for (const KeySetting& setting : kKeySettings) {
    (this->*setting.label)->SetCaption(Settings->ReadProfileText(kControl, setting.key, setting.fallback));
  }
  auto load = [this](const OptionSetting& option) {
    (this->*option.box)->SetChecked(Settings->ReadProfileFlag(kConfig, option.key, option.fallback));
  };
  load(kCabMode);
  load(kWorld);
  LoopsCBO->SetItemIndex(Settings->ReadProfileInt(kConfig, kTitleLoops, 0));
  load(kAllowPause);
  for (const OptionSetting* option : kLaterOptions) load(*option);
  PC1->SetActivePageIndex(0);
  // Filling the check boxes ran their click handler, which enables Save.
  SaveBTN->SetEnabled(false);
  // Posted rather than run here: the window is shown only after this handler
  // returns, and a check that waits on its server must not keep it away.
  if (VersionCHK->Checked()) PostMessageA(Handle(), kAutoCheckMessage, 0, 0);
}

LRESULT TForm1::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kAutoCheckMessage:
      Button3Click(*this);
      return 0;
    case TFolderInstance::kBringForwardMessage:
      BringForward();
      return 0;
    default:
      return TForm::WndProc(message, wParam, lParam);
  }
}

// Another launcher started from this folder asks for this one: the program
// comes back if it was minimised, and the main window, or the dialog open
// over it if that was active last, comes to the top and takes the
// activation. (Raised on its own as well: a window manager under Wine that
// keeps the keyboard where the player's last input went still raises it.)
void TForm1::BringForward() {
  for (HWND window : {Application->Handle(), Handle()}) {
    if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  }
  // Minimised, the program hides its main window (TApplication::Minimize).
  if (!IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOW);
  HWND target = GetLastActivePopup(Handle());
  BringWindowToTop(target);
  SetForegroundWindow(target);
}

// Asks the publisher's endpoint for the newest release and shows the first
// comma-separated field of the answer. The window keeps answering meanwhile;
// Button3 stays disabled so no second check starts. A failure, an answer
// that names no release included, leaves Label9 at "Checking..." and goes on
// to the error display.
void TForm1::Button3Click(TControl&) {
  SetScreenCursor(crHourGlass);
  struct RestoreAfterCheck {
    TButton* button;
    ~RestoreAfterCheck() {
      SetScreenCursor(crDefault);
      button->SetEnabled(true);
    }
  } restore{Button3};
  Button3->SetEnabled(false);
  Label9->SetCaption("Version Available: Checking...");
  Label9->SetCaption("Version Available: " + AvailableRelease(http->FetchText(ReleaseUrl)));
}

// Writes every value, changed or not. A failed write stops the save there
// and leaves Save disabled; the error display shows it.
void TForm1::SaveBTNClick(TControl&) {
  SaveBTN->SetEnabled(false);
  for (const KeySetting& setting : kKeySettings) {
    Settings->WriteProfileText(kControl, setting.key, (this->*setting.label)->Caption());
  }
  auto save = [this](const OptionSetting& option) {
    Settings->WriteProfileFlag(kConfig, option.key, (this->*option.box)->Checked());
  };
  save(kCabMode);
  save(kWorld);
  save(kAllowPause);
  Settings->WriteProfileInt(kConfig, kTitleLoops, LoopsCBO->ItemIndex());
  for (const OptionSetting* option : kLaterOptions) save(*option);
}

void TForm1::CabModeCHKClick(TControl&) { SaveBTN->SetEnabled(true); }

// The focus mark shows only while the diagram has the keyboard focus.
void TForm1::Panel1Enter(TControl&) { (this->*kPictureOrder[markedLabel_])->SetFocusMark(true); }

void TForm1::Panel1Exit(TControl&) { (this->*kPictureOrder[markedLabel_])->SetFocusMark(false); }

// Left and Up go to the previous key label, Right and Down to the next. Enter
// and Space capture the marked label's key once they are released, as a
// push button acts, so that their own release or repeats cannot be taken
// for the key to capture.
void TForm1::Panel1KeyDown(TControl&, WORD& key, unsigned) {
  int step = 0;
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      step = -1;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      step = 1;
      break;
    case VK_RETURN:
    case VK_SPACE:
      pressedKey_ = key;
      key = 0;
      return;
    default:
      return;
  }
  key = 0;
  const int marked = std::clamp(markedLabel_ + step, 0, kKeyLabelCount - 1);
  if (marked == markedLabel_) return;
  (this->*kPictureOrder[markedLabel_])->SetFocusMark(false);
  markedLabel_ = marked;
  (this->*kPictureOrder[markedLabel_])->SetFocusMark(true);
}

void TForm1::Panel1KeyUp(TControl&, WORD& key, unsigned) {
  if (key != pressedKey_ || pressedKey_ == 0) return;
  pressedKey_ = 0;
  key = 0;
  LBLClick(*(this->*kPictureOrder[markedLabel_]));
}

// The captured key code becomes the label's text; Save keeps its state.
void TForm1::LBLClick(TControl& sender) { sender.SetCaption(IntToStr(RunModal(*PickWinF))); }

void TForm1::Button1Click(TControl&) {
  if (ShowMessageDialog("Reset local highscores? They will be reset to the initial shipped values.", dkWarning,
                        ButtonSet({dbYes, dbNo}), 0) != mrYes) {
    return;
  }
  // A missing or locked file is not reported: the game rebuilds its scores.
  DeleteFileW((InstallDir + L"media\\localscores.dat").c_str());
  ShowInfoMessage("Local Highscores reset.");
}

// Saves, then starts the game beside the launcher without waiting for it.
// The game is named as the application, so a folder name with spaces cannot
// make the platform start some other program; a failed start is not
// reported.
void TForm1::Button2Click(TControl& sender) {
  SaveBTNClick(sender);
  const std::wstring game = InstallDir + L"kestrane.exe";
  std::wstring commandLine = L"\"" + game + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}
