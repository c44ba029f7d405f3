/*
 * Sets up the seeded state, listens for HTTP and routes parsed requests to control calls, SOAP
 * services, the WeChat token answer or static files. Setup runs once, in the constructor; when it
 * fails, start() answers 0. Each accepted socket gets an HttpConnection that calls back into
 * respond(), which chooses by path and method. In-process calls on Server and scripts using
 * "/sandbox/" work on the same private state, so both see the same faults and SMS codes.
 */
#include "sandbox/Server.h"

#include "sandbox/Dispatcher.h"
#include "sandbox/Editions.h"
#include "sandbox/FaultList.h"
#include "sandbox/HttpConnection.h"
#include "sandbox/HttpRequest.h"
#include "sandbox/ServiceEndpoint.h"
#include "sandbox/StaticFiles.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"
#include "sandbox/handlers/Handlers.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#ifndef MALL_SANDBOX_DATA
#define MALL_SANDBOX_DATA "data"
#endif

namespace Sandbox {

namespace {
constexpr int recentLogLines = 500;

// Takes an array or an object. Another JSON value goes through toObject() and comes out as {}, so
// wrap plain values in an object first.
HttpResponse jsonResponse(int status, const QJsonValue &value)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json; charset=utf-8";
    response.body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                    : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    response.body += '\n';
    return response;
}

HttpResponse errorResponse(int status, const QString &text)
{
    return jsonResponse(status, QJsonObject{{QStringLiteral("error"), text}});
}

} // namespace

// Holds the state behind Server. The endpoint is handed raw pointers to the store, editions,
// dispatcher and faults, so these are declared before it: members are destroyed in reverse order,
// and the endpoint goes first.
class Server::Private
{
public:
    explicit Private(Server *q, const Options &options);

    bool setUp();
    HttpResponse respond(const HttpRequest &request, const QHostAddress &peer);
    HttpResponse control(const HttpRequest &request, const QHostAddress &peer);
    void log(const QString &line);

    Server *q;
    Options options;
    Store store;
    Editions editions;
    Dispatcher dispatcher;
    FaultList faults;
    std::unique_ptr<ServiceEndpoint> endpoint;
    std::unique_ptr<StaticFiles> files;
    QTcpServer *tcp = nullptr;
    bool ready = false;
    // Text of the latest failure in setup, listening or reset. A successful start() does not clear
    // it, so read it after a call that reported failure.
    QString error;
    QDateTime fixedNow;
    std::function<void(const QString &)> sink;
    QStringList recent;
    // Counts what reaches respond(), control calls and 405 answers included, but not requests the
    // connection turns down through its refuse callback.
    qint64 requests = 0;
};

Server::Private::Private(Server *owner, const Options &opts)
    : q(owner)
    , options(opts)
{
    if (options.dataDir.isEmpty())
        options.dataDir = Server::defaultDataDir();
    ready = setUp();
}

// Stops at the first failure, with the reason in error. endpoint and files then stay null, which
// is why start() must not listen unless ready is set.
bool Server::Private::setUp()
{
    if (!editions.load(QDir(options.dataDir).filePath(QStringLiteral("editions.json")), &error))
        return false;
    editions.setAccepted(options.editions);
    const QString path = options.databasePath.isEmpty() ? QStringLiteral(":memory:") : options.databasePath;
    if (!store.open(path, options.dataDir, options.reseed, &error))
        return false;
    Handlers::registerAll(dispatcher);

    ServiceEndpoint::Setup setup;
    setup.store = &store;
    setup.editions = &editions;
    setup.dispatcher = &dispatcher;
    setup.faults = &faults;
    setup.servicesNamespace = options.servicesNamespace;
    // This callback and the next go through q, whose d is not yet assigned while setup runs inside
    // the constructor, so they may be called only once the Server is built. Asking at call time
    // also gives the port actually bound and the clock as it is set then.
    setup.baseUrl = [this] { return q->baseUrl(); };
    setup.now = [this] { return q->now(); };
    setup.log = [this](const QString &line) { log(line); };
    endpoint = std::make_unique<ServiceEndpoint>(setup);
    files = std::make_unique<StaticFiles>(options.dataDir, store);
    return true;
}

void Server::Private::log(const QString &line)
{
    const QString stamped = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line;
    // The line is stored before the sink runs, so a sink that reads recentLog() already finds it.
    // Its stamp is local wall time and ignores setNow().
    recent << stamped;
    if (recent.size() > recentLogLines)
        recent.removeFirst();
    if (sink)
        sink(stamped);
}

