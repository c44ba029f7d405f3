#pragma once

#include "Checkout/Models/MyAllShopChatModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPointer>
#include <functional>

namespace Kit {
class Button;
class Label;
class TextField;
} // namespace Kit
class GuessLikeCollectView;
class MyShoppingCartTap;

// The cart: the server cart by shop group with selection by line, shop and all, quantities
// within stock, deletion (edit mode or swipe), the exact total and the checkout; below it, and
// in place of an empty cart or of a guest's cart, the guess-you-like grid.
//
// The tab page (type 1) keeps its bottom bar clear of the 49-point tab bar; a pushed page
// (type 0) has a back button that calls GWCBackBlock with 1 once before it leaves.
class MyShoppingCartView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    // The cart tab (type 1), or with type 0 a full page with its back button added in place.
    MyShoppingCartView(const QRectF &frame, int type, int loginState);
    // The cart as a page of its own, entering by its show type.
    MyShoppingCartView(const QRectF &frame, qint64 showType, bool type, bool loginState);
    ~MyShoppingCartView() override;

    void setGWCBackBlock(std::function<void(int)> block) { GWCBackBlock = std::move(block); }
    void back() override;
    void ViewBack() { back(); }

    // Loads the cart (request 8).
    void searchGouWuChe();
    // Rebuilds the bottom bar and the grid, then loads the cart.
    void myShopCartRefresh();
    void CollectViewClickWithGoodsID(const QVariant &goodsId, bool isDetail);
    void KFbuttonAction();
    void loginButtonAction();
    void EditAction();
    // The select-all control, or a shop mark (its vendor in the "vendor_id" property).
    void SelectAll(Kit::Button *button);
    void Delele();
    void DelectGoods(const QVariantList &ids);
    // The checkout: selected lines by shop, the activity and purchase-limit checks, then the
    // order confirmation. A tap while a checkout runs is ignored.
    void Submit();
    void HideKeyBoard();
    void iSSelectAll();
    void GetAllPrize();
    void ChangeGoodsNumWithNum(int newNum, int oldNum, const QVariant &lineId,
                               const std::shared_ptr<MyShoppingCartModel> &line);

    // List data source and delegate.
    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void commitEditingStyle(Kit::TableView *tableView, Kit::TableViewCellEditingStyle style,
                            const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    int type = 0;
    int loginState = 0;
    std::function<void(int)> GWCBackBlock;

    MyAllShopChatModelList DataSource;
    Kit::TableView *TableView = nullptr;
    QPointer<GuessLikeCollectView> collectView;
    QPointer<GuessLikeCollectView> collectView2;
    Kit::View *BGView = nullptr;
    Kit::View *BottomView = nullptr;
    Kit::Button *SelectAllBtn = nullptr;
    Kit::Button *DeleleBtn = nullptr;
    Kit::View *SubmitView = nullptr;
    Kit::Label *AllPriceLab = nullptr;
    Kit::Button *BalanceBtn = nullptr;
    Kit::Button *EditBtn = nullptr;
    Kit::Button *KFBtn = nullptr;
    Kit::View *LoginStrip = nullptr;
    Kit::Button *LoginBtn = nullptr;
    QPointer<Kit::TextField> CuFiled;
    MyShoppingCartTap *Tap = nullptr;
    // The checkout is being checked (the limited lines' counts asked): a second tap opens nothing.
    bool isSubmitting() const { return m_submitting.isRunning(); }

private:
    void submitChecked();
    OneAction m_submitting;
    void build();
    void CreatUI();
    void createBottomView();
    void createCollectView();
    void createLoggedOut();
    void showEmptyCart();
    void showCart(const MyAllShopChatModelList &groups);
    void endListRefreshing();
    GuessLikeCollectView *makeGrid(const QRectF &frame, double heightFactor);
    void openLogin();
    double bottomInset() const { return type ? 49 : 0; }
};
