#pragma once

#include "sandbox/Fault.h"
#include "sandbox/Server.h"

namespace TestSupport {

// The next answer to a request of that action (of any request when empty) comes late, so that the
// user can tap again, leave or pull from the top while it is out. The client still gets it.
inline void holdNextReply(Sandbox::Server &server, const QString &action = QString(), int delayMs = 700)
{
    Sandbox::Fault slow;
    slow.action = action;
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = delayMs;
    slow.times = 1;
    server.addFault(slow);
}

} // namespace TestSupport
