// The release check: Check Release and the automatic check at show, against
// canned and scripted servers on 127.0.0.1, and the window answering while a
// check waits for its server.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/http/CannedServer.h"
#include "tests/launcher/InstallFolderFixture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScriptedInput.h"

namespace {

constexpr const char* kPath = "/cgi-bin/kestrane.exe/getversion";

std::string Ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// A manual-reset event that the peer's thread and the test's thread share.
class Signal {
 public:
  Signal() : handle_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Signal() { CloseHandle(handle_); }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  void Set() { SetEvent(handle_); }
  bool IsSet() const { return WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }
  // Raises on the peer's thread when the signal does not come in time, so the
  // peer records why it stopped.
  void Await(const char* what) const {
    if (WaitForSingleObject(handle_, ScriptedPeer::kTimeLimit) != WAIT_OBJECT_0) {
      throw std::runtime_error(std::string("no signal: ") + what);
    }
  }

 private:
  HANDLE handle_;
};

// The cursor that the platform shows once the pointer has moved onto a point
// of a window (the centre by default) and the program has handled the move.
HCURSOR CursorShownOver(const TWinControl& window, POINT point = {-1, -1}) {
  if (point.x < 0) point = {window.Width() / 2, window.Height() / 2};
  ClientToScreen(window.Handle(), &point);
  MovePointerTo({point.x + 1, point.y});
  MovePointerTo(point);
  Application->ProcessMessages();
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  GetCursorInfo(&info);
  return info.hCursor;
}

const HCURSOR kArrow = LoadCursorA(nullptr, IDC_ARROW);
const HCURSOR kHourGlass = LoadCursorA(nullptr, IDC_WAIT);

class ReleaseCheckTest : public InstallFolderTest {
 protected:
  void SetUp() override {
    InstallFolderTest::SetUp();
    ShowMainWindow();
  }

  // Runs the check as a click on Button3 does, then expects the state that
  // every outcome leaves behind.
  void Check() {
    Click(*Form1->Button3);
    EXPECT_TRUE(Form1->Button3->Enabled());
    EXPECT_EQ(CursorShownOver(*Form1->Configuration), kArrow);
  }

  std::string Label9() const { return Form1->Label9->Caption(); }
};

TEST_F(ReleaseCheckTest, TheFirstFieldOfTheBodyIsShown) {
  struct Row {
    const char* name;
    const char* body;
    const char* shown;
  };
  const Row rows[] = {
      {"number and text", "175,abc", "Version Available: 175"},
      {"no comma", "175", "Version Available: 175"},
      {"line break kept", "175\r\n", "Version Available: 175\r\n"},
      {"two commas", "175,176,177", "Version Available: 175"},
      {"not a number", " v1.2 ,x", "Version Available:  v1.2 "},
      {"32 characters", "1.75.0-beta.2+build.20261213.abc,x", "Version Available: 1.75.0-beta.2+build.20261213.abc"},
  };
  MessageBoxRecorder boxes;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({Ok(row.body)});
    Form1->ReleaseUrl = server.Url(kPath);
    Check();
    EXPECT_EQ(Label9(), row.shown);
    EXPECT_EQ(server.Finish(), "");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), std::string("GET ") + kPath + " HTTP/1.1");
  }
  EXPECT_EQ(boxes.Seen(), "");
}

