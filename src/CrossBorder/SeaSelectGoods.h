#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/Money.h"
#include "Common/ShareView.h"
#include "GoodsDetail/Models/ProductorPropertyShow.h"
#include "GoodsDetail/Models/PutawayInfo.h"
#include "Kit/TableView.h"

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
class TextField;
} // namespace Kit

// Told by the cross-border sheet after a successful add to cart.
class SeaSelectDelegate
{
public:
    virtual ~SeaSelectDelegate() = default;
    virtual void searchGouWuChe() = 0;
};

// The buy sheet of bonded cross-border goods: spec values, a quantity changed only by "-" and
// "+", the goods amount within the customs limit, the import tax (waived up to 50.00), the
// per-user limit asked of the server, the pocket-money ticket, and buying: type 0 opens the
// cross-border order confirmation with one line, type 1 adds to the cart.
class SeaSelectGoods : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    SeaSelectGoods(const QRectF &frame, std::shared_ptr<PMInfo> info, int type);

    void loadAndRefreshData() override;
    void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info);
    void setDelegate(SeaSelectDelegate *delegate);
    SeaSelectDelegate *delegate() const;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    int getPropertyNum() const { return int(properties.size()); }

    void RLBtnClicked(ShareButton *button);
    void defaultSelect();
    void BtnClicked(Kit::Button *button); // "-" (10601) and "+" (10602)
    void BtnClicked(); // the confirm button (10600)
    void ValidTextField();
    bool ValidProperty();
    bool IsAllSelected() const;
    QString getSelectID() const;
    QString getSelectName() const;
    std::shared_ptr<ProductInfo> MatchProduct() const;
    bool ISSelected(ShareButton *button) const;
    void setOkButton(bool enabled, const QString &btnTitle);
    QString getOkButtonName() const;
    void ShowTuoTicketView();
    void BuyGoodsFormTuoPiao();
    void AllUseCaushViewRemove();
    void buyGoods();

    std::shared_ptr<PMInfo> mpInfo;
    int type = 0;
    bool loadRequested = false;
    std::shared_ptr<PutawayInfo> putawayInfo;
    QVariantMap priceDic;
    ProductorPropertyShowList properties;
    std::shared_ptr<ProductInfo> productInfo;
    QHash<QString, QList<QPointer<ShareButton>>> propertiesBTN;
    Money selectPrice;
    Money rate_amount; // the import tax per piece of the chosen product
    QVariant rate; // the goods' tax rate fraction, null for none
    int count = 1;
    QStringList mutArray;

    QPointer<Kit::ScrollView> scrollView;
    QPointer<Kit::Label> label2;
    QPointer<Kit::TableView> propertyView;
    QPointer<Kit::TextField> buyCountText;
    QPointer<Kit::Label> XGLabel;
    QPointer<Kit::Label> PLabel;
    QPointer<Kit::Label> goldLabel;
    QPointer<Kit::Label> goldBackLabel;
    QPointer<Kit::Label> GoodsPrize;
    QPointer<Kit::Label> TaxAmountLab;
    QPointer<Kit::View> TaskOnLineView;
    QPointer<Kit::Label> FreeTaskLab;
    QPointer<Kit::Label> TaxMessageLab;
    QPointer<Kit::Label> ZLabel;
    QPointer<Kit::Label> MyScoreLab;
    QPointer<Kit::View> serviceView;
    QPointer<Kit::Label> BXLabel;
    QPointer<Kit::Label> zTSLabel;
    QPointer<Kit::Label> tipLabel;
    QPointer<Kit::Button> okBtn;
    QPointer<TuoTicketCard> AllUseCaushView;

private:
    void fetchBoughtCounts();
    void addNor();
    void addOtherView(double top);
    void layoutService();
    void applyPricedChoice();
    // A goods with products and no spec groups: its product is the choice, at its own price.
    void chooseWithoutGroups();
    void showCustomsAlert();
    void updateAmounts();
    QHash<int, QString> chosenTitles() const;
    SpecButtonChoice specChoice() const;
    void addToCart();
    void buyNow();

    QPointer<QObject> m_delegateObject;
    SeaSelectDelegate *m_delegate = nullptr;
};
