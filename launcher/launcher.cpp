// The program entry: brings up the application object, creates the windows
// and runs the message loop until the main window is closed.
#include <windows.h>

#include "launcher/Unit1.h"
#include "ui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TApplication application;
  TForm1 form1;
  Form1 = &form1;
  application.Run();
  Form1 = nullptr;
  return 0;
}
