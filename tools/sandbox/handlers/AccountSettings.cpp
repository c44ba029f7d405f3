// Account settings: the shop name and notice that the one-field edit page saves.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/Values.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

// Creates the table on the first save and does nothing later, so it may run before each write. The
// primary key on seller_id allows one notice per seller, which the INSERT OR REPLACE in setSeller
// depends on.
void ensureNotices(Store &store)
{
    store.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS shop_announcements (seller_id INTEGER PRIMARY KEY, "
        "announcement TEXT NOT NULL DEFAULT '')"));
}

// The shop's name and notice, both sent each time (the page sends the unchanged one as it was).
Reply setSeller(Context &c)
{
    const qint64 seller = c.sellerId();
    if (isGuest(c.store(), seller))
        return Reply::fail(QStringLiteral("1006"),
                           QStringLiteral("游客账号不能进行此操作，请先登录"));
    // The seller_id parameter is optional and only a cross-check: a different shop is refused, a
    // missing one passes. The writes below use the logged-in seller in either case.
    if (const auto named = c.integer(QStringLiteral("seller_id")); named && *named != seller)
        return Reply::fail(QStringLiteral("1003"), QStringLiteral("无权修改该店铺"));
    const QString name = c.text(QStringLiteral("name")).trimmed();
    // Not trimmed, unlike the name, so surrounding spaces and line breaks are kept and count
    // towards the limit of 200.
    const QString announcement = c.text(QStringLiteral("announcement"));
    if (name.isEmpty())
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("店铺名称不能为空"));
    // size() counts UTF-16 units: 30 pass and 31 are refused, and an emoji outside the basic plane
    // counts as two. All the checks stand before the first write, so a refused request changes
    // nothing.
    if (name.size() > 30)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("店铺名称不能超过30个字符"));
    if (announcement.size() > 200)
        return Reply::fail(QStringLiteral("1001"), QStringLiteral("店铺公告不能超过200个字符"));
    Store &store = c.store();
    ensureNotices(store);
    store.exec(QStringLiteral("UPDATE sellers SET shop_name = ? WHERE seller_id = ?"),
               { name, seller });
    // Replaces the seller's earlier row. An empty notice is accepted and stored as such, which is
    // how a notice is cleared.
    store.exec(
        QStringLiteral(
            "INSERT OR REPLACE INTO shop_announcements (seller_id, announcement) VALUES (?, ?)"),
        { seller, announcement });
    // Returns the values as saved, so the caller sees the trimmed name.
    return Reply::ok(QJsonObject { { QStringLiteral("name"), name },
                                   { QStringLiteral("announcement"), announcement } });
}

} // namespace

void registerAccountSettings(Dispatcher &d)
{
    d.add(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
          QStringLiteral("set_seller"), Access::Seller, setSeller);
}

} // namespace Sandbox::Handlers
