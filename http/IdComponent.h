// The component bases of the networking classes: status notifications and
// work progress.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TIdBaseComponent {
 public:
  TIdBaseComponent() = default;
  virtual ~TIdBaseComponent() = default;
  TIdBaseComponent(const TIdBaseComponent&) = delete;
  TIdBaseComponent& operator=(const TIdBaseComponent&) = delete;
};

enum class TIdStatus { hsResolving, hsConnecting, hsConnected, hsDisconnecting, hsDisconnected, hsStatusText };

enum class TWorkMode { wmRead, wmWrite };

class TIdComponent;
using TIdStatusEvent = std::function<void(TIdComponent& sender, TIdStatus status, const std::string& text)>;
using TWorkBeginEvent = std::function<void(TIdComponent& sender, TWorkMode mode, int32_t total)>;
using TWorkEvent = std::function<void(TIdComponent& sender, TWorkMode mode, int32_t count)>;
using TWorkEndEvent = std::function<void(TIdComponent& sender, TWorkMode mode)>;

// Every network component counts towards the process's use of the socket
// layer: creating the first one starts the socket library and may raise its
// start-up errors.
class TIdComponent : public TIdBaseComponent {
 public:
  TIdComponent();
  ~TIdComponent() override;

  // Progress of the read and the write mode, each nested: the events fire on
  // the outermost begin and end only.
  virtual void BeginWork(TWorkMode mode, int32_t total = 0);
  virtual void DoWork(TWorkMode mode, int32_t count);
  virtual void EndWork(TWorkMode mode);

  // Calls OnStatus, when assigned, with the status text: "Resolving hostname
  // %s.", "Connecting to %s.", "Connected.", "Disconnecting.",
  // "Disconnected." or "%s" filled with `argument`.
  void DoStatus(TIdStatus status, const std::string& argument = "");

  TIdStatusEvent OnStatus;
  TWorkBeginEvent OnWorkBegin;
  TWorkEvent OnWork;
  TWorkEndEvent OnWorkEnd;

 private:
  struct WorkProgress {
    int32_t level = 0;
    int32_t position = 0;
    int32_t total = 0;
  };
  WorkProgress& Progress(TWorkMode mode) { return mode == TWorkMode::wmRead ? read_ : write_; }

  WorkProgress read_;
  WorkProgress write_;
};
