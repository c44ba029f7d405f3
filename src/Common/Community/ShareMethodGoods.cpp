// Opening a goods page by goods number.
#include "Common/Community/ShareMethod.h"

#include "Common/Models/MineInfo.h"
#include "Common/Models/PMInfo.h"
#include "Common/Models/ScrollGoodsModel.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/JsonRecordMapper.h"
#include "Network/X_Net.h"
#include "Points/ScoreGoodsInfo.h"

#include <QJsonValue>

void ShareMethod::GoGoodsInfoWithGoodsNo(const QVariant &goodsNo)
{
    Singleton *state = Singleton::shareInstance();
    state->GoodsNo = QVariant();
    const QString number = goodsNo.toString();
    // The seller id goes out as the summary holds it (a number from the server).
    const QVariant seller = state->sellerInfo ? state->sellerInfo->seller_id : QVariant();
    auto *config = new X_Net(getRootView());
    config->completion = [number, seller](const QVariant &value, bool, bool) {
        // Only a text is an address template; a reply object (the fallback of a failed
        // exchange) is none, and nothing more is asked.
        if (value.typeId() != QMetaType::QString)
            return;
        const QString address = value.toString()
                                    .replace(QLatin1Char('#'), QLatin1Char('&'))
                                    .replace(QStringLiteral("{pid}"), number);
        auto *goods = new X_Net(getRootView());
        goods->completion = [address](const QVariant &reply, bool, bool) {
            const QVariantMap map = reply.toMap();
            if (map.value(QStringLiteral("Code")).toString() != u"0000") {
                const QString message = map.value(QStringLiteral("Message")).toString();
                if (!message.isEmpty())
                    Kit::Toast::show(message);
                return;
            }
            const QVariantMap data = map.value(QStringLiteral("Data")).toMap();
            if (data.isEmpty() || !getRootView())
                return;
            const QJsonValue model
                = QJsonValue::fromVariant(data.value(QStringLiteral("good_model")));
            switch (data.value(QStringLiteral("good_type")).toInt()) {
            case 0:
                if (auto info = JsonRecordMapper::map<PMInfo>(model))
                    (new GoodsDetailView(Kit::Screen::bounds(), info))->present(getRootView());
                break;
            case 1:
                if (auto info = JsonRecordMapper::map<ScrollGoodsModel>(model))
                    (new ScoreGoodsInfo(Kit::Screen::bounds(), address, info))
                        ->present(getRootView());
                break;
            default:
                break;
            }
        };
        goods->RequestData(26,
                           { { QStringLiteral("goodAction"), QStringLiteral("get_good_showmodel") },
                             { QStringLiteral("seller_id"), seller },
                             { QStringLiteral("good_id"), number } });
    };
    config->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}
