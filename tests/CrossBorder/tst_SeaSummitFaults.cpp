// Every request the cross-border order confirmation sends, against the ways an exchange fails:
// the page stays usable, says what the failure calls for, stores nothing half and shows no
// success.
#include "../Checkout/PaymentTestSupport.h"
#include "FaultMatrix.h"
#include "TestMain.h"
#include "WalletLedger.h"

#include "CrossBorder/SeaSummitView.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/Switch.h"

#include <QTest>

namespace {

// Puts the loads and the submit of the cross-border confirmation through the fault matrix. Each
// data row names one request and one fault, and the body chooses the act that sends it and the
// page state that proves it succeeded. Loads are repeated by reopening the page, while the order
// request is sent by tapping submit on a page that has finished loading. After a load's run the
// newest page must still let the balance pay the whole order.
SubProductInfo seaFaultLine()
{
    // 900023: 320.00, postage 10.00, tax 32.00 (waived for one piece).
    SubProductInfo p;
    p.product_id = 90002301;
    p.goods_id = 900023;
    p.goods_price = p.real_price = Money::fromFen(32000);
    p.goods_nums = 1;
    p.productName = QStringLiteral("德国进口炒锅");
    p.Rate_Amount = QStringLiteral("32.00");
    return p;
}

// Scrolls the page so that the control is on screen, as a user would, and taps it.
void seaFaultTap(SeaSummitView *page, QWidget *control)
{
    // mapTo gives the place inside the visible area, so the scroll offset is added to get the
    // place in the content. For a 40 high control at 1000 in a 600 high view, room is 560 and the
    // new offset 720, which shows the control at 280, in the middle.
    const QPointF inContent = control->mapTo(page->mScrollView, QPoint(0, 0)) + page->mScrollView->contentOffset();
    const double room = page->mScrollView->frame().height() - control->height();
    page->mScrollView->setContentOffset(QPointF(0, qMax(0.0, inContent.y() - room / 2)));
    TestSupport::click(control);
}

} // namespace

class tst_SeaSummitFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_SeaSummitFaults::cleanup()
{
    AccountPageFixture::settle();
    Kit::Clock::useSystemClock();
}

void tst_SeaSummitFaults::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("InsertOrderInfo"), QStringLiteral("search_logistics"),
                                        QStringLiteral("search_invoice"), QStringLiteral("get_order_coupons"),
                                        QStringLiteral("get_redall"), QStringLiteral("getuser_address") });
}

void tst_SeaSummitFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MineFixture f;
    f.storeLogin(Sandbox::Seed::merchant, 1);
    // A fixed server time keeps the rows independent of the day they run on.
    f.sandbox.server().setNow(QDateTime(QDate(2026, 12, 18), QTime(2, 0), QTimeZone::utc()));
    // A balance that pays the whole order.
    TestSupport::setWalletBalance(f.sandbox.server().store(), 1002, 268000);
    const auto orders = [&f] {
        return f.sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = 1002")).toInt();
    };
    QPointer<SeaSummitView> page;
    const auto reopen = [&f, &page] {
        // The old page goes first, so each act works on one confirmation and page points at the
        // newest.
        if (page)
            page->removeFromSuperview();
        page = new SeaSummitView(Kit::Screen::bounds(), QList<SubProductInfo> { seaFaultLine() }, 1);
        page->present(f.root());
    };
    // Confirmation and cashier are the same class, so the type tells them apart.
    const auto cashierOpen = [&f] {
        for (auto *p : f.pages<SeaSummitView>()) {
            if (p->type == 1)
                return true;
        }
        return false;
    };
    TestSupport::FaultStep step;
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };

    if (request == u"InsertOrderInfo") {
        reopen();
        // Submit is tapped only once address, account and postage are in. The postage label reads
        // 免运费 until its figure arrives.
        QVERIFY(TestSupport::waitFor([&page] {
            return page->chooseAddressInfo && page->amounts->accountArrived() && page->zyfLabel->text() != u"免运费";
        }));
        QVERIFY(f.settle());
        step.service = QStringLiteral("OrderService");
        step.method = request;
        // This request is matched by service and method, so the action filled in above must not
        // stay.
        step.action.clear();
        step.noReplyNotice = QStringLiteral("网络异常");
        const int before = orders();
        step.act = [&page] { seaFaultTap(page, page->submitButton); };
        step.succeeded = [cashierOpen] { return cashierOpen(); };
        FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
        // Counted over the whole run: a failed exchange that stored an order, or a repeat that
        // stored a second one, would show here.
        QCOMPARE(orders(), before + 1);
        return;
    }
    // The confirmation's loads: each failure shows nothing and leaves its first texts.
    step.act = reopen;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Each check reads what its own request fills in, so another load that went well can't pass
    // for it. 1000 fen is the 10.00 postage of this line.
    if (request == u"search_logistics")
        step.succeeded = [&page] { return page && page->amounts->postage() == Money::fromFen(1000); };
    else if (request == u"search_invoice")
        step.succeeded = [&page] { return page && !page->fpButtons.isEmpty(); };
    else if (request == u"get_order_coupons")
        step.succeeded = [&page] { return page && page->yhqLabel->text().endsWith(QStringLiteral("张优惠券可用")); };
    else if (request == u"get_redall")
        step.succeeded = [&page] { return page && page->amounts->accountArrived(); };
    else
        step.succeeded = [&page] { return page && page->chooseAddressInfo != nullptr; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page stays usable: once the account is in, the balance switch takes what is left.
    SeaSummitView *p = page;
    // The run may have reopened the page, so the newest one is waited for before the switch is
    // tapped.
    QVERIFY(TestSupport::waitFor([p] { return p->amounts->accountArrived() && p->amounts->postage() == Money::fromFen(1000); }));
    seaFaultTap(p, p->yeSwitch);
    // 320.00 and postage 10.00 make 330.00. The tax of 32.00 is waived here, and the balance of
    // 2680.00 covers it all.
    QCOMPARE(p->amounts->balanceUsed(), Money::fromFen(33000));
}

MALL_TEST_MAIN(tst_SeaSummitFaults)
#include "tst_SeaSummitFaults.moc"
