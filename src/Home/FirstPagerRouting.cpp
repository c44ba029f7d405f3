// Where the home tab's taps lead: the item router's routes, and the fixed actions of the top bar.
#include "Home/FirstPagerVC.h"

#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Home/Scan_VC.h"
#include "Kit/Screen.h"
#include "Search/SearchTableView.h"

#include <QPointer>

ItemRouter *FirstPagerVC::router()
{
    if (!m_router) {
        // Home: activity goods open at once; goods lists by the item's goods id, without the
        // shop-goods bar.
        m_router = new ItemRouter(this, ItemRouter::Options());
        QPointer<FirstPagerVC> self(this);
        m_router->onClick = [self](const FirstPageAdsModel &item) {
            if (self)
                Q_EMIT self->clickActionRequested(item);
        };
    }
    return m_router;
}

void FirstPagerVC::GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item) { router()->GoClickAction(item); }
void FirstPagerVC::GoNativeViewAction(const std::shared_ptr<FirstPageAdsModel> &item) { router()->GoNativeViewAction(item); }
void FirstPagerVC::GetClickData(const std::shared_ptr<FirstPageAdsModel> &item) { router()->GetClickData(item); }
void FirstPagerVC::GoFLGoods(const std::shared_ptr<FirstPageAdsModel> &item) { router()->GoFLGoods(item); }
void FirstPagerVC::GoFLView() { router()->GoFLView(); }
void FirstPagerVC::GoMyShop() { router()->GoMyShop(); }
void FirstPagerVC::telephoneFee() { router()->telephoneFee(); }
void FirstPagerVC::TalkToFriends() { router()->TalkToFriends(); }
void FirstPagerVC::RobRedPacket() { router()->RobRedPacket(); }
void FirstPagerVC::ShakeAndShake() { router()->ShakeAndShake(); }
void FirstPagerVC::GoMoneyRewardView() { router()->GoMoneyRewardView(); }
void FirstPagerVC::GoScroeMall() { router()->GoScroeMall(); }
void FirstPagerVC::GoKeFu() { router()->GoKeFu(); }
void FirstPagerVC::HandRedPacket() { router()->HandRedPacket(); }
void FirstPagerVC::GoOneIndiana(const std::shared_ptr<FirstPageAdsModel> &item) { router()->GoOneIndiana(item); }
void FirstPagerVC::MyPriends() { router()->MyPriends(); }

void FirstPagerVC::GetErWeiMa()
{
    Q_EMIT scanRequested();
    auto *scan = new Scan_VC();
    scan->present(ShareMethod::getRootView(), true);
    QPointer<FirstPagerVC> self(this);
    scan->setErWeiMaBlcok([self](const QString &goodsNo, const QString &, const QString &) {
        if (!self)
            return;
        // The address first; with it every scanned number is reported, then its goods asked
        // for: mall goods open their page, points goods their web page with the number in it.
        ItemRouter::withGoodsAddress(self, [self, goodsNo](const QString &) {
            if (!self)
                return;
            ItemRouter::reportGoods(goodsNo);
            GoodsOpening options;
            options.replaceHash = true;
            options.testCode = true;
            options.pidFromModel = false;
            ShareMethodGoods::openGoods(goodsNo, options, self);
        });
    });
}

bool FirstPagerVC::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    Q_EMIT searchRequested();
    ShareView::open<SearchTableView>(Kit::Screen::bounds(), false, QString(), qint64(0), false, false);
    return false;
}
