/*
 * Asks the server whether the recommendation page may open, then shows either that page or a
 * toast, judging by the reply's code alone.
 */
#include "Home/PartnerRecommendation.h"

#include "Common/Singleton.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/QDDView.h"

namespace PartnerRecommendation {

void open(QObject *context, RefusalToast toast)
{
    auto *net = new X_Net(context);
    // The callback captures just the toast choice, by value, since it runs after open has
    // returned.
    net->completion = [toast](const QVariant &data, bool succ, bool) {
        if (!succ)
            return;
        // A reply that is no map becomes an empty one; its code is then empty and takes the toast
        // branch.
        const QVariantMap reply = data.toMap();
        const QString code = reply.value(QStringLiteral("Code")).toString();
        if (code == u"0000") {
            auto *page = new QDDView(Kit::Screen::bounds(), 1);
            page->setIsfromDaChuangGuan(false);
            page->present();
        } else {
            Kit::Toast::show(toast == RefusalToast::Message ? reply.value(QStringLiteral("Message")).toString() : code);
        }
    };
    net->RequestData(101, { { QStringLiteral("addressAction"), QStringLiteral("get_share_url") },
                            { QStringLiteral("seller_id"),
                              Singleton::shareInstance()->sellerIdText() } });
}

} // namespace PartnerRecommendation
