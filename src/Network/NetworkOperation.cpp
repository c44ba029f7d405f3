/*
 * Sends a signed envelope through the process's shared access manager and turns the end of the
 * reply into a result. startRequest() and postSynRequest() both go through post(), which builds
 * the request and arms the time-out. The asynchronous path goes on through loadFinished() to
 * requestComplete(), which parses the text, queues the deletion and calls one completion; the
 * synchronous path returns the text and leaves the object to its caller. m_reply marks the
 * exchange in flight, and both the timer and the destructor abort through it.
 */
#include "Network/NetworkOperation.h"

#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Clock.h"
#include "Kit/Settings.h"
#include "Kit/Toast.h"
#include "Network/ReplyCut.h"
#include "Network/RequestTable.h"
#include "Network/ShareHeaderInfo.h"
#include "Network/SoapEnvelope.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <tuple>

namespace {

// Process-wide values, read when an exchange is posted; a change does not affect one already
// running.
std::chrono::milliseconds s_requestTimeout = NetworkOperation::requestTimeout;
std::chrono::milliseconds s_synchronousTimeout = NetworkOperation::synchronousTimeout;

// A response arrived (whatever its status) when Qt knows its HTTP status code.
bool responseArrived(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace

NetworkOperation::NetworkOperation(QObject *parent)
    : QObject(parent)
{
}

NetworkOperation::~NetworkOperation()
{
    if (m_reply) {
        // Disconnecting comes first because abort() emits finished(), which would run
        // loadFinished() on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void NetworkOperation::setTimeoutsForTesting(std::chrono::milliseconds request,
                                             std::chrono::milliseconds synchronous)
{
    s_requestTimeout = request.count() > 0 ? request : requestTimeout;
    s_synchronousTimeout = synchronous.count() > 0 ? synchronous : synchronousTimeout;
}

QNetworkAccessManager *NetworkOperation::manager()
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // A guarded pointer, because the application object owns the manager and deletes it with
    // itself; a dangling plain pointer would pass the test below.
    static QPointer<QNetworkAccessManager> instance;
    if (!instance)
        instance = new QNetworkAccessManager(QCoreApplication::instance());
    return instance;
}

QUrl NetworkOperation::serviceUrl(const QString &service)
{
    if (!RequestTable::isKnownService(service))
        return QUrl();
    QString base = Kit::Settings::instance().text(QStringLiteral("servicesUrl"));
    // Trailing slashes go so that the join has exactly one: a base ending in "/api//" and the
    // service "OrderService" give "/api/OrderService.asmx".
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(QString(base + u'/' + service + QStringLiteral(".asmx")));
}

QString NetworkOperation::servicesNamespace()
{
    return Kit::Settings::instance().text(QStringLiteral("servicesNamespace"));
}

QString NetworkOperation::signingKey()
{
    return Kit::Bundle::appSetValue(QStringLiteral("SecrectKey"));
}

QByteArray NetworkOperation::soapCanschu(const QVariantMap &params, const QString &methodName) const
{
    // Holding the shared pointer keeps the credentials alive while the envelope is built from the
    // raw one.
    const std::shared_ptr<ShareHeaderInfo> credentials = ShareHeaderInfo::currentHeaderInfo();
    return SoapEnvelope::signedEnvelope(servicesNamespace(), methodName, params,
                                        credentials.get(), Kit::Clock::now().toMSecsSinceEpoch(),
                                        signingKey());
}

QByteArray NetworkOperation::soapMethodName(const QString &methodName, const QString &jsonText) const
{
    const std::shared_ptr<ShareHeaderInfo> credentials = ShareHeaderInfo::currentHeaderInfo();
    return SoapEnvelope::signedJsonEnvelope(servicesNamespace(), methodName, jsonText,
                                            credentials.get(),
                                            Kit::Clock::now().toMSecsSinceEpoch(), signingKey());
}

void NetworkOperation::showMessage(const QString &text)
{
    if (showAlert)
        Kit::Toast::show(text);
}

QNetworkReply *NetworkOperation::post(std::chrono::milliseconds timeout)
{
    const QUrl url = serviceUrl(actionName);
    // An unknown service or a malformed base address ends here, before the timer exists; callers
    // must handle the null reply.
    if (!url.isValid())
        return nullptr;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml;charset=utf-8"));
    request.setRawHeader("SOAPAction", QString(servicesNamespace() + methodName).toUtf8());
    const QByteArray body = getSoapBody();
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    QNetworkReply *reply = manager()->post(request, body);
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Set before abort(), because abort() emits finished() and the code that runs then tells a
        // time-out from other ends by this flag.
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
    // The time-out counts from the event loop's next turn: what the asker still does in this
    // one (building and laying out its page) is no wait for the server.
    QTimer::singleShot(0, m_timer, [timer = m_timer, reply = QPointer<QNetworkReply>(reply), timeout] {
        if (reply && !reply->isFinished())
            timer->start(timeout);
    });
    return reply;
}

void NetworkOperation::startRequest()
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    // The request goes out before the indicator is laid out, which then happens while it travels.
    m_reply = post(s_requestTimeout);
    if (showLoading)
        Singleton::shareInstance()->startLoadingInView(loadingSuperView);
    if (!m_reply) {
        // A request without an address fails as a connection would: later, silently.
        QTimer::singleShot(0, this, [this] { requestComplete(std::nullopt, false, false); });
        return;
    }
    connect(m_reply, &QNetworkReply::finished, this, &NetworkOperation::loadFinished);
}

void NetworkOperation::loadFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared at once: the reply is now left to deleteLater(), and the destructor must not abort
    // it.
    m_reply = nullptr;
    reply->deleteLater();
    if (m_timer)
        m_timer->stop();
    if (!m_timedOut && responseArrived(reply)) {
        // The status code is not looked at: a SOAP fault comes with 500.
        const ExchangeText end = ReplyCut::finishedLoad(reply->readAll(), element.toUtf8());
        requestComplete(end.text, end.succ, end.networkError);
        return;
    }
    // A refused connection is the one end reported as a network error; a time-out or an unknown
    // host gives both flags as false.
    const bool cannotConnect = !m_timedOut && reply->error() == QNetworkReply::ConnectionRefusedError;
    requestComplete(std::nullopt, false, cannotConnect);
}

