// Every request of the gold-ticket pages against the ways an exchange fails: the page stays
// usable, says what the failure calls for (the server's message where the page shows one,
// "网络异常" when the host cannot be reached), stores nothing and shows no success; a second
// try succeeds.
#include "FaultMatrix.h"
#include "GoldPageSteps.h"
#include "TestMain.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Platform/SandboxSheet.h"
#include "Points/ConfirmOrderView.h"
#include "Points/GoldPlateView.h"
#include "Points/GoldenBuyView.h"
#include "Points/GoldenOrderDetailsView.h"
#include "Points/GoldenOrderNIBView.h"
#include "Points/GoldenSellView.h"
#include "Points/TradingRecordView.h"

#include <QPointer>

using GoldSteps::rows;

// Runs each gold-ticket request through each kind of fault, one row per pair. A row first brings
// its page to the point just before the request, then describes the request in a FaultStep: the
// service, method and action to hit, how to trigger it, what notice a refusal calls for and how
// success is recognised. The shared fault matrix runs that step, and two requests that write are
// then checked in the tables. Every row gets its own session, so trades placed or cancelled in one
// row do not reach the next.
class tst_GoldFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();

private:
    // Holds the row's sandbox and database access; made in init() and released in cleanup().
    std::unique_ptr<GoldSteps::Session> s;
};

void tst_GoldFaults::init()
{
    s = std::make_unique<GoldSteps::Session>();
}

void tst_GoldFaults::cleanup()
{
    // The "170 pay data" row succeeds by having a pay sheet on screen, so it ends with one open.
    // It is answered with an empty text before the session goes.
    if (auto *sheet = Platform::SandboxSheet::visibleSheet())
        sheet->answer(QString());
    s.reset();
}

void tst_GoldFaults::requestsSurviveFaults_data()
{
    // These names are compared literally in requestsSurviveFaults(), so a name changed here must
    // be changed there too.
    TestSupport::FaultMatrix::addRows({QStringLiteral("163 my tickets"), QStringLiteral("171 fee"), QStringLiteral("165 buyer"),
                                       QStringLiteral("166 sale"), QStringLiteral("168 trade"), QStringLiteral("169 cancel"),
                                       QStringLiteral("172 channels"), QStringLiteral("170 pay data"),
                                       QStringLiteral("163 records"), QStringLiteral("167 detail"),
                                       QStringLiteral("167 after a paid outcome")});
}

