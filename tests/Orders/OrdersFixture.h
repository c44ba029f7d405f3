#pragma once

#include "LoggedInSeller.h"
#include "MineFixture.h"

#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Orders/OrderManageView.h"
#include "Orders/OrderStateTable.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

// The order pages' tests: the promoter's stored login (26 orders over every state, one of them
// placed in the promoter's shop), the my-orders page and looks at its sections.
struct OrdersFixture : MineFixture
{
    explicit OrdersFixture(const Sandbox::SeedAccount &who = Sandbox::Seed::promoter)
    {
        storeLogin(who, 1);
    }

    OrderManageView *openOrders(int state)
    {
        auto *page = new OrderManageView(Kit::Screen::bounds(), 1, state);
        page->present(root());
        page->loadAndRefreshData();
        return page;
    }

    // Waits until the list's requests are answered and it holds `count` orders.
    static bool waitOrders(OrderManageView *page, int count)
    {
        return TestSupport::waitFor([page, count] {
            return page->data.dataArray.size() == count
                && Singleton::shareInstance()->loadingCount() == 0;
        });
    }

    static QStringList orderNumbers(OrderManageView *page)
    {
        QStringList out;
        for (const auto &order : page->data.dataArray)
            out << order->order_no;
        return out;
    }

    // Brings a section's footer into view and answers its button (1000: first, 2000: second).
    static Kit::Button *footerButton(OrderManageView *page, int section, int offset)
    {
        Kit::TableView *table = page->OMTableView;
        const QRectF footer = table->rectForFooterInSection(section);
        const double maxY = std::max(0.0, table->contentSize().height() - table->frame().height());
        table->setContentOffset(QPointF(0, std::clamp(footer.top() - 200, 0.0, maxY)));
        QCoreApplication::processEvents();
        QWidget *view = table->footerViewForSection(section);
        if (!view)
            return nullptr;
        for (auto *button : view->findChildren<Kit::Button *>())
            if (button->tag() == section + offset)
                return button;
        return nullptr;
    }

    static int sectionOf(OrderManageView *page, const QString &orderNo)
    {
        return int(orderNumbers(page).indexOf(orderNo));
    }

    // A sandbox back-office move (ship or return) through its control call.
    bool backOffice(const QString &what, const QJsonObject &body)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(
            QUrl(sandbox.server().baseUrl() + QStringLiteral("/sandbox/orders/") + what));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(body).toJson());
        const bool done = TestSupport::waitFor([reply] { return reply->isFinished(); });
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return done && status == 200;
    }

    // Requests in the sandbox's log naming `what` (a method or an action).
    int logged(const QString &what) const
    {
        int n = 0;
        for (const QString &line : sandbox.server().recentLog())
            n += line.contains(what) ? 1 : 0;
        return n;
    }
    int ordersAnswered() const { return logged(QStringLiteral("GetOrderInfo")); }

    int cartLines(qint64 seller) const
    {
        return sandbox.server()
            .store()
            .value(QStringLiteral("SELECT COUNT(*) FROM cart_lines WHERE seller_id = ?"),
                   { seller })
            .toInt();
    }
};