TEST_F(ReleaseCheckTest, AFailureIsShownAndLabel9KeepsChecking) {
  const std::string title = application_->Title();
  {
    SCOPED_TRACE("404");
    CannedServer server({"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nNot here."});
    Form1->ReleaseUrl = server.Url(kPath);
    MessageBoxRecorder boxes;
    Check();
    // The status line as received, with the error display's full stop.
    EXPECT_EQ(boxes.Seen(), title + ": HTTP/1.1 404 Not Found.;");
    EXPECT_EQ(Label9(), "Version Available: Checking...");
  }
  {
    SCOPED_TRACE("no answer in time");
    ScriptedPeer peer([](PeerConnection& client) {
      client.ReceiveUntil("\r\n\r\n");
      client.ReceiveOnce();  // the client's close
    });
    Form1->http->ResponseTimeout = 300;
    Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
    MessageBoxRecorder boxes;
    Check();
    EXPECT_EQ(boxes.Seen(), title + ": Read Timeout.;");
    EXPECT_EQ(Label9(), "Version Available: Checking...");
    EXPECT_TRUE(peer.WaitDone());
    EXPECT_EQ(peer.Failure(), "");
  }
  struct Row {
    const char* name;
    std::string url;
    const char* text;
  };
  const Row rows[] = {
      {"nothing listening", "http://127.0.0.1:" + std::to_string(UnusedPort()) + kPath,
       "Socket Error # 10061\r\nConnection refused."},
      {"name does not resolve", std::string("http://") + kUnresolvableHost + kPath,
       "Socket Error # 11001\r\nHost not found."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Form1->Label9->SetCaption("Version Available: 174");
    Form1->ReleaseUrl = row.url;
    MessageBoxRecorder boxes;
    Check();
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.Seen();
    EXPECT_EQ(boxes.boxes[0].caption, title);
    EXPECT_EQ(boxes.boxes[0].text, row.text);
    EXPECT_TRUE(boxes.boxes[0].stopIcon);
    EXPECT_EQ(Label9(), "Version Available: Checking...");
  }
  // A later check starts afresh.
  CannedServer server({Ok("175")});
  Form1->ReleaseUrl = server.Url(kPath);
  Check();
  EXPECT_EQ(Label9(), "Version Available: 175");
}

// Whatever else answers the request (a captive portal's login page, an empty
// or garbled answer) is not shown as a release: it fails like any other check.
TEST_F(ReleaseCheckTest, AnAnswerThatNamesNoReleaseIsRefused) {
  std::string portal =
      "<!DOCTYPE html>\r\n<html><head><title>Welcome, guest</title></head>\r\n<body>\r\n"
      "<form action=\"/login\" method=\"post\">\r\n";
  while (portal.size() < 60 * 1024) {
    portal += "<p class=\"terms\">By using this network, you agree to the terms of use.</p>\r\n";
  }
  portal += "</form></body></html>\r\n";
  struct Row {
    const char* name;
    std::string body;
  };
  const Row rows[] = {
      {"captive portal page", portal},
      {"empty body", ""},
      {"starts with a comma", ",175"},
      {"only blanks", "   ,175"},
      {"33 characters", std::string(33, '7') + ",x"},
      {"a line break inside", "175\r\n<html>"},
      {"a control byte", std::string("17\x05"
                                     "5,x")},
      {"markup", "<b>175</b>,x"},
  };
  const std::string title = application_->Title();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({Ok(row.body)});
    Form1->ReleaseUrl = server.Url(kPath);
    Form1->Label9->SetCaption("Version Available: 174");
    MessageBoxRecorder boxes;
    Check();
    EXPECT_EQ(boxes.Seen(), title + ": The server's answer is not a version.;");
    EXPECT_EQ(Label9(), "Version Available: Checking...");
    EXPECT_EQ(server.Finish(), "");
  }
}

// The server's text in the error box: the status line as it came, but at
// most 200 characters of it, no control byte, and never a box that says
// nothing.
TEST_F(ReleaseCheckTest, TheServerTextInTheBoxIsShortAndPrintable) {
  struct Row {
    const char* name;
    std::string statusLine;
    std::string text;
  };
  const Row rows[] = {
      {"long reason phrase", "HTTP/1.1 503 " + std::string(16000, 'x'),
       "HTTP/1.1 503 " + std::string(187, 'x') + "..."},
      {"control bytes in the reason phrase", "HTTP/1.1 503 Busy\rDownload the update at http://x.example/\x07",
       "HTTP/1.1 503 Busy?Download the update at http://x.example/?."},
      {"no reason phrase", "HTTP/1.1 503", "HTTP/1.1 503 (an error status; the server gave no reason)"},
  };
  const std::string title = application_->Title();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({row.statusLine + "\r\nContent-Length: 0\r\n\r\n"});
    Form1->ReleaseUrl = server.Url(kPath);
    MessageBoxRecorder boxes;
    Check();
    ASSERT_EQ(boxes.boxes.size(), 1u) << boxes.Seen();
    EXPECT_EQ(boxes.boxes[0].caption, title);
    EXPECT_EQ(boxes.boxes[0].text, row.text);
    EXPECT_EQ(Label9(), "Version Available: Checking...");
    EXPECT_EQ(server.Finish(), "");
  }
}

// The window is shown by each test, so this one replaces the fixture's set-up.
class StartUpCheckTest : public InstallFolderTest {};

TEST_F(StartUpCheckTest, AFailedCheckAtShowIsOneBoxOverTheLoadedWindow) {
  WriteWholeFile(settingsFile_,
                 "[control]\r\nKEYUP=65\r\n[config]\r\nTITLELOOPS=2\r\nUSEP1=1\r\nAUTOVERSIONCHECK=1\r\n");
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(UnusedPort()) + kPath;
  MessageBoxRecorder boxes;
  std::vector<bool> windowVisible;
  boxes.whileOpen = [&] { windowVisible.push_back(IsWindowVisible(Form1->Handle()) != FALSE); };
  ShowMainWindow();
  EXPECT_EQ(boxes.Seen(), application_->Title() + ": Socket Error # 10061\r\nConnection refused.;");
  EXPECT_EQ(windowVisible, std::vector<bool>{true});
  EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(Form1->UpLBL->Caption(), "65");
  EXPECT_EQ(Form1->LoopsCBO->ItemIndex(), 2);
  EXPECT_TRUE(Form1->Player1StartCHK->Checked());
  EXPECT_TRUE(Form1->VersionCHK->Checked());
  EXPECT_FALSE(Form1->SaveBTN->Enabled());
  EXPECT_TRUE(Form1->Button3->Enabled());
  EXPECT_EQ(CursorShownOver(*Form1->Configuration), kArrow);
  EXPECT_EQ(Form1->Label9->Caption(), "Version Available: Checking...");
}

