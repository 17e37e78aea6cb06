/*
 * Handles waiting window messages during a blocking network wait, and aborts it with EAbort once
 * the application terminates.
 */
#include "ui/IdAntiFreeze.h"

#include <windows.h>

#include "base/Exception.h"
#include "ui/Application.h"

void TIdAntiFreeze::ProcessPending() {
  if (ApplicationHasPriority()) {
    Application->ProcessMessages();
  } else {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) Application->HandleMessage();
  }
  if (Application->Terminated()) throw EAbort("Operation aborted");
}
