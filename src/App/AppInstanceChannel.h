#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The running application's door for a second start: `mall --open-url URL` started while an
// instance of the same edition runs hands the URL to it over a local socket (only the user's own
// processes can reach it) instead of opening a second window.
class AppInstanceChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxUrlBytes = 8 * 1024;

    explicit AppInstanceChannel(QObject *parent = nullptr);
    ~AppInstanceChannel() override;

    // "mall-app-<bundle id>-<user>"; the setting "instanceChannel" overrides it.
    static QString channelNameFor(const QString &bundleIdentifier);

    // False, with the reason, when another instance listens already or the socket fails.
    bool listen(const QString &name, QString *error = nullptr);
    bool isListening() const;

    // From another process: hands the URL to the running instance. False, with the reason in
    // *reply, when nobody listens or the text is refused.
    static bool sendOpenURL(const QString &urlText, const QString &name, QString *reply = nullptr,
                            int timeoutMs = 3000);

Q_SIGNALS:
    void openURLReceived(const QString &urlText);

private:
    void serveConnection();
    QLocalServer *m_server = nullptr;
};
