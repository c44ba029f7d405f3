/*
 * Builds session and event entries for two separate analytics clients and passes each entry to
 * record, which a subclass implements. Each client lives in its own slot and is created as a local
 * one on first use. Key, channel and version are read when an entry is built, so they have to be
 * set before start to appear in the session entry; events are dropped until start has run.
 */
#include "Platform/AnalyticsClient.h"

#include "Platform/LocalAnalyticsClient.h"

#include "Kit/Clock.h"

namespace Platform {

namespace {
std::unique_ptr<AnalyticsClient> &firstSlot()
{
    static std::unique_ptr<AnalyticsClient> client;
    return client;
}
std::unique_ptr<AnalyticsClient> &secondSlot()
{
    static std::unique_ptr<AnalyticsClient> client;
    return client;
}
} // namespace

AnalyticsClient &AnalyticsClient::first()
{
    if (!firstSlot())
        firstSlot() = std::make_unique<LocalAnalyticsClient>(QStringLiteral("first"));
    return *firstSlot();
}

AnalyticsClient &AnalyticsClient::second()
{
    if (!secondSlot())
        secondSlot() = std::make_unique<LocalAnalyticsClient>(QStringLiteral("second"));
    return *secondSlot();
}

void AnalyticsClient::setFirst(std::unique_ptr<AnalyticsClient> client)
{
    // Destroys the client held so far, including its key and started state; the replacement has to
    // be configured and started itself.
    firstSlot() = std::move(client);
}

void AnalyticsClient::setSecond(std::unique_ptr<AnalyticsClient> client)
{
    secondSlot() = std::move(client);
}

AnalyticsClient::AnalyticsClient(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::start()
{
    // Nothing guards against a repeated call: each start records another session entry with the
    // values held at that moment.
    m_started = true;
    record({ { QStringLiteral("kind"), QStringLiteral("session") },
             { QStringLiteral("time"), Kit::Clock::now().toString(Qt::ISODateWithMs) },
             { QStringLiteral("client"), m_name },
             { QStringLiteral("appKey"), m_appKey },
             { QStringLiteral("channel"), m_channel },
             { QStringLiteral("version"), m_version } });
}

void AnalyticsClient::startWithAppKey(const QString &appKey, const QString &channel)
{
    // Both values are stored first because start copies them into the session entry.
    m_appKey = appKey;
    m_channel = channel;
    start();
}

void AnalyticsClient::event(const QString &eventId, const QVariantMap &attributes, const QString &label)
{
    // An event without an id is dropped as well, and nothing is queued for a later start.
    if (!m_started || eventId.isEmpty())
        return;
    QVariantMap entry { { QStringLiteral("kind"), QStringLiteral("event") },
                        { QStringLiteral("time"), Kit::Clock::now().toString(Qt::ISODateWithMs) },
                        { QStringLiteral("client"), m_name },
                        { QStringLiteral("appKey"), m_appKey },
                        { QStringLiteral("event"), eventId } };
    // Empty attributes and labels leave their keys out, so a reader of the entries must allow for
    // either being absent.
    if (!attributes.isEmpty())
        entry.insert(QStringLiteral("attributes"), attributes);
    if (!label.isEmpty())
        entry.insert(QStringLiteral("label"), label);
    record(entry);
}

} // namespace Platform
