// The commission page as a promoter meets it: the month's figures and targets, both lines for
// each period, a re-tap asking again, quick switching that ends on the chosen period, the
// detail list, and every request failing.
#include "TestMain.h"
#include "StatementFixture.h"

#include "FaultMatrix.h"
#include "Kit/Screen.h"
#include "Kit/SegmentedControl.h"
#include "Network/X_Net.h"
#include "Wallet/CBChartView.h"
#include "Wallet/MyEarnMoneyListView.h"
#include "Wallet/MyEarnMoneyVIew.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// The control is treated as three equal segments and the tap lands in the middle of one. With a
// width of 300, w is 100 and index 1 gives x = 150. An index outside 0 to 2 would put the finger
// beside the control.
void tapSegment(Kit::SegmentedControl *control, int index)
{
    // A finger: quick taps stay single taps, never a double click.
    const double w = control->width() / 3.0;
    TestSupport::Finger finger(control, QPoint(int(w * index + w / 2), control->height() / 2));
    finger.release();
}

// An X_Net still among the page's descendants counts as a request not yet answered. The result is
// also true before anything has been sent, so a wait that needs data has to check a result too,
// such as inviteChart being set.
bool repliesDelivered(MyEarnMoneyVIew *page)
{
    return page->findChildren<X_Net *>().isEmpty();
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so a page, a
// server fault or a changed record does not reach the next one. The tests open the page through
// openPage(), wait until its requests are answered, and then read the page's own labels, charts
// and request state.
class tst_MyEarnMoneyVIew : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { f = std::make_unique<StatementFixture>(Sandbox::Seed::promoter); }
    void cleanup() { f.reset(); }
    void summaryAndTargets();
    void eachPeriodDrawsBothLines_data();
    void eachPeriodDrawsBothLines();
    void retapAsksAgain();
    void quickSwitchEndsOnTheChosenPeriod();
    void monthTotalOpensTheDetails();
    void requestFaults_data();
    void requestFaults();

private:
    MyEarnMoneyVIew *openPage()
    {
        return ShareView::open<MyEarnMoneyVIew>(Kit::Screen::bounds(), qint64(1));
    }
    std::unique_ptr<StatementFixture> f;
};

void tst_MyEarnMoneyVIew::summaryAndTargets()
{
    MyEarnMoneyVIew *page = openPage();
    // Read straight after opening, the label still holds its placeholder. The wait that follows
    // takes the change away from 9999999 as the sign that the commission reply has been shown.
    QCOMPARE(page->MonthEarnLab->text(), QStringLiteral("9999999"));
    QVERIFY(TestSupport::waitFor([page] { return page->MonthEarnLab->text() != u"9999999"; }));
    // The total is the sum of the two parts checked below: 131072.01 + 2580.50 = 133652.51.
    QCOMPARE(page->MonthEarnLab->text(), QStringLiteral("133652.51"));
    // 2^17 yuan and a cent, exact.
    QCOMPARE(page->GuDingEarnLab->text(), QStringLiteral("邀请商户（元）\n131072.01"));
    QCOMPARE(page->DongTaiEarnLab->text(), QStringLiteral("销售提成（元）\n2580.50"));
    // A 32-bit float near 131072 moves in steps of 1/64, so 131072.01 would be held as
    // 131072.015625 and read as 131072.02. The expected text therefore fails if the amount passes
    // through such a type.
    QCOMPARE(page->VisitEarn->text(), QStringLiteral("131072.01"));
    QCOMPARE(page->SellEarnLab->text(), QStringLiteral("2580.50"));
    QCOMPARE(page->Sellformula->text(), QStringLiteral("伙伴销售额的2%"));
    // Two bars: 7 of 10 merchants, sales above the target (the track clips the fill).
    QVERIFY(TestSupport::waitFor([page] { return page->ProcessView->findChildren<Kit::Label *>().size() >= 6; }));
    // The figures can be complete while the line request is still running, so the screenshot waits
    // for that as well.
    QVERIFY(repliesDelivered(page) || TestSupport::waitFor([page] { return repliesDelivered(page); }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("commission-week"));
}

void tst_MyEarnMoneyVIew::eachPeriodDrawsBothLines_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("points");
    QTest::newRow("本周") << 0 << 7;
    QTest::newRow("本月") << 1 << 30;
    QTest::newRow("本年") << 2 << 12;
}

