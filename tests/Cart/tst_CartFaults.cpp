#include "MineFixture.h"
#include "Clocks.h"
#include "TestMain.h"

#include "Cart/MyShoppingCartRules.h"
#include "Cart/MyShoppingCartView.h"
#include "Cart/MyShoppingCell.h"
#include "Checkout/MySubmitOrderView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "FaultMatrix.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Messages/BaiChuanViewController.h"

#include <QPushButton>

// Every request of the cart page against every way the exchange can fail: the page stays
// usable, says what the failure calls for, keeps what it showed, and succeeds once the fault is
// lifted.
class tst_CartFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_CartFaults::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    const QStringList requests { "getcart_prostage_info", "update_cart", "delcart_info", "ServiceCall", "get_quota_num",
                                 "get_good_showmodel", "produbasecturl" };
    for (const QString &request : requests) {
        for (int k = int(TestSupport::FaultKind::TimeOut); k <= int(TestSupport::FaultKind::FailureCode); ++k) {
            const auto kind = TestSupport::FaultKind(k);
            // The synchronous count reports no cause: a refused connection reads as any failure.
            if (request == u"get_quota_num" && kind == TestSupport::FaultKind::ConnectionRefused)
                continue;
            QTest::newRow(qPrintable(request + QStringLiteral(": ") + TestSupport::FaultMatrix::name(kind))) << request << kind;
        }
    }
}

void tst_CartFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    // Inside the seeded purchase-limit window (to the end of 2027, Beijing time).
    TestSupport::setClocks(TestSupport::seededWindowMoment());
    // The merchant: one line limited to 5, 2 bought.
    const auto &account = request == u"get_quota_num" ? Sandbox::Seed::merchant : Sandbox::Seed::seller;
    f.storeLogin(account, 0);
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    auto *cart = new MyShoppingCartView(Kit::Screen::bounds(), qint64(1), false, true);
    cart->present(f.root());
    QVERIFY(TestSupport::waitFor([cart] { return !cart->DataSource.isEmpty(); }));
    QVERIFY(MineFixture::settle());

    auto firstLine = [cart] {
        return cart->DataSource.isEmpty() ? nullptr : cart->DataSource[0]->ProductCartInfo[0];
    };
    auto cell = [cart] { return qobject_cast<MyShoppingCell *>(cart->TableView->cellForRowAtIndexPath({ 0, 0 })); };
    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    std::shared_ptr<MyShoppingCartModel> before;
    if (request == u"getcart_prostage_info") {
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] {
            before = firstLine();
            cart->searchGouWuChe();
        };
        // A reload brings new line records; a failed one keeps the old.
        step.succeeded = [&] { return firstLine() && firstLine() != before; };
    } else if (request == u"update_cart") {
        step.act = [&] { TestSupport::click(cell()->AddBtn); };
        step.succeeded = [&] { return firstLine()->number.toInt() == 3; };
    } else if (request == u"delcart_info") {
        step.act = [&] {
            cart->TableView->showDeleteConfirmationForRowAtIndexPath({ 0, 0 });
            cell()->deleteConfirmationButton()->click();
        };
        step.succeeded = [&] { return cart->DataSource[0]->ProductCartInfo.size() == 1; };
    } else if (request == u"ServiceCall") {
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.action.clear();
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("客服忙，请稍候再试");
        step.noReplyNotice = step.refusalText;
        step.act = [&] {
            for (auto *chat : f.root()->findChildren<BaiChuanViewController *>())
                delete chat;
            TestSupport::click(cart->KFBtn);
        };
        step.succeeded = [&] { return !f.root()->findChildren<BaiChuanViewController *>().isEmpty(); };
    } else if (request == u"get_good_showmodel" || request == u"produbasecturl") {
        // A goods of the guess-you-like grid: its kind (request 26), then the goods page's
        // address template (request 48).
        const bool kind = request == u"get_good_showmodel";
        step.service = kind ? QStringLiteral("GoodsWebService") : QStringLiteral("LoginService");
        if (!kind) {
            step.method = QStringLiteral("GetConfigKey");
            step.action.clear();
            // No template, nothing to open and nothing of the page's own to say.
            step.refusal = TestSupport::RefusalNotice::Nothing;
        }
        step.act = [&] {
            for (auto *page : f.root()->findChildren<GoodsDetailView *>(QString(), Qt::FindDirectChildrenOnly))
                delete page;
            cart->CollectViewClickWithGoodsID(QStringLiteral("120001"), true);
        };
        step.succeeded = [&] {
            return !f.root()->findChildren<GoodsDetailView *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
        };
    } else {
        step.service = QStringLiteral("UploadService");
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("请求异常，请检查网络是否正常");
        step.noReplyNotice = step.refusalText;
        MyShoppingCartRules::selectAll(cart->DataSource, true);
        step.act = [&] { TestSupport::click(cart->BalanceBtn); };
        step.succeeded = [&] { return !f.root()->findChildren<MySubmitOrderView *>().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page still answers: the select-all control totals the cart shown.
    TestSupport::click(cart->SelectAllBtn);
    QVERIFY(!cart->AllPriceLab->text().isEmpty());
}

MALL_TEST_MAIN(tst_CartFaults)
#include "tst_CartFaults.moc"
