// The shop goods row: what it shows of a goods, and its tip, of which at most one is open
// ("HideTip", "TipSelect"), as a user taps the rows' edit buttons and tip buttons.
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShareButton.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/UserDefaults.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShopCellTip.h"
#include "Shop/Shelf/ShopManageViewCell.h"

namespace {

// Builds a new ShopInfo on each call, so two rows never share goods. `kind` sets at most one of
// the two sale flags: 1 the special price, 2 the promotion, 0 neither. The dates are filled in for
// every kind, so a plain row that shows no date line leaves it out because of its kind and not for
// lack of dates.
std::shared_ptr<ShopInfo> cellGoods(int kind, int stock, int commend)
{
    auto info = std::make_shared<ShopInfo>();
    info->m_id = 900001;
    info->name = QStringLiteral("金骏眉红茶");
    info->sell_price = 20.5;
    info->profit = 0.3;
    info->store_nums = stock;
    info->commend_id = commend;
    info->zis_special_price = kind == 1;
    info->isCX = kind == 2;
    info->zbegin_date = QStringLiteral("2026/12/01");
    info->zend_date = QStringLiteral("2026/12/31");
    return info;
}

// A row laid on the screen, so that taps reach it as a finger's would.
ShopManageViewCell *cellRowOnScreen(Kit::View *root, double y, bool special = false)
{
    auto *cell = new ShopManageViewCell(Kit::TableViewCellStyle::Default, special,
                                        ShopManageViewCell::identifierFor(special));
    // The same heights the shop's table gives its rows: 120 with a sale line, 100 without.
    cell->setFrame(QRectF(0, y, root->frame().width(), special ? 120 : 100));
    root->addSubview(cell);
    return cell;
}

QString cellTipSelect()
{
    return Kit::defaults().stringForKey(QStringLiteral("TipSelect"));
}

} // namespace

// `fill` and `amounts` read labels from cells that are never put on a screen. `tips` and
// `tipButtons` click, so their rows are laid under the fixture's root view first.
class tst_ShopManageViewCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fill_data();
    void fill();
    void amounts_data();
    void amounts();
    void tips_data();
    void tips();
    void tipButtons();

private:
    std::unique_ptr<MineFixture> f;
};

// Qt Test calls this before every data row, not once per function, so each row of a table gets its
// own fixture and login.
void tst_ShopManageViewCell::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_ShopManageViewCell::cleanup()
{
    // Has to come before the reset, as it asks the fixture itself whether anything is still under
    // way.
    QVERIFY(f->quiet());
    f.reset();
}

void tst_ShopManageViewCell::fill_data()
{
    QTest::addColumn<int>("kind"); // 0 plain, 1 special price, 2 promotion
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("commend");
    QTest::addColumn<QString>("stockLine");
    QTest::addColumn<QString>("tag");       // empty: the plain row
    QTest::addColumn<QString>("dateLine");
    QTest::newRow("plain, in stock") << 0 << 1 << 0 << "库存:有货" << QString() << QString();
    QTest::newRow("plain, none left") << 0 << 0 << 0 << "库存:无货" << QString() << QString();
    // Anything below one counts as none left, not just zero. The badge is independent of stock:
    // `commend` is 1 here, so it shows although the goods are out.
    QTest::newRow("negative stock") << 0 << -3 << 1 << "库存:无货" << QString() << QString();
    QTest::newRow("special price") << 1 << 5 << 1 << "库存:有货" << "特价" << "特价日期:2026/12/01~2026/12/31";
    QTest::newRow("promotion") << 2 << 5 << 0 << "库存:有货" << "促销" << "促销日期:2026/12/01~2026/12/31";
}

