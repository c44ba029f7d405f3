// The top-up records holding 10,000 cards (records made in memory): one scroll step of the list,
// layout and drawing, must stay inside a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "PhoneTopUp/PhoneFreeRecordView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

PhoneRecordModelList benchRecords(int count)
{
    PhoneRecordModelList out;
    for (int i = 0; i < count; ++i) {
        auto record = std::make_shared<PhoneRecordModel>();
        record->orderid = 920000 + i;
        // The index is padded to eight digits, so every order number has the same length and is
        // unique: record 42 ends in 00000042.
        record->order_no = QStringLiteral("2026121%1").arg(i, 8, 10, QLatin1Char('0'));
        // Every fourth record is in state 1 and the rest are in state 5, which makes 2,500 and
        // 7,500 of the 10,000. The text below is chosen from this value, so the state must be set
        // first.
        record->state = i % 4 == 0 ? 1 : 5;
        record->state_desc = record->state == 1 ? QStringLiteral("待付款") : QStringLiteral("充值成功");
        record->zpay_orderid = QStringLiteral("P") + record->order_no;
        // Runs from 19.85 to 68.85 and starts over every 50 records, so neighbouring cards show
        // different amounts while the payable amount stays fixed.
        record->order_amount = 19.85 + i % 50;
        record->payable_amount = 29.85;
        record->type = 2;
        record->good = { { QStringLiteral("img"), QString() },
                         { QStringLiteral("name"), QStringLiteral("广东移动 话费30.00元") },
                         { QStringLiteral("mobile"), QStringLiteral("13800138000") },
                         { QStringLiteral("real_price"), 29.85 },
                         { QStringLiteral("goods_nums"), 1 } };
        record->vendor = { { QStringLiteral("logo"), QString() }, { QStringLiteral("name"), QStringLiteral("话费充值") } };
        out.append(record);
    }
    return out;
}

} // namespace

class bench_topup_records : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before scrollStep(), so no running animation adds frames or changes positions
    // while the steps are timed.
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void scrollStep();
};

void bench_topup_records::scrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new PhoneFreeRecordView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    // The records are put in place before createUI() and the reload, so the table is measured with
    // all 10,000 and not with an empty list.
    page->dataMutArray = benchRecords(10000);
    page->createUI();
    Kit::TableView *table = page->mainTableView;
    // Ends the test here if createUI() left no table, before the pointer is used.
    QVERIFY(table);
    table->reloadData();
    // The middle of the list, so that each step has cards both above and below.
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("top-up records step: %s", qPrintable(steps.means()));
    // The limit applies to the mean of the drawn figure, so one slow step does not fail the run.
    // The line printed above gives the means for reading only.
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_topup_records)
#include "bench_topup_records.moc"
