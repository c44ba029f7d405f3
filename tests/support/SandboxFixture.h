#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

namespace Sandbox {
class Server;
}

namespace TestSupport {

// A sandbox mall service for one test: fresh seeded state on a free loopback port, with
// MALL_SERVICES_URL and the "servicesUrl" setting pointing at it while the fixture lives (the previous value comes back after).
//
//     TestSupport::SandboxFixture sandbox;
//     sandbox.server().addFault(...);          // see Sandbox::Server
//     QString code = sandbox.server().smsCode("13800000001");
class SandboxFixture
{
public:
    SandboxFixture();
    ~SandboxFixture();
    SandboxFixture(const SandboxFixture &) = delete;
    SandboxFixture &operator=(const SandboxFixture &) = delete;

    Sandbox::Server &server() const { return *m_server; }
    bool isRunning() const;
    // "http://127.0.0.1:PORT/", the form of the "servicesUrl" setting.
    QString servicesUrl() const;

private:
    std::unique_ptr<Sandbox::Server> m_server;
    QByteArray m_previousUrl;
    bool m_hadUrl = false;
    QVariant m_previousSetting;
};

} // namespace TestSupport
