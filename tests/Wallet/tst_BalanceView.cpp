// The balance page as a seller meets it: the ring of the four sources, the figures under it,
// the rows that open each account, "提现" in every state, and the wallet request failing.
#include "TestMain.h"
#include "WalletLedger.h"
#include "WalletFixture.h"

#include "Activities/PlayEarn/HBMainView.h"
#include "FaultMatrix.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Wallet/BalanceView.h"
#include "Wallet/DepositView.h"

#include <QScopeGuard>


using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

// Opens the balance page on a seeded wallet and checks it before and after the wallet reply. Tests
// open the page through openBalance(), which returns with the reply still out, and most then wait
// for loaded() before reading cells, labels or the ring. A test that needs another wallet or
// screen size must set it before opening, since the request and the layout follow from that. The
// fixture in f is rebuilt for each test and data row.
class tst_BalanceView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Kit::setAnimationsFinishAtOnce(true);
        f = std::make_unique<WalletFixture>();
    }
    void cleanup() { f.reset(); }
    void showsTheSourcesOfTheBalance();
    void rowsOpenTheirAccounts_data();
    void rowsOpenTheirAccounts();
    void withdrawOpensBeforeTheReply();
    void zeroBalanceLeavesTheRingEmpty();
    void ringLiesWithinItsSquare_data();
    void ringLiesWithinItsSquare();
    void walletRequestFaults_data() { FaultMatrix::addRows(); }
    void walletRequestFaults();

private:
    BalanceView *openBalance()
    {
        return ShareView::open<BalanceView>(Kit::Screen::bounds(), qint64(1));
    }
    // The rows are empty until the reply has been read and then number four, one per source, even
    // when the balance is 0.
    static bool loaded(BalanceView *page) { return page->DataSource.size() == 4; }
    std::unique_ptr<WalletFixture> f;
};

void tst_BalanceView::showsTheSourcesOfTheBalance()
{
    BalanceView *page = openBalance();
    QCOMPARE(page->titleName, QStringLiteral("余额"));
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    f->settle();
    const auto text = [page](int row, int tag) { return WalletFixture::cellText(page->TableView, 0, row, tag); };
    QCOMPARE(text(0, BalanceView::TitleTag), QStringLiteral("营收"));
    QCOMPARE(text(0, BalanceView::AmountTag), QStringLiteral("可使用￥84.70"));
    QCOMPARE(text(1, BalanceView::AmountTag), QStringLiteral("可使用￥30.00"));
    QCOMPARE(text(2, BalanceView::TitleTag), QStringLiteral("赠送账户"));
    QCOMPARE(text(2, BalanceView::AmountTag), QStringLiteral("可使用￥5.00"));
    QCOMPARE(text(3, BalanceView::TitleTag), QStringLiteral("红包"));
    QCOMPARE(text(3, BalanceView::AmountTag), QStringLiteral("可用余额￥8.80"));
    // The sum of the four rows: 84.70 + 30.00 + 5.00 + 8.80.
    QCOMPARE(page->CanUseLab->text(), QStringLiteral("可用余额（元）\n128.50"));
    // Unsettled: revenue 49.52 and subsidy 30.40; used: what orders took from the four sources.
    QCOMPARE(page->NoClearLab->text(), QStringLiteral("未结算（元）：79.92"));
    QCOMPARE(page->UsedLab->text(), QStringLiteral("已使用（元）：240.30"));
    // The slices are the sources' shares of the balance in degrees, and fill the ring.
    QCOMPARE(page->chartValues.size(), 4);
    double sum = 0;
    for (const QVariantMap &slice : page->chartValues)
        sum += slice.value(QStringLiteral("value")).toDouble();
    // Holds because the seeded sources add up to the balance exactly; slices are shares of the
    // balance, not of their own sum.
    QVERIFY(qAbs(sum - 360) < 1e-9);
    QVERIFY(page->ring);
    QCOMPARE(page->ring->count(), 4);
    QCOMPARE(page->ring->colorAt(0), QColor(255, 152, 19));
    QCOMPARE(page->ring->holeSize(), 0.7);
    TestSupport::screenshot(f->window->window(), QStringLiteral("balance-ring"));
}

void tst_BalanceView::rowsOpenTheirAccounts_data()
{
    QTest::addColumn<int>("row");
    // The class is given by name, so that one column can hold pages of unrelated types.
    QTest::addColumn<QString>("page");
    QTest::newRow("营收") << 0 << "RevenueView";
    QTest::newRow("补贴") << 1 << "SubsidyView";
    QTest::newRow("赠送账户") << 2 << "DonateAccountView";
    QTest::newRow("红包: the red-packet page, not a statement") << 3 << "HBMainView";
}

void tst_BalanceView::rowsOpenTheirAccounts()
{
    QFETCH(int, row);
    QFETCH(QString, page);
    BalanceView *balance = openBalance();
    QVERIFY(TestSupport::waitFor([balance] { return loaded(balance); }));
    f->settle();
    Kit::TableViewCell *cell = balance->TableView->cellForRowAtIndexPath({ 0, row });
    QVERIFY(cell);
    TestSupport::click(cell);
    QVERIFY(TestSupport::waitFor([&] { return MineFixture::className(f->topPage(balance)) == page; }));
    // The tap must not leave the row highlighted for when the seller comes back.
    QVERIFY(!cell->isSelected());
}

