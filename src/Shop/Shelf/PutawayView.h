#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Shelf/Models/ProductNorInfo.h"
#include "Shop/Shelf/Models/ShopInfo.h"
#include "Shop/Shelf/PutawayCellDelegate.h"

#include <QPointer>
#include <functional>

class PMInfo;
class PopView;
class PutawayCell;
namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// The put-on-shelf page: the sell price of every spec of one goods, each inside its suggested
// range. superType 0 puts a mall goods (PMInfo) on the shop's shelf ("上架"); superType 1
// re-prices a goods already on it (ShopInfo, "保存"). The batch dialog prices all specs at once
// from a profit percent or amount over the cost, holding prices at the range's bounds.
class PutawayView : public ShareView,
                    public Kit::TableViewDataSource,
                    public Kit::TableViewDelegate,
                    public Kit::TextFieldDelegate,
                    public PutawayCellDelegate
{
    Q_OBJECT

public:
    // [show type, superType, PMInfo (0) or ShopInfo (1)].
    PutawayView(const QRectF &frame, const QVariantList &data);
    // Re-pricing of a shelf goods: [1, 1, info], loaded and laid on the root view.
    static PutawayView *openForShelfGoods(const std::shared_ptr<ShopInfo> &info);

    void loadAndRefreshData() override;
    void BtnAction(Kit::Button *button);
    void setLirun(Kit::Button *button);
    void closePopupAction();
    void GoGoodsView();
    void PriceValueChanged(int productId, float newValue, int tag, bool priceOK) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

    // The novice task's step on this page: the flag handed on by the page that opened it. The
    // page has no tutorial overlay of its own yet, so showing it shows nothing.
    void setIsNOviceTaskView(int flag) { isNOviceTaskView = flag; }
    void NoviceTaskViewShow() { }
    int isNOviceTaskView = 0;

    // Called with the reply's "Data" after a successful put on shelf.
    std::function<void(const QVariant &data)> PutAwayBlock;

    std::shared_ptr<PMInfo> pmInfo;
    std::shared_ptr<ShopInfo> shopInfo;
    ProductNorInfoList m_dataArray;
    QStringList RedColorCell;
    std::shared_ptr<ShopPreviewInfo> shopinfo;
    bool isLirun = true;

    Kit::TableView *PVTableView = nullptr;
    Kit::ImageView *imageView = nullptr;
    Kit::Label *label1 = nullptr;
    Kit::Label *label2 = nullptr;
    Kit::Button *batchButton = nullptr;
    Kit::Button *submitButton = nullptr;
    // The batch dialog's controls: the dialog owns them, so they go with it.
    QPointer<Kit::TextField> sjrText;
    QPointer<Kit::Label> persent;
    QPointer<Kit::Button> lirunBtn;
    QPointer<Kit::Button> setMoneyBtn;
    QPointer<Kit::Button> confirmBtn;
    QPointer<Kit::Button> cancelBtn;
    QPointer<PopView> modelView;

private:
    void putOnShelf();
    void savePrices();
    // Sends a put on shelf or a re-price; `succeeded` runs with the reply object when its
    // "Message" is "成功" (the X_Net belongs to the page: nothing runs once it is gone).
    // One of them at a time: a second tap before the reply sends nothing.
    void submit(qint64 type, const QVariantMap &params,
                std::function<void(const QVariantMap &, OneAction::Done)> succeeded);
    void showBatchDialog();
    void askBatchDialog(OneAction::Done done);
    void applyBatch();
    void fillCell(PutawayCell *cell, int row) const;
    bool isRed(const ProductNorInfo &spec) const;
    qint64 goodsId() const;
    // The batch dialog: one at a time, from the tap that asks for the shop's profit setting until
    // the dialog is gone.
    OneAction m_batch;
    OneAction m_submit;
};
