/*
 * Loads in two steps: GetDataFromNet() asks for the activity's title and goods group, and its
 * completion then starts the goods list through sureOKClicked(). The group is kept in brand_id,
 * which the goods request and the search icon both read. Tickets from the inherited load object go
 * with each goods request. The cells, the row tap and the cart tap are the parts this page
 * supplies to its base class.
 */
#include "Search/GoodsResultView.h"

#include "App/CodeAwareNet.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaSearchView.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Search/HouseVCCell.h"
#include "Search/ResultListPage.h"

GoodsResultView::GoodsResultView(const QRectF &frame, const QVariant &parentID, bool IsFromBrand)
    : ResultListPage(frame)
    , parent_id(parentID)
    , isFromBrand(IsFromBrand)
{
    setIsBackBtn(true);
    SearchBtn = addSearchButton([this] { Seach(); });
    // The table is set up before the request, whose completion carries on or ends the loading.
    addGoodsTable();
    GetDataFromNet();
}

void GoodsResultView::GetDataFromNet()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
        } else {
            // A reply without "Data" or with a "Data" that is no object names no group.
            const QVariantMap data = reply.toMap().value(QStringLiteral("Data")).toMap();
            setTitleName(data.value(QStringLiteral("title")).toString());
            const QVariant group = data.value(QStringLiteral("goods_id"));
            // Only a usable id replaces brand_id, so a group from an earlier reply stays in force
            // when this one names none.
            if (group.isValid() && !group.isNull() && !group.toString().isEmpty())
                brand_id = group;
            if (brand_id.isValid()) {
                // The return leaves the loading state to the goods request just started.
                // endLoading(false) below is reached when the activity request failed or no group
                // is known.
                sureOKClicked(load.restart());
                return;
            }
        }
        endLoading(false);
    };
    net->RequestData(176, { { QStringLiteral("ActivityAction"),
                              isFromBrand ? QStringLiteral("get_play_earn_info") : QStringLiteral("get_play_earn_info_type") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("pid"), parent_id } });
}

void GoodsResultView::sureOKClicked(const ResultListRules::Ticket &ticket)
{
    QVariantMap params { { QStringLiteral("goodAction"), QStringLiteral("get_OverseasGoods") },
                         { QStringLiteral("rows"), QStringLiteral("10") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
    // Without a group the parameter is left out instead of being sent as an invalid value.
    if (brand_id.isValid())
        params.insert(QStringLiteral("parentid"), brand_id);
    loadGoodsPage(params, ticket);
}

void GoodsResultView::Seach()
{
    // brand_id can still be invalid here, if the icon is tapped before the activity has answered.
    ShareView::open<SeaSearchView>(Kit::Screen::bounds(), QVariant(ResultListRules::groupIdNumber(brand_id)));
}

Kit::TableViewCell *GoodsResultView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // value() gives a default entry for a row outside the list, where at() would require a valid
    // index.
    return HouseVCRow::cellForRow(tableView, this, DataSource.value(indexPath.row), indexPath.row,
                                  HouseVCRules::PageChoices::overseasResults());
}

void GoodsResultView::openRow(const std::shared_ptr<PMInfo> &goods)
{
    // The callback holds its own shared pointer, so the goods stay alive until the address
    // template is there, even if the list is reloaded meanwhile.
    withGoodsPageAddress([goods](const QString &addressTemplate) {
        const QString url = ShareMethodGoods::goodsAddress(addressTemplate, QString::number(goods->good_id));
        ShareView::open<GoodsManageView>(Kit::Screen::bounds(), url, goods);
    });
}

void GoodsResultView::openCart(const std::shared_ptr<PMInfo> &goods)
{
    auto *panel = new BuyView(Kit::Screen::bounds(), goods, 0);
    panel->loadAndRefreshData();
    panel->present(ShareMethod::getRootView());
}
