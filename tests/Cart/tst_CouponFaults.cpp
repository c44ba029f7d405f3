// The coupon pages' requests against every way the exchange can fail: the three lists, the
// chooser's two lists and its counts, and a code redemption.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Cart/DuiHuanCoupons.h"
#include "Cart/YHJViewController.h"
#include "Kit/Button.h"
#include "Kit/CustomAlertView.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

class tst_CouponFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lists_data();
    void lists();
    void redemption_data() { FaultMatrix::addRows(); }
    void redemption();
    void explanation_data() { FaultMatrix::addRows(); }
    void explanation();

private:
    std::unique_ptr<MineFixture> f;
    QPointer<YHJViewController> page;
    void openAgain(bool chooser);
};

void tst_CouponFaults::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_CouponFaults::cleanup()
{
    for (Kit::CustomAlertView *dialog : Kit::CustomAlertView::visibleDialogs())
        dialog->close();
    f.reset();
}

void tst_CouponFaults::openAgain(bool chooser)
{
    if (page)
        page->removeFromSuperview();
    page = chooser ? new YHJViewController(Kit::Screen::bounds(), true, 600, { 120101 })
                   : new YHJViewController(Kit::Screen::bounds(), qint64(1));
    page->present();
}

// Each request the coupon page sends as it opens: the seller's lists, and as the order's
// chooser its lists and its counts.
void tst_CouponFaults::lists_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_coupons"), QStringLiteral("get_order_coupons"),
                           QStringLiteral("get_order_account") });
}

void tst_CouponFaults::lists()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    const bool chooser = request != u"get_coupons";
    FaultStep step;
    step.service = request == u"get_order_account" ? QStringLiteral("OrderService")
                                                   : QStringLiteral("ActivityService");
    step.action = request;
    step.act = [this, chooser] { openAgain(chooser); };
    if (request == u"get_coupons")
        step.succeeded = [this] { return page && page->Can_Use_Data.size() == 3 && page->Is_Use_Data.size() == 2; };
    else if (request == u"get_order_coupons")
        step.succeeded = [this] { return page && page->Can_Use_Data.size() == 3; };
    else
        step.succeeded = [this] { return page && page->TitleArr.value(0) == u"当前可使用(3)"; };
    step.refusal = RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // A failed list load leaves the usable list empty: its notice says why, never that the user
    // has no coupons.
    std::optional<QString> noticeAfterFailure;
    step.retry = [&] {
        if (page && page->NO_YHJView && !page->NO_YHJView->isHidden())
            noticeAfterFailure = page->noCouponLabel->text();
        step.act();
    };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // (An exchange the service client drops unread leaves the list blank: its toast, if any, is
    // the sign.) A refusal always reaches the page.
    if (request == u"get_order_account")
        QVERIFY(!noticeAfterFailure.has_value());
    else if (noticeAfterFailure || fault == FaultKind::FailureCode)
        QCOMPARE(noticeAfterFailure, std::optional<QString>(QStringLiteral("网络异常")));
}

void tst_CouponFaults::redemption()
{
    QFETCH(FaultKind, fault);
    auto *exchange = ShareView::open<DuiHuanCoupons>(Kit::Screen::bounds(), qint64(1));
    QVERIFY(f->settle());
    exchange->TextFiled->setText(QStringLiteral("FREE20"));
    FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.action = QStringLiteral("setcouponsuser");
    step.act = [exchange] { TestSupport::click(exchange->sureButton); };
    step.retry = [exchange] {
        // A failure dialog closes with its button and empties the field; the user types again.
        for (Kit::CustomAlertView *dialog : Kit::CustomAlertView::visibleDialogs())
            TestSupport::click(dialog->buttonAtIndex(0));
        TestSupport::runQueued();
        exchange->TextFiled->setText(QStringLiteral("FREE20"));
        TestSupport::click(exchange->sureButton);
    };
    step.succeeded = [] {
        const auto dialogs = Kit::CustomAlertView::visibleDialogs();
        return !dialogs.isEmpty() && dialogs.last()->tag() == 1005;
    };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM coupons WHERE promo_code = 'FREE20'")).toInt(),
             1);
}

void tst_CouponFaults::explanation()
{
    QFETCH(FaultKind, fault);
    QPointer<DuiHuanCoupons> exchange;
    FaultStep step;
    step.service = QStringLiteral("CouponsService");
    step.action = QStringLiteral("GetCouponsRemark");
    // The redemption page asks for its explanation as it opens; the user opens it again.
    step.act = [&exchange] {
        if (exchange)
            exchange->removeFromSuperview();
        exchange = ShareView::open<DuiHuanCoupons>(Kit::Screen::bounds(), qint64(1));
    };
    step.succeeded = [&exchange] { return exchange && exchange->MessageLab->text().startsWith(u"1. "); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The page stays usable: a code can still be redeemed.
    exchange->TextFiled->setText(QStringLiteral("FREE20"));
    TestSupport::click(exchange->sureButton);
    QVERIFY(TestSupport::waitFor([] { return !Kit::CustomAlertView::visibleDialogs().isEmpty(); }));
}

MALL_TEST_MAIN(tst_CouponFaults)
#include "tst_CouponFaults.moc"
