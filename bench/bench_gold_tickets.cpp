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
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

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
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> layout;
    QList<qint64> drawn;
    QElapsedTimer timer;
    for (double y = 0; y <= table->maximumContentOffset().y(); y += 12) {
        timer.start();
        table->setContentOffset(QPointF(0, y));
        layout.append(timer.nsecsElapsed());
        QPainter p(&frame);
        page->render(&p);
        // Cards that scrolled away go at the end of the frame, as the event loop lets them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        drawn.append(timer.nsecsElapsed());
    }
    std::sort(layout.begin(), layout.end());
    std::sort(drawn.begin(), drawn.end());
    qInfo("%lld steps through %d ticket cards; layout median %.3f ms, worst %.3f ms; layout and draw median %.3f ms, "
          "worst %.3f ms; cells alive %d",
          qint64(layout.size()), kGoldBenchTickets, layout.at(layout.size() / 2) / 1e6, layout.last() / 1e6,
          drawn.at(drawn.size() / 2) / 1e6, drawn.last() / 1e6, table->numberOfCellObjects());
    QVERIFY(drawn.at(drawn.size() / 2) < 16.7e6);
    // New cards are not reused; the table lets all but its last few detached ones go.
    QVERIFY(table->numberOfCellObjects() < 80);
}

QTEST_MAIN(bench_gold_tickets)
#include "bench_gold_tickets.moc"
