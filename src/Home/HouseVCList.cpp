// The catalogue's goods list: loads, sort orders, the drop-down list, rows and their taps.
#include "Home/HouseVC.h"

#include "Account/LoginGate.h"
#include "App/CodeAwareNet.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Community/ShareMethodGoods.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Home/CatalogueRules.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Network/X_Net.h"
#include "Platform/AnalyticsClient.h"
#include "Search/FLView.h"
#include "Search/HouseVCCell.h"
#include "Shop/Shelf/PutawayView.h"

namespace {

// A drop-down row: the text or the condition's name on white, grey when chosen.
class HouseVCDropDownCell : public Kit::TableViewCell
{
public:
    explicit HouseVCDropDownCell(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        // The 40 points of height match the row height heightForRowAtIndexPath gives the
        // drop-down; change both together.
        label = new Kit::Label(QRectF(15, 0, Kit::Screen::width() - 30, 40), contentView());
        label->show();
        // The chosen state is painted as the content view's background in cellForRowAtIndexPath,
        // so the table's own selection look is switched off.
        setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    }
    Kit::Label *label = nullptr;
};

bool houseUncertifiedMerchant()
{
    return HouseVCRules::Seller::stored().uncertifiedMerchant();
}

} // namespace

void HouseVC::loadAndRefreshData()
{
    // Always the first page: a new category or a reload after shelving starts at the top.
    dataFrom = 1;
    // The sort order and category come from pxType and assortType, so a reload keeps both. The two
    // false arguments replace the list instead of appending to it, and do not keep the selection.
    loadPage(45, CatalogueRules::listParams(Singleton::shareInstance()->sellerId(), pxType, false, assortType, 1,
                                            dataLength),
             false, false);
}

// Reloads the first page in the order `code`, which is also the row number in the drop-down list,
// 0 to 6. It does not store pxType: the caller sets that first, as sortRowTapped does, or the next
// loadAndRefreshData would go back to the earlier order.
void HouseVC::PX(int code)
{
    sortNum = code;
    dataFrom = 1;
    if (code < 0 || code > 6)
        return;
    loadPage(45, CatalogueRules::listParams(Singleton::shareInstance()->sellerId(), code, true, assortType, 1,
                                            dataLength),
             false, false);
    // The button is not made by this page and may be absent, in which case the list is still
    // sorted and no title changes.
    if (btnZP)
        btnZP->setTitle(CatalogueRules::sortText(code));
}

QVariantMap HouseVC::paramsWith(const QVariantMap &params) const
{
    return CatalogueRules::paramsWith(params, mDic2);
}

void HouseVC::BtnClicked(Kit::Button *button)
{
    if (!button)
        return;
    switch (button->tag()) {
    case 10000:
        enterEditMode();
        break;
    case 10001:
        (new FLView(Kit::Screen::bounds(), 1))->present(ShareMethod::getRootView());
        break;
    // Toggles the sort list, with m_selected 1 while it is open. Opening sets `type` to 1, which
    // tells the cell and tap code that sortArray now holds plain texts and not condition maps.
    case 10002:
        if (m_selected == 1) {
            m_selected = 0;
            SortTableView->setHidden(true);
            break;
        }
        m_selected = 1;
        type = 1;
        sortArray.clear();
        for (const QString &text : CatalogueRules::sortTexts())
            sortArray << text;
        // The height is worked out from the row count, so sortArray must be filled before this.
        // The list hangs from the top edge of the goods table and is raised above it.
        SortTableView->setFrame(QRectF(0, HVTableView->frame().y(), Kit::Screen::width(),
                                       CatalogueRules::dropDownHeight(int(sortArray.size()))));
        SortTableView->reloadData();
        SortTableView->setHidden(false);
        SortTableView->raise();
        break;
    case 10004:
        filterConfirm();
        break;
    default:
        break;
    }
}

// Closes the drop-down in either case, then loads the first page for the chosen conditions. With
// none chosen the goods shown stay as they are. The request is not given pxType or assortType, and
// conditionArray is kept, so the choices are still marked when the conditions are listed again.
void HouseVC::filterConfirm()
{
    SortTableView->setHidden(true);
    sortBtn->setHidden(true);
    m_selected = 0;
    if (conditionArray.isEmpty())
        return;
    dataFrom = 1;
    loadPage(45, CatalogueRules::conditionParams(Singleton::shareInstance()->sellerId(), conditionArray, 1, dataLength),
             false, false);
}

void HouseVC::putawayViewNotification()
{
    loadAndRefreshData();
}

// One delegate serves both tables: whatever is not HVTableView is treated as the drop-down and
// read from sortArray. The row height and cell methods split the same way.
int HouseVC::numberOfRowsInSection(Kit::TableView *tableView, int)
{
    return int(tableView == HVTableView ? m_dataArray.size() : sortArray.size());
}

double HouseVC::heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &)
{
    return tableView == HVTableView ? 100 : 40;
}

