#pragma once

#include "SandboxFixture.h"
#include "Waiting.h"

#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "sandbox/Server.h"

#include <QObject>
#include <functional>

namespace TestSupport {

// A user who leaves a page while its waited-for request (a purchase-limit count) is out. From
// construction on the mall services hold every request; once one is held, `close` leaves the
// page. `answer` then points the services at the sandbox again, answers what was held and lets
// the client run on, so that a test can check that nothing more came of the closed page.
//
//     TestSupport::ClosedWhileAsked asked(f.sandbox, [weak] { if (weak) weak->back(); });
//     TestSupport::click(page->okBtn);           // waits for the count; the page goes meanwhile
//     QVERIFY(!weak);
//     QCOMPARE(asked.held(), 1);                  // nothing more was asked
//     QCOMPARE(asked.answer(), 0);                // no request after the answer
//     QCOMPARE(Kit::Toast::lastText(), QString()); // and no toast
class ClosedWhileAsked
{
public:
    ClosedWhileAsked(SandboxFixture &sandbox, std::function<void()> close)
        : m_sandbox(sandbox)
    {
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_held.url());
        m_held.whenHeld(1, &m_context, std::move(close));
        Kit::Toast::clearLastText();
    }
    ~ClosedWhileAsked() { Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_sandbox.servicesUrl()); }
    ClosedWhileAsked(const ClosedWhileAsked &) = delete;
    ClosedWhileAsked &operator=(const ClosedWhileAsked &) = delete;

    // Requests held and not answered yet.
    int held() const { return m_held.held(); }

    // The requests the sandbox received after the held ones were answered (the round trip that
    // waits for them left out), or -1 when the client did not settle.
    qint64 answer()
    {
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_sandbox.servicesUrl());
        if (!roundTrip())
            return -1;
        const qint64 before = m_sandbox.server().requestCount();
        m_held.answerAll();
        if (!runQueued() || !roundTrip() || !runQueued())
            return -1;
        return m_sandbox.server().requestCount() - before - 1;
    }

private:
    SandboxFixture &m_sandbox;
    HeldServer m_held;
    QObject m_context;
};

} // namespace TestSupport
