// The shop front's taps, its more menu, its search field and its red dot.
#include "Plaza/ShopFront/ShopInfoView.h"

#include "Common/Community/ItemRouter.h"
#include "Common/Community/ShareMethod.h"
#include "Common/WBPopMenuView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Plaza/ShopFront/PGShopMessageView.h"
#include "Search/SearchTableView.h"

#include <QPointer>

void ShopInfoView::GoClickAction(const std::shared_ptr<FirstPageAdsModel> &item)
{
    m_router->GoClickAction(item);
}

void ShopInfoView::CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail)
{
    m_router->CollectViewClickWithGoodsID(goodsId, isDetail);
}

void ShopInfoView::GoMoreGoods()
{
    // The goods list is opened for the same shop id that the floors and hot goods were requested
    // with.
    m_router->GoMoreGoods(Vid);
}

void ShopInfoView::GoKeFu()
{
    m_router->GoKeFu();
}

// The information page shares the record held at this moment; a later reply replaces ShopModel
// here without changing a page already open. With no record yet, the page opens with empty texts.
void ShopInfoView::openShopMessage()
{
    (new PGShopMessageView(Kit::Screen::bounds(), 1, ShopModel))->present(ShareMethod::getRootView());
}

// The order is fixed by PopAction, which switches on the index, and by images(), which is matched
// by position.
QStringList ShopInfoView::titles()
{
    return { QStringLiteral("返回首页"), QStringLiteral("联系客服"), QStringLiteral("店铺信息") };
}

QStringList ShopInfoView::images()
{
    return { QStringLiteral("ico_home"), QStringLiteral("ico_kefu"), QStringLiteral("ico_shop") };
}

void ShopInfoView::More()
{
    QList<WBPopMenuItem> items;
    const QStringList t = titles();
    const QStringList i = images();
    // images() needs at least as many entries as titles(), since both are read with the same
    // index.
    for (int k = 0; k < t.size(); ++k)
        items.append(WBPopMenuItem { t.at(k), i.at(k) });
    // The menu's callback may come after the page is gone, which the QPointer detects.
    QPointer<ShopInfoView> self(this);
    WBPopMenuView::showMenu(Kit::Screen::width() / 3, items, [self](int index) {
        if (self)
            self->PopAction(index);
    });
}

void ShopInfoView::PopAction(int index)
{
    switch (index) {
    case 0:
        // Straight to the home tab: no slide-out and no closing steps.
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("JumpToFirstPage"));
        // Removal comes last, and nothing touches the page after it.
        removeFromSuperview();
        return;
    case 1:
        m_router->KeFuMenu();
        return;
    case 2:
        openShopMessage();
        return;
    default:
        return;
    }
}

bool ShopInfoView::searchBarShouldBeginEditing(Kit::SearchBar *)
{
    // The field serves only as a button: a tap opens the search page, and returning false keeps
    // editing from starting here.
    ShareView::open<SearchTableView>(Kit::Screen::bounds(), false, QString(), qint64(0), false, false);
    return false;
}

void ShopInfoView::showPushNoticelab()
{
    // The dot shows from a stored count of 1 upwards. It reads the count afresh on each call, so
    // whoever changes the count has to post "forshowPushNotice" to update an open page.
    noticelabel->setHidden(Kit::defaults().integerForKey(QStringLiteral("LiXianCount")) < 1);
}
