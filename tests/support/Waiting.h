#pragma once

#include "WaitLimit.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class QTcpServer;
class QTcpSocket;

namespace TestSupport {

// Waiting without fixed times, so that tests hold on a slow, busy machine.
//
// "Nothing happened" is never shown by waiting a while: wait for a live marker that comes after
// the thing that must not come, then look.

// Runs the event loop until a marker posted now at the back of the main thread's queue has run:
// everything queued before it (queued calls and posted events, QTimer::singleShot(0, ...) calls
// included) has run by then.
// False when the marker did not run within the time.
bool runQueued(int timeoutMs = waitLimitMs);

// Sends a harmless request to the mall services (as the "servicesUrl" setting names them)
// without the loading indicator, and waits for its answer: requests the client sent before it
// have reached the services by then. False when no answer came within the time.
bool roundTrip(int timeoutMs = waitLimitMs);

// Starts one operation bound to `context`; the operation calls `heard` when its result comes.
using ContextStart = std::function<void(QObject *context, std::function<void()> heard)>;

// The check that a closed page gets no callback. `start` runs twice: first for a page closed
// right after the start (whose `heard` must never run), then for a live page whose `heard` is
// the marker. Waits for the marker, then a queued turn more, and returns how often the closed
// page was called, or -1 when the marker never came. The operations must answer in the order
// they were started.
int callsAfterClose(const ContextStart &start, int timeoutMs = waitLimitMs);

// A loopback port where a connection is refused at once, and that stays so while this lives:
// a socket holds the port bound without listening, so no other server (another test's sandbox
// included) can take it meanwhile.
class ClosedPort
{
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort &) = delete;
    ClosedPort &operator=(const ClosedPort &) = delete;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:PORT/"
    QString url() const;

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

// A loopback HTTP endpoint that takes requests and answers none until the test says so: a reply
// that comes late, exactly when the test wants it, however slow the machine.
class HeldServer
{
public:
    HeldServer();
    ~HeldServer();
    HeldServer(const HeldServer &) = delete;
    HeldServer &operator=(const HeldServer &) = delete;

    quint16 port() const;
    // "http://127.0.0.1:PORT/"
    QString url() const;
    // Requests received and not answered yet.
    int held() const;
    // Answers every held request with an empty HTTP 500 and closes its connection.
    void answerAll();
    // Calls `then` once `count` requests are held, from whichever event loop runs meanwhile (the
    // local loop of a waited-for request included); never after `context` is gone.
    void whenHeld(int count, QObject *context, std::function<void()> then);

private:
    std::unique_ptr<QTcpServer> m_server;
    QList<QPointer<QTcpSocket>> m_held;
};

} // namespace TestSupport
