// My merchants holding 10,000 loaded merchants (records made in memory, levels 0 to 5, with and
// without remarks): one scroll step, cells reused and filled, must fit a 60 Hz frame (16.7 ms).
#include "Kit/Animation.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Promotion/MyCommercialTenantView.h"
#include "ScrollBench.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

MyCommercialTenantModelList benchMerchants(int count)
{
    MyCommercialTenantModelList out;
    for (int i = 0; i < count; ++i) {
        auto model = std::make_shared<MyCommercialTenantModel>();
        model->seller_id = QString::number(200000 + i);
        model->seller_name = QStringLiteral("商户%1").arg(i);
        model->shopName = i % 3 ? QStringLiteral("小店%1").arg(i) : QString();
        model->mobileStr = QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
        model->level = i % 6;
        model->isPass = i % 2;
        model->online_offline = 1 + i % 2;
        model->hasRemarksName = i % 4 != 0;
        model->remarks_name = model->hasRemarksName ? QStringLiteral("备注%1").arg(i) : QString();
        model->reg_time = QStringLiteral("/Date(%1)/").arg(1456790400000LL + qint64(i) * 86400000LL);
        out.append(model);
    }
    return out;
}

} // namespace

class bench_merchants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Kit::setAnimationsFinishAtOnce(true); }
    void scrollStep();
};

void bench_merchants::scrollStep()
{
    TestSupport::RootWindow w;
    auto *page = new MyCommercialTenantView(Kit::Screen::bounds(), 1);
    w.root()->addSubview(page);
    page->show();
    page->dataMutArray = benchMerchants(10000);
    page->downCount = 10000;
    Kit::TableView *table = page->tableView;
    table->reloadData();
    table->setContentOffset(QPointF(0, table->contentSize().height() / 2));
    ScrollBench::Steps steps(table, table, QSize(375, 667));
    // A second of scrolling first: the pictures are drawn once, then come from memory.
    for (int i = 0; i < 60; ++i)
        steps.by(12);
    steps.clear();
    QBENCHMARK
    {
        steps.by(12);
    }
    qInfo("scroll step: %s", qPrintable(steps.means()));
    QVERIFY(steps.drawn.meanMs() < 16.7);
}

QTEST_MAIN(bench_merchants)
#include "bench_merchants.moc"
