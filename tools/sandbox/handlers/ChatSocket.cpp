// The chat service's HTTP side: sending a chat message and reporting one as received.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Fault.h"
#include "sandbox/Reply.h"
#include "sandbox/FaultList.h"
#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <functional>

namespace Sandbox::Handlers {

namespace {

// A missing key and an empty value both come back as an empty string, so callers can only test for
// emptiness. When a key is repeated, the first value counts.
QString formValue(const QByteArray &body, const QString &key)
{
    // Form bodies write a space as "+"; QUrlQuery leaves it as is.
    QByteArray text = body;
    // The replacement has to come before the percent decoding, or a real plus sign would be lost:
    // "a+b%2Bc" becomes "a b%2Bc" here and decodes to "a b+c".
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text)).queryItemValue(key, QUrl::FullyDecoded);
}

// `status` is the HTTP status and is separate from the "code" inside the body: a send with missing
// fields goes out as HTTP 200 with code 400.
HttpResponse chatJson(const QJsonObject &answer, int status = 200)
{
    HttpResponse response;
    response.status = status;
    response.contentType = "application/json; charset=utf-8";
    response.body = jsonText(answer);
    return response;
}

// What an injected fault answers in place of the chat service; nullopt for a delay, which
// answers normally, later.
std::optional<HttpResponse> chatFaultAnswer(const std::optional<Fault> &fault)
{
    // No fault and a delay both give nullopt; withChatFault tells them apart by looking at the
    // fault itself.
    if (!fault)
        return std::nullopt;
    HttpResponse response;
    switch (fault->mode) {
    case Fault::Mode::Delay:
        return std::nullopt;
    case Fault::Mode::Timeout:
        // For a timeout and a close only the delivery kind is set; status and body keep their
        // defaults.
        response.delivery = HttpResponse::Delivery::Hold;
        return response;
    case Fault::Mode::Close:
        response.delivery = HttpResponse::Delivery::Close;
        return response;
    case Fault::Mode::Http500:
        response.status = 500;
        response.contentType = "text/plain; charset=utf-8";
        response.body = "internal error";
        return response;
    case Fault::Mode::NotUtf8:
        response.contentType = "application/json";
        // The bytes 0xff and 0xfe can't occur in UTF-8, so the body has the shape of JSON but
        // fails to decode, although the content type announces JSON.
        response.body = "{\"code\":\"\xff\xfe\"}";
        return response;
    // Both modes answer the same HTML page, which a client expecting JSON can't parse.
    case Fault::Mode::NotJson:
    case Fault::Mode::NoResult:
        response.contentType = "text/html; charset=utf-8";
        response.body = "<html><body>bad gateway</body></html>";
        return response;
    case Fault::Mode::Code:
        // The fault's code is sent as a JSON number, like the codes of the normal answers; one
        // that isn't numeric becomes 0.
        return chatJson(QJsonObject{{QStringLiteral("code"), fault->code.toInt()},
                                    {QStringLiteral("message"), fault->message}});
    }
    // Reached only by a mode without a case above; it then counts as nothing to put in place of
    // the normal answer.
    return std::nullopt;
}

// A fault set for service "ichat" and this path's last piece as method answers in place of the
// service; a delay holds the service's own answer back for its time.
HttpResponse withChatFault(FaultList &faults, const QString &method, const std::function<HttpResponse()> &answer)
{
    // The fault is taken before `answer` runs, so an injected answer means that the service's work
    // is not done: no message row is inserted for a send that was made to fail.
    const std::optional<Fault> fault = faults.take(QStringLiteral("ichat"), method, QString());
    if (auto injected = chatFaultAnswer(fault))
        return *injected;
    HttpResponse response = answer();
    // By now the normal answer is complete and its rows are inserted; the delay is only recorded
    // on the response.
    if (fault)
        response.delayMs = fault->delayMs;
    return response;
}

