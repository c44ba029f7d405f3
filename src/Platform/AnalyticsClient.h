#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace Platform {

// A usage-analytics client. The application has two: first() (the share client's key, channel
// "AppStore", with the application's version) and second() (its own id per edition; none in
// one edition). A session starts with start; events before it are not counted, as the real
// clients drop them.
class AnalyticsClient : public QObject
{
    Q_OBJECT

public:
    static AnalyticsClient &first();
    static AnalyticsClient &second();
    // Replace a client (a test backend); null returns to the local one.
    static void setFirst(std::unique_ptr<AnalyticsClient> client);
    static void setSecond(std::unique_ptr<AnalyticsClient> client);

    ~AnalyticsClient() override;

    QString name() const { return m_name; }
    void setAppKey(const QString &appKey) { m_appKey = appKey; }
    void setChannel(const QString &channel) { m_channel = channel; }
    void setAppVersion(const QString &version) { m_version = version; }
    QString appKey() const { return m_appKey; }
    QString channel() const { return m_channel; }
    QString appVersion() const { return m_version; }

    // Starts the session with the key and channel set before.
    void start();
    // Sets both and starts.
    void startWithAppKey(const QString &appKey, const QString &channel);
    bool isStarted() const { return m_started; }

    // One event: its id, its attributes (texts) and, for the second client, a label.
    void event(const QString &eventId, const QVariantMap &attributes = {}, const QString &label = {});

protected:
    explicit AnalyticsClient(const QString &name, QObject *parent = nullptr);
    // Where an entry goes ("kind" session or event, with the time and the client's values).
    virtual void record(const QVariantMap &entry) = 0;

private:
    QString m_name, m_appKey, m_channel, m_version;
    bool m_started = false;
};

} // namespace Platform
