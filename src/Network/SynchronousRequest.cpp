/*
 * Lets a page ask the server and wait for the reply, with a shared set of the askers that are
 * waiting. run turns away a missing or already waiting asker, runs the exchange, then checks that
 * the asker still lives before handing over the text. The failure helpers turn an unusable reply
 * into a message for the user.
 */
#include "Network/SynchronousRequest.h"

#include "Network/NetworkOperation.h"
#include "Network/RequestTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>

namespace {

// The askers waiting right now (main thread only).
QSet<const QObject *> &waitingAskers()
{
    static QSet<const QObject *> askers;
    return askers;
}

} // namespace

std::optional<QString> SynchronousRequest::Answer::reply() const
{
    if (status == Status::Answered)
        return text;
    return std::nullopt;
}

SynchronousRequest::Answer SynchronousRequest::run(QObject *asker, qint64 type, const QVariantMap &params)
{
    Answer answer;
    if (!asker) {
        answer.status = Status::Gone;
        return answer;
    }
    if (waitingAskers().contains(asker)) {
        answer.status = Status::Busy;
        return answer;
    }
    QPointer<QObject> alive(asker);
    // Has to happen before the exchange starts, because its local loop can run code that calls run
    // again for this asker.
    waitingAskers().insert(asker);
    // The service client's synchronous exchange, told to stop waiting when the asker goes.
    NetworkOperation exchange;
    if (const auto route = RequestTable::synchronousRoute(type)) {
        exchange.actionName = route->service;
        exchange.methodName = route->method;
        exchange.element = route->element;
    }
    exchange.params = params;
    exchange.waitingFor = asker;
    const std::optional<QString> text = exchange.postSynRequest();
    // The pointer is only a key here and is not followed, so this works for a destroyed asker too;
    // a leftover entry would make a later object at the same address Busy.
    waitingAskers().remove(asker);
    if (!alive) {
        answer.status = Status::Gone;
        return answer;
    }
    if (text) {
        answer.status = Status::Answered;
        answer.text = *text;
    }
    return answer;
}

QString SynchronousRequest::networkNotice()
{
    return QStringLiteral("请求异常，请检查网络是否正常");
}

QString SynchronousRequest::failureText(const std::optional<QString> &reply)
{
    if (!reply)
        return networkNotice();
    const QJsonDocument doc = QJsonDocument::fromJson(reply->trimmed().toUtf8());
    if (!doc.isObject())
        return networkNotice();
    const QJsonValue message = doc.object().value(QStringLiteral("Message"));
    // {"Message":" Sold out "} gives "Sold out"; a number, a blank text or a missing entry gives
    // the notice.
    const QString text = message.isString() ? message.toString().trimmed() : QString();
    return text.isEmpty() ? networkNotice() : text;
}