void tst_GoldFaults::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    // Defaults for most rows; a branch overrides what differs, as "172 channels" does with the
    // service and method.
    step.service = QStringLiteral("CouponsService");
    step.method = QStringLiteral("GoldStempMain");
    // Names the table that may differ after a failed try, which otherwise has to leave the data as
    // it was.
    step.mayChangeTables = {QStringLiteral("tb_userbehavior")};
    // Declared out here because the act and succeeded lambdas capture these by reference and run
    // after their branch has ended. As QPointers they also turn null when a page deletes itself.
    QPointer<GoldPlateView> mine;
    QPointer<GoldenBuyView> sell;
    QPointer<GoldenSellView> trade;
    QPointer<ConfirmOrderView> pay;
    QPointer<TradingRecordView> records;
    QPointer<GoldenOrderDetailsView> detail;

    // Returns a bool and leaves the QVERIFY to the branch: the macro returns from the function it
    // stands in, so inside the lambda it would not end the test.
    const auto openSelling = [&] {
        sell = ShareView::open<GoldenBuyView>(Kit::Screen::bounds(), qint64(1),
                                              GoldPlateModel::fromElement({{QStringLiteral("goldSpId"), 200001},
                                                                           {QStringLiteral("amount"), 30}}),
                                              QStringLiteral("规则"));
        return GoldSteps::waitForPage<GoldenBuyView>() != nullptr;
    };
    // act runs again for the second try, so the field is emptied first and the text does not build
    // on what the first try left there.
    const auto reenter = [](Kit::TextView *view, const QString &text) {
        view->setText(QString());
        GoldSteps::enter(view, text);
    };

    if (request == u"163 my tickets") {
        mine = ShareView::open<GoldPlateView>(Kit::Screen::bounds(), qint64(1));
        // The page's own loading has to be over before the fault is set up, or the fault could
        // strike that load instead of the tap's request.
        QVERIFY(TestSupport::waitFor([&mine] { return rows(mine->tables[0]) == 5 && AccountPageFixture::settle(1); }));
        step.action = QStringLiteral("get_goldstamp");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&mine] { TestSupport::click(mine->btnMutArray[1]); };
        // The pointer is tested first because the page may be gone by the time this is polled.
        step.succeeded = [&mine] { return mine && rows(mine->tables[1]) == 1; };
    } else if (request == u"171 fee") {
        QVERIFY(openSelling());
        step.action = QStringLiteral("get_goldstamp_payinfo");
        step.act = [&sell, reenter] { reenter(sell->JYMoneyTextView, QStringLiteral("100")); };
        // 98.00 is 100 less a fee of 2.00, so the label shows that the fee terms arrived and were
        // applied.
        step.succeeded = [&sell] { return sell && sell->YSMoneyLabel->text() == u"98.00"; };
    } else if (request == u"165 buyer") {
        QVERIFY(openSelling());
        step.action = QStringLiteral("get_simple_seller");
        step.act = [&sell, reenter] { reenter(sell->JYDXTextView, QStringLiteral("13800000002")); };
        step.succeeded = [&sell] { return sell && !sell->JYDXLabel->text().isEmpty(); };
    } else if (request == u"166 sale") {
        QVERIFY(openSelling());
        // Both fields start lookups of their own. The wait below lets the fee and the buyer
        // arrive, so the fault meets the sale request alone.
        GoldSteps::enter(sell->JYMoneyTextView, QStringLiteral("100"));
        GoldSteps::enter(sell->JYDXTextView, QStringLiteral("13800000002"));
        QVERIFY(TestSupport::waitFor([&sell] {
            return sell->YSMoneyLabel->text() == u"98.00" && !sell->JYDXLabel->text().isEmpty() && AccountPageFixture::settle(1);
        }));
        step.action = QStringLiteral("set_goldstamp_pay");
        step.act = [&sell] { TestSupport::click(sell->JYButton); };
        // A finished sale closes the page, which may by then be deleted or just hidden; the null
        // test has to come first.
        step.succeeded = [&sell] { return sell.isNull() || !sell->isVisible(); };
    } else if (request == u"168 trade") {
        step.action = QStringLiteral("get_goldsporder_buyerinfo");
        // Opening the page sends the request, so the opening itself is the act. A second try opens
        // another page and trade then points to that one.
        step.act = [&trade] {
            trade = ShareView::open<GoldenSellView>(Kit::Screen::bounds(), qint64(1),
                                                    GoldPlateModel::fromElement({{QStringLiteral("goldSpId"), 760011}}),
                                                    QStringLiteral("规则"));
        };
        step.succeeded = [&trade] { return trade && trade->orderId.isValid(); };
    } else if (request == u"169 cancel") {
        trade = ShareView::open<GoldenSellView>(Kit::Screen::bounds(), qint64(1),
                                                GoldPlateModel::fromElement({{QStringLiteral("goldSpId"), 760011}}),
                                                QStringLiteral("规则"));
        // The trade's id arrives with the page's first answer, so the cancel button is tapped only
        // once orderId is valid.
        QVERIFY(TestSupport::waitFor([&trade] { return trade->orderId.isValid() && AccountPageFixture::settle(1); }));
        step.action = QStringLiteral("cancle_goldsporder");
        step.act = [&trade] { TestSupport::click(trade->QXButton); };
        step.succeeded = [&trade] { return trade.isNull() || !trade->isVisible(); };
    } else if (request == u"172 channels") {
        step.service = QStringLiteral("AliTransferService");
        // An empty method replaces the default set above, which belongs to the other service.
        step.method = QString();
        step.action = QStringLiteral("get_paychannel_info");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&pay] { pay = ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), QVariant(760101)); };
        step.succeeded = [&pay] { return pay && pay->alipayRow; };
    } else if (request == u"170 pay data") {
        pay = ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), QVariant(760101));
        // The row to tap exists only after the channels have been loaded.
        QVERIFY(TestSupport::waitFor([&pay] { return pay->alipayRow && AccountPageFixture::settle(1); }));
        step.action = QStringLiteral("get_goldsporder_payinfo");
        step.act = [&pay] { TestSupport::click(pay->alipayRow); };
        // The page hands over to the pay sheet, so success is read from the sheet and not from the
        // page.
        step.succeeded = [] { return Platform::SandboxSheet::visibleSheet() != nullptr; };
    } else if (request == u"163 records") {
        step.action = QStringLiteral("get_goldstamp_orders");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&records] { records = ShareView::open<TradingRecordView>(Kit::Screen::bounds(), qint64(1)); };
        step.succeeded = [&records] { return records && rows(records->tables[0]) == 3; };
    } else if (request == u"167 after a paid outcome") {
        // The pay client says paid; the page asks the mall about the (completed) trade and
        // shows no success until an answer has it so.
        pay = ShareView::open<ConfirmOrderView>(Kit::Screen::bounds(), qint64(1), QVariant(760102));
        QVERIFY(TestSupport::waitFor([&pay] { return pay->alipayRow && AccountPageFixture::settle(1); }));
        step.action = QStringLiteral("get_goldsporder_info");
        // The page shows one fixed text of its own here, not the server's message, and the same
        // text when no reply comes.
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("正在处理中，请稍等");
        step.noReplyNotice = step.refusalText;
        // The callback is called directly, so this row needs no pay sheet to be opened or
        // answered.
        step.act = [&pay] { pay->alipayCompleteCallback({ { QStringLiteral("resultStatus"), QStringLiteral("9000") } }); };
        step.succeeded = [&pay] { return pay.isNull() || !pay->isVisible(); };
    } else {
        // Reached by "167 detail", but also by any row name that matches no branch above.
        step.action = QStringLiteral("get_goldsporder_info");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&detail] {
            auto record = std::make_shared<TradingRecordModel>();
            // Only the id is filled in; the other fields keep their defaults.
            record->orderId = 760102;
            detail = ShareView::open<GoldenOrderDetailsView>(Kit::Screen::bounds(), qint64(1), record);
        };
        step.succeeded = [&detail] { return detail && !detail->godView->JYDHLabel->text().isEmpty(); };
    }
    // Runs the failed try and the retry, so the table checks below describe the state after both.
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(s->f->sandbox).run(step, fault));
    if (request == u"166 sale") // the retry placed one sale, not two
        QCOMPARE(s->sql(QStringLiteral("SELECT COUNT(*) FROM gold_trades WHERE ticket_id = 200001")), 1);
    // The page was opened by ticket 760011; the row checked is trade 760101, whose state has to
    // have changed to 2 once the retry went through.
    if (request == u"169 cancel")
        QCOMPARE(s->sql(QStringLiteral("SELECT state FROM gold_trades WHERE id = 760101")), 2);
}

MALL_TEST_MAIN(tst_GoldFaults)
#include "tst_GoldFaults.moc"
