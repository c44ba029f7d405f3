#include "Messages/KeFuOpener.h"

#include "Common/Community/ShareMethod.h"
#include "Common/SuperVC.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Messages/BaiChuanViewController.h"
#include "Network/X_Net.h"

namespace KeFuOpener {

void open(QObject *context)
{
    auto *net = new X_Net(context);
    net->completion = [](const QVariant &data, bool, bool) {
        if (!ShareMethod::isEmpty(data)
            && Kit::defaults().integerForKey(QStringLiteral("KeFuStats")) == 1)
            SuperVC::open<BaiChuanViewController>();
        else
            Kit::Toast::show(QStringLiteral("客服忙，请稍候再试"));
    };
    net->RequestData(146, { { QStringLiteral("key"), QStringLiteral("ServiceCall") } });
}

} // namespace KeFuOpener
