// The search page's requests against every way their exchange can fail: the search itself and
// buy again from a result. The page stays usable, says the server's message or "网络异常",
// shows no success, and a second try works.
#include "FaultMatrix.h"
#include "OrdersFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/MyShoppingCartView.h"
#include "Common/UITextFieldSBar.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Orders/OrderSearchView.h"

class tst_OrderSearchFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_OrderSearchFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("13 search"), QStringLiteral("7 buy again") });
}

void tst_OrderSearchFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    OrdersFixture f;
    auto *page = new OrderSearchView(Kit::Screen::bounds(), 1);
    page->present(f.root());
    page->m_textField->setText(QStringLiteral("201604010016"));
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    int refreshes = 0;
    QObject listener;
    if (request == u"13 search") {
        step.method = QStringLiteral("OrderActionMain");
        step.action = QStringLiteral("search_order");
        step.act = [&] {
            page->m_textField->becomeFirstResponder();
            TestSupport::click(page->SBtn);
        };
        step.retry = [&] { page->SRTableView->refreshHeader()->beginRefreshing(); };
        step.succeeded = [&] { return page->SRData.dataArray.size() == 1; };
        // A failed search found nothing out: it says the server's message, or "网络异常".
        // The keyword enters the history when searched, whatever the reply.
        step.mayChange = { QStringLiteral("OrderSearchList") };
        step.noReplyNotice = QStringLiteral("网络异常");
    } else {
        page->SBtnFlag();
        QVERIFY(TestSupport::waitFor([&] { return page->SRData.dataArray.size() == 1; }));
        QVERIFY(AccountPageFixture::settle());
        Kit::NotificationCenter::defaultCenter().addObserver(
            &listener, QStringLiteral("MyShopCartRefresh"),
            [&refreshes](const Kit::Notification &) { ++refreshes; });
        step.method = QStringLiteral("ShoppingCartInfo");
        step.action = QStringLiteral("addcart_info");
        step.act = [&] {
            // The user comes back from the cart page of a former try.
            for (auto *cart : f.pages<MyShoppingCartView>())
                delete cart;
            AccountPageFixture::flush();
            Kit::TableView *table = page->SRTableView;
            table->setContentOffset(QPointF(0, 0));
            QCoreApplication::processEvents();
            QWidget *footer = table->footerViewForSection(0);
            QVERIFY(footer);
            for (auto *button : footer->findChildren<Kit::Button *>())
                if (button->tag() == 1000)
                    TestSupport::click(button);
        };
        // The cart page opens at once and notes whether the cart is empty by its own load.
        step.mayChange = { QStringLiteral("EmptyShoppingCart") };
        step.succeeded = [&] { return refreshes > 0; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_OrderSearchFaults)
#include "tst_OrderSearchFaults.moc"
