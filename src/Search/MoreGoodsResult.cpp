#include "Search/MoreGoodsResult.h"

#include "App/CodeAwareNet.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Network/JsonRecordMapper.h"
#include "Search/BrandSearchView.h"
#include "Search/HouseVCCell.h"
#include "Search/ResultListPage.h"

#include <QJsonValue>

MoreGoodsResult::MoreGoodsResult(const QRectF &frame, const QVariant &parentID, bool IsFromBrand,
                                 const QString &title, const QString &keyWord)
    : ShareView(frame, 1)
    , Title(title)
    , parent_id(parentID)
    , isFromBrand(IsFromBrand)
    , KeyWord(keyWord)
{
    const double W = Kit::Screen::bounds().width();
    const QColor grey(240, 240, 240);
    setIsBackBtn(true);
    setTitleName(Title);
    setBackgroundColor(grey);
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
    TableView->setBackgroundColor(grey);
    sureOKClicked(load.restart());
}

void MoreGoodsResult::refreshViewBeginRefreshing(bool isPullDown)
{
    if (isPullDown) {
        DataSource.clear();
        ResultListPage::liftNoMoreData(TableView);
        sureOKClicked(load.restart());
        return;
    }
    sureOKClicked(load.more());
}

void MoreGoodsResult::sureOKClicked(const ResultListRules::Ticket &ticket)
{
    QVariantMap params { { QStringLiteral("ActionName"),
                           isFromBrand ? QStringLiteral("get_all_goods") : QStringLiteral("get_goods") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                         { QStringLiteral("vid"), parent_id },
                         { QStringLiteral("PageSize"), 10 },
                         { QStringLiteral("CurPage"), ticket.page } };
    if (!isFromBrand)
        params.insert(QStringLiteral("keywords"), KeyWord);
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket](const QVariant &reply, bool, bool networkError) {
        if (!load.current(ticket))
            return; // overtaken by a pull-down
        const ResultListRules::ShopGoodsReply read = ResultListRules::readShopGoodsReply(reply);
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        if (!verdict.answered || read.kind == ResultListRules::ShopGoodsReply::Refused) {
            // The failed page is asked again by the next load-more.
            load.failed(ticket);
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            else if (!read.message.isEmpty())
                Kit::Toast::show(read.message);
            ResultListPage::endLoading(TableView, false);
        } else if (read.kind == ResultListRules::ShopGoodsReply::Goods) {
            load.arrived(ticket);
            for (const QVariant &entry : read.goods) {
                if (auto goods = JsonRecordMapper::map<PMInfo>(QJsonValue::fromVariant(entry)))
                    DataSource.append(goods);
            }
            ResultListPage::endLoading(TableView, false);
        } else {
            load.exhausted(ticket);
            ResultListPage::endLoading(TableView, true);
        }
        TableView->reloadData();
    };
    net->RequestData(181, params);
}

void MoreGoodsResult::Seach()
{
    ShareView::open<BrandSearchView>(Kit::Screen::bounds(), parent_id, KeyWord);
}

int MoreGoodsResult::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *MoreGoodsResult::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = HouseVCRow::cellForRow(tableView, this, DataSource.value(indexPath.row), indexPath.row,
                                                      HouseVCRules::PageChoices::sellerAndBrandResults());
    // Buyer-layout rows are white on this page.
    if (!HouseVCRules::Seller::stored().merchantLayout())
        cell->setBackgroundColor(Qt::white);
    return cell;
}

double MoreGoodsResult::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 125;
}

void MoreGoodsResult::openGoods(int index)
{
    if (index < 0 || index >= DataSource.size())
        return;
    ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), DataSource.at(index));
}

void MoreGoodsResult::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    openGoods(indexPath.row);
}

void MoreGoodsResult::btnClick(ShareButton *button)
{
    if (button->tag() != 10004)
        openGoods(button->m_tag);
}
