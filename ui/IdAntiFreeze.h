// The responsiveness component of the window side: between the TCP layer's
// wait slices it lets the application handle the messages waiting in the
// main thread's queue, so the window repaints and its controls answer while
// a network call blocks.
#pragma once

#include "http/IdAntiFreezeBase.h"

class TIdAntiFreeze : public TIdAntiFreezeBase {
 public:
  // With ApplicationHasPriority every waiting message is handled, otherwise
  // at most one (or the idle step). A quit message only marks the application
  // as terminating; from then on the blocked call is given up with EAbort, so
  // a request that never ends cannot keep the program from closing.
  void ProcessPending() override;
};
