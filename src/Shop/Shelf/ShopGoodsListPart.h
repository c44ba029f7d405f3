#pragma once

#include "Kit/TableView.h"
#include "Shop/Shelf/ShopGoodsListData.h"

#include <QObject>
#include <QPointer>
#include <functional>

class ShareView;
class ShopAndGoodsShareView;
namespace Kit {
class View;
}

// The list of the shop's goods that the management page and the search results share: request
// 25 page by page (pull-down, load-more, "GoodsReloadTable"), the rows and their tips, the row
// tap that opens re-pricing, and the share panel with the goods link ("ShowShareView"). The
// management page adds its edit mode through the hooks.
class ShopGoodsListPart : public QObject, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    ShopGoodsListPart(ShareView *page, const QRectF &tableFrame, const QString &keyword);

    // The first page and a fresh hidden share panel.
    void loadAndRefreshData();
    void refreshViewBeginRefreshing(bool pullDown);
    void ShowShareView(const std::shared_ptr<ShopInfo> &info);
    void HideShareView();

    // Asks the configured goods link (request 48, "shop_producturl") and hands on the shared
    // link of the goods; nothing when the service gives no text.
    static void askGoodsLink(QObject *context, qint64 goodsId, std::function<void(const QString &link)> linked);
    // The share text: name and lowest price, "特价" for a special-price goods.
    static QString shareText(const ShopInfo &info);

    std::shared_ptr<ShopInfo> goodsAt(int row) const;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    bool canMoveRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void moveRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &from, const Kit::IndexPath &to) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didDeselectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    Kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(Kit::TableView *tableView,
                                                                 const Kit::IndexPath &indexPath) override;

    Kit::TableView *table = nullptr;
    ShopGoodsListData data;
    int state = 0;
    QString KeyWord;
    QPointer<ShopAndGoodsShareView> shareView;
    QPointer<Kit::View> submitView;
    // List requests sent so far.
    int requestCount = 0;

    // Edit mode of the management page: a tap (true) or a second tap (false) on a row while
    // editing, a drag, and what follows every reply that changed the list.
    std::function<void(int row, bool selected)> editTap;
    std::function<void(int from, int to)> dragged;
    std::function<void(ShopGoodsListData::Outcome outcome)> listChanged;

private:
    void sendList(const ShopGoodsListData::Ticket &ticket);
    void rowTapped(int row);

    QPointer<ShareView> m_page;
};
