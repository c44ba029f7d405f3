// The message centre's category pages: each seller's own messages of the category, newest
// first, as the message centre's preview shows the first of them. A message that points
// somewhere is a link the client asks "GetMsgInfo" about; the page never names another
// seller's messages, and an address without the seller's key shows none.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/HttpRequest.h"
#include "sandbox/HttpResponse.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"

#include <QUrl>
#include <QUrlQuery>

namespace Sandbox::Handlers {

namespace {

// The category whose page the path is, from the categories' own addresses; 0 for none.
int categoryOfPath(Store &store, const QString &path)
{
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT type, link_url FROM message_categories"))) {
        const QString link = row.value(QStringLiteral("link_url")).toString();
        if (!link.isEmpty() && QUrl(link.section(QStringLiteral("{base}"), -1)).path() == path)
            return row.value(QStringLiteral("type")).toInt();
    }
    return 0;
}

QString messageRow(const QVariantMap &message, int category, const QString &path)
{
    const qint64 gid = message.value(QStringLiteral("gid")).toLongLong();
    const QString inner = QStringLiteral("<b>%1</b><span class=\"note\">%2</span><time>%3</time>")
                              .arg(message.value(QStringLiteral("title")).toString().toHtmlEscaped(),
                                   message.value(QStringLiteral("desc")).toString().toHtmlEscaped(),
                                   message.value(QStringLiteral("timestamp")).toString().toHtmlEscaped());
    if (messageTargetOf(message).isEmpty())
        return QStringLiteral("<div class=\"msg\" id=\"m%1\">%2</div>").arg(gid).arg(inner);
    return QStringLiteral("<a class=\"msg\" id=\"m%1\" href=\"%2?gid=%1&amp;type=%3\">%4</a>")
        .arg(gid)
        .arg(path.toHtmlEscaped())
        .arg(category)
        .arg(inner);
}

} // namespace

bool isMessageWebPage(Store &store, const HttpRequest &request)
{
    return (request.method == "GET" || request.method == "HEAD") && categoryOfPath(store, request.path) != 0;
}

HttpResponse messageWebPage(Store &store, const HttpRequest &request)
{
    const int category = categoryOfPath(store, request.path);
    const QString title = store.value(QStringLiteral("SELECT Name FROM message_categories WHERE type = ?"), {category}).toString();
    const QUrlQuery query(QString::fromUtf8(request.query));
    const QString reader = query.queryItemValue(QStringLiteral("uid"));
    bool numbered = false;
    const qint64 seller = reader.section(u'.', 0, 0).toLongLong(&numbered);
    const bool owner = numbered && seller > 0 && reader == messagePageKey(store, seller);
    const QList<QVariantMap> messages = owner ? categoryMessages(store, category, seller) : QList<QVariantMap>();
    QString body = QStringLiteral("<style>a.msg,div.msg{display:block;padding:12px;margin:6px 0;background:#f7f7f7;"
                                  "color:#333;text-decoration:none;border-radius:6px}.msg b{display:block}"
                                  ".msg time{display:block;font-size:12px;color:#999}</style>");
    if (messages.isEmpty())
        body += QStringLiteral("<p class=\"note\" id=\"none\">暂无消息</p>");
    for (const QVariantMap &message : messages)
        body += messageRow(message, category, request.path);
    return mallWebPage(200, title, body);
}

} // namespace Sandbox::Handlers