void tst_ShopManageViewCell::fill()
{
    QFETCH(int, kind);
    QFETCH(int, stock);
    QFETCH(int, commend);
    QFETCH(QString, stockLine);
    QFETCH(QString, tag);
    QFETCH(QString, dateLine);
    const auto info = cellGoods(kind, stock, commend);
    // The layout is chosen when the cell is constructed, so the goods must be classified first.
    // Special price and promotion share one layout and one reuse identifier; only the texts tell
    // them apart.
    const bool special = ShopManageViewCell::isSpecial(*info);
    QCOMPARE(special, !tag.isEmpty());
    ShopManageViewCell cell(Kit::TableViewCellStyle::Default, special, ShopManageViewCell::identifierFor(special));
    QCOMPARE(cell.reuseIdentifier(), special ? QStringLiteral("ShopmanageViewTJ") : QStringLiteral("ShopmanageView"));
    cell.setInfo(info, 0);
    QCOMPARE(cell.label1->text(), QStringLiteral("金骏眉红茶"));
    QCOMPARE(cell.label2->text(), stockLine);
    QCOMPARE(cell.label3->text(), QStringLiteral("售价:￥20.50"));
    QCOMPARE(cell.label4->text(), QStringLiteral("利润:￥0.30"));
    QCOMPARE(cell.recommended->isHidden(), commend == 0);
    // A plain row may have neither sale label, so a null pointer is read as an empty text, which
    // matches the empty columns of the table.
    QCOMPARE(cell.tjLabel ? cell.tjLabel->text() : QString(), tag);
    QCOMPARE(cell.TJRQLabel ? cell.TJRQLabel->text() : QString(), dateLine);
    // The special row is 20 taller and its edit button sits 20 lower.
    QCOMPARE(cell.btn->frame().y(), special ? 65.0 : 45.0);
    QVERIFY(cell.shopTip->isHidden());
    QVERIFY(cell.shopTip->findChild<Kit::Button *>());
}

// Price and profit as the mall wrote them, to the fen: values whose binary form lies just under
// the half fen are not shown a fen short.
void tst_ShopManageViewCell::amounts_data()
{
    QTest::addColumn<double>("sellPrice");
    QTest::addColumn<double>("profit");
    QTest::addColumn<QString>("priceLine");
    QTest::addColumn<QString>("profitLine");
    // 2.675 is stored as about 2.67499999999999982, so printing it directly with two decimals
    // would give 2.67. The same goes for 1.005, which would come out as 1.00.
    QTest::newRow("half fen under its binary form") << 2.675 << 1.005 << "售价:￥2.68" << "利润:￥1.01";
    QTest::newRow("plain") << 20.5 << 0.3 << "售价:￥20.50" << "利润:￥0.30";
    QTest::newRow("large") << 1234567.89 << 0.07 << "售价:￥1234567.89" << "利润:￥0.07";
    // Halves round away from zero, so -0.015 becomes -0.02, and the minus sign stands after the
    // currency sign.
    QTest::newRow("negative profit") << 8.0 << -0.015 << "售价:￥8.00" << "利润:￥-0.02";
}

void tst_ShopManageViewCell::amounts()
{
    QFETCH(double, sellPrice);
    QFETCH(double, profit);
    QFETCH(QString, priceLine);
    QFETCH(QString, profitLine);
    auto info = cellGoods(0, 1, 0);
    info->sell_price = sellPrice;
    info->profit = profit;
    ShopManageViewCell cell(Kit::TableViewCellStyle::Default, false, ShopManageViewCell::identifierFor(false));
    cell.setInfo(info, 0);
    QCOMPARE(cell.label3->text(), priceLine);
    QCOMPARE(cell.label4->text(), profitLine);
}

// Taps on the edit buttons of rows A and B, and other events, from a stored "TipSelect".
void tst_ShopManageViewCell::tips_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("steps"); // A, B: edit button; shareA: A's "分享"; fillA: A filled again
    QTest::addColumn<QString>("open");      // the rows with an open tip after the steps
    QTest::addColumn<QString>("tipSelect");
    // "TipSelect" is one flag for all rows. A tap at "0" opens the tapped row's tip and stores
    // "1"; a tap at "1" closes what is open and stores "0", whichever row was tapped.
    QTest::newRow("first tap opens") << "0" << QStringList { "A" } << "A" << "1";
    QTest::newRow("second tap closes") << "0" << QStringList { "A", "A" } << "" << "0";
    QTest::newRow("other row closes, opens none") << "0" << QStringList { "A", "B" } << "" << "0";
    // Traced: A opens and stores "1", the first B closes A's tip and stores "0", the second B
    // finds "0" and opens its own.
    QTest::newRow("then the other row opens") << "0" << QStringList { "A", "B", "B" } << "B" << "1";
    // The share button closes the tip but leaves "1" stored, so B's tap is used up on setting it
    // back to "0".
    QTest::newRow("after a tip button the next tap only resets")
        << "0" << QStringList { "A", "shareA", "B" } << "" << "0";
    QTest::newRow("and the tap after that opens") << "0" << QStringList { "A", "shareA", "B", "B" } << "B" << "1";
    QTest::newRow("a 1 left by an earlier run") << "1" << QStringList { "A" } << "" << "0";
    QTest::newRow("a fill closes without reset") << "0" << QStringList { "A", "fillA" } << "" << "1";
    // The null string stands for a missing key, which behaves like "0".
    QTest::newRow("nothing stored") << QString() << QStringList { "B" } << "B" << "1";
}

