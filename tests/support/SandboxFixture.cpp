#include "SandboxFixture.h"

#include "Kit/Clock.h"
#include "Kit/Settings.h"
#include "sandbox/Server.h"

namespace TestSupport {

namespace {

// One time for both sides of the wire: the sandbox reads the client's clock, set or not, from
// its first seeding on, so that a clock set before the fixture dates the seeds from its day.
Sandbox::Server::Options onTheClientsClock()
{
    Sandbox::Server::Options options;
    options.clock = [] { return Kit::Clock::now(); };
    return options;
}

} // namespace

SandboxFixture::SandboxFixture()
    : m_server(std::make_unique<Sandbox::Server>(onTheClientsClock()))
{
    m_hadUrl = qEnvironmentVariableIsSet("MALL_SERVICES_URL");
    m_previousUrl = qgetenv("MALL_SERVICES_URL");
    m_previousSetting = Kit::Settings::instance().value(QStringLiteral("servicesUrl"));
    if (m_server->start(0) != 0) {
        qputenv("MALL_SERVICES_URL", servicesUrl().toUtf8());
        // Settings read the environment once, at load: point the loaded value here too.
        Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), servicesUrl());
    } else
        qWarning("sandbox mall service did not start: %s", qPrintable(m_server->errorString()));
}

SandboxFixture::~SandboxFixture()
{
    m_server->stop();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), m_previousSetting);
    if (m_hadUrl)
        qputenv("MALL_SERVICES_URL", m_previousUrl);
    else
        qunsetenv("MALL_SERVICES_URL");
}

bool SandboxFixture::isRunning() const
{
    return m_server->isRunning();
}

QString SandboxFixture::servicesUrl() const
{
    return m_server->baseUrl() + QLatin1Char('/');
}

} // namespace TestSupport
