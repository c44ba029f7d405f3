#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class PMInfo;
class ShopAndGoodsShareView;
namespace Kit {
class View;
}

// The goods share of the goods page and of the goods shown as a web page: the share price
// (request 144), then the configured goods address (request 48, "producturl"), then the share
// panel filled and slid up. The two pages differ only in how the link is made from the address.
class GoodsShareFlow
{
public:
    struct Page
    {
        // Owns the requests and the panel; nothing runs once it is gone.
        QPointer<Kit::View> view;
        std::shared_ptr<PMInfo> info;
        qint64 goodId = 0;
        QPointer<ShopAndGoodsShareView> panel;
        // The page's share link from the configured address.
        std::function<QString(const QString &address)> link;
        // The page keeps the clear area laid over the screen while the panel is up.
        QPointer<Kit::View> *mask = nullptr;
        std::function<void()> hide;
    };

    // Asks the share price; with a price `priced` runs (the page keeps it, then shows).
    static void askPrice(const Page &page, std::function<void(const QString &prize)> priced);
    // Asks the goods address and, when it is a web address, fills the panel and slides it up.
    static void show(const Page &page, const QString &prize);
};
