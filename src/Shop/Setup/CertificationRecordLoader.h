#pragma once

#include <QVariant>
#include <functional>

class QObject;

// Loads the account's certification record into Singleton::ShopRenZhenModel: the merchant's
// ("get_shops_details") or the promoter's ("get_auth_info", where an empty "status" means
// none). `done` runs when the request has ended, with the reply (not a map when none came) and
// the network-error flag; nothing runs once `context` is gone.
class CertificationRecordLoader
{
public:
    using Done = std::function<void(const QVariant &reply, bool networkError)>;
    static void loadShopRecord(QObject *context, bool showLoading, Done done);
    static void loadPromoterRecord(QObject *context, bool showLoading, Done done);
    static bool answered(const QVariant &reply) { return reply.typeId() == QMetaType::QVariantMap; }
    // What a page that loads its own record tells the user when none came: "网络异常" without
    // a readable reply, else a refusal's "Message".
    static void showLoadFailure(const QVariant &reply, bool networkError);
};
