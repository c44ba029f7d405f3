/*
 * Answers plain GET paths by splitting them into parts and trying a fixed series of routes, where
 * the first match wins. Most routes end in file(), which reads from a folder of the data
 * directory; others go to the handlers, to Pictures or to the uploads table of the store. A path
 * that no route takes, a missing file and a failed upload query get the same 404 from notFound().
 */
#include "sandbox/StaticFiles.h"

#include "sandbox/handlers/Handlers.h"

#include "sandbox/Pictures.h"
#include "sandbox/Store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace Sandbox {

namespace {

// Accepts one path part as a file name: up to 128 characters (1 + 127) from letters, digits, "_",
// "-" and ".", with no dot at the start. "a.png" passes; ".a", "a/b" and "a..b" do not.
bool isPlainName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
    return pattern.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

} // namespace

// The store is kept by reference and must outlive this object. Drawn pictures get a folder of
// their own in the system's temporary directory.
StaticFiles::StaticFiles(const QString &dataDir, Store &store)
    : m_dataDir(dataDir)
    , m_store(store)
    , m_pictures(std::make_unique<Pictures>(store, QDir::temp().filePath(QStringLiteral("mall-sandbox-pictures"))))
{
}

// Defined here because the header only declares Pictures, and unique_ptr needs the complete type
// to delete it.
StaticFiles::~StaticFiles() = default;

// Goes by the ending alone, in any letter case, so "A.PNG" is a PNG image. Names with another
// ending or none are sent as plain bytes.
QByteArray StaticFiles::contentTypeFor(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QStringLiteral(".html")) || lower.endsWith(QStringLiteral(".htm")))
        return "text/html; charset=utf-8";
    if (lower.endsWith(QStringLiteral(".png")))
        return "image/png";
    if (lower.endsWith(QStringLiteral(".jpg")) || lower.endsWith(QStringLiteral(".jpeg")))
        return "image/jpeg";
    if (lower.endsWith(QStringLiteral(".gif")))
        return "image/gif";
    if (lower.endsWith(QStringLiteral(".css")))
        return "text/css; charset=utf-8";
    if (lower.endsWith(QStringLiteral(".js")))
        return "text/javascript; charset=utf-8";
    return "application/octet-stream";
}

HttpResponse StaticFiles::notFound()
{
    HttpResponse response;
    response.status = 404;
    response.contentType = "text/plain; charset=utf-8";
    response.body = "not found\n";
    return response;
}

HttpResponse StaticFiles::file(const QString &folder, const QString &name) const
{
    // The name can come straight from the request, so it is checked before it becomes part of a
    // path; the folder is a literal in each call from get().
    if (!isPlainName(name))
        return notFound();
    QFile in(QDir(m_dataDir).filePath(folder + QLatin1Char('/') + name));
    if (!in.open(QIODevice::ReadOnly))
        return notFound();
    HttpResponse response;
    response.contentType = contentTypeFor(name);
    response.body = in.readAll();
    return response;
}

HttpResponse StaticFiles::get(const QString &path) const
{
    // Empty parts are dropped, so "/images//a.png" is the same as "/images/a.png", and both "" and
    // "/" lead to the index page.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return file(QStringLiteral("web"), QStringLiteral("index.html"));
    // A single part is looked up among the web pages and goes no further, so the routes below deal
    // with two parts or more.
    if (parts.size() == 1)
        return file(QStringLiteral("web"), parts.first());
    // The one-yuan draw's pay-result page (its result is in the address's fragment).
    if (parts.size() == 2 && parts.first() == QLatin1String("b_baby") && parts.last() == QLatin1String("index.html"))
        return file(QStringLiteral("web"), QStringLiteral("pay_result.html"));
    // What that page asks before it says the order is paid.
    if (parts.size() == 3 && parts.first() == QLatin1String("b_baby") && parts.at(1) == QLatin1String("pay_state"))
        return Handlers::oneYuanPayState(m_store, parts.last());
    // The customer-service contact page.
    if (parts == QStringList{QStringLiteral("functions"), QStringLiteral("qrcode"), QStringLiteral("contact.html")})
        return file(QStringLiteral("web"), QStringLiteral("contact.html"));
    // The gold tickets' help page.
    if (parts == QStringList{QStringLiteral("zt"), QStringLiteral("about"), QStringLiteral("jp.html")})
        return file(QStringLiteral("web"), QStringLiteral("gold_help.html"));
    // The bounty publishing agreement and FAQ.
    if (parts == QStringList{QStringLiteral("agreement"), QStringLiteral("shangjin_service_agreement.html")})
        return file(QStringLiteral("web"), QStringLiteral("bounty_agreement.html"));
    if (parts == QStringList{QStringLiteral("agreement"), QStringLiteral("shangjinFAQ.html")})
        return file(QStringLiteral("web"), QStringLiteral("bounty_faq.html"));
    // The pocket-money grab's rules.
    if (parts == QStringList{QStringLiteral("agreement"), QStringLiteral("shifanqian.html")})
        return file(QStringLiteral("web"), QStringLiteral("pocket_rules.html"));
    // The lottery wheel: its rules page and its pictures, drawn from its prizes.
    if (parts == QStringList{QStringLiteral("functions"), QStringLiteral("lotterydish"),
                             QStringLiteral("lotterydish_intro_20150724.html")})
        return file(QStringLiteral("web"), QStringLiteral("lottery_rules.html"));
    // The last part is passed on without a look at its name; the handler settles what it stands
    // for.
    if (parts.size() == 2 && parts.first() == QLatin1String("lottery"))
        return Handlers::lotteryPicture(m_store, parts.last());
    // The annual-meeting activity's timetable and header picture.
    if (parts.size() >= 2 && parts.first() == QLatin1String("mrv2016"))
        return Handlers::annualMeetingFile(m_store, parts.mid(1));
    if (parts.size() == 4 && parts.first() == QLatin1String("pictures"))
        return m_pictures->get(parts.at(1), parts.at(2), parts.at(3));
    if (parts.size() == 2 && parts.first() == QLatin1String("images"))
        return file(QStringLiteral("images"), parts.last());
    // A name that is not plain fails this condition and falls through to the 404 at the end,
    // without a query.
    if (parts.size() == 2 && parts.first() == QLatin1String("uploads") && isPlainName(parts.last())) {
        try {
            const QVariantMap upload = m_store.one(
                QStringLiteral("SELECT mime, data FROM uploads WHERE name = ?"), {parts.last()});
            // one() returns an empty map when no row has this name.
            if (upload.isEmpty())
                return notFound();
            HttpResponse response;
            // The type is the one stored with the upload; contentTypeFor() is not asked.
            response.contentType = upload.value(QStringLiteral("mime")).toByteArray();
            response.body = upload.value(QStringLiteral("data")).toByteArray();
            return response;
        } catch (const StoreError &) {
            // Store reports a failed query by throwing. It is caught here so that the client gets
            // a 404 and the exception does not leave get().
            return notFound();
        }
    }
    return notFound();
}

} // namespace Sandbox