void tst_ShopManageViewCell::tips()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, steps);
    QFETCH(QString, open);
    QFETCH(QString, tipSelect);
    // Null and empty differ here: only null removes the key.
    if (stored.isNull())
        Kit::defaults().removeObjectForKey(QStringLiteral("TipSelect"));
    else
        Kit::defaults().setObject(stored, QStringLiteral("TipSelect"));
    // A covers 60 to 160 and B starts at 200, so a tap on one row cannot land on the other.
    ShopManageViewCell &a = *cellRowOnScreen(f->root(), 60);
    ShopManageViewCell &b = *cellRowOnScreen(f->root(), 200);
    a.setInfo(cellGoods(0, 1, 0), 0);
    b.setInfo(cellGoods(0, 1, 0), 0);
    QVERIFY(TestSupport::runQueued());
    int shares = 0;
    QObject observer;
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("ShowShareView"),
                                                         [&shares](const Kit::Notification &note) {
                                                             // Adds one only if the notification carries the
                                                             // goods under "Info"; one without it adds nothing
                                                             // and the count below falls short.
                                                             shares += note.userInfo.contains(QStringLiteral("Info"));
                                                         });
    // "fillA" hands the row its own goods again, so a tip that closes does so because of the fill
    // and not because the goods changed.
    for (const QString &step : steps) {
        if (step == u"A")
            TestSupport::click(a.btn);
        else if (step == u"B")
            TestSupport::click(b.btn);
        else if (step == u"shareA")
            TestSupport::click(a.shopTip->viewWithTag(301));
        else if (step == u"fillA")
            a.setInfo(a.info, 0);
    }
    // Two open tips would read "AB", which no data row expects, so this also holds the rule of one
    // open tip at most.
    QString shown;
    shown += a.shopTip->isHidden() ? QString() : QStringLiteral("A");
    shown += b.shopTip->isHidden() ? QString() : QStringLiteral("B");
    QCOMPARE(shown, open);
    QCOMPARE(cellTipSelect(), tipSelect);
    // Also proves that edit taps and fills post no share: without a "shareA" step the count must
    // stay 0.
    QCOMPARE(shares, int(steps.count(QStringLiteral("shareA"))));
    // The picture's name is fixed, so a single data row takes it, one that ends with a tip open.
    if (QString::fromLatin1(QTest::currentDataTag()) == u"then the other row opens")
        TestSupport::screenshot(f->root()->window(), QStringLiteral("shop-row-open-tip"));
}

// The tip of goods on sale offers "编辑" and "分享"; any other type a lone "编辑". "编辑"
// opens the re-pricing page for the row's goods.
void tst_ShopManageViewCell::tipButtons()
{
    ShopCellTip tip(QRectF(0, 0, 120, 40));
    tip.initUIWithType(0);
    QCOMPARE(tip.findChildren<Kit::Button *>().size(), 2);
    QCOMPARE(qobject_cast<Kit::Button *>(tip.viewWithTag(300))->currentTitle(), QStringLiteral("编辑"));
    QCOMPARE(qobject_cast<Kit::Button *>(tip.viewWithTag(301))->currentTitle(), QStringLiteral("分享"));
    // A second call replaces the buttons of the first. The two old ones must have left the child
    // tree when it returns, or the count below would be 3.
    tip.initUIWithType(3);
    QCOMPARE(tip.findChildren<Kit::Button *>().size(), 1);
    QVERIFY(tip.viewWithTag(400));
    // A tip button before any edit tap has no block and does nothing.
    tip.BtnClicked(qobject_cast<Kit::Button *>(tip.viewWithTag(400)));

    ShopManageViewCell &cell = *cellRowOnScreen(f->root(), 60);
    // Must be stored before the tap: with "1" there, the first tap would only reset the flag and
    // the tip would stay hidden.
    Kit::defaults().setObject(QStringLiteral("0"), QStringLiteral("TipSelect"));
    cell.setInfo(cellGoods(0, 1, 0), 0);
    QVERIFY(TestSupport::runQueued());
    TestSupport::click(cell.btn);
    QVERIFY(!cell.shopTip->isHidden());
    TestSupport::click(cell.shopTip->viewWithTag(300));
    QVERIFY(cell.shopTip->isHidden());
    auto *page = f->root()->findChild<PutawayView *>();
    QVERIFY(page);
    QCOMPARE(page->superType, 1);
    // Compares pointers, so the page must hold the row's own goods object and not an equal copy.
    QCOMPARE(page->shopInfo, cell.info);
}

MALL_TEST_MAIN(tst_ShopManageViewCell)
#include "tst_ShopManageViewCell.moc"
