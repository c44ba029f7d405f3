#pragma once

#include "Checkout/MySubmitOrderAmounts.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Points/Models/GoldPlateModel.h"

#include <functional>

namespace Kit {
class Button;
}

// 金票: the chooser of the gold tickets to deduct from an order being confirmed. It lists the
// user's usable tickets page by page; the user ticks any number of rows, and "确定" hands the
// ticked tickets (in the order ticked) with the ticks to the opener and closes. The ticks are row
// positions shared with the opener: every tick change reaches it at once (SelectChangeBlock), so
// ticks made before leaving by the back button stay, while the deduction waits for "确定".
class GoldenBuyGoodsView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    GoldenBuyGoodsView(const QRectF &frame, qint64 showType,
                       const QList<MySubmitOrderAmounts::GoldTicket> &chosen, const QVariantList &selection);

    // The chosen tickets in the order chosen, and the ticks to hand back next time.
    std::function<void(const QList<MySubmitOrderAmounts::GoldTicket> &, const QVariantList &)> TotalMoneyBlock;
    void setTotalMoneyBlock(std::function<void(const QList<MySubmitOrderAmounts::GoldTicket> &, const QVariantList &)> block)
    {
        TotalMoneyBlock = std::move(block);
    }
    // Called with the ticks after every tick or untick.
    std::function<void(const QVariantList &)> SelectChangeBlock;

    // Opens the chooser over the root view for an order page: `selection` (the page's ticks)
    // follows every tick change, and "确定" hands the tickets and ticks to `take`. Neither runs
    // once `page` is gone.
    static GoldenBuyGoodsView *presentFor(
        QObject *page, const QList<MySubmitOrderAmounts::GoldTicket> &chosen,
        QVariantList *selection,
        std::function<void(const QList<MySubmitOrderAmounts::GoldTicket> &, const QVariantList &)>
            take);

    QList<MySubmitOrderAmounts::GoldTicket> ModelMutArray;
    QVariantList SelectArr;
    GoldPlateModelList dataMutArray;
    QVariant GoldID = 0;
    int goldStampType = 0;
    QString descString;
    Kit::TableView *tableView = nullptr;
    Kit::Button *JYButton = nullptr;

    void getTableDataGoldID(const QVariant &goldStampId, int goldStampType);
    void refreshViewBeginRefreshing(bool firstPage);
    void buttonAction();

    // A chosen ticket as the order deducts it: its id, and its balance when it has one.
    static MySubmitOrderAmounts::GoldTicket ticketOf(const GoldPlateModel &record);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override { return true; }
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &) override
    {
        return Kit::TableViewCellEditingStyle::InsertDelete;
    }
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didDeselectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

private:
    void createTableView();
    void takePage(const QVariant &goldStampId, const QVariant &data, bool succ);
    void layoutHeader();
    void remarkTicks();
    void ticksChanged();
};
