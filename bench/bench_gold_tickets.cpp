// My gold tickets at scale: 1,000 tickets in the bound tab, each row a new ticket card (the
// cards are not reused). One scroll step (layout, and layout with drawing) must stay inside a
// 60 Hz frame (16.7 ms).
//
//   build/bin/bench_gold_tickets
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Points/GoldPlateView.h"
#include "SandboxFixture.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

constexpr int kGoldBenchTickets = 1000;

GoldPlateModelList goldBenchTickets()
{
    GoldPlateModelList out;
    out.reserve(kGoldBenchTickets);
    for (int i = 0; i < kGoldBenchTickets; ++i) {
        out.append(GoldPlateModel::fromElement({{QStringLiteral("goldSpId"), 760000 + i},
                                                {QStringLiteral("amount"), QStringLiteral("%1.50").arg(i % 300)},
                                                {QStringLiteral("totalamount"), 300},
                                                {QStringLiteral("state"), 1},
                                                {QStringLiteral("beginDt"), QStringLiteral("/Date(1767196800000)/")},
                                                {QStringLiteral("endDt"), QStringLiteral("/Date(1830268799000)/")},
                                                {QStringLiteral("btn_txt"), QStringLiteral("立即转让")}}));
    }
    return out;
}

} // namespace

class bench_gold_tickets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scrollStepThroughTickets();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    GoldPlateView *page = nullptr;
};

void bench_gold_tickets::initTestCase()
{
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    window = std::make_unique<TestSupport::RootWindow>();
    Kit::setAnimationsFinishAtOnce(true);
    auto info = std::make_shared<MineInfo>();
    info->seller_id = 10;
    Singleton::shareInstance()->sellerInfo = info;
    page = new GoldPlateView(Kit::Screen::bounds(), 1);
    window->root()->addSubview(page);
    // The page's own first load answers before the list is filled.
    QVERIFY(QTest::qWaitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }, 20000));
    page->dataMutArray[0] = goldBenchTickets();
    page->tables[0]->reloadData();
}

void bench_gold_tickets::scrollStepThroughTickets()
{
    Kit::TableView *table = page->tables[0];
    QCOMPARE(table->numberOfRowsInSection(0), kGoldBenchTickets);
    ScrollBench::Steps steps(table, page, ScrollBench::screenFrame());
    // Cards that scrolled away go at the end of the frame, as the event loop lets them.
    steps.afterDraw = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    steps.throughToEnd(0, 12);
    qInfo("%d steps through %d ticket cards; %s; cells alive %d", steps.drawn.count(), kGoldBenchTickets,
          qPrintable(steps.medians()), table->numberOfCellObjects());
    QVERIFY(steps.drawn.medianMs() < 16.7);
    // New cards are not reused; the table lets all but its last few detached ones go.
    QVERIFY(table->numberOfCellObjects() < 80);
}

QTEST_MAIN(bench_gold_tickets)
#include "bench_gold_tickets.moc"
