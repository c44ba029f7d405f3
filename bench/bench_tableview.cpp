// How long one scroll step of a 10,000-row table takes to lay out (and to lay out and draw):
// it must stay well inside a 60 Hz frame (16.7 ms).
#include "Kit/TableView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtTest>

using namespace Kit;

namespace {

// A goods row as the lists have them: a picture, two texts and a price.
class GoodsCell : public TableViewCell
{
public:
    GoodsCell()
        : TableViewCell(TableViewCellStyle::Default, QStringLiteral("goods"))
    {
        picture = new View(QRectF(10, 10, 80, 80), contentView());
        picture->setBackgroundColor(QColor(230, 230, 230));
        name = new View(QRectF(100, 10, 260, 20), contentView());
        price = new View(QRectF(100, 60, 100, 20), contentView());
        price->setBackgroundColor(QColor(255, 61, 0, 40));
    }
    // Set by the data source each time the cell is handed out, then drawn by paintEvent() in the
    // same rectangle that the name view covers.
    QString text;
    View *picture, *name, *price;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        TableViewCell::paintEvent(e);
        QPainter p(this);
        p.drawText(QRectF(100, 10, 260, 20), Qt::AlignVCenter, text);
    }
};

// Supplies 10 sections of 1,000 rows, the 10,000 rows of the benchmark, and computes each answer
// from the index path, so its own cost adds little to the timings.
class Goods : public QObject, public TableViewDataSource, public TableViewDelegate
{
public:
    int numberOfSectionsInTableView(TableView *) override { return 10; }
    int numberOfRowsInSection(TableView *, int) override { return 1000; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
    {
        // The cast holds because only GoodsCell objects are made under this identifier, which must
        // match the one in the GoodsCell constructor. A null result means that no cell is free for
        // reuse, and a new one is made.
        auto *cell = static_cast<GoodsCell *>(table->dequeueReusableCellWithIdentifier("goods"));
        if (!cell)
            cell = new GoodsCell;
        // Set for new and reused cells alike, otherwise a reused cell would keep the text of its
        // former row.
        cell->text = QStringLiteral("商品 %1-%2").arg(ip.section).arg(ip.row);
        return cell;
    }
    double heightForRowAtIndexPath(TableView *, const IndexPath &ip) override
    {
        // Rows 0, 3, 6 and so on are 120 high and the others 100. A section thus has 334 tall and
        // 666 low rows, 106,680 points, or 106,710 with its header.
        return ip.row % 3 ? 100 : 120; // two kinds of row, as the goods lists have
    }
    double heightForHeaderInSection(TableView *, int) override { return 30; }
    QWidget *viewForHeaderInSection(TableView *, int) override
    {
        // A new view at every call: unlike the rows, headers are not reused here, so a step that
        // brings one in pays for building it.
        auto *v = new View(QRectF());
        v->setBackgroundColor(QColor(247, 247, 247));
        return v;
    }
};

} // namespace

class bench_tableview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reloadData();
    void scrollStepLayout();
    void scrollStepLayoutAndDraw();
};

void bench_tableview::reloadData()
{
    TestSupport::RootWindow w;
    Goods goods;
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(&goods);
    table->setDelegate(&goods);
    QBENCHMARK {
        table->reloadData();
    }
}

// Checks the worst step and not the mean: with rows of 100 or 120 points, a new one comes into
// sight only about every ninth step, and a mean would hide what that costs.
void bench_tableview::scrollStepLayout()
{
    TestSupport::RootWindow w;
    Goods goods;
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(&goods);
    table->setDelegate(&goods);
    table->reloadData();
    // Starting halfway leaves rows above and below, and far more room than the repeated steps are
    // likely to use up.
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    // One finger step of 12 points each time, through rows that come and go.
    ScrollBench::Steps steps(table);
    QBENCHMARK {
        steps.by(12);
    }
    // The cell count is printed but not checked. About seven rows fill the 667 points, so a count
    // far above that would mean that cells are not being reused.
    qInfo("worst step: %.3f ms; cells alive: %d", steps.layout.worstMs(), table->numberOfCellObjects());
    QVERIFY(steps.layout.worstMs() < 16.7);
}

// Same set-up as scrollStepLayout(), but the steps also get the widget to draw and the size of the
// frame. It only reports a time; no limit is checked here.
void bench_tableview::scrollStepLayoutAndDraw()
{
    TestSupport::RootWindow w;
    Goods goods;
    auto *table = new TableView(QRectF(0, 0, 375, 667));
    w.root()->addSubview(table);
    table->setDataSource(&goods);
    table->setDelegate(&goods);
    table->reloadData();
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    QBENCHMARK {
        steps.by(12);
    }
}

QTEST_MAIN(bench_tableview)
#include "bench_tableview.moc"
