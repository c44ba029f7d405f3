#pragma once

#include "Common/ShareView.h"
#include "GoodsDetail/Models/ProductorPropertyShow.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Points/ScoreGoodsBuyRules.h"

#include <QHash>
#include <QPointer>
#include <memory>

class ScrollGoodsModel;
class ShareButton;

namespace Kit {
class Button;
class ImageView;
class Label;
class RadioButton;
class ScrollView;
} // namespace Kit

// 购买: the buy panel of a points goods. It loads the goods' spec groups, products and prices,
// chooses the first value of every group, offers the three price kinds (points only, points
// plus cash, cash) and a quantity of 1 to 999, shows the total in cash and points and on "确定"
// hands one order line to the order confirmation as a points order. A failed load closes it.
class ScoreGoodsBuy : public ShareView, public Kit::TableViewDataSource, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    ScoreGoodsBuy(const QRectF &frame, std::shared_ptr<ScrollGoodsModel> info, int type);

    void loadAndRefreshData() override;
    void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info);

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;

    void RLBtnClicked(ShareButton *button);
    void defaultSelect();
    void BtnClicked(Kit::Button *button); // "-" (10601) and "+" (10602)
    void ValidTextField();
    void BtnClicked(); // "确定" (10600)
    std::shared_ptr<ProductInfo> MatchProduct() const;
    QString getSelectID() const;
    QString getSelectName() const;
    bool IsAllSelected() const;
    bool ValidProperty();
    QString getOkButtonName() const;
    void setOkButton(bool enabled, const QString &title);
    void tapGesturedDetected();
    // The chosen price kind (the checked radio button).
    ScoreGoodsBuyRules::PriceKind priceKind() const;
    void choosePriceKind(ScoreGoodsBuyRules::PriceKind kind);

    std::shared_ptr<ScrollGoodsModel> mpInfo;
    std::shared_ptr<ScrollGoodsModel> info; // the same summary, under the name openers use
    int type = 0;
    std::shared_ptr<PutawayInfo> putawayInfo;
    ProductorPropertyShowList properties;
    QHash<QString, QList<QPointer<ShareButton>>> propertiesBTN;
    QVariantMap priceDic;
    std::shared_ptr<ProductInfo> productInfo;
    std::shared_ptr<ProductInfo> MianInfo;
    QVariant zintegral;
    QVariant zintegral_money;
    QVariant zmoney_integral;
    QVariant zmoney;
    int count = 1;
    Money selectPrice;
    QString MyScoreStr;

    QPointer<Kit::ScrollView> scrollView;
    QPointer<Kit::Label> label2;
    QPointer<Kit::TableView> propertyView;
    QPointer<Kit::TextField> buyCountText;
    QPointer<Kit::RadioButton> qrBtn1;
    QPointer<Kit::RadioButton> qrBtn2;
    QPointer<Kit::RadioButton> qrBtn3;
    QPointer<Kit::Button> okBtn;
    QPointer<Kit::Label> ZLabel;
    QPointer<Kit::Label> BXLabel;
    QPointer<Kit::Label> MyScoreLab;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void addNor();
    void addOtherView(double top);
    QList<int> chosenPositions() const;
    ScoreGoodsBuyRules::UnitPrices panelPrices() const;
    void refreshTotal();
    void buy();
};