Kit::TableViewCell *HouseVC::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    if (tableView == HVTableView)
        return HouseVCRow::cellForRow(tableView, this, m_dataArray.value(indexPath.row), indexPath.row,
                                      HouseVCRules::PageChoices::catalogue());
    // The cast relies on the identifier "HouseVC2" being used for HouseVCDropDownCell alone;
    // another cell class needs its own identifier.
    auto *cell = static_cast<HouseVCDropDownCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("HouseVC2")));
    if (!cell)
        cell = new HouseVCDropDownCell(QStringLiteral("HouseVC2"));
    // A reused cell still carries its last text and perhaps the grey of a chosen condition, so
    // both are reset before the row is filled.
    cell->label->setText(QString());
    cell->contentView()->setBackgroundColor(Qt::white);
    const QVariant entry = sortArray.value(indexPath.row);
    if (type == 1) {
        cell->label->setText(entry.toString());
    } else if (type == 0) {
        const QVariantMap condition = entry.toMap();
        cell->label->setText(condition.value(QStringLiteral("name")).toString());
        // The id is turned into an int before the comparison, just as sortRowTapped does before
        // storing it, so an id that arrives as the text "7" still matches the stored 7.
        if (conditionArray.contains(QVariant(condition.value(QStringLiteral("id")).toInt())))
            cell->contentView()->setBackgroundColor(Qt::lightGray);
    }
    return cell;
}

void HouseVC::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    if (tableView == HVTableView) {
        // In edit mode a tap marks the row: it stays selected in the table and its path goes into
        // SelectData, which OnsellDirector turns into goods ids. Outside edit mode it opens the
        // goods.
        if (HVTableView->isEditing()) {
            SelectData.append(indexPath);
            return;
        }
        tableView->deselectRowAtIndexPath(indexPath, false);
        openGoodsAt(indexPath.row);
        return;
    }
    sortRowTapped(indexPath.row);
    tableView->deselectRowAtIndexPath(indexPath, false);
}

// A sort order is a single choice, so the list closes and loads at once. Conditions are toggled
// and the list stays open until filterConfirm: with 3 and 5 chosen, tapping 5 leaves 3, and
// tapping it again gives 3 and 5.
void HouseVC::sortRowTapped(int row)
{
    if (type == 1) {
        SortTableView->setHidden(true);
        m_selected = 0;
        pxType = row;
        PX(row);
        return;
    }
    if (type != 0)
        return;
    const QVariant id(sortArray.value(row).toMap().value(QStringLiteral("id")).toInt());
    if (conditionArray.contains(id))
        conditionArray.removeAll(id);
    else
        conditionArray.append(id);
    SortTableView->reloadData();
}

void HouseVC::didDeselectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The counterpart of the append in didSelectRowAtIndexPath; it keeps SelectData in step with
    // the rows marked in the table.
    if (tableView == HVTableView)
        SelectData.removeAll(indexPath);
}

void HouseVC::openGoodsAt(int row)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    // The goods taken at the tap: the list may change before the address comes.
    const std::shared_ptr<PMInfo> goods = m_dataArray.at(row);
    auto *net = new X_Net(this);
    net->completion = [goods](const QVariant &value, bool, bool) {
        // Only a configured web address is one; a broken reply's text opens nothing.
        if (value.typeId() != QMetaType::QString || !Kit::WebAddress::isWebAddress(value.toString()) || !goods)
            return;
        // An invalid or null QVariant also converts to 0, so the field is checked for presence
        // first. A merchant without certification is stopped by an explicit 0, while goods that
        // lack the field still open.
        if (houseUncertifiedMerchant() && goods->is_show_price.isValid() && !goods->is_show_price.isNull()
            && goods->is_show_price.toInt() == 0) {
            Kit::Toast::show(QStringLiteral("完成商户认证后可查看更多信息!"));
            return;
        }
        const QString address = ShareMethodGoods::goodsAddress(value.toString(), QString::number(goods->good_id));
        const QVariantMap attributes { { QStringLiteral("good_id"), QString::number(goods->good_id) } };
        Platform::AnalyticsClient::first().event(QStringLiteral("GoodsDetail-PickShopping"), attributes);
        Platform::AnalyticsClient::second().event(QStringLiteral("GoodsDetail-PickShopping"), attributes,
                                                  QStringLiteral("PickShopping"));
        (new GoodsManageView(Kit::Screen::bounds(), address, goods))->present(ShareMethod::getRootView());
    };
    net->RequestData(48, { { QStringLiteral("key"), QStringLiteral("produbasecturl") } });
}

// `m_tag` is the goods row and `tag` the action: 10004 puts the goods on the shelf, any other tag
// opens the buy view. The row is checked against the present list because a button may be tapped
// after the list has shrunk.
void HouseVC::btnClick(ShareButton *button)
{
    if (!button || button->m_tag < 0 || button->m_tag >= m_dataArray.size())
        return;
    const std::shared_ptr<PMInfo> goods = m_dataArray.at(button->m_tag);
    if (button->tag() == 10004) {
        QPointer<ShareButton> weak(button);
        // When the gate takes over, this call ends and the tap is handed to it as a callback. That
        // callback runs the whole method again, so the row is checked anew, and a button that has
        // gone meanwhile comes in as null and does nothing.
        if (LoginGate::ask(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("Sellerid")), this,
                           [this, weak] { btnClick(weak); }))
            return;
        if (!button->m_touch)
            return;
        auto *putaway = new PutawayView(Kit::Screen::bounds(), QVariantList { 1, 0, QVariant::fromValue(goods) });
        putaway->loadAndRefreshData();
        putaway->present(ShareMethod::getRootView());
        return;
    }
    auto *buy = new BuyView(Kit::Screen::bounds(), goods, 0);
    buy->loadAndRefreshData();
    buy->present(ShareMethod::getRootView());
}