void tst_MyEarnMoneyVIew::eachPeriodDrawsBothLines()
{
    QFETCH(int, segment);
    QFETCH(int, points);
    MyEarnMoneyVIew *page = openPage();
    // The opening request has to be answered before the tap, or its reply could be mistaken for
    // the one the tap asked for.
    QVERIFY(TestSupport::waitFor([page] { return page->inviteChart && repliesDelivered(page); }));
    tapSegment(page->segment, segment);
    // The number of points is not enough by itself: in the week row 7 points may already be there
    // before the new reply comes. The wait also covers both drawing flags, because the frames and
    // line points are read right after it.
    QVERIFY(TestSupport::waitFor([&] {
        return repliesDelivered(page) && page->inviteChart && page->inviteChart->xValues.size() == points
            && page->inviteChart->islineDrawDone && page->saleChart->islineDrawDone;
    }));
    QCOMPARE(page->saleChart->xValues.size(), qsizetype(points));
    // The two charts lie almost on top of each other, at y 10 and 11. That is why one of them
    // alone has the x axis flag set, and the other alone the dashed line flag.
    QCOMPARE(page->inviteChart->frame().y(), 10.0);
    QCOMPARE(page->saleChart->frame().y(), 11.0);
    QVERIFY(page->inviteChart->IsShowX);
    QVERIFY(!page->saleChart->IsShowX);
    QVERIFY(!page->inviteChart->isDrawDashLine);
    QVERIFY(page->saleChart->isDrawDashLine);
    QCOMPARE(page->inviteChart->linePoints.size(), qsizetype(points));
    // The label's first line is left unchecked here; the caption after the line break is the same
    // for all three periods.
    QVERIFY(page->LineVisitLab->text().endsWith(QStringLiteral("\n邀请商户(元)")));
    TestSupport::screenshot(f->window->window(),
                            QStringLiteral("commission-period-%1").arg(segment));
}

void tst_MyEarnMoneyVIew::retapAsksAgain()
{
    MyEarnMoneyVIew *page = openPage();
    QVERIFY(TestSupport::waitFor([page] { return page->inviteChart && repliesDelivered(page); }));
    // A QPointer turns null when its chart is destroyed. The two pointers therefore serve first to
    // tell the new chart from the old one, and later to prove that the old pair was deleted.
    QPointer<CBChartView> first = page->inviteChart;
    QPointer<CBChartView> firstSale = page->saleChart;
    tapSegment(page->segment, 0);
    QVERIFY(TestSupport::waitFor([&] { return page->inviteChart != first && repliesDelivered(page); }));
    QCOMPARE(page->segment->selectedSegmentIndex(), 0);
    QCOMPARE(page->inviteChart->xValues.size(), 7);
    // The earlier charts went: the panel holds the new two.
    QVERIFY(TestSupport::waitFor([&] { return !first && !firstSale; }));
    // Looking at direct children counts the charts placed on the panel itself. If the earlier pair
    // had stayed, there would be four.
    QCOMPARE(page->LineChartView->findChildren<CBChartView *>(Qt::FindDirectChildrenOnly).size(), qsizetype(2));
}

void tst_MyEarnMoneyVIew::quickSwitchEndsOnTheChosenPeriod()
{
    MyEarnMoneyVIew *page = openPage();
    QVERIFY(TestSupport::waitFor([page] { return page->inviteChart && repliesDelivered(page); }));
    // The delay is added after the opening requests are answered and applies once, so the month
    // request takes it and the year request that follows is answered at normal speed. Added
    // earlier, it would be used up by the opening request.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_line_date");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 600;
    slow.times = 1;
    f->sandbox.server().addFault(slow);
    tapSegment(page->segment, 1); // the month, answered late
    // lineType changes with the tap, before any reply, and is one higher than the segment index:
    // segment 1 gives 2 and segment 2 gives 3.
    QCOMPARE(page->lineType, 2);
    tapSegment(page->segment, 2);
    QCOMPARE(page->lineType, 3);
    // Every reply in, the late month's included: the year stands.
    QVERIFY(TestSupport::waitFor([page] { return repliesDelivered(page) && page->inviteChart->xValues.size() == 12; }));
    // One more exchange with the server, then the same check again: a month reply applied late
    // would replace the 12 points with 30.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(page->inviteChart->xValues.size(), 12);
    QCOMPARE(page->segment->selectedSegmentIndex(), 2);
}

void tst_MyEarnMoneyVIew::monthTotalOpensTheDetails()
{
    MyEarnMoneyVIew *page = openPage();
    QVERIFY(TestSupport::waitFor([page] { return repliesDelivered(page); }));
    TestSupport::click(page->MonthEarnLab);
    auto *list = f->waitForPage<MyEarnMoneyListView>();
    QVERIFY(list);
    QCOMPARE(list->titleName, QStringLiteral("提成明细"));
    // The list must have entries and no request under way, so that the test does not end in the
    // middle of loading.
    QVERIFY(TestSupport::waitFor([list] { return !list->DataSource.isEmpty() && list->findChildren<X_Net *>().isEmpty(); }));
}

void tst_MyEarnMoneyVIew::requestFaults_data()
{
    FaultMatrix::addRows({ QStringLiteral("get_shops_commission"), QStringLiteral("get_line_date") });
}

void tst_MyEarnMoneyVIew::requestFaults()
{
    QFETCH(QString, request);
    QFETCH(FaultKind, fault);
    MyEarnMoneyVIew *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    step.refusal = TestSupport::RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Opening the page is what sends both requests, so a repeated attempt closes the previous page
    // and opens a new one. The pointer is captured by reference, which lets the success check look
    // at the newest page.
    step.act = [&] {
        if (page)
            page->back();
        page = openPage();
    };
    // The same opening sends both requests, so success is judged by the part that belongs to the
    // failing one: the month's figure for the commission request, the chart for the line request.
    // Checking the other part could pass while the request under test is still failing.
    if (request == u"get_shops_commission")
        step.succeeded = [&] { return page && page->MonthEarnLab->text() != u"9999999"; };
    else
        step.succeeded = [&] { return page && page->inviteChart != nullptr; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MyEarnMoneyVIew)
#include "tst_MyEarnMoneyVIew.moc"
