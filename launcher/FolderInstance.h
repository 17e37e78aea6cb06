// One launcher per install folder. The first launcher started from a folder
// claims it with a named shared block that holds its main window; a later one
// from the same folder finds the block, asks that window to come to the
// front, and ends: two launchers on one settings file would each save what
// they read at their start over the other's changes. Launchers in other
// folders have blocks of their own.
#pragma once

#include <windows.h>

#include "ui/Handles.h"

inline void CloseKernelHandle(HANDLE handle) { CloseHandle(handle); }
using KernelHandle = OwnedHandle<HANDLE, CloseKernelHandle>;
inline void UnmapView(DWORD* view) { UnmapViewOfFile(view); }
using MappedView = OwnedHandle<DWORD*, UnmapView>;

class TFolderInstance {
 public:
  // Claims the folder of the running program, or finds that another
  // launcher holds it.
  TFolderInstance();

  // False when another launcher holds the folder.
  bool First() const { return first_; }
  // The first launcher: its main window, which later launchers bring to the
  // front with kBringForwardMessage.
  void Publish(HWND window);
  // A later launcher: waits (a bounded time) for the first one's window and
  // asks it to come to the front.
  void BringFirstForward() const;

  // Sent to the first launcher's main window: restore and activate.
  static constexpr UINT kBringForwardMessage = WM_APP + 2;

 private:
  KernelHandle mapping_;
  KernelHandle published_;
  MappedView window_;
  bool first_ = true;
};
