// Shop set-up and certification: the merchant's and the promoter's certification records.
#include "sandbox/handlers/Handlers.h"

#include "sandbox/Context.h"
#include "sandbox/Dispatcher.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/Common.h"

#include <QJsonObject>

namespace Sandbox::Handlers {

namespace {

QJsonObject certification(const QVariantMap &row)
{
    QJsonObject out;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() == QLatin1String("seller_id") || it.key() == QLatin1String("kind"))
            continue;
        if (it.key() == QLatin1String("status") || it.key() == QLatin1String("online_offline"))
            out.insert(it.key(), it.value().isNull() ? QJsonValue(QJsonValue::Null) : numberJson(it.value()));
        else
            out.insert(it.key(), textOf(it.value()));
    }
    return out;
}

// The merchant certification; "Data" is null when the seller has none.
Reply shopDetails(Context &c)
{
    const QVariantMap row = c.store().one(
        QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = 'shop'"), {c.sellerId()});
    if (row.isEmpty())
        return Reply::ok(QJsonValue(QJsonValue::Null), QStringLiteral("未认证"));
    return Reply::ok(certification(row));
}

// The promoter certification; an empty "status" says there is none.
Reply promoterAuthInfo(Context &c)
{
    const QVariantMap row = c.store().one(
        QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = 'promoter'"), {c.sellerId()});
    if (row.isEmpty())
        return Reply::ok(QJsonObject{{QStringLiteral("status"), QString()}}, QStringLiteral("未认证"));
    return Reply::ok(certification(row));
}

} // namespace

void registerShop(Dispatcher &d)
{
    d.add(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), QStringLiteral("get_shops_details"),
          Access::Seller, shopDetails);
    d.add(QStringLiteral("UploadService"), QStringLiteral("UploadExtensionFile"), QStringLiteral("get_auth_info"),
          Access::Seller, promoterAuthInfo);
}

} // namespace Sandbox::Handlers
