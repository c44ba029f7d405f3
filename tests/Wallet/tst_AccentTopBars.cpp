// The pages whose top bar carries the accent colour: the status strip above the bar shows the
// bar's own colour, as every other page's strip shows its bar's grey, never a black band.
#include "TestMain.h"
#include "WalletFixture.h"

#include "Activities/PlayEarn/HBMainView.h"
#include "Common/ShareView.h"
#include "Kit/Animation.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Points/MyScoreView.h"
#include "Wallet/DepositView.h"
#include "Wallet/DonateAccountView.h"
#include "Wallet/MyCase_DoughView.h"
#include "Wallet/MyRevenueListView.h"
#include "Wallet/RevenueView.h"
#include "Wallet/SubsidyView.h"

#include <functional>

class tst_AccentTopBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Kit::setAnimationsFinishAtOnce(true); }
    void cleanup()
    {
        MineFixture::settle();
        f.reset();
        Kit::setAnimationsFinishAtOnce(false);
    }
    void stripShowsTheBarsColour_data();
    void stripShowsTheBarsColour();

private:
    std::unique_ptr<WalletFixture> f;
};

using PageMaker = std::function<ShareView *()>;
Q_DECLARE_METATYPE(PageMaker)

void tst_AccentTopBars::stripShowsTheBarsColour_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<bool>("accent");
    const QRectF screen = Kit::Screen::bounds();
    QTest::newRow("提现") << PageMaker([screen] { return new DepositView(screen, 1); }) << true;
    QTest::newRow("营收") << PageMaker([screen] { return new RevenueView(screen, 1); }) << true;
    QTest::newRow("补贴") << PageMaker([screen] { return new SubsidyView(screen, 1); }) << true;
    QTest::newRow("私房钱") << PageMaker([screen] { return new MyCase_DoughView(screen, 1); }) << true;
    QTest::newRow("赠送账户") << PageMaker([screen] { return new DonateAccountView(screen, 1); }) << true;
    QTest::newRow("我的积分") << PageMaker([screen] { return new MyScoreView(screen, 1); }) << true;
    QTest::newRow("红包") << PageMaker([screen] { return new HBMainView(screen, 1); }) << true;
    // A page with the standard grey bar, for comparison.
    QTest::newRow("收支明细") << PageMaker([screen] { return new MyRevenueListView(screen, 1); }) << false;
}

void tst_AccentTopBars::stripShowsTheBarsColour()
{
    QFETCH(PageMaker, make);
    QFETCH(bool, accent);
    f = std::make_unique<WalletFixture>();
    ShareView *page = make();
    page->present(f->root());
    QVERIFY(MineFixture::settle());
    QVERIFY(TestSupport::runQueued());
    const QImage look = f->window->window()->grab().toImage();
    const qreal ratio = look.devicePixelRatio();
    const auto at = [&](double x, double y) { return QColor(look.pixel(int(x * ratio), int(y * ratio))); };
    const double x = Kit::Screen::width() - 4;
    // Beside the bar's buttons: the bar's colour, two points below the strip and in the strip.
    const QColor bar = at(x, 22);
    const QColor strip = at(x, 10);
    QCOMPARE(strip, bar);
    QCOMPARE(bar == QColor(247, 247, 247), !accent);
    TestSupport::screenshot(f->window->window(), QStringLiteral("accent-top-bar-%1").arg(QTest::currentDataTag()));
}

MALL_TEST_MAIN(tst_AccentTopBars)
#include "tst_AccentTopBars.moc"