void tst_BalanceView::withdrawOpensBeforeTheReply()
{
    // Replies come in a later turn of the event loop: at once after opening, nothing has come.
    BalanceView *page = openBalance();
    QVERIFY(page->DataSource.isEmpty());
    QVERIFY(page->chartValues.isEmpty());
    // Tapped without waiting for loaded(), so the withdrawal page has to open without any wallet
    // figures.
    TestSupport::click(page->DepositBtn);
    QVERIFY(f->waitForPage<DepositView>());
    // The wallet reply is still due; let it arrive while the balance page lies under the new one,
    // before the fixture goes.
    QVERIFY(f->quiet());
}

void tst_BalanceView::ringLiesWithinItsSquare_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("375x667") << QSizeF(375, 667);
    QTest::newRow("320x480") << QSizeF(320, 480);
    QTest::newRow("414x736") << QSizeF(414, 736);
}

void tst_BalanceView::ringLiesWithinItsSquare()
{
    QFETCH(QSizeF, screen);
    // The fixture from init() was built for the previous size. It goes before the size changes,
    // and a new one is made afterwards so that window and page are laid out for this row's screen.
    f.reset();
    // The size is shared by all tests, so it is restored even when a check below returns early.
    const auto restore = qScopeGuard([] { Kit::Screen::setSize(QSizeF(375, 667)); });
    QVERIFY(Kit::Screen::setSize(screen));
    f = std::make_unique<WalletFixture>();
    BalanceView *page = openBalance();
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    f->settle();
    QVERIFY(page->ring);
    QWidget *ring = page->ring->widget();
    // A widget's geometry is in its parent's coordinates, so the holder is taken as a rectangle at
    // the origin with its own size.
    QVERIFY(QRect(QPoint(), page->ringHolder->size()).contains(ring->geometry()));
    // The coloured pixels of the ring as drawn in its square.
    const QImage image = ring->grab().toImage();
    // Taken as the background: a corner of the square lies outside a round ring.
    const QColor corner = image.pixelColor(0, 0);
    QRect box;
    int edgePixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Saturation runs from 0 to 255. Greys and faint edge pixels fall below 60, while the
            // orange slice (255, 152, 19) has 236 and is kept.
            if (c.saturation() < 60 || c == corner)
                continue;
            // Uniting with an empty rectangle yields the other one, so the box starts at the first
            // coloured pixel and grows from there.
            box |= QRect(x, y, 1, 1);
            if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
                ++edgePixels;
        }
    }
    const QString seen = QStringLiteral("%1,%2 %3x%4 in %5x%6, %7 at the edges")
                             .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                             .arg(image.width()).arg(image.height()).arg(edgePixels);
    TestSupport::screenshot(f->window->window(), QStringLiteral("balance-ring-%1x%2").arg(screen.width()).arg(screen.height()));
    // Round and whole: as wide as high, inside the square with nothing cut at its sides, and
    // filling it.
    QVERIFY2(qAbs(box.width() - box.height()) <= 1, qPrintable(seen));
    // A coloured pixel in the outermost row or column would mean that the ring reaches the side
    // and may be cut off there.
    QVERIFY2(edgePixels == 0, qPrintable(seen));
    // Also catches a ring that was not drawn: an empty box is 0 by 0 and passes the two checks
    // above, but not this one. In a square 200 pixels wide the box must span at least 180.
    QVERIFY2(box.width() >= image.width() * 0.9, qPrintable(seen));
}

void tst_BalanceView::zeroBalanceLeavesTheRingEmpty()
{
    // Set before opening, because the page asks for the wallet as it opens.
    TestSupport::setWalletBalance(f->sandbox.server().store(), 1001, 0);
    BalanceView *page = openBalance();
    QVERIFY(TestSupport::waitFor([page] { return loaded(page); }));
    // The rows are there all the same; only the ring has nothing to divide.
    QCOMPARE(page->ring->count(), 0);
    QVERIFY(page->chartValues.isEmpty());
    QCOMPARE(page->CanUseLab->text(), QStringLiteral("可用余额（元）\n0.00"));
    QCOMPARE(WalletFixture::cellText(page->TableView, 0, 0, BalanceView::AmountTag), QStringLiteral("可使用￥0.00"));
}

void tst_BalanceView::walletRequestFaults()
{
    QFETCH(FaultKind, fault);
    // Shared by both lambdas through reference capture: act replaces the page, succeeded looks at
    // the latest one.
    BalanceView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = QStringLiteral("get_my_wallet");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [&] {
        // Copes with being run again: the earlier page is closed first, and the new one starts
        // with no rows, so success cannot carry over from the old page.
        if (page)
            page->back();
        page = openBalance();
    };
    // The null test covers being asked before act has opened a page.
    step.succeeded = [&] { return page && loaded(page); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_BalanceView)
#include "tst_BalanceView.moc"