// The check at show runs once the window is up: a server that never
// answers leaves the window on screen, and closing it ends the program.
TEST_F(StartUpCheckTest, AnUnansweredCheckAtShowKeepsNoWindowAway) {
  WriteWholeFile(settingsFile_, "[config]\r\nAUTOVERSIONCHECK=1\r\n");
  const HWND window = Form1->Handle();
  bool visibleWhenAsked = false;
  Signal checkEnded;
  ScriptedPeer peer([&](PeerConnection& client) {
    client.ReceiveUntil("\r\n\r\n");
    visibleWhenAsked = IsWindowVisible(window) != FALSE;
    PostMessageA(window, WM_CLOSE, 0, 0);
    checkEnded.Await("the check went on after the window was closed");  // never answers
  });
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
  MessageBoxRecorder boxes;
  Form1->Show();
  EXPECT_TRUE(IsWindowVisible(window));
  // The program's message loop, until closing the window ends it.
  for (const DWORD start = GetTickCount(); !application_->Terminated() && GetTickCount() - start < 20000;) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    application_->ProcessMessages();
  }
  checkEnded.Set();
  EXPECT_TRUE(application_->Terminated());
  EXPECT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  EXPECT_TRUE(visibleWhenAsked) << "the window was not on screen while the check waited";
  EXPECT_EQ(boxes.Seen(), "");
  EXPECT_EQ(Form1->Label9->Caption(), "Version Available: Checking...");
}

TEST_F(StartUpCheckTest, WithoutAutomaticCheckingTheWindowAsksNothing) {
  WriteWholeFile(settingsFile_, "[config]\r\nAUTOVERSIONCHECK=0\r\n");
  CannedServer server(std::vector<CannedServer::Connection>{});
  Form1->ReleaseUrl = server.Url(kPath);
  MessageBoxRecorder boxes;
  ShowMainWindow();
  EXPECT_EQ(boxes.Seen(), "");
  EXPECT_EQ(Form1->Label9->Caption(), "Version Available: [click Check Release]");
  EXPECT_TRUE(server.Requests().empty());
}

// A server that takes the request and then waits for the test before it
// answers: the window must go on handling its messages meanwhile.
TEST_F(ReleaseCheckTest, AMessagePostedDuringTheWaitIsHandledBeforeTheAnswer) {
  struct Seen {
    std::string label9;
    bool button3Enabled;
    // The cursor shown after the pointer moved onto the banner, a page, a
    // check box, the loops' edit field and the disabled Check Release.
    std::vector<HCURSOR> cursors;
  };
  std::vector<Seen> seen;
  Signal clicked;
  Form1->CabModeCHK->OnClick = [&](TControl&) {
    const std::vector<HCURSOR> cursors = {CursorShownOver(*Form1, {20, 20}), CursorShownOver(*Form1->Configuration),
                                          CursorShownOver(*Form1->WorldCHK), CursorShownOver(*Form1->LoopsCBO),
                                          CursorShownOver(*Form1->Button3)};
    seen.push_back({Label9(), Form1->Button3->Enabled(), cursors});
    clicked.Set();
  };
  const HWND box = Form1->CabModeCHK->Handle();
  ScriptedPeer peer([&](PeerConnection& client) {
    client.ReceiveUntil("\r\n\r\n");
    PostMessageA(box, BM_CLICK, 0, 0);
    clicked.Await("the posted click was not handled during the request");
    client.Send(Ok("175,later"));
  });
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
  MessageBoxRecorder boxes;
  Check();
  EXPECT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].label9, "Version Available: Checking...");
  EXPECT_FALSE(seen[0].button3Enabled);
  EXPECT_EQ(seen[0].cursors, std::vector<HCURSOR>(5, kHourGlass));
  EXPECT_EQ(Label9(), "Version Available: 175");
  EXPECT_EQ(boxes.Seen(), "");
}

