#pragma once

#include "sandbox/Fault.h"

#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

namespace Sandbox {

class Store;

// The sandbox mall service: an HTTP/1.1 server on loopback that speaks the mall's SOAP protocol
// from a seeded SQLite state, serves the web pages and images, and plays faults on request.
// Single-threaded on the Qt event loop.
//
//     Sandbox::Server server;            // fresh state from the seed
//     quint16 port = server.start(0);    // a free port; 0 when it failed
//     server.addFault({...});            // make a request fail on purpose
class Server : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        // Seed files, web pages and images; empty for the sandbox's own data folder.
        QString dataDir;
        // The SQLite file that keeps the state across runs; empty for a private in-memory one.
        QString databasePath;
        // Start the database file from the seed again.
        bool reseed = false;
        QString servicesNamespace = QStringLiteral("http://tempuri.org/");
        // Edition sections ("TVMSet", ...) whose signatures are accepted; empty for all.
        QStringList editions;
        // The clock the sandbox reads from the start, its first seeding's day included (as
        // setClockSource); empty for the system clock.
        std::function<QDateTime()> clock;
    };

    explicit Server(QObject *parent = nullptr);
    explicit Server(const Options &options, QObject *parent = nullptr);
    ~Server() override;

    // Listens on the address (loopback by default) and port (0 for a free one); answers the port,
    // or 0 when the state could not be set up or the port not be bound (see errorString()).
    quint16 start(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    void stop();
    bool isRunning() const;
    quint16 port() const;
    // "http://127.0.0.1:PORT" without a trailing slash.
    QString baseUrl() const;
    QString errorString() const;

    // The code an SMS to this phone carries (a seeded account's fixed code, or the code for new
    // numbers), and the last code actually sent to it (empty when none was).
    QString smsCode(const QString &phone) const;
    QString lastSentCode(const QString &phone) const;

    // Faults played on matching requests until cleared or used up.
    void addFault(const Fault &fault);
    void clearFaults();
    QList<Fault> faults() const;

    // Accepts only these editions' signatures (empty for all).
    void setAcceptedEditions(const QStringList &sections);

    // The sandbox's clock (UTC): a moment set here, else the clock source, else the system clock.
    // A test process gives its in-process sandbox the client's clock as source, so that the two
    // read one time; setNow holds the sandbox apart from it.
    void setNow(const QDateTime &utc);
    void useSystemClock();
    void setClockSource(std::function<QDateTime()> source);
    QDateTime now() const;

    // Seeds the state again and clears the faults.
    bool reset();
    Store &store();

    // One line per request: service, method, action, code and time. Never parameters or secrets.
    void setLogSink(std::function<void(const QString &)> sink);
    QStringList recentLog() const;
    qint64 requestCount() const;

    static QString defaultDataDir();

    // The chat service's socket peer (handlers/ChatPeer.h) on its own loopback port (0 for a
    // free one): startChat answers the port, or 0 when it could not listen. chatState is its
    // connections as JSON text ({"port", "connections": [{"account", "binds", "heartbeats",
    // "open", ...}]}); pushChat sends frames to a bound account (a JSON request, see
    // ChatPeer::push) and answers the message ids sent, or sets *refused. The control call
    // "chat" does the same over HTTP (GET and POST).
    quint16 startChat(quint16 port = 0);
    quint16 chatPort() const;
    QByteArray chatState() const;
    QStringList pushChat(const QByteArray &request, QString *refused);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Sandbox
