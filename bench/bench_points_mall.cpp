// The points mall at scale: 1,000 points goods from the sandbox, paged in ten at a time, shown
// as the list and as the grid. One scroll step of the main scroll area (layout and drawing)
// must stay inside a 60 Hz frame (16.7 ms) in both; only the rows and items in view have cells.
//
//   build/bin/bench_points_mall
#include "App/LoginKind.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Keychain.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Settings.h"
#include "Kit/UserDefaults.h"
#include "Network/ShareHeaderInfo.h"
#include "Points/ScoreMall.h"
#include "SandboxFixture.h"
#include "TestSupport.h"
#include "sandbox/SeedAccounts.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>

namespace {

constexpr int kPointsBenchGoods = 1000;

double pointsBenchMedian(QList<qint64> all)
{
    std::sort(all.begin(), all.end());
    return all.isEmpty() ? 0 : all.at(all.size() / 2) / 1e6;
}

// The points goods become exactly 1,000.
void pointsBenchSeed(Sandbox::Store &store)
{
    const qint64 have = store.value(QStringLiteral("SELECT COUNT(*) FROM goods WHERE good_type = 1")).toLongLong();
    store.transaction();
    for (qint64 i = have; i < kPointsBenchGoods; ++i) {
        const qint64 id = 779000 + i;
        store.insert(QStringLiteral("INSERT INTO goods (good_id, good_no, good_type, good_name, sell_price, market_price,"
                                    " shops_price, img_url, zmoney, zmoney_integral, zintegral, zintegral_money, p_parent_id)"
                                    " VALUES (?, ?, 1, ?, 0, 1250, 0, '', 1250, 250, 100, 40, '770101')"),
                     { id, QString::number(id), QStringLiteral("积分商品 %1").arg(id) });
    }
    store.commit();
}

} // namespace

class bench_points_mall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void scrollStep_data();
    void scrollStep();

private:
    std::unique_ptr<TestSupport::SandboxFixture> sandbox;
    std::unique_ptr<TestSupport::RootWindow> window;
    ScoreMall *mall = nullptr;
};

void bench_points_mall::initTestCase()
{
    window = std::make_unique<TestSupport::RootWindow>();
    sandbox = std::make_unique<TestSupport::SandboxFixture>();
    Kit::Settings::instance().setValue(QStringLiteral("servicesUrl"), sandbox->servicesUrl());
    Kit::setAnimationsFinishAtOnce(true);
    const Sandbox::SeedAccount &seller = Sandbox::Seed::seller;
    Kit::defaults().setObject(seller.sellerId, QStringLiteral("Sellerid"));
    Kit::defaults().setObject(QString(seller.mobile), QStringLiteral("mall_phone"));
    Kit::defaults().setObject(0, QStringLiteral("JoinInTYPE"));
    Kit::Keychain::setPassword(QStringLiteral("mall_md5_password"), QString(seller.passwordMd5));
    ShareHeaderInfo::setCurrentHeaderInfo(LoginKind::headerInfoFor(LoginKind::readStored()));
    auto info = std::make_shared<MineInfo>();
    info->seller_id = seller.sellerId;
    Singleton::shareInstance()->sellerInfo = info;
    pointsBenchSeed(sandbox->server().store());

    mall = new ScoreMall(Kit::Screen::bounds(), 1);
    mall->present(window->root());
    QVERIFY(TestSupport::waitFor([this] { return mall->DataSource.size() == 10 && mall->edit; }));
    QElapsedTimer paging;
    paging.start();
    while (mall->DataSource.size() < kPointsBenchGoods) {
        const qsizetype before = mall->DataSource.size();
        mall->refreshViewBeginRefreshing(false);
        QVERIFY(TestSupport::waitFor([this, before] { return mall->DataSource.size() > before; }));
    }
    QCOMPARE(int(mall->DataSource.size()), kPointsBenchGoods);
    qInfo("%d goods paged in %.0f ms", kPointsBenchGoods, paging.nsecsElapsed() / 1e6);
}

void bench_points_mall::cleanupTestCase()
{
    window.reset();
    sandbox.reset();
}

void bench_points_mall::scrollStep_data()
{
    QTest::addColumn<bool>("grid");
    QTest::newRow("list") << false;
    QTest::newRow("grid") << true;
}

void bench_points_mall::scrollStep()
{
    QFETCH(bool, grid);
    if (mall->edit->isSelected() != grid)
        mall->ChangeStats(mall->edit);
    Kit::ScrollView *area = mall->MianScorllView;
    area->setContentOffset(QPointF(0, 0));
    const double end = area->maximumContentOffset().y();
    QImage frame(int(Kit::Screen::width()), int(Kit::Screen::height()), QImage::Format_ARGB32_Premultiplied);
    QList<qint64> laidOut;
    QList<qint64> drawn;
    QElapsedTimer timer;
    const double step = end / 400;
    for (double y = 0; y <= end; y += step) {
        timer.start();
        area->setContentOffset(QPointF(0, y));
        laidOut.append(timer.nsecsElapsed());
        QPainter p(&frame);
        mall->render(&p);
        drawn.append(timer.nsecsElapsed());
    }
    qInfo("%s: %lld steps over %.0f pt; layout median %.3f ms, worst %.3f ms; layout and draw median %.3f ms, worst %.3f ms",
          grid ? "grid" : "list", qint64(laidOut.size()), end, pointsBenchMedian(laidOut),
          *std::max_element(laidOut.begin(), laidOut.end()) / 1e6, pointsBenchMedian(drawn),
          *std::max_element(drawn.begin(), drawn.end()) / 1e6);
    qInfo("cells alive: list %d, grid %d of %d goods", mall->TabView->numberOfCellObjects(),
          mall->CollectView->numberOfCellObjects(), kPointsBenchGoods);
    QVERIFY(pointsBenchMedian(drawn) < 16.7);
}

QTEST_MAIN(bench_points_mall)
#include "bench_points_mall.moc"