HttpResponse Server::Private::respond(const HttpRequest &request, const QHostAddress &peer)
{
    ++requests;
    // Tested with the slash, so that "/sandboxes" is not taken for a control call.
    if (request.path == QLatin1String("/sandbox") || request.path.startsWith(QStringLiteral("/sandbox/")))
        return control(request, peer);
    // ServiceEndpoint::handle() relies on this suffix test: it cuts five characters off the last
    // path part without looking.
    if (request.path.endsWith(QStringLiteral(".asmx"), Qt::CaseInsensitive)) {
        if (request.method != "POST") {
            HttpResponse refused = endpoint->refuse(405, QStringLiteral("SOAP requests are posted."),
                                                    request.path.section(QLatin1Char('/'), -1));
            refused.headers << qMakePair(QByteArray("Allow"), QByteArray("POST"));
            return refused;
        }
        return endpoint->handle(request);
    }
    // Has to come before the general GET branch, which would look the path up as a file.
    if (request.method == "GET" && request.path == QLatin1String("/sns/oauth2/access_token")) {
        log(QStringLiteral("GET /sns/oauth2/access_token"));
        return Handlers::weChatAccessToken(request);
    }
    if (request.method == "GET" || request.method == "HEAD") {
        HttpResponse response = files->get(request.path);
        log(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(request.method), request.path).arg(response.status));
        return response;
    }
    // Method and path are client text of any length here, so the log line takes at most 16 and 200
    // characters of them.
    log(QStringLiteral("%1 %2 405").arg(QString::fromLatin1(request.method.left(16)), request.path.left(200)));
    HttpResponse response = errorResponse(405, QStringLiteral("method not allowed"));
    response.headers << qMakePair(QByteArray("Allow"), QByteArray("GET, HEAD, POST"));
    return response;
}

// The control calls of tests and scripts; answered on loopback only.
HttpResponse Server::Private::control(const HttpRequest &request, const QHostAddress &peer)
{
    if (!peer.isLoopback()) {
        log(QStringLiteral("control %1 refused for %2").arg(request.path, peer.toString()));
        return errorResponse(403, QStringLiteral("control calls are answered on loopback only"));
    }
    // Drops the nine characters of "/sandbox/": "/sandbox/faults" gives "faults". A bare
    // "/sandbox" gives an empty name and ends in the 404 below.
    const QString what = request.path.mid(9);
    log(QStringLiteral("control %1 %2").arg(QString::fromLatin1(request.method), what));
    if (what == QLatin1String("faults")) {
        if (request.method == "DELETE") {
            faults.clear();
            return jsonResponse(200, QJsonObject{{QStringLiteral("faults"), QJsonArray()}});
        }
        if (request.method == "POST") {
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(request.body, &parseError);
            QJsonArray list;
            if (document.isArray())
                list = document.array();
            else if (document.isObject())
                list.append(document.object());
            else
                return errorResponse(400, QStringLiteral("a fault object or a list of them"));
            // The list is parsed completely before the first fault is added, so one bad entry
            // answers 400 and leaves the existing faults as they were.
            QList<Fault> parsed;
            for (const QJsonValue &value : std::as_const(list)) {
                QString error;
                const auto fault = Fault::fromJson(value.toObject(), &error);
                if (!fault)
                    return errorResponse(400, error);
                parsed << *fault;
            }
            for (const Fault &fault : std::as_const(parsed))
                faults.add(fault);
        } else if (request.method != "GET") {
            return errorResponse(405, QStringLiteral("GET, POST or DELETE"));
        }
        QJsonArray all;
        for (const Fault &fault : faults.all())
            all.append(fault.toJson());
        return jsonResponse(200, QJsonObject{{QStringLiteral("faults"), all}});
    }
    if (what == QLatin1String("reset") && request.method == "POST") {
        return q->reset() ? jsonResponse(200, QJsonObject{{QStringLiteral("reset"), true}})
                          : errorResponse(500, error);
    }
    if (what == QLatin1String("sms") && request.method == "GET") {
        const QString phone = QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(QStringLiteral("phone"));
        return jsonResponse(200, QJsonObject{{QStringLiteral("phone"), phone},
                                             {QStringLiteral("code"), q->smsCode(phone)},
                                             {QStringLiteral("lastSent"), q->lastSentCode(phone)}});
    }
    return errorResponse(404, QStringLiteral("unknown control call"));
}