// "get_seller_chatinfo": the chat partners of "contact_id" (a list of seller ids) with their
// names and avatars, for the logged-in seller only.
Reply sellerChatInfo(Context &c)
{
    // A seller_id that is missing or not an integer is refused in the same way as another seller's
    // id.
    if (const auto named = c.integer(QStringLiteral("seller_id")); !named || *named != c.sellerId())
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("无权查看"));
    QJsonArray partners;
    const QJsonValue contacts = c.params().value(QStringLiteral("contact_id"));
    // A single id is wrapped into a list, so 7 and [7] ask for the same partner.
    const QJsonArray ids = contacts.isArray() ? contacts.toArray() : QJsonArray{contacts};
    for (const QJsonValue &id : ids) {
        // Going through a variant and text lets an id arrive as a number or a string: 12 and "12"
        // both look up seller 12. Text that isn't a number looks up 0.
        const QVariantMap row = c.store().one(
            QStringLiteral("SELECT seller_id, seller_name, logo_url FROM sellers WHERE seller_id = ?"),
            {id.toVariant().toString().toLongLong()});
        // Unknown ids are left out without an error, so the answer can be shorter than the
        // request; the rest keep the order asked for.
        if (row.isEmpty())
            continue;
        partners.append(QJsonObject{
            {QStringLiteral("sellerid"), row.value(QStringLiteral("seller_id")).toString()},
            {QStringLiteral("nick_name"), row.value(QStringLiteral("seller_name")).toString()},
            {QStringLiteral("zlogo_url"), row.value(QStringLiteral("logo_url")).toString()}});
    }
    return Reply::ok(partners);
}

} // namespace

// Only the partner lookup goes through the dispatcher here. The two message functions below take
// the raw request and give back a whole HttpResponse, since their answers have a form of their
// own.
void registerChatSocket(Dispatcher &d)
{
    d.add(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
          QStringLiteral("get_seller_chatinfo"), Access::Seller, sellerChatInfo);
}

HttpResponse chatMessageSend(Store &store, FaultList &faults, const HttpRequest &request,
                             const QDateTime &now)
{
    return withChatFault(faults, QStringLiteral("message_send.api"), [&] {
        const QString receiver = formValue(request.body, QStringLiteral("receiver"));
        const QString sender = formValue(request.body, QStringLiteral("sender"));
        const QString content = formValue(request.body, QStringLiteral("content"));
        const QString type = formValue(request.body, QStringLiteral("type"));
        // `type` is not among the required fields; when it is missing, toInt stores 0.
        if (receiver.isEmpty() || sender.isEmpty() || content.isEmpty())
            return chatJson(QJsonObject{{QStringLiteral("code"), 400},
                                        {QStringLiteral("message"), QStringLiteral("参数错误")}});
        // Taken once, so that the stored row and the answer carry the same time.
        const qint64 createTime = now.toMSecsSinceEpoch();
        const qint64 id = store.insert(
            QStringLiteral("INSERT INTO chat_messages (sender, receiver, content, type, create_time, "
                           "content_lenght) VALUES (?, ?, ?, ?, ?, ?)"),
            {sender, receiver, content, type.toInt(), createTime,
             QString::fromLatin1(request.header("Content-Lenght"))});
        // The id and the time go out as strings, while "code" stays a number.
        return chatJson(QJsonObject{
            {QStringLiteral("code"), 200},
            {QStringLiteral("data"),
             QJsonObject{{QStringLiteral("id"), QString::number(id)},
                         {QStringLiteral("createTime"), QString::number(createTime)}}}});
    });
}

// Records the reported gid and confirms with a bare code 200. The gid is passed on as sent,
// without a check, and the answer doesn't depend on its value.
HttpResponse chatMessageReceived(Store &store, FaultList &faults, const HttpRequest &request)
{
    return withChatFault(faults, QStringLiteral("message_received.api"), [&] {
        store.insert(QStringLiteral("INSERT INTO chat_received (gid) VALUES (?)"),
                     {formValue(request.body, QStringLiteral("gid"))});
        return chatJson(QJsonObject{{QStringLiteral("code"), 200}});
    });
}

} // namespace Sandbox::Handlers
