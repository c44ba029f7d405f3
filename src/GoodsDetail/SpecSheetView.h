#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "GoodsDetail/SpecSheetState.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <functional>

class PMInfo;
class ShareButton;
class TuoTicketCard;

namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// Told by a buy panel after a successful add to cart, so that it can ask for the cart again.
class SpecSheetCartDelegate
{
public:
    virtual ~SpecSheetCartDelegate() = default;
    virtual void searchGouWuChe() = 0;
};

// The colours the buy panels share.
namespace SpecSheetColours {
inline const QColor systemRed(255, 59, 48); // a chosen value, the limit and notice lines
inline const QColor grey116(116, 116, 116);
inline const QColor grey130(130, 130, 130);
inline const QColor orange(255, 61, 0);
inline const QColor gold(240, 182, 10);
} // namespace SpecSheetColours

// The full-screen page under the buy panels (goods, points goods, cross-border goods): the
// header with picture, name and stock line, the loading of the goods, one table row of value
// buttons per spec group with the first values chosen, the quantity row with "-", the field
// and "+", and the confirm button. The choice itself lives in the widget-free state it
// inherits; each panel lays out its own blocks and adds its own rules through the hooks.
class SpecSheetView : public ShareView,
                      public SpecSheetState,
                      public Kit::TableViewDataSource,
                      public Kit::TableViewDelegate,
                      public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    // The colours and sizes that tell the panels apart.
    struct Look
    {
        double nameInset = 100; // the name is the screen width less this wide
        double stockWidth = 40;
        QColor stock; // the stock line
        QColor heading; // group headings
        double headingTop = 10;
        double headingHeight = 30;
        QColor value; // a value not chosen: title and outline
        QColor chosen; // a chosen value: title and outline
        QColor stepTitle; // "-" and "+"
        double stepBorder = 0.5; // "-", "+" and the field
        QColor stepBorderColour;
        QColor disabledTitle; // the confirm button's title when disabled
        bool stepHistory = false; // "-" and "+" append the quantity to the history
        bool editHistory = false; // an end of editing appends the field's text to the history
    };

    SpecSheetView(const QRectF &frame, const QString &goodsName, const QString &imageUrl, const Look &look);
    // The look of the buy panel and the cross-border sheet: grey headings and values, values
    // chosen in the system red, black "-" and "+".
    static Look panelLook();

    // The goods of the load's reply; the panel builds its rows and blocks from it.
    virtual void takeLoadedGoods(const std::shared_ptr<PutawayInfo> &info) = 0;

    // Table source: one 50-point row per spec group; the last row built runs the default choice.
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    int getPropertyNum() const { return int(properties.size()); }

    // Quantity field: digits only, at most three, never a leading 0.
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;

    // A value button: its group's look and the choice; then the panel's own step.
    void RLBtnClicked(ShareButton *button);
    // The delegate of the add to cart, held weakly.
    void setDelegate(SpecSheetCartDelegate *delegate);
    SpecSheetCartDelegate *delegate() const;

    // The first value of every group, as if tapped.
    void defaultSelect();
    bool ISSelected(ShareButton *button) const;
    // False, after "请先选择<group>" over the panel for two seconds, when a group has no value.
    bool ValidProperty();
    // "-" (10601) and "+" (10602): every group chosen first, then 1 to 999 and the check.
    void BtnClicked(Kit::Button *button);
    virtual void ValidTextField() = 0;
    // The confirm button (tag 10600).
    virtual void BtnClicked() = 0;
    void setOkButton(bool enabled, const QString &title);
    // The pocket-money ticket card (goods paid wholly with pocket money): its close button and
    // its claim, which buys one second later.
    void AllUseCaushViewRemove();
    void BuyGoodsFormTuoPiao();
    virtual void buyGoods() {}
    // A tap on the panel or its scroll area ends editing of the quantity field.
    void tapGesturedDetected();

    bool loadRequested = false;
    QHash<QString, QList<QPointer<ShareButton>>> propertiesBTN;

    QPointer<Kit::ScrollView> scrollView;
    QPointer<Kit::View> topView;
    QPointer<Kit::Label> label2;
    QPointer<Kit::TableView> propertyView;
    QPointer<Kit::TextField> buyCountText;
    QPointer<Kit::Button> minusBtn;
    QPointer<Kit::Button> plusBtn;
    QPointer<Kit::Label> XGLabel;
    QPointer<Kit::Label> PLabel;
    QPointer<Kit::Label> goldLabel;
    QPointer<Kit::Label> goldBackLabel;
    QPointer<Kit::Label> ZLabel;
    QPointer<Kit::Label> BXLabel;
    QPointer<Kit::Label> MyScoreLab;
    QPointer<Kit::Label> tipLabel;
    QPointer<Kit::Button> okBtn;
    QPointer<TuoTicketCard> AllUseCaushView;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    static Kit::Label *addLabel(Kit::View *parent, const QRectF &frame, const QString &text, const QFont &font,
                                const QColor &color);
    // A white block across the screen.
    static Kit::View *addBlock(Kit::View *parent, double y, double height);
    // Request 46 with the action; a failed load removes the panel at once (the service client
    // has said why), a good one goes to takeLoadedGoods.
    void loadGoods(const QString &action, const QVariant &goodsId);
    // The loaded goods of the buy panel and the cross-border sheet: the stock line, for limited
    // goods the bought count of every product (asked one after another, with the goods and user
    // keys of the panel's own request), then the rows and the default choice.
    struct BoughtCountKeys
    {
        QString goods; // the key of the goods id
        QString user; // the key of the seller id
    };
    void takePricedGoods(const std::shared_ptr<PutawayInfo> &info, const PMInfo &goods, const BoughtCountKeys &keys,
                         const QString &modeTitle);
    // The buy panel's and the cross-border sheet's top: the goods' special-price or promotion
    // tag with its end date, the pocket-money tag, the title of the mode ("购买" for type 0,
    // "加入购物车" for type 1, none else) and the notice line near the bottom, hidden.
    void addPanelTop(const PMInfo &goods, const QString &untilText, int type);
    // The spec table 5 points below the header, then the panel's blocks from below it.
    void addNor();
    virtual void addOtherView(double top) = 0;
    // The white quantity block: "数量：", "-", the field ("1") and "+"; `typing` makes the field
    // take digits from the keyboard.
    Kit::View *addQuantityRow(double top, bool typing);
    // The confirm button (tag 10600) at `frame`, disabled with `title`.
    void addOkButton(const QRectF &frame, const QString &title);
    // After a value button changed the choice (group id from its tag).
    virtual void choiceChanged(int groupId, ShareButton *button) = 0;
    // The buy panel and the cross-border sheet: a complete choice takes its price (or says it
    // has none), an incomplete one disables the confirm button with the mode's title.
    void priceChoice(const QString &modeTitle);
    // After a choice with a price (`selectPrice`); then the amounts are refreshed.
    virtual void applyPricedChoice() {}
    virtual void refreshAmounts() {}
    // The confirm's last checks of the buy panel and the cross-border sheet: the purchase limit
    // asked inside its window, then for goods paid wholly with pocket money the balance and the
    // ticket card (`ticketImage`). True when buying may go on at once.
    bool passesLimitAndPocketMoney(const PMInfo &goods, const QString &ticketImage);
    // After an accepted keystroke changed `count`.
    virtual void quantityTyped() {}
    // Request 7 for `count` of the chosen product: on "成功" the toast "加入购物车成功", then
    // `added` (while the panel is there) and the panel closes; another "Message" is shown. One
    // at a time: a second tap while one is out adds nothing.
    void addProductToCart(const QVariant &goodsId, int vendorId, std::function<void()> added);
    // The gold-ticket tag and its return "返%@元", hidden for none; the return's width fits it.
    void showGoldReturn(const QVariant &goldPrice);
    // The stock line, the limit line, the confirm button and the notice of a priced choice.
    void showPricedState(const PMInfo &goods, const std::shared_ptr<ProductInfo> &product, int type);

    Look m_look;
    OneAction m_addingToCart;
    QPointer<QObject> m_delegateObject;
    SpecSheetCartDelegate *m_delegate = nullptr;

private:
    void showChosen(ShareButton *button, bool chosen);
};
