// Activities: the login-activity record, the annual-meeting activity's account state and the
// upload of its activity log.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// Adds a row for each call, so repeated logins to one activity are kept as separate records. The
// activity_id is stored as sent, without a check that such an activity exists.
Reply loginActivity(Context &c)
{
    c.store().insert(QStringLiteral("INSERT INTO activity_logins (seller_id, activity_id, logged_at) VALUES (?, ?, ?)"),
                     {c.sellerId(), c.params().value(QStringLiteral("activity_id")).toVariant(), c.beijingText()});
    return Reply::ok();
}

Reply accountOpened(Context &c)
{
    // The setting is text. A missing one counts as "0", and toInt() also turns text that is no
    // number into 0, so the client gets a number in each case.
    const int opened = c.store().setting(QStringLiteral("activity_auth_opened"), QStringLiteral("0")).toInt();
    return Reply::ok(QJsonObject{{QStringLiteral("is_auth_opened"), opened}});
}

Reply activityAccount(Context &c)
{
    return Reply::ok(QJsonObject{{QStringLiteral("is_auth"), 0}});
}

// Keeps only the log's name, its decoded size and the time; the content is decoded to validate and
// measure it, then dropped. For example "aGk=" is recorded with size 2.
Reply uploadActivityLog(Context &c)
{
    const QString logname = c.text(QStringLiteral("logname"));
    // The abort option makes the decoding fail on a character outside the Base64 alphabet, where
    // the default would skip it. Characters that Latin-1 lacks become "?" and so fail too.
    const auto data = QByteArray::fromBase64Encoding(c.text(QStringLiteral("logdata")).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // The data test is about decoding, not length: empty logdata decodes to zero bytes and is
    // accepted with size 0, while an empty name is refused.
    if (logname.isEmpty() || !data)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("日志数据无效"));
    c.store().insert(QStringLiteral("INSERT INTO activity_logs (seller_id, logname, size, created_at) VALUES (?, ?, ?, ?)"),
                     {c.sellerId(), logname.left(200), data.decoded.size(), c.beijingText()});
    return Reply::ok();
}

} // namespace

void registerActivities(Dispatcher &d)
{
    d.add(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), QStringLiteral("login_activity"),
          Access::Seller, loginActivity);
    const QString service = QStringLiteral("AnnualMeetingService");
    const QString method = QStringLiteral("AnnualMeetingMain");
    d.add(service, method, QStringLiteral("is_morvik_account_opened"), Access::Seller, accountOpened);
    d.add(service, method, QStringLiteral("get_morvik_account"), Access::Seller, activityAccount);
    d.add(service, method, QStringLiteral("upload_annualmeeting_log"), Access::Seller, uploadActivityLog);
}

} // namespace Sandbox::Handlers