Server::Server(QObject *parent)
    : Server(Options(), parent)
{
}

Server::Server(const Options &options, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this, options))
{
}

Server::~Server()
{
    // Has to happen while d is alive: the connections hold callbacks that use it, and left to
    // QObject's child cleanup they would be deleted after d is gone.
    stop();
}

quint16 Server::start(quint16 port, const QHostAddress &address)
{
    if (!d->ready) {
        if (d->error.isEmpty())
            d->error = QStringLiteral("the sandbox's state could not be set up");
        return 0;
    }
    // A call while already listening returns the current port and ignores its arguments; stop()
    // has to come first to move to another one.
    if (d->tcp)
        return d->tcp->serverPort();
    d->tcp = new QTcpServer(this);
    if (!d->tcp->listen(address, port)) {
        d->error = d->tcp->errorString();
        delete d->tcp;
        // Back to null so that port() answers 0 and a later start() can try again.
        d->tcp = nullptr;
        return 0;
    }
    connect(d->tcp, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = d->tcp->nextPendingConnection()) {
            new HttpConnection(
                socket,
                [this](const HttpRequest &request, const QHostAddress &peer) { return d->respond(request, peer); },
                [this](int status, const QString &reason) {
                    return d->endpoint->refuse(status, reason, QStringLiteral("http"));
                },
                d->tcp);
        }
    });
    return d->tcp->serverPort();
}

void Server::stop()
{
    if (!d->tcp)
        return;
    d->tcp->close();
    // Connections are children of the listener and go with it.
    delete d->tcp;
    d->tcp = nullptr;
}

bool Server::isRunning() const
{
    return d->tcp && d->tcp->isListening();
}

quint16 Server::port() const
{
    return d->tcp ? d->tcp->serverPort() : 0;
}

QString Server::baseUrl() const
{
    const QString host = d->tcp && d->tcp->serverAddress() != QHostAddress::Any
            && d->tcp->serverAddress() != QHostAddress::AnyIPv4
        ? d->tcp->serverAddress().toString()
        : QStringLiteral("127.0.0.1");
    return QStringLiteral("http://%1:%2").arg(host).arg(port());
}

QString Server::errorString() const
{
    return d->error;
}

QString Server::smsCode(const QString &phone) const
{
    if (!d->ready)
        return QString();
    return Handlers::smsCodeFor(d->store, phone);
}

QString Server::lastSentCode(const QString &phone) const
{
    if (!d->ready)
        return QString();
    return d->store
        .value(QStringLiteral("SELECT code FROM sms_codes WHERE mobile = ? ORDER BY sent_at DESC LIMIT 1"), {phone})
        .toString();
}

void Server::addFault(const Fault &fault)
{
    d->faults.add(fault);
}

void Server::clearFaults()
{
    d->faults.clear();
}

QList<Fault> Server::faults() const
{
    return d->faults.all();
}

void Server::setAcceptedEditions(const QStringList &sections)
{
    d->editions.setAccepted(sections);
}

void Server::setNow(const QDateTime &utc)
{
    // The clock stands still at this moment until it is changed. An invalid value has the effect
    // of useSystemClock().
    d->fixedNow = utc.toUTC();
}

void Server::useSystemClock()
{
    d->fixedNow = QDateTime();
}

QDateTime Server::now() const
{
    return d->fixedNow.isValid() ? d->fixedNow : QDateTime::currentDateTimeUtc();
}

bool Server::reset()
{
    // Faults go even when the state was never set up; the && below then keeps the store from being
    // touched. A moment set by setNow(), the accepted editions, the log and the request count
    // stay.
    d->faults.clear();
    return d->ready && d->store.reset(&d->error);
}

Store &Server::store()
{
    return d->store;
}

void Server::setLogSink(std::function<void(const QString &)> sink)
{
    d->sink = std::move(sink);
}

QStringList Server::recentLog() const
{
    return d->recent;
}

qint64 Server::requestCount() const
{
    return d->requests;
}

QString Server::defaultDataDir()
{
    // Read at run time and preferred to the folder compiled in; a variable set to nothing counts
    // as unset.
    const QString fromEnvironment = qEnvironmentVariable("MALL_SANDBOX_DATA");
    return fromEnvironment.isEmpty() ? QString::fromUtf8(MALL_SANDBOX_DATA) : fromEnvironment;
}

} // namespace Sandbox
