/*
 * Requests a certification record, stores it in the shared Singleton and then calls done. Because
 * the record is stored first, done can read the new value straight away. A reply that is not a map
 * leaves the previous record untouched, yet done still runs so the caller can report the failure.
 */
#include "Shop/Setup/CertificationRecordLoader.h"

#include "Account/ReplyFailureText.h"
#include "Common/Singleton.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

void CertificationRecordLoader::loadShopRecord(QObject *context, bool showLoading, Done done)
{
    auto *net = new X_Net(context);
    net->showLoading = showLoading;
    net->completion = [done = std::move(done)](const QVariant &data, bool, bool networkError) {
        if (answered(data))
            Singleton::shareInstance()->ShopRenZhenModel
                = ShopInfoModel::fromData(data.toMap().value(QStringLiteral("Data")));
        if (done)
            done(data, networkError);
    };
    net->RequestData(151, {{QStringLiteral("sellerAction"), QStringLiteral("get_shops_details")},
                           {QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText()},
                           {QStringLiteral("shops_id"), QString()}});
}

void CertificationRecordLoader::loadPromoterRecord(QObject *context, bool showLoading, Done done)
{
    auto *net = new X_Net(context);
    net->showLoading = showLoading;
    net->completion = [done = std::move(done)](const QVariant &data, bool, bool networkError) {
        if (answered(data)) {
            const QVariant body = data.toMap().value(QStringLiteral("Data"));
            const QVariant status = body.toMap().value(QStringLiteral("status"));
            // The type is checked as well because a missing status also converts to an empty
            // string. Only a status that is present as empty text clears the record; a missing or
            // numeric one goes on to fromData.
            if (status.typeId() == QMetaType::QString && status.toString().isEmpty())
                Singleton::shareInstance()->ShopRenZhenModel = nullptr;
            else
                Singleton::shareInstance()->ShopRenZhenModel = ShopInfoModel::fromData(body);
        }
        if (done)
            done(data, networkError);
    };
    net->RequestData(158, {{QStringLiteral("UploadAction"), QStringLiteral("get_auth_info")},
                           {QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText()}});
}

// May be called for any reply: one with Code "0000" shows nothing. The check for no reply comes
// first, so Message is read only from an answer.
void CertificationRecordLoader::showLoadFailure(const QVariant &reply, bool networkError)
{
    if (ReplyFailureText::showIfNoReply(reply, networkError))
        return;
    const QVariantMap map = reply.toMap();
    if (map.value(QStringLiteral("Code")).toString() != u"0000")
        Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
}
