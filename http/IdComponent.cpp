/*
 * Counts each network component for the socket layer from its construction to its destruction.
 * Read and write progress and connection status are reported through optional handlers. Progress
 * is nested per mode: only the outermost BeginWork and EndWork fire events.
 */
#include "http/IdComponent.h"

#include "base/Text.h"
#include "http/IdStack.h"

TIdComponent::TIdComponent() { IncNetworkComponents(); }

TIdComponent::~TIdComponent() { DecNetworkComponents(); }

void TIdComponent::BeginWork(TWorkMode mode, int32_t total) {
  WorkProgress& progress = Progress(mode);
  // Only the outermost begin resets the position and takes the total: after Begin(read, 100) then
  // Begin(read, 50), one OnWorkBegin has fired and the total stays 100.
  if (++progress.level == 1) {
    progress.position = 0;
    progress.total = total;
    if (OnWorkBegin) OnWorkBegin(*this, mode, total);
  }
}

void TIdComponent::DoWork(TWorkMode mode, int32_t count) {
  WorkProgress& progress = Progress(mode);
  // Work reported outside any begin is ignored.
  if (progress.level >= 1) {
    progress.position += count;
    if (OnWork) OnWork(*this, mode, progress.position);
  }
}

void TIdComponent::EndWork(TWorkMode mode) {
  WorkProgress& progress = Progress(mode);
  // The event fires while still at level 1, and a surplus EndWork at level 0 changes nothing.
  if (progress.level == 1 && OnWorkEnd) OnWorkEnd(*this, mode);
  if (progress.level > 0) --progress.level;
}

void TIdComponent::DoStatus(TIdStatus status, const std::string& argument) {
  if (!OnStatus) return;
  std::string text;
  switch (status) {
    case TIdStatus::hsResolving:
      text = Format("Resolving hostname %s.", argument.c_str());
      break;
    case TIdStatus::hsConnecting:
      text = Format("Connecting to %s.", argument.c_str());
      break;
    case TIdStatus::hsConnected:
      text = "Connected.";
      break;
    case TIdStatus::hsDisconnecting:
      text = "Disconnecting.";
      break;
    case TIdStatus::hsDisconnected:
      text = "Disconnected.";
      break;
    case TIdStatus::hsStatusText:
      text = argument;
      break;
  }
  OnStatus(*this, status, text);
}
