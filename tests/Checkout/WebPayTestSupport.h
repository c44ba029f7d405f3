#pragma once

// What the web payment page tests share: an unpaid order in the sandbox, the pages on the root
// view, and the web page's elements as the buyer sees and taps them.
#include "MineFixture.h"
#include "Waiting.h"

#include "Checkout/PayDetailView.h"
#include "Common/ShareView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/WebView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QPointer>
#include <memory>

namespace WebPayTest {

inline void webPayOrder(MineFixture &f, const QString &orderNo, qint64 fen)
{
    f.sandbox.server().store().exec(
        QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, order_amount,"
                       " payable_amount, accept_name, mobile, province, city, area, address, created_at)"
                       " VALUES (?, ?, 1001, 1, 0, ?, ?, '张三', '13800000001', '浙江省', '杭州市', '西湖区',"
                       " '文三路 90 号', '2016-05-01 10:00:00')"),
        QVariantList{orderNo, QString(QStringLiteral("P") + orderNo), fen, fen});
}

inline int webPayStatus(MineFixture &f, const QString &orderNo)
{
    return f.sandbox.server().store()
        .value(QStringLiteral("SELECT pay_status FROM orders WHERE order_no = ?"), {orderNo})
        .toInt();
}

template<class T> QList<T *> webPayPages()
{
    QList<T *> pages;
    for (QWidget *child : Singleton::getRootView()->subviews())
        if (auto *page = qobject_cast<T *>(child))
            pages << page;
    return pages;
}

inline PayDetailView *webPayResult()
{
    const auto pages = webPayPages<PayDetailView>();
    return pages.isEmpty() ? nullptr : pages.last();
}

inline Kit::Button *webPayBackButton(ShareView *page)
{
    const auto buttons = page->topImageView->findChildren<Kit::Button *>();
    return buttons.isEmpty() ? nullptr : buttons.first();
}

// Waits until the page's web view shows a document with an element of that id.
inline bool webPayShows(Kit::WebView *view, const QString &id)
{
    auto found = std::make_shared<bool>(false);
    auto asking = std::make_shared<bool>(false);
    QPointer<Kit::WebView> guard(view);
    return TestSupport::waitFor([=] {
        if (!guard)
            return false;
        if (!*asking && !guard->isLoading()) {
            *asking = true;
            guard->evaluateJavaScript(QStringLiteral("!!document.getElementById('%1')").arg(id),
                                      [found, asking](const QVariant &value) {
                                          *found = value.toBool();
                                          *asking = false;
                                      });
        }
        return *found;
    });
}

// A tap on the page's link with that id.
inline void webPayTap(Kit::WebView *view, const QString &id)
{
    view->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
}

} // namespace WebPayTest
