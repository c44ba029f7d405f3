#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/Money.h"
#include "Common/ShareView.h"
#include "GoodsDetail/Models/ProductorPropertyShow.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"

#include <QHash>
#include <QPointer>
#include <memory>

class ShareButton;
class SpecButtonChoice;
class TuoTicketCard;

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// Told by the buy panel after a successful add to cart.
class BuyViewDelegate
{
public:
    virtual ~BuyViewDelegate() = default;
    virtual void searchGouWuChe() = 0;
};

// The spec and buy panel of ordinary goods: it loads the goods' products and spec groups,
// shows one row of value buttons per group with the first values chosen, prices the choice,
// keeps the quantity within 1 to 999, the stock and the limit, and confirms by its mode:
// type 1 adds the product to the cart, type 0 buys it now.
class BuyView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate,
                public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    BuyView(const QRectF &frame, std::shared_ptr<PMInfo> info, int type);

    void loadAndRefreshData() override;
    // The goods of the load's reply: the groups, the rows and the default choice.
    void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info);
    void setDelegate(BuyViewDelegate *delegate);
    BuyViewDelegate *delegate() const;

    // Table source: one 50-point row per spec group.
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    int getPropertyNum() const { return int(properties.size()); }

    // Quantity field.
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;

    // Choice, prices and quantity.
    void RLBtnClicked(ShareButton *button);
    void BtnClicked(Kit::Button *button); // "-" (10601) and "+" (10602)
    QString getSelectID() const;
    bool IsAllSelected() const;
    bool ISSelected(ShareButton *button) const;
    QString getSelectName() const;
    bool ValidProperty();
    std::shared_ptr<ProductInfo> MatchProduct() const;
    void defaultSelect();
    void ValidTextField();
    void setOkButton(bool enabled, const QString &title);
    QString getOkButtonName() const;

    // A tap on the panel or its scroll area ends editing of the quantity field.
    void tapGesturedDetected();

    // Confirm, ticket card and buying (the confirm button, tag 10600).
    void BtnClicked();
    void ShowTuoTicketView();
    void BuyGoodsFormTuoPiao();
    void AllUseCaushViewRemove();
    void buyGoods();

    // Inputs.
    std::shared_ptr<PMInfo> mpInfo;
    std::shared_ptr<PMInfo> Info; // the same summary, under the name list pages use
    int type = 0;
    int Type = 0;
    bool loadRequested = false;

    // Loaded data and choice state.
    std::shared_ptr<PutawayInfo> putawayInfo;
    QVariantMap priceDic;
    ProductorPropertyShowList properties;
    std::shared_ptr<ProductInfo> productInfo;
    QHash<QString, QList<QPointer<ShareButton>>> propertiesBTN;
    Money selectPrice;
    int count = 1;
    QStringList mutArray;
    QString versionString;
    int versiont = 1;
    bool IsHaveTuoPiao = false;

    // Views.
    QPointer<Kit::ScrollView> scrollView;
    QPointer<Kit::View> topView;
    QPointer<Kit::Label> label2;
    QPointer<Kit::TableView> propertyView;
    QPointer<Kit::TextField> buyCountText;
    QPointer<Kit::Label> XGLabel;
    QPointer<Kit::Label> PLabel;
    QPointer<Kit::Label> goldLabel;
    QPointer<Kit::Label> goldBackLabel;
    QPointer<Kit::Label> ZLabel;
    QPointer<Kit::Label> MyScoreLab;
    QPointer<Kit::Label> MyScoreStr;
    QPointer<Kit::Label> BXLabel;
    QPointer<Kit::Label> tipLabel;
    QPointer<Kit::Button> okBtn;
    QPointer<Kit::Button> minusBtn;
    QPointer<Kit::Button> plusBtn;
    QPointer<TuoTicketCard> AllUseCaushView;
    QPointer<Kit::View> MaskView;
    QPointer<Kit::ImageView> ticketImageView;
    QPointer<Kit::Label> ticketLabel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void addNor();
    void addOtherView(double top);
    void fetchBoughtCounts();
    void updatePriceLines();
    void applyPricedChoice();
    // A goods with products and no spec groups: its product is the choice, at its own price.
    void chooseWithoutGroups();
    // A chosen combination's price, or none when it has none (the confirm button says so).
    void takePrice(const std::optional<Money> &price);
    QHash<int, QString> chosenTitles() const;
    SpecButtonChoice specChoice() const;
    bool isGuest() const;
    void showLogin();
    void addToCart();
    void buyNow();

    QPointer<QObject> m_delegateObject;
    BuyViewDelegate *m_delegate = nullptr;
};
