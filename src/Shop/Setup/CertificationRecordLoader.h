#pragma once

#include <functional>

class QObject;

// Loads the account's certification record into Singleton::ShopRenZhenModel: the merchant's
// ("get_shops_details") or the promoter's ("get_auth_info", where an empty "status" means
// none). `done` runs when the request has ended, with whether a reply came; nothing runs once
// `context` is gone.
class CertificationRecordLoader
{
public:
    static void loadShopRecord(QObject *context, bool showLoading, std::function<void(bool answered)> done);
    static void loadPromoterRecord(QObject *context, bool showLoading, std::function<void(bool answered)> done);
};
