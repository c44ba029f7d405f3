#include "TestMain.h"

#include "GoodsDetail/GuessLikeCell.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Kit/Button.h"
#include "Kit/CollectionView.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "TestSupport.h"
#include "Waiting.h"

#include <QtTest>

// The grid's parts without a server: a collection view shown full height inside a list makes
// cells only for the part that is seen, and a goods tile's layout.
class tst_GuessLikeGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visibleAreaLimitsCells();
    void tileLayout();
};

namespace {

class GridBenchSource : public Kit::CollectionViewDataSource
{
public:
    int numberOfItemsInSection(Kit::CollectionView *, int) override { return 1000; }
    Kit::CollectionViewCell *cellForItemAtIndexPath(Kit::CollectionView *view, const Kit::IndexPath &ip) override
    {
        ++made;
        return view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("c"), ip);
    }
    int made = 0;
};

} // namespace

void tst_GuessLikeGrid::visibleAreaLimitsCells()
{
    TestSupport::RootWindow window;
    Kit::CollectionViewFlowLayout layout;
    layout.itemSize = QSizeF(177.5, 241.875);
    layout.sectionInset = Kit::EdgeInsets { 5, 5, 5, 5 };
    const double height = 500 * (241.875 + 10) + 10;
    auto *grid = new Kit::CollectionView(QRectF(0, 0, 375, height), layout);
    GridBenchSource source;
    grid->setVisibleArea(QRectF(0, 0, 375, 0)); // nothing seen yet
    grid->setDataSource(&source);
    window.root()->addSubview(grid);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(grid->visibleCells().size(), 0);

    grid->setVisibleArea(QRectF(0, 1000, 375, 600));
    const int seen = int(grid->visibleCells().size());
    QVERIFY(seen >= 6 && seen <= 8);
    QCOMPARE(source.made, seen);
    for (const Kit::IndexPath &ip : grid->indexPathsForVisibleItems())
        QVERIFY(grid->frameForItemAtIndexPath(ip).intersects(QRectF(0, 1000, 375, 600)));
    // Moving through the whole grid reuses the same few cells.
    for (double y = 0; y < height; y += 300)
        grid->setVisibleArea(QRectF(0, y, 375, 600));
    QVERIFY(grid->numberOfCellObjects() <= 12);
    // Without an area the view's own bounds count again: every item.
    grid->setVisibleArea(QRectF());
    QCOMPARE(grid->visibleCells().size(), 1000);
}

void tst_GuessLikeGrid::tileLayout()
{
    TestSupport::RootWindow window;
    auto *tile = new GuessLikeCell(QRectF(0, 0, 177.5, 241.875));
    window.root()->addSubview(tile);
    auto goods = std::make_shared<GuessLikeModel>();
    goods->goods_id = 110001;
    goods->name = QStringLiteral("一个很长很长的商品名称，两行放不下的时候就在第二行结束，不会再往下写第三行");
    goods->cost_price = QStringLiteral("128.5");
    tile->FillCellWith(goods);
    const double cw = 177.5;
    QCOMPARE(tile->IMG->frame(), QRectF(10, 5, cw - 20, cw - 20));
    QCOMPARE(tile->TitleLab->frame().y(), tile->IMG->frame().bottom() + 10);
    QVERIFY(tile->TitleLab->frame().height() <= 40);
    QCOMPARE(tile->TitleLab->numberOfLines(), 2);
    QCOMPARE(tile->UseScroeLab->frame(), QRectF(5, tile->IMG->frame().bottom() + 50, cw - 20, 20));
    QCOMPARE(tile->UseScroeLab->attributedText().string(), QStringLiteral("￥128.50"));
    // The buy button exists, off the tile; its action hands on the goods id.
    QVERIFY(tile->BuyBtn);
    QVERIFY(tile->BuyBtn->parentWidget() != tile->contentView());
    QVariant handed;
    tile->BuyBtnClick = [&handed](const QVariant &id) { handed = id; };
    tile->BuyClick();
    QCOMPARE(handed.toLongLong(), 110001);
    // A refill builds the views anew.
    const QPointer<Kit::ImageView> before(tile->IMG);
    tile->FillCellWith(goods);
    QVERIFY(!before);
    QCOMPARE(tile->contentView()->findChildren<Kit::Label *>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    TestSupport::screenshot(tile, QStringLiteral("home-grid-tile"));
}

MALL_TEST_MAIN(tst_GuessLikeGrid)
#include "tst_GuessLikeGrid.moc"
