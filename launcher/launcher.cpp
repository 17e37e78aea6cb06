// The program entry: brings up the application object, creates the main
// window and then the key capture dialog, and runs the message loop until
// the main window is closed. A launcher started from a folder whose launcher
// is running already brings that one's window to the front and ends.
#include <windows.h>

#include <exception>
#include <string>

#include "base/Exception.h"
#include "base/Text.h"
#include "launcher/FolderInstance.h"
#include "launcher/Unit1.h"
#include "launcher/Unit2.h"
#include "ui/Application.h"
#include "ui/PictureModules.h"

namespace {

// The last resort for a failure while the windows are created: the
// "Application Error" box, then exit code 1.
int ShowStartupError(const std::exception& error) {
  char module[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, module, MAX_PATH);
  std::string name(module);
  name.erase(0, name.rfind('\\') + 1);
  const std::string message = error.what();
  const bool fullStop = !message.empty() && message.back() == '.';
  // A C++ exception carries no code address; the text names no place.
  const std::string text = Format("Exception %s in module %s.\n%s%s", ExceptionClassName(error).c_str(), name.c_str(),
                                  message.c_str(), fullStop ? "" : ".");
  MessageBoxA(nullptr, text.c_str(), "Application Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    TFolderInstance instance;
    if (!instance.First()) {
      instance.BringFirstForward();
      return 0;
    }
    // The picture modules start before any window and finish after the
    // last one is destroyed, so no decoded picture outlives GDI+.
    TPictureModules pictureModules;
    TApplication application;
    application.CreateForm(Form1);
    application.CreateForm(PickWinF);
    instance.Publish(Form1->Handle());
    application.Run();
    return 0;
  } catch (const std::exception& error) {
    return ShowStartupError(error);
  }
}
