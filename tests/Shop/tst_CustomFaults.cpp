// The customer list's and a customer page's loads against every way their exchange can fail:
// the rows shown stay (a failed load is no empty answer), a failed next page ends the list, the
// user is told why, and a pull-down then loads again on the same page.
#include "FaultMatrix.h"
#include "MyShopFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include <QPointer>

// The test body fills one FaultStep per data row: act starts the load that is to fail, retry
// checks what the failure left and then loads again, and succeeded tells when the page holds its
// full set of rows. The step is handed to FaultMatrix at the end of the body, while the fixture
// and the two page pointers that the lambdas capture by reference are still alive.
class tst_CustomFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(30000); }
    void loadsSurviveFaults_data();
    void loadsSurviveFaults();
};

void tst_CustomFaults::loadsSurviveFaults_data()
{
    // The test takes these names apart: a leading "3 " picks the list, any other start the
    // customer page, and the ending "next page" picks the second load. A new name has to keep that
    // form.
    TestSupport::FaultMatrix::addRows({ QStringLiteral("3 first page"), QStringLiteral("3 next page"),
                                        QStringLiteral("14 first page"), QStringLiteral("14 next page") });
}

void tst_CustomFaults::loadsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MyShopFixture f;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.noReplyNotice = QStringLiteral("网络异常");
    QPointer<CustomManageView> list;
    QPointer<CustomDetailView> detail;
    const bool nextPage = request.endsWith(u"next page");
    if (request.startsWith(u"3 ")) {
        step.method = QStringLiteral("GetUserInfo");
        if (nextPage) {
            list = f.openCustomers();
            QVERIFY(MyShopFixture::waitRows(list, 10));
            step.act = [&] { list->CMTableView->refreshFooter()->beginRefreshing(); };
        } else {
            step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
            step.act = [&] { list = f.openCustomers(); };
        }
        step.retry = [&] {
            auto *footer = list->CMTableView->refreshFooter();
            QCOMPARE(list->rows().size(), nextPage ? 10 : 0);
            QCOMPARE(footer->state(), nextPage ? Kit::RefreshState::NoMoreData : Kit::RefreshState::Idle);
            list->CMTableView->refreshHeader()->beginRefreshing();
            QVERIFY(MyShopFixture::waitRows(list, 10));
            footer->beginRefreshing();
        };
        // Twenty rows need both halves of the retry, ten from the pull-down and ten from the
        // footer. The null check is needed because act may not have assigned the page yet.
        step.succeeded = [&] { return list && list->rows().size() == 20; };
    } else {
        step.method = QStringLiteral("OrderActionMain");
        step.action = QStringLiteral("search_order_user");
        // The customer with twelve orders, as the list hands the record over.
        CustomManageView *customers = f.openCustomers();
        QVERIFY(MyShopFixture::waitRows(customers, 10));
        const auto info = customers->rows().at(8);
        QCOMPARE(info->customId, 2006);
        // The record is captured by value and act below copies this lambda, because info and open
        // end with this block while the step runs after it.
        auto open = [&f, info] {
            auto *page = new CustomDetailView(Kit::Screen::bounds(), QVariantList { 1, 0, QVariant::fromValue(info) });
            page->present(f.root());
            return page;
        };
        if (nextPage) {
            detail = open();
            QVERIFY(TestSupport::waitFor([&] { return detail->orders().size() == 10; }));
            QVERIFY(f.quiet());
            step.act = [&] { detail->CDTableView->refreshFooter()->beginRefreshing(); };
        } else {
            step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
            step.act = [&detail, open] { detail = open(); };
        }
        step.retry = [&] {
            QCOMPARE(detail->orders().size(), nextPage ? 10 : 0);
            QVERIFY(detail->CDTableView->refreshHeader());
            // In the next-page case ten orders are already shown, so the size alone would satisfy
            // the wait before the reload had answered. The reply count makes it wait for a new
            // answer.
            const int before = detail->replies;
            detail->CDTableView->refreshHeader()->beginRefreshing();
            QVERIFY(TestSupport::waitFor([&] { return detail->replies > before && detail->orders().size() == 10; }));
            QCOMPARE(detail->CDTableView->refreshFooter()->state(), Kit::RefreshState::Idle);
            detail->CDTableView->refreshFooter()->beginRefreshing();
        };
        // Twelve orders are a full page of ten and a second one of two.
        step.succeeded = [&] { return detail && detail->orders().size() == 12; };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_CustomFaults)
#include "tst_CustomFaults.moc"