void NetworkOperation::requestComplete(const std::optional<QByteArray> &text, bool succ,
                                       bool networkError)
{
    if (m_done)
        return;
    // Set before the completion runs, so a second end of the same exchange cannot call it again.
    m_done = true;
    if (showLoading)
        Singleton::shareInstance()->stopLoading();
    if (networkError)
        showMessage(QStringLiteral("网络异常"));
    // A body that is not UTF-8 arrives with succ true but without text, so parsing is skipped and
    // the caller gets success without data.
    const bool readText = !networkError && text && succ;
    if (variantCompletion) {
        QVariant data;
        if (readText)
            std::tie(data, succ) = ReplyCut::parse(*text);
        // Moved to a local before the call, so the member is already empty while the caller's code
        // runs; the deletion is queued, not immediate.
        const VariantCompletion done = std::move(variantCompletion);
        variantCompletion = nullptr;
        completion = nullptr;
        deleteLater();
        done(data, succ, networkError);
        return;
    }
    QJsonValue data(QJsonValue::Undefined);
    if (readText) {
        // The parser's verdict replaces succ: a text that is neither an object nor a list is
        // handed on as a string with failure.
        auto [value, parsed] = ReplyCut::parseJson(*text);
        data = std::move(value);
        succ = parsed;
    }
    const Completion done = std::move(completion);
    completion = nullptr;
    deleteLater();
    if (done)
        done(data, succ, networkError);
}

std::optional<QString> NetworkOperation::postSynRequest()
{
    Q_ASSERT(QThread::currentThread() == qApp->thread());
    QNetworkReply *reply = post(s_synchronousTimeout);
    if (!reply)
        return std::nullopt;
    m_reply = reply;
    // Remembered now, because waitingFor turns null when its object goes; later this tells "nobody
    // was watched" from "the watched object has gone".
    const bool watched = waitingFor != nullptr;
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (watched)
        connect(waitingFor, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Paints and serves timers and sockets, but the user cannot act until the answer is in.
    if (!reply->isFinished() && (!watched || waitingFor))
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_reply = nullptr;
    // The timer exists whenever post() returned a reply, so it needs no null check here.
    m_timer->stop();
    // The asker went while waiting: whatever comes later is nobody's answer.
    const bool asker = !watched || waitingFor;
    if (!asker && !reply->isFinished()) {
        reply->disconnect(&loop);
        reply->abort();
    }
    std::optional<QString> out;
    // A time-out gives nothing even when a status code had already come, since the body may be
    // incomplete.
    if (asker && !m_timedOut && responseArrived(reply)) {
        const QByteArray body = reply->readAll();
        const auto text = ReplyCut::cut(body, element.toUtf8());
        out = QString::fromUtf8(text ? text->toByteArray() : body);
    }
    reply->deleteLater();
    return out;
}
