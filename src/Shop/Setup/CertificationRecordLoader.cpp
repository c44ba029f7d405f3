#include "Shop/Setup/CertificationRecordLoader.h"

#include "Common/Singleton.h"
#include "Network/X_Net.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

void CertificationRecordLoader::loadShopRecord(QObject *context, bool showLoading,
                                               std::function<void(bool answered)> done)
{
    auto *net = new X_Net(context);
    net->showLoading = showLoading;
    net->completion = [done = std::move(done)](const QVariant &data, bool, bool) {
        const bool answered = data.typeId() == QMetaType::QVariantMap;
        if (answered)
            Singleton::shareInstance()->ShopRenZhenModel
                = ShopInfoModel::fromData(data.toMap().value(QStringLiteral("Data")));
        if (done)
            done(answered);
    };
    net->RequestData(151, {{QStringLiteral("sellerAction"), QStringLiteral("get_shops_details")},
                           {QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText()},
                           {QStringLiteral("shops_id"), QString()}});
}

void CertificationRecordLoader::loadPromoterRecord(QObject *context, bool showLoading,
                                                   std::function<void(bool answered)> done)
{
    auto *net = new X_Net(context);
    net->showLoading = showLoading;
    net->completion = [done = std::move(done)](const QVariant &data, bool, bool) {
        const bool answered = data.typeId() == QMetaType::QVariantMap;
        if (answered) {
            const QVariant body = data.toMap().value(QStringLiteral("Data"));
            const QVariant status = body.toMap().value(QStringLiteral("status"));
            if (status.typeId() == QMetaType::QString && status.toString().isEmpty())
                Singleton::shareInstance()->ShopRenZhenModel = nullptr;
            else
                Singleton::shareInstance()->ShopRenZhenModel = ShopInfoModel::fromData(body);
        }
        if (done)
            done(answered);
    };
    net->RequestData(158, {{QStringLiteral("UploadAction"), QStringLiteral("get_auth_info")},
                           {QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText()}});
}
