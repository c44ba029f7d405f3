/*
 * Loads and shows the goods of one shop or brand page by page. The base page hands out a ticket
 * for each load; `sureOKClicked` sends the request for the ticket's page, and the completion gives
 * the same ticket back with either the goods or a failure, so the base can match the answer to its
 * load. Rows are drawn from the base's `DataSource`.
 */
#include "Search/MoreGoodsResult.h"

#include "App/CodeAwareNet.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/JsonRecordMapper.h"
#include "Search/BrandSearchView.h"
#include "Search/HouseVCCell.h"
#include "Search/ResultListPage.h"

#include <QJsonValue>

MoreGoodsResult::MoreGoodsResult(const QRectF &frame, const QVariant &parentID, bool IsFromBrand,
                                 const QString &title, const QString &keyWord)
    : ResultListPage(frame)
    , Title(title)
    , parent_id(parentID)
    , isFromBrand(IsFromBrand)
    , KeyWord(keyWord)
{
    const QColor grey(240, 240, 240);
    setIsBackBtn(true);
    setTitleName(Title);
    setBackgroundColor(grey);
    SearchBtn = addSearchButton([this] { Seach(); });
    addGoodsTable();
    TableView->setBackgroundColor(grey);
    // The first load comes last because the request reads `parent_id`, `isFromBrand` and
    // `KeyWord`, and its answer needs the table. Called from this constructor, it runs this
    // class's `sureOKClicked`.
    sureOKClicked(load.restart());
}

void MoreGoodsResult::sureOKClicked(const ResultListRules::Ticket &ticket)
{
    QVariantMap params { { QStringLiteral("ActionName"),
                           isFromBrand ? QStringLiteral("get_all_goods") : QStringLiteral("get_goods") },
                         { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                         { QStringLiteral("vid"), parent_id },
                         { QStringLiteral("PageSize"), 10 },
                         { QStringLiteral("CurPage"), ticket.page } };
    // Only the shop search sends a keyword; brand mode asks for all goods, so `KeyWord` has no
    // effect on its list.
    if (!isFromBrand)
        params.insert(QStringLiteral("keywords"), KeyWord);
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, ticket](const QVariant &reply, bool, bool networkError) {
        const ResultListRules::ShopGoodsReply read = ResultListRules::readShopGoodsReply(reply);
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        // Two failures share this path: a request that got no usable answer, and an answer in
        // which the server refuses.
        if (!verdict.answered || read.kind == ResultListRules::ShopGoodsReply::Refused) {
            // The notice of the verdict comes first; the message read from the reply is used only
            // when the verdict has none.
            takeFailure(ticket, verdict.notice ? verdict.notice : std::optional<QString>(read.message));
            return;
        }
        PMInfoList page;
        for (const QVariant &entry : read.goods) {
            // An entry that cannot be mapped is left out, so a page may hold fewer goods than the
            // server sent, for instance 9 of 10.
            if (auto goods = JsonRecordMapper::map<PMInfo>(QJsonValue::fromVariant(entry)))
                page.append(goods);
        }
        takeGoods(ticket, page);
    };
    net->RequestData(181, params);
}

void MoreGoodsResult::Seach()
{
    ShareView::open<BrandSearchView>(Kit::Screen::bounds(), parent_id, KeyWord);
}

Kit::TableViewCell *MoreGoodsResult::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Rows are white as every table row is by default.
    return HouseVCRow::cellForRow(tableView, this, DataSource.value(indexPath.row), indexPath.row,
                                  HouseVCRules::PageChoices::sellerAndBrandResults());
}

void MoreGoodsResult::openRow(const std::shared_ptr<PMInfo> &goods)
{
    ShareView::open<GoodsDetailView>(Kit::Screen::bounds(), goods);
}

void MoreGoodsResult::openCart(const std::shared_ptr<PMInfo> &goods)
{
    // The cart has no action of its own here; going through `openRow` keeps both taps on the same
    // page.
    openRow(goods);
}
