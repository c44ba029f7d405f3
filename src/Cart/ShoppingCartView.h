#pragma once

#include "Cart/ShopCartCellDelegate.h"
#include "Cart/ShoppingCartRules.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QPointer>

namespace Kit {
class Button;
class View;
class ImageView;
} // namespace Kit
class BuyViewDelegate2;

// The older cart page: the server cart in at most two vendor sections, a row per line with its
// quantity stepper and delete button, a footer per section with its total and checkout button.
// Checkout checks every line's activity end and purchase limit, then hands the section's lines
// to the order confirmation in its goods-list mode.
class ShoppingCartView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate,
                         public ShopCartCellDelegate
{
    Q_OBJECT

public:
    ShoppingCartView(const QRectF &frame, const QVariant &Info, int Type, bool IsFromMy);
    ShoppingCartView(const QRectF &frame, qint64 showType);

    void back() override;
    void searchGouWuChe();
    // The footer button of a section (tag 16000 + section).
    void BtnClicked(Kit::Button *button);
    void RemoveGood(const QString &productsId);
    // Ends the typing in the row last entered.
    void endEditing();

    void SellCountChanged(const QString &productsId, int newNum, int tag, int section) override;
    void CellEdited(int row, int section) override;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    ShoppingCartRules::Lines dataList;
    Kit::TableView *PVTableView = nullptr;
    int EditCellIndex = -1;
    int EditCellSection = -1;
    Kit::View *BGView = nullptr;
    Kit::ImageView *BGIMG = nullptr;
    bool isfromMine = false;
    BuyViewDelegate2 *delegate = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void build();
    void showCart(const QVariantMap &reply);
    void showEmptyPanel();
    // The synchronous count already bought of a limited line (request 46).
    ShoppingCartRules::QuotaQuery quotaQuery();
    void deleteLine(const std::shared_ptr<ShoppingCartInfo> &line);
};
