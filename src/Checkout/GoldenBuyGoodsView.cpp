#include "Checkout/GoldenBuyGoodsView.h"

#include "Checkout/OrderGoldenCell.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"
#include "Points/GoldPlateRules.h"
#include "Points/GoldRuleHeader.h"

#include <QPointer>

GoldenBuyGoodsView *GoldenBuyGoodsView::presentFor(
    QObject *page, const QList<MySubmitOrderAmounts::GoldTicket> &chosen, QVariantList *selection,
    std::function<void(const QList<MySubmitOrderAmounts::GoldTicket> &, const QVariantList &)> take)
{
    auto *panel = new GoldenBuyGoodsView(Kit::Screen::bounds(), 1, chosen, *selection);
    QPointer<QObject> alive(page);
    panel->setTotalMoneyBlock(
        [alive, take = std::move(take)](const QList<MySubmitOrderAmounts::GoldTicket> &tickets,
                                        const QVariantList &ticks) {
            if (alive)
                take(tickets, ticks);
        });
    // The ticks are shared with the page: they stay when the chooser is left by its back button.
    panel->SelectChangeBlock = [alive, selection](const QVariantList &ticks) {
        if (alive)
            *selection = ticks;
    };
    panel->present(ShareMethod::getRootView());
    return panel;
}

GoldenBuyGoodsView::GoldenBuyGoodsView(const QRectF &frame, qint64 type,
                                       const QList<MySubmitOrderAmounts::GoldTicket> &chosen,
                                       const QVariantList &selection)
    : ShareView(frame, type)
    , ModelMutArray(chosen)
    , SelectArr(selection)
{
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    setTitleName(QStringLiteral("金票"));
    setIsBackBtn(true);
    createTableView();
    getTableDataGoldID(GoldID, goldStampType);
}

void GoldenBuyGoodsView::createTableView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    tableView = new Kit::TableView(QRectF(0, 60, W, H - 60 - 45), Kit::TableViewStyle::Plain, this);
    tableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    tableView->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setAllowsMultipleSelectionDuringEditing(true);
    tableView->setEditing(true);
    tableView->setRefreshFooter(
        MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([this] { refreshViewBeginRefreshing(false); }));
    layoutHeader();

    JYButton = new Kit::Button(QRectF(20, H - 40, W - 40, 35), this);
    JYButton->setBackgroundColor(Qt::red);
    JYButton->setCornerRadius(5);
    JYButton->setTitle(QStringLiteral("确定"));
    JYButton->setTitleColor(Qt::white);
    JYButton->addTarget(this, [this] { buttonAction(); });
}

void GoldenBuyGoodsView::getTableDataGoldID(const QVariant &goldStampId, int type)
{
    auto *net = new X_Net(this);
    net->completion = [this, goldStampId](const QVariant &data, bool succ, bool) { takePage(goldStampId, data, succ); };
    net->RequestData(163, { { QStringLiteral("GoldStampAction"), QStringLiteral("get_goldstamp") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("goldStampId"), goldStampId },
                            { QStringLiteral("goldStamp_type"), type } });
}

void GoldenBuyGoodsView::takePage(const QVariant &goldStampId, const QVariant &data, bool succ)
{
    if (goldStampId.toLongLong() == 0)
        dataMutArray.clear();
    const QVariantMap reply = data.toMap();
    const QVariant body = reply.value(QStringLiteral("Data"));
    auto *footer = tableView->refreshFooter();
    if (!data.isValid() || data.isNull() || (!succ && reply.isEmpty())) {
        descString.clear();
        footer->endRefreshingWithNoMoreData();
    } else if (body.typeId() != QMetaType::QVariantMap) {
        footer->endRefreshingWithNoMoreData();
    } else {
        const QVariantMap page = body.toMap();
        descString = page.value(QStringLiteral("illus")).toString();
        const GoldPlateModelList tickets = GoldPlateModel::listFrom(page.value(QStringLiteral("goldstamps")));
        dataMutArray.append(tickets);
        if (tickets.isEmpty())
            footer->endRefreshingWithNoMoreData();
        else
            footer->endRefreshing();
    }
    layoutHeader();
    tableView->reloadData();
    remarkTicks();
}

void GoldenBuyGoodsView::layoutHeader()
{
    tableView->setTableHeaderView(GoldRuleHeader::make(descString, 5));
}

void GoldenBuyGoodsView::remarkTicks()
{
    for (const QVariant &row : std::as_const(SelectArr)) {
        const int r = row.toInt();
        if (r >= 0 && r < dataMutArray.size())
            tableView->selectRowAtIndexPath(Kit::IndexPath{0, r}, false, Kit::TableViewScrollPosition::None);
    }
}

void GoldenBuyGoodsView::refreshViewBeginRefreshing(bool firstPage)
{
    if (firstPage) {
        GoldID = 0;
    } else {
        GoldID = dataMutArray.isEmpty() ? QVariant() : dataMutArray.last()->goldID;
        goldStampType = 0;
    }
    getTableDataGoldID(GoldID, goldStampType);
}

MySubmitOrderAmounts::GoldTicket GoldenBuyGoodsView::ticketOf(const GoldPlateModel &record)
{
    MySubmitOrderAmounts::GoldTicket ticket;
    ticket.goldID = record.goldID;
    if (record.amount.isValid() && !record.amount.isNull())
        ticket.amount = GoldPlateRules::moneyOf(record.amount);
    return ticket;
}

void GoldenBuyGoodsView::buttonAction()
{
    ModelMutArray.clear();
    for (const QVariant &row : std::as_const(SelectArr)) {
        const int r = row.toInt();
        if (r >= 0 && r < dataMutArray.size())
            ModelMutArray.append(ticketOf(*dataMutArray.at(r)));
    }
    if (!TotalMoneyBlock)
        return;
    TotalMoneyBlock(ModelMutArray, SelectArr);
    back();
}

void GoldenBuyGoodsView::ticksChanged()
{
    if (SelectChangeBlock)
        SelectChangeBlock(SelectArr);
}

int GoldenBuyGoodsView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

Kit::TableViewCell *GoldenBuyGoodsView::cellForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    auto *cell = new OrderGoldenCell(Kit::Screen::width() / 5 + 20);
    if (const auto ticket = dataMutArray.value(indexPath.row))
        cell->fill(*ticket);
    return cell;
}

double GoldenBuyGoodsView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return Kit::Screen::width() / 5 + 20;
}

void GoldenBuyGoodsView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    SelectArr.append(indexPath.row);
    ticksChanged();
}

void GoldenBuyGoodsView::didDeselectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    SelectArr.removeIf([&indexPath](const QVariant &row) { return row.toInt() == indexPath.row; });
    ticksChanged();
}
