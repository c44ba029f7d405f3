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
#include "Kit/UserDefaults.h"
#include "Search/HouseVCCell.h"
#include "Search/ResultListPage.h"

GoodsResultView::GoodsResultView(const QRectF &frame, const QVariant &parentID, bool IsFromBrand)
    : ShareView(frame, 1)
    , parent_id(parentID)
    , isFromBrand(IsFromBrand)
{
    const double W = Kit::Screen::bounds().width();
    setIsBackBtn(true);
    const double barHeight = topImageView->frame().height();
    SearchBtn = new Kit::Button(QRectF(W - 30, (barHeight - 20) / 2, 20, 20), topImageView);
    SearchBtn->setImage(QStringLiteral("ico_search"));
    SearchBtn->setBackgroundColor(Qt::transparent);
    SearchBtn->setTag(10001);
    SearchBtn->addTarget(this, [this] { Seach(); });
    SearchBtn->show();

    Kit::UserDefaults::standardUserDefaults().setObject(0, QStringLiteral("IsFromScore"));
    TableView = ResultListPage::addGoodsTable(this, this, this, [this](bool pullDown) {
        refreshViewBeginRefreshing(pullDown);
    });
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
            if (group.isValid() && !group.isNull() && !group.toString().isEmpty())
                brand_id = group;
            if (brand_id.isValid()) {
                sureOKClicked(load.restart());
                return;
            }
        }
        ResultListPage::endLoading(TableView, false);
    };
    net->RequestData(176, { { QStringLiteral("ActivityAction"),
                              isFromBrand ? QStringLiteral("get_play_earn_info") : QStringLiteral("get_play_earn_info_type") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("pid"), parent_id } });
}

void GoodsResultView::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown) {
        DataSource.clear();
        ResultListPage::liftNoMoreData(TableView);
        sureOKClicked(load.restart());
        return;
    }
    sureOKClicked(load.more());
}

void GoodsResultView::sureOKClicked(const ResultListRules::Ticket &ticket)
{
    QVariantMap params { { QStringLiteral("goodAction"), QStringLiteral("get_OverseasGoods") },
                         { QStringLiteral("rows"), QStringLiteral("10") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } };
    if (brand_id.isValid())
        params.insert(QStringLiteral("parentid"), brand_id);
    ResultListPage::loadGoodsPage(this, params, ticket, &load, &DataSource, TableView);
}

void GoodsResultView::Seach()
{
    ShareView::open<SeaSearchView>(Kit::Screen::bounds(), QVariant(ResultListRules::groupIdNumber(brand_id)));
}

int GoodsResultView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *GoodsResultView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    return HouseVCRow::cellForRow(tableView, this, DataSource.value(indexPath.row), indexPath.row,
                                  HouseVCRules::PageChoices::overseasResults());
}

double GoodsResultView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 125;
}

void GoodsResultView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= DataSource.size())
        return;
    const std::shared_ptr<PMInfo> goods = DataSource.at(indexPath.row);
    ResultListPage::withGoodsPageAddress(this, [goods](const QString &addressTemplate) {
        const QString url = ShareMethodGoods::goodsAddress(addressTemplate, QString::number(goods->good_id));
        ShareView::open<GoodsManageView>(Kit::Screen::bounds(), url, goods);
    });
}

void GoodsResultView::btnClick(ShareButton *button)
{
    if (button->tag() == 10004 || button->m_tag < 0 || button->m_tag >= DataSource.size())
        return;
    auto *panel = new BuyView(Kit::Screen::bounds(), DataSource.at(button->m_tag), 0);
    panel->loadAndRefreshData();
    panel->present(ShareMethod::getRootView());
}
