/*
 * Builds the header of the hot-goods grid for each mix of kind, login and cart state and looks at
 * the finished widgets. Each row names the strip and the tap it expects, and the test compares the
 * header's height, its labels and its button with them.
 */
#include "PlazaFixture.h"
#include "TestMain.h"

#include "Kit/Button.h"
#include "Kit/CollectionReusableView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

// The hot-goods grid's header by kind: the banner that opens the shop's goods (kind 0), and
// the empty-cart strip of kind 1, which the guest always gets, with a banner under it that
// takes no tap.
class tst_PGShopHotCollectView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void header_data();
    void header();
};

// The strip and the tap exclude each other in every row. The last row has a cart value of 1 and
// still expects the strip, because the guest's login outweighs that value for kind 1.
void tst_PGShopHotCollectView::header_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("guest");
    QTest::addColumn<int>("cart"); // "EmptyShoppingCart" as the cart tab left it
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("bannerTaps");
    QTest::newRow("shop front") << 0 << false << 0 << false << true;
    QTest::newRow("shop front, guest") << 0 << true << 1 << false << true;
    QTest::newRow("kind 1, empty cart") << 1 << false << 0 << true << false;
    QTest::newRow("kind 1, cart with lines") << 1 << false << 1 << false << true;
    QTest::newRow("kind 1, guest always empty") << 1 << true << 1 << true << false;
}

// The fixture is declared before the grid, so the login and the screen setup outlive the grid.
void tst_PGShopHotCollectView::header()
{
    QFETCH(int, kind);
    QFETCH(bool, guest);
    QFETCH(int, cart);
    QFETCH(bool, strip);
    QFETCH(bool, bannerTaps);
    PlazaFixture f;
    if (guest)
        f.asGuest();
    else
        f.storeLogin(Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(cart, QStringLiteral("EmptyShoppingCart"));
    const double W = Kit::Screen::width();
    Kit::CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(W / 2 - 10, (W / 2 - 10) * 1.3 + 20);
    PGShopHotCollectView grid(QRectF(0, 0, W, 0), layout, kind, 1);
    auto banner = std::make_shared<FirstPageAdsModel>();
    banner->img_url = QStringLiteral("http://127.0.0.1:9/banner.png");
    grid.TitleArr = { banner };
    QList<QVariant> more;
    grid.ClickMoreGoods = [&](const QVariant &value) { more << value; };
    Kit::CollectionReusableView *header = grid.viewForSupplementaryElementOfKind(
        &grid, Kit::CollectionElementKindSectionHeader, Kit::IndexPath { 0, 0 });
    QVERIFY(header);
    // With W at 375 the banner is about 49.3 high, and the strip adds 70 to make about 119.3.
    QCOMPARE(grid.referenceSizeForHeaderInSection(&grid, 0).height(), strip ? W / 7.6 + 70 : W / 7.6);
    bool hasStrip = false;
    for (auto *label : header->findChildren<Kit::Label *>())
        hasStrip |= label->text() == u"购物车有点空，塞点东西进去吧！";
    QCOMPARE(hasStrip, strip);
    // A header whose banner takes no tap must hold no button at all, not merely a disabled one.
    auto *button = header->findChild<Kit::Button *>();
    QCOMPARE(button != nullptr, bannerTaps);
    if (button) {
        button->sendActionsForControlEvent(Kit::ControlEvent::TouchUpInside);
        // One tap reports one value, the number 1.
        QCOMPARE(more, (QList<QVariant> { 1 }));
    }
}

MALL_TEST_MAIN(tst_PGShopHotCollectView)
#include "tst_PGShopHotCollectView.moc"
