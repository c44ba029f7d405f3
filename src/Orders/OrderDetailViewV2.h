#pragma once

#include "Common/ShareView.h"
#include "Orders/Models/OrderListMine.h"
#include "Orders/Models/OrderLogisticsInfo.h"

#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit
class OrderActions;

// 订单详情: one order of the user, loaded by its number: receipt, state picture, number and
// date, receiver and message, invoice, carrier, shop and goods lines (folded past three), the
// money lines, and at the bottom customer service and the actions of the order's state.
class OrderDetailViewV2 : public ShareView
{
    Q_OBJECT

public:
    OrderDetailViewV2(const QRectF &frame, qint64 showType, const QString &orderNo,
                      const QVariant &type);

    void getData();
    void ViewBack();
    void back() override;
    void setISNeedChangeColor(bool change) { iSNeedChangeColor = change; }

    void tapAction();
    void expressageTapAction();
    void goodDetailTapAction(int index);
    void payButtonAction();
    void cancelButtonAction();
    void buyAgainAction();
    void GoKeFu();

    QString orderNo;
    QVariant Type;
    std::shared_ptr<OrderListMine> OrderMine;
    std::shared_ptr<OrderLogisticsInfo> orderLogisticsInfo;
    bool is_open = false;
    bool iSNeedChangeColor = false;

    Kit::ScrollView *mainScrollView = nullptr;
    Kit::ImageView *stateImageView = nullptr;
    Kit::Label *orderNoLabel = nullptr;
    Kit::Label *orderStateLabel = nullptr;
    Kit::Label *orderDateLabel = nullptr;
    Kit::View *goodsInformationView = nullptr;
    Kit::View *goodsAllButtonView = nullptr;
    Kit::ImageView *goodsAllImageView = nullptr;
    Kit::Label *goodsAllLabel = nullptr;
    Kit::Label *paymentMethodLabel = nullptr;
    Kit::View *footerView = nullptr;
    Kit::Button *kefuButton = nullptr;
    Kit::Button *payButton = nullptr;
    Kit::Button *cancelButton = nullptr;
    OrderActions *actions = nullptr;
    // The logistics block's tap area (none without a carrier code).
    Kit::View *expressageView = nullptr;
    // The state picture's name (empty: none).
    QString statePictureName;
    // Loads answered (tests wait for them).
    int loadCount = 0;

    // The logo of the running edition ("ico_tvm", "LNB80", "Q7R280", "velhar80"; none else).
    static QString receiptLogoName();

private:
    void build();
    void createMainScrollView();
    double createFirstView();
    double createInvoiceUI(double top);
    double createExpressageUI(double top);
    double createGoodsInformationUI(double top);
    void goodsInformation(const OrderSInfo &line, Kit::View *superView, int index);
    double createSecondView(double top);
    void createFooterView();
    void placeFoldedBlocks(bool animated);
    void runFooterAction(Kit::Button *button);

    Kit::View *goodsBlock = nullptr;
    Kit::View *goodsBottomLine = nullptr;
    Kit::View *amountsBlock = nullptr;
    double goodsRowsTop = 0;
};