TEST_F(ReleaseCheckTest, AKeyCaptureOpenedDuringTheWaitHoldsTheCheckUntilItCloses) {
  Form1->PC1->SetActivePageIndex(1);
  const TLabel& up = *Form1->UpLBL;
  const HWND panel = Form1->Panel1->Handle();
  const LPARAM centre = MAKELPARAM(up.Left() + up.Width() / 2, up.Top() + up.Height() / 2);
  Signal dialogUp;
  Signal answered;
  ScriptedPeer peer([&](PeerConnection& client) {
    client.ReceiveUntil("\r\n\r\n");
    PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    PostMessageA(panel, WM_LBUTTONUP, 0, centre);
    dialogUp.Await("the key capture dialog did not open during the request");
    client.Send(Ok("175"));
    answered.Set();
  });
  std::string label9WhileOpen;
  ModalScript script({{[] { return GetActiveWindow() == PickWinF->Handle() && IsWindowVisible(PickWinF->Handle()); },
                       [&] { dialogUp.Set(); }},
                      {[&] { return answered.IsSet(); },
                       [&] {
                         label9WhileOpen = Label9();
                         PressKeys({'A'});
                       }}});
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
  MessageBoxRecorder boxes;
  Check();
  EXPECT_FALSE(script.TimedOut());
  EXPECT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  EXPECT_EQ(label9WhileOpen, "Version Available: Checking...") << "the answer was taken while the dialog was open";
  EXPECT_EQ(Form1->UpLBL->Caption(), "65");
  EXPECT_EQ(Label9(), "Version Available: 175");
  EXPECT_EQ(boxes.Seen(), "");
}

TEST_F(ReleaseCheckTest, ClosingTheWindowDuringAnUnansweredCheckEndsItQuietly) {
  const std::string settings = "[control]\r\nKEYUP=65\r\n";
  WriteWholeFile(settingsFile_, settings);
  const HWND window = Form1->Handle();
  Signal checkEnded;
  ScriptedPeer peer([&](PeerConnection& client) {
    client.ReceiveUntil("\r\n\r\n");
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Never answers. Should the check not end, the time limit closes the
    // connection and the check fails with a box.
    checkEnded.Await("the check went on after the window was closed");
  });
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
  MessageBoxRecorder boxes;
  Check();
  checkEnded.Set();
  EXPECT_TRUE(application_->Terminated());
  EXPECT_EQ(boxes.Seen(), "") << "ending the request is not an error";
  EXPECT_EQ(Label9(), "Version Available: Checking...");
  EXPECT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  EXPECT_EQ(ReadWholeFile(settingsFile_), settings);
}

// A server that trickles its answer, a byte every 50 ms, never leaves the
// window without its messages for long: a click is handled while the bytes
// come, and the whole answer is then shown.
TEST_F(ReleaseCheckTest, AClickDuringATricklingAnswerIsHandled) {
  Signal clicked;
  Form1->CabModeCHK->OnClick = [&](TControl&) { clicked.Set(); };
  const HWND box = Form1->CabModeCHK->Handle();
  const std::string body = "175," + std::string(200, 'x');
  ScriptedPeer peer([&](PeerConnection& client) {
    client.ReceiveUntil("\r\n\r\n");
    client.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
    PostMessageA(box, BM_CLICK, 0, 0);
    size_t sent = 0;
    while (!clicked.IsSet() && sent < body.size() && client.Trickle(body[sent], 50)) ++sent;
    if (!clicked.IsSet()) throw std::runtime_error("the click was not handled while the answer trickled in");
    client.Send(body.substr(sent));
  });
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
  MessageBoxRecorder boxes;
  Check();
  EXPECT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  EXPECT_EQ(Label9(), "Version Available: 175");
  EXPECT_EQ(boxes.Seen(), "");
}

// The same trickle without end: a click and then closing the window are
// handled while the bytes come, and the close ends the check.
TEST_F(ReleaseCheckTest, ClosingTheWindowDuringATricklingAnswerEndsTheCheck) {
  Signal clicked;
  Form1->CabModeCHK->OnClick = [&](TControl&) { clicked.Set(); };
  const HWND box = Form1->CabModeCHK->Handle();
  const HWND window = Form1->Handle();
  ScriptedPeer peer([&](PeerConnection& client) {
    client.ReceiveUntil("\r\n\r\n");
    client.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
    PostMessageA(box, BM_CLICK, 0, 0);
    int sent = 0;
    while (!clicked.IsSet() && sent < 200 && client.Trickle('7', 50)) ++sent;
    if (!clicked.IsSet()) throw std::runtime_error("the click was not handled while bytes trickled in");
    PostMessageA(window, WM_CLOSE, 0, 0);
    // Until the client gives up the connection.
    for (int more = 0; client.Trickle('7', 50); ++more) {
      if (more == 200) throw std::runtime_error("the check went on after the window was closed");
    }
  });
  Form1->ReleaseUrl = "http://127.0.0.1:" + std::to_string(peer.Port()) + kPath;
  MessageBoxRecorder boxes;
  Check();
  EXPECT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  EXPECT_TRUE(application_->Terminated());
  EXPECT_EQ(boxes.Seen(), "") << "ending the request is not an error";
  EXPECT_EQ(Label9(), "Version Available: Checking...");
}

}  // namespace
