// The older cart page as a user meets it, against the sandbox: its sections and totals, the
// quantity stepper and field with their checks, a change the server refuses, deleting, the
// checks before checkout and the way into the order confirmation's goods-list mode; every
// request it sends through the fault matrix.
#include "LoggedInSeller.h"
#include "Clocks.h"
#include "MineFixture.h"
#include "ClosedWhileAsked.h"
#include "OldCartCatalogue.h"
#include "TestMain.h"

#include "Cart/ShoppingCartCell.h"
#include "Cart/ShoppingCartView.h"
#include "Checkout/SubmitOrderGoodsList.h"
#include "Checkout/SubmitOrderView.h"
#include "FaultMatrix.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"

#include <QTest>

namespace {

using OldCartCatalogue::Goods;

// Prices in these notes are in yuan, while Goods takes fen: 10.00 is passed as 1000 and 20.50 as
// 2050. The totals expected in the tests are worked out from them.
const qint64 oldCartOfficial = 1010001; // group 1, 10.00
const qint64 oldCartOther = 1010002; // group 2, 20.50, stock 5
const qint64 oldCartThird = 1010003; // group 3, 3.00
const qint64 oldCartSpecial = 1010004; // group 1, special price
const qint64 oldCartLimited = 1010005; // group 2, limited to 5
const qint64 oldCartPlenty = 1010006; // group 1, stock 5000

// Seller 1001's sandbox holds these goods; the clock stands at 2026-12-18 10:00 Beijing time.
QDateTime oldCartNow()
{
    // The fixed offset of eight hours keeps the moment the same whatever time zone the test
    // machine is set to.
    return QDateTime(QDate(2026, 12, 18), QTime(10, 0), QTimeZone(8 * 3600));
}

// The default limit window, all of December 2026, contains the fixture's clock, so oldCartLimited
// is limited unless a test passes other dates. The special price gets an end only when a test
// passes one.
void oldCartCatalogue(Sandbox::Server &server, const QString &specialEnd = QString(),
                      const QString &limitBegin = QStringLiteral("2026-12-01 00:00:00"),
                      const QString &limitEnd = QStringLiteral("2026-12-31 23:59:59"))
{
    OldCartCatalogue::addGoods(server, Goods(oldCartOfficial, 1, 1000));
    Goods other { oldCartOther, 2, 2050 };
    other.stock = 5;
    OldCartCatalogue::addGoods(server, other);
    OldCartCatalogue::addGoods(server, Goods(oldCartThird, 3, 300));
    Goods special { oldCartSpecial, 1, 800 };
    special.special = 1;
    special.specialEnd = specialEnd;
    OldCartCatalogue::addGoods(server, special);
    Goods limited { oldCartLimited, 2, 500 };
    limited.limit = 5;
    limited.limitBegin = limitBegin;
    limited.limitEnd = limitEnd;
    OldCartCatalogue::addGoods(server, limited);
    Goods plenty { oldCartPlenty, 1, 100 };
    plenty.stock = 5000;
    OldCartCatalogue::addGoods(server, plenty);
}

// Holds one test's sandbox, login and page. Tests call open(), then loaded(), and only then touch
// rows, because open() returns without waiting for the cart to arrive.
struct OldCartFixture : MineFixture
{
    OldCartFixture()
    {
        TestSupport::setClocks(oldCartNow());
        storeLogin(Sandbox::Seed::seller, 0);
    }
    // Gives the clock back, so that the fixed time does not reach the next test in the same
    // process.
    ~OldCartFixture() { Kit::Clock::useSystemClock(); }

    ShoppingCartView *open()
    {
        cart = new ShoppingCartView(Kit::Screen::bounds(), qint64(1));
        cart->present(root());
        return cart;
    }
    // Waits for the first line, so it can't be used with an empty cart: there the wait would run
    // out and give false.
    bool loaded()
    {
        return TestSupport::waitFor([this] { return !cart->dataList.isEmpty(); }) && settle();
    }
    // Gives null when there is no such row or it is of another type. The row is looked up at each
    // call, so after a change or a reload the tests ask again instead of keeping the old pointer.
    ShoppingCartCell *cell(int section, int row) const
    {
        return qobject_cast<ShoppingCartCell *>(cart->PVTableView->cellForRowAtIndexPath({ section, row }));
    }
    // Checkout buttons are told apart by their tag, 16000 plus the section index. Hidden ones are
    // passed over, so a button that is in the table's widget tree but not shown is not taken for
    // the section's own.
    Kit::Button *checkout(int section) const
    {
        for (auto *b : cart->PVTableView->findChildren<Kit::Button *>()) {
            if (b->tag() == 16000 + section && b->isVisible())
                return b;
        }
        return nullptr;
    }
    // The label is found through the button's parent, by its object name. If either is absent the
    // result is a null string, so a comparison with an amount fails instead of the test crashing.
    QString total(int section) const
    {
        Kit::Button *button = checkout(section);
        auto *label = button ? button->parentWidget()->findChild<Kit::Label *>(QStringLiteral("total")) : nullptr;
        return label ? label->text() : QString();
    }
    // Reads the server's table directly, past the page, for seller 1001. A deleted line reads as
    // 0. With two lines of the same goods it can't tell them apart, so such a test has to query by
    // the line's Id.
    qint64 stored(qint64 goods) const
    {
        return sandbox.server().store().value(QStringLiteral("SELECT number FROM cart_lines WHERE seller_id = 1001 AND goods_id = ?"),
                                              { goods }).toLongLong();
    }
    // Waits until the sandbox has answered everything sent so far.
    bool answered() { return TestSupport::roundTrip() && TestSupport::runQueued() && settle(); }

    // Becomes null by itself when the page is deleted, which lets tests wait for the page to go
    // without touching a dead pointer.
    QPointer<ShoppingCartView> cart;
};

} // namespace

// There is no init() here: each test function makes its own OldCartFixture, so each data row
// starts with its own login, catalogue and cart.
class tst_OldCartPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sections_data();
    void sections();
    void emptyCartShowsThePanel();
    void stepperAndField_data();
    void stepperAndField();
    void typedHistoryAgainstStock();
    void refusedChangeComesBack();
    void changeGoesToTheRowsOwnLine();
    void deleteAfterConfirming();
    void endedSpecialBlocksEverySection();
    void limitOutsideItsWindowPasses();
    void limitInsideItsWindowRefuses();
    void checkoutOpensTheGoodsList();
    void closedWhileTheCountsAreAsked_data();
    void closedWhileTheCountsAreAsked();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

// Each line is put in the cart with a quantity of 2, so group 1 gives 2 * 10.00 = 20.00 and group
// 2 gives 2 * 20.50 = 41.00. The goods are listed with group 2 first, yet group 1's total is
// expected first.
void tst_OldCartPage::sections_data()
{
    QTest::addColumn<QList<qint64>>("goods");
    QTest::addColumn<QStringList>("totals"); // per section
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("groups 1 and 2") << QList<qint64> { oldCartOther, oldCartOfficial }
                                    << QStringList { "20.00", "41.00" } << QStringList { "去结算(2)", "去结算(2)" };
    // Two goods of one group share a section: 2 * 10.00 + 2 * 1.00 = 22.00. The button counts
    // pieces, 4, and not lines.
    QTest::newRow("group 1 only") << QList<qint64> { oldCartOfficial, oldCartPlenty } << QStringList { "22.00" }
                                  << QStringList { "去结算(4)" };
    // A section index is not a group number: with group 1 absent, group 2 stands in section 0.
    QTest::newRow("group 2 only") << QList<qint64> { oldCartOther } << QStringList { "41.00" } << QStringList { "去结算(2)" };
    // The group 3 line gets no section of its own and adds nothing to the other totals.
    QTest::newRow("groups 1, 2 and 3") << QList<qint64> { oldCartThird, oldCartOfficial, oldCartOther }
                                       << QStringList { "20.00", "41.00" } << QStringList { "去结算(2)", "去结算(2)" };
}

void tst_OldCartPage::sections()
{
    QFETCH(QList<qint64>, goods);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, buttons);
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    QList<QPair<qint64, int>> lines;
    for (qint64 g : goods)
        lines.append({ g, 2 });
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, lines);
    f.open();
    QVERIFY(f.loaded());
    QCOMPARE(f.cart->PVTableView->numberOfSections(), int(totals.size()));
    for (int s = 0; s < totals.size(); ++s) {
        QCOMPARE(f.total(s), totals.at(s));
        QVERIFY(f.checkout(s));
        QCOMPARE(f.checkout(s)->title(), buttons.at(s));
    }
    // Of the data rows only "groups 1 and 2" has both two goods and two sections, so the picture
    // is taken once.
    if (goods.size() == 2 && totals.size() == 2) {
        const QString shot = TestSupport::screenshot(f.root(), QStringLiteral("old_cart_two_sections"));
        QVERIFY(!shot.isEmpty());
    }
}

void tst_OldCartPage::emptyCartShowsThePanel()
{
    OldCartFixture f;
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, {});
    f.open();
    // The panel is what shows that the empty answer has arrived, as there are no lines to wait
    // for.
    QVERIFY(TestSupport::waitFor([&f] { return f.cart->BGView != nullptr; }));
    QCOMPARE(f.cart->PVTableView->numberOfSections(), 0);
}

// Each row starts from a cart with one line and names the quantity the field, the model and the
// server must agree on afterwards, along with the toast. An empty toast means that no notice may
// appear.
void tst_OldCartPage::stepperAndField_data()
{
    QTest::addColumn<qint64>("goods");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("button"); // "+", "-" or typed digits
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("- at 1") << oldCartOfficial << 1 << "-" << "1" << "" << qint64(1);
    QTest::newRow("- at 3") << oldCartOfficial << 3 << "-" << "2" << "" << qint64(2);
    QTest::newRow("+ at 2") << oldCartOfficial << 2 << "+" << "3" << "" << qint64(3);
    // The stock of 5000 leaves room, so it is the cap of 999 that stops this step, and the
    // quantity stays where it was.
    QTest::newRow("+ at 999") << oldCartPlenty << 999 << "+" << "999" << "单品购买不能超过999台" << qint64(999);
    // Going past the stock does not keep the 5: the line falls back to 1, and that 1 is stored on
    // the server too. typedHistoryAgainstStock shows the other fallback, after a typed quantity.
    QTest::newRow("+ at 5 on stock 5") << oldCartOther << 5 << "+" << "1" << "购买数量超出范围" << qint64(1);
    // The field is emptied before typing, so the 0 would come first and is refused. The 5 after it
    // is accepted.
    QTest::newRow("typed 0 first refused") << oldCartOfficial << 1 << "05" << "5" << "" << qint64(5);
    // The first three digits stand and are stored as 123, well within the stock of 5000.
    QTest::newRow("a fourth digit refused") << oldCartPlenty << 1 << "1234" << "123" << "" << qint64(123);
}

void tst_OldCartPage::stepperAndField()
{
    QFETCH(qint64, goods);
    QFETCH(int, start);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(QString, toast);
    QFETCH(qint64, stored);
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { goods, start } });
    f.open();
    QVERIFY(f.loaded());
    // Cleared after loading, so that the toast compared below can only come from the step or the
    // typing.
    Kit::Toast::clearLastText();
    ShoppingCartCell *cell = f.cell(0, 0);
    QVERIFY(cell);
    if (button == u"+") {
        TestSupport::click(cell->plusButton);
    } else if (button == u"-") {
        TestSupport::click(cell->minusButton);
    } else {
        cell->buyCountText->becomeFirstResponder();
        // Without emptying the field first, the typed digits would join the old quantity.
        cell->buyCountText->setText(QString());
        AccountPageFixture::typeInto(cell->buyCountText, button);
        // Ending the edit is what submits the typed quantity, so the wait for the server has to
        // follow it.
        cell->buyCountText->resignFirstResponder();
    }
    QVERIFY(f.answered());
    QCOMPARE(f.cell(0, 0)->buyCountText->text(), shown);
    QCOMPARE(Kit::Toast::lastText(), toast);
    QCOMPARE(f.stored(goods), stored);
    QCOMPARE(f.cart->dataList.first()->number, shown);
}

// The cart starts at 1, so the final 4 shows that the fallback is the last quantity typed and
// accepted, not the one loaded. The total follows it: 4 * 20.50 = 82.00.
void tst_OldCartPage::typedHistoryAgainstStock()
{
    // Stock 5: a typed 4, then a typed 6, gives 4 again.
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartOther, 1 } });
    f.open();
    QVERIFY(f.loaded());
    for (const QString &typed : { QStringLiteral("4"), QStringLiteral("6") }) {
        ShoppingCartCell *cell = f.cell(0, 0);
        cell->buyCountText->becomeFirstResponder();
        cell->buyCountText->setText(QString());
        AccountPageFixture::typeInto(cell->buyCountText, typed);
        cell->buyCountText->resignFirstResponder();
        // The server must have answered the 4 before the 6 is typed, otherwise it would not be
        // settled which quantity the 6 falls back to.
        QVERIFY(f.answered());
    }
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("购买数量超出范围"));
    QCOMPARE(f.cell(0, 0)->buyCountText->text(), QStringLiteral("4"));
    QCOMPARE(f.stored(oldCartOther), qint64(4));
    QCOMPARE(f.total(0), QStringLiteral("82.00"));
}

void tst_OldCartPage::refusedChangeComesBack()
{
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartPlenty, 2 } });
    f.open();
    QVERIFY(f.loaded());
    // The stock ran low on the server after the cart was shown.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE goods_products SET store_nums = 2 WHERE id = ?"), { oldCartPlenty });
    // The page still knows the stock it loaded, 5000, so its own check lets the step to 3 through
    // and the refusal has to come from the server.
    TestSupport::click(f.cell(0, 0)->plusButton);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText().startsWith(QStringLiteral("库存不足")); }));
    QVERIFY(f.settle());
    QCOMPARE(f.cell(0, 0)->buyCountText->text(), QStringLiteral("2"));
    QCOMPARE(f.cart->dataList.first()->number, QStringLiteral("2"));
    QCOMPARE(f.total(0), QStringLiteral("2.00"));
    QCOMPARE(f.stored(oldCartPlenty), qint64(2));
    // The next change is measured from the restored quantity.
    TestSupport::click(f.cell(0, 0)->minusButton);
    QVERIFY(f.answered());
    // 2 - 1 = 1. Had the page kept the refused 3 anywhere as its base, the server would now hold
    // 2.
    QCOMPARE(f.stored(oldCartPlenty), qint64(1));
}

// The cart is seeded with two different goods and the second line is then rewritten to the first
// one's ids. Only the line's own id still separates them, so a change matched by product would hit
// the wrong line.
void tst_OldCartPage::changeGoesToTheRowsOwnLine()
{
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartOfficial, 1 }, { oldCartPlenty, 1 } });
    // A second line of the first product (another spec row of the same product id).
    f.sandbox.server().store().exec(QStringLiteral("UPDATE cart_lines SET products_id = ?, goods_id = ? WHERE seller_id = 1001"
                                                   " AND goods_id = ?"),
                                    { oldCartOfficial, oldCartOfficial, oldCartPlenty });
    f.open();
    QVERIFY(f.loaded());
    QCOMPARE(f.cart->dataList.size(), 2);
    TestSupport::click(f.cell(0, 1)->plusButton);
    QVERIFY(f.answered());
    QCOMPARE(f.cart->dataList.at(0)->number, QStringLiteral("1"));
    QCOMPARE(f.cart->dataList.at(1)->number, QStringLiteral("2"));
    const QVariant second = f.cart->dataList.at(1)->gouWuCheId;
    // Queried by line id, since both lines now carry the same goods_id.
    QCOMPARE(f.sandbox.server().store().value(QStringLiteral("SELECT number FROM cart_lines WHERE Id = ?"), { second }).toLongLong(),
             qint64(2));
}

// Goes through the dialog twice, once cancelling and once confirming, on the same line. Button 0
// is "取消" and button 1 confirms.
void tst_OldCartPage::deleteAfterConfirming()
{
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartOfficial, 1 }, { oldCartPlenty, 3 } });
    f.open();
    QVERIFY(f.loaded());
    TestSupport::click(f.cell(0, 0)->deleteButton);
    Kit::AlertView *alert = waitForAlert();
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), QStringLiteral("确认删除"));
    // "取消" keeps the line.
    TestSupport::click(alert->buttonAtIndex(0));
    // Waiting for the server here gives a deletion sent by mistake the time to show before the
    // lines are counted.
    QVERIFY(f.answered());
    QCOMPARE(f.cart->dataList.size(), 2);
    TestSupport::click(f.cell(0, 0)->deleteButton);
    alert = waitForAlert();
    TestSupport::click(alert->buttonAtIndex(1));
    QVERIFY(TestSupport::waitFor([&f] { return f.cart->dataList.size() == 1; }));
    QCOMPARE(f.stored(oldCartOfficial), qint64(0));
    // Only the three pieces at 1.00 are left in the section.
    QCOMPARE(f.total(0), QStringLiteral("3.00"));
}

void tst_OldCartPage::endedSpecialBlocksEverySection()
{
    OldCartFixture f;
    // The special price ends one second before the fixed clock, at 09:59:59, which is enough to
    // count as over.
    oldCartCatalogue(f.sandbox.server(), OldCartCatalogue::beijingText(oldCartNow().addSecs(-1)));
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartSpecial, 1 }, { oldCartOther, 1 } });
    f.open();
    QVERIFY(f.loaded());
    // The ended goods are in section 0 and the ordinary ones in section 1, yet either button must
    // refuse. Clearing the toast in each pass makes sure the second notice comes from the second
    // click.
    for (int s : { 0, 1 }) {
        Kit::Toast::clearLastText();
        TestSupport::click(f.checkout(s));
        QCOMPARE(Kit::Toast::lastText(), QStringLiteral("%1活动已经结束,不能购买").arg(OldCartCatalogue::name(oldCartSpecial)));
        QVERIFY(f.pages<SubmitOrderView>().isEmpty());
    }
}

void tst_OldCartPage::limitOutsideItsWindowPasses()
{
    OldCartFixture f;
    // The window closes on 30 November and the clock stands at 18 December, so the limit of 5 no
    // longer applies.
    oldCartCatalogue(f.sandbox.server(), QString(), QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-11-30 23:59:59"));
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartLimited, 5 } });
    f.sandbox.server().store().exec(QStringLiteral("UPDATE goods_products SET store_nums = 50 WHERE id = ?"), { oldCartLimited });
    // Written straight into the table: 9 pieces exceed the limit of 5, so the checkout can pass
    // only if the window is taken into account. The stock is raised to 50 first so that it is not
    // what stops the order.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE cart_lines SET number = 9 WHERE seller_id = 1001"));
    f.open();
    QVERIFY(f.loaded());
    TestSupport::click(f.checkout(0));
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SubmitOrderView>().isEmpty(); }));
}

void tst_OldCartPage::limitInsideItsWindowRefuses()
{
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    // Neither number breaks the limit alone: 4 in the cart and 2 already bought are each below 5,
    // but together they make 6. The refusal therefore depends on adding both.
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartLimited, 4 } });
    f.sandbox.server().store().exec(QStringLiteral("INSERT INTO bought_pieces (user_id, goods_id, products_id, nums)"
                                                   " VALUES (1001, ?, ?, 2)"),
                                    { QString::number(oldCartLimited), QString::number(oldCartLimited) });
    f.open();
    QVERIFY(f.loaded());
    // The bought count belongs to the loaded line already, before checkout is pressed.
    QCOMPARE(f.cart->dataList.first()->buyCount, 2);
    TestSupport::click(f.checkout(0));
    QCOMPARE(Kit::Toast::lastText(),
             QStringLiteral("%1限购,已购数量2,购买数量超过了最大限购数量5!").arg(OldCartCatalogue::name(oldCartLimited)));
    QVERIFY(f.pages<SubmitOrderView>().isEmpty());
}

void tst_OldCartPage::checkoutOpensTheGoodsList()
{
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartOfficial, 2 }, { oldCartOther, 3 }, { oldCartLimited, 1 } });
    f.open();
    QVERIFY(f.loaded());
    // Section 1 holds the group 2 goods, so the order must carry oldCartOther and oldCartLimited
    // and leave out oldCartOfficial from section 0.
    TestSupport::click(f.checkout(1));
    QVERIFY(TestSupport::waitFor([&f] { return !f.pages<SubmitOrderView>().isEmpty(); }));
    // Either outcome counts as leaving the cart: the page may be deleted or merely hidden behind
    // the order.
    QVERIFY(TestSupport::waitFor([&f] { return f.cart.isNull() || !f.cart->isVisible(); }));
    SubmitOrderView *order = f.pages<SubmitOrderView>().first();
    QVERIFY(order->goodsList);
    QCOMPARE(order->Type, 0);
    QCOMPARE(order->goodsList->distributionMode, 2);
    const auto &lines = order->goodsList->amounts.lines;
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).goods_id, int(oldCartOther));
    QCOMPARE(lines.at(0).goods_nums, 3);
    // This is the price of one piece, 20.50, and not the 61.50 for the three.
    QCOMPARE(lines.at(0).real_price, Money::fromFen(2050));
    QCOMPARE(lines.at(1).goods_id, int(oldCartLimited));
    QVERIFY(!lines.at(0).gouWuCheId.isEmpty());
    // The server cart is left as it was until an order is placed.
    QCOMPARE(f.stored(oldCartOther), qint64(3));
    // The order page's own requests end here, not in the next test.
    QVERIFY(f.quiet());
}

void tst_OldCartPage::closedWhileTheCountsAreAsked_data()
{
    QTest::addColumn<bool>("atCheckout"); // else while loading
    QTest::newRow("loading") << false;
    QTest::newRow("checkout") << true;
}

void tst_OldCartPage::closedWhileTheCountsAreAsked()
{
    QFETCH(bool, atCheckout);
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    // Two limited lines of one group: their counts are asked one after another, and the user
    // leaves during the first.
    const qint64 alsoLimited = 1010007;
    // Limited to 5 in a window that contains the clock, like oldCartLimited, so this line needs a
    // count of its own and there is a second request that could wrongly follow.
    Goods second { alsoLimited, 2, 700 };
    second.limit = 5;
    second.limitBegin = QStringLiteral("2026-12-01 00:00:00");
    second.limitEnd = QStringLiteral("2026-12-31 23:59:59");
    OldCartCatalogue::addGoods(f.sandbox.server(), second);
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartLimited, 1 }, { alsoLimited, 1 } });
    // Declared after the fixture and so destroyed before it, while the sandbox it was given still
    // exists.
    std::unique_ptr<TestSupport::ClosedWhileAsked> asked;
    const auto leave = [&f] {
        // The page may already be gone when this runs, hence the check of the guarded pointer.
        if (f.cart)
            f.cart->back();
    };
    if (atCheckout) {
        f.open();
        QVERIFY(f.loaded());
        // Made only after loading has finished, so that it meets the counts asked at checkout and
        // not those asked while loading. The other branch makes it right after open() for the
        // opposite reason.
        asked = std::make_unique<TestSupport::ClosedWhileAsked>(f.sandbox, leave);
        TestSupport::click(f.checkout(0));
    } else {
        f.open();
        asked = std::make_unique<TestSupport::ClosedWhileAsked>(f.sandbox, leave);
    }
    // Waits until the page is really deleted and not just out of sight, flushing on each pass.
    QVERIFY(TestSupport::waitFor([&f] {
        MineFixture::flush();
        return !f.cart;
    }));
    // Shows that the cart itself was requested, so the checks below do not pass merely because the
    // page closed before doing anything.
    QVERIFY(!f.sandbox.server().recentLog().filter(QStringLiteral("action=getcart_info ")).isEmpty());
    QCOMPARE(asked->held(), 1); // the second line's count was not asked
    QCOMPARE(asked->answer(), qint64(0));
    // Leaving is not a failure: no notice may appear, and a checkout cut short may not open the
    // order page.
    QCOMPARE(Kit::Toast::lastText(), QString());
    QVERIFY(f.pages<SubmitOrderView>().isEmpty());
}

void tst_OldCartPage::requestsSurviveFaults_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    for (const QString &request : { QStringLiteral("getcart_info"), QStringLiteral("update_cart"),
                                    QStringLiteral("delcart_info"), QStringLiteral("get_quota_num") }) {
        // Walks the enum by its numeric values, so it relies on TimeOut being the first kind,
        // FailureCode the last and no gaps between them. A kind added outside that range would not
        // be tested.
        for (int k = int(TestSupport::FaultKind::TimeOut); k <= int(TestSupport::FaultKind::FailureCode); ++k) {
            const auto kind = TestSupport::FaultKind(k);
            // The synchronous count reports no cause: a refused connection reads as any failure.
            if (request == u"get_quota_num" && kind == TestSupport::FaultKind::ConnectionRefused)
                continue;
            QTest::newRow(qPrintable(request + QStringLiteral(": ") + TestSupport::FaultMatrix::name(kind))) << request << kind;
        }
    }
}

// Describes one request as a FaultStep and leaves the faulting to the matrix: act makes the page
// send the request, and succeeded tells whether its effect has arrived. The lambdas hold
// references to locals here, so the step must not outlive this function.
void tst_OldCartPage::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    OldCartFixture f;
    oldCartCatalogue(f.sandbox.server());
    OldCartCatalogue::setCart(f.sandbox.server(), 1001, { { oldCartPlenty, 2 }, { oldCartLimited, 1 } });
    f.open();
    QVERIFY(f.loaded());

    TestSupport::FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.action = request;
    step.noReplyNotice = QStringLiteral("网络异常");
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    // Kept outside the lambdas because act fills it and succeeded reads it later.
    ShoppingCartRules::Line before;
    if (request == u"getcart_info") {
        step.act = [&] {
            before = f.cart->dataList.value(0);
            f.cart->searchGouWuChe();
        };
        // A reload leaves the cart non-empty either way, so success is told by the first line
        // being a different object from the one before the request.
        step.succeeded = [&] { return !f.cart->dataList.isEmpty() && f.cart->dataList.first() != before; };
    } else if (request == u"update_cart") {
        step.act = [&] { TestSupport::click(f.cell(0, 0)->plusButton); };
        // The line starts at 2, so one step up must leave 3 on the server.
        step.succeeded = [&] { return f.stored(oldCartPlenty) == 3; };
    } else if (request == u"delcart_info") {
        step.act = [&] {
            TestSupport::click(f.cell(0, 0)->deleteButton);
            Kit::AlertView *alert = waitForAlert();
            // If no dialog came up nothing is confirmed, the line stays and succeeded remains
            // false, instead of a null pointer being used.
            if (alert)
                TestSupport::click(alert->buttonAtIndex(1));
        };
        step.succeeded = [&] { return f.cart->dataList.size() == 1; };
    } else {
        // The bought count is asked from another service, and its failures show one fixed text
        // whether the server refuses or gives no reply. The defaults set above are therefore
        // replaced.
        step.service = QStringLiteral("UploadService");
        step.refusal = TestSupport::RefusalNotice::Fixed;
        step.refusalText = QStringLiteral("请求异常，请检查网络是否正常");
        step.noReplyNotice = step.refusalText;
        // Section 0 holds only oldCartPlenty, which the catalogue gives no limit. The line that
        // needs a count is in section 1, so this click relies on the checks covering the whole
        // cart.
        step.act = [&] { TestSupport::click(f.checkout(0)); };
        step.succeeded = [&] { return !f.pages<SubmitOrderView>().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // Nothing half-stored: what the page shows is what the server holds.
    if (request == u"update_cart" && f.cart)
        QCOMPARE(f.cart->dataList.first()->number.toLongLong(), f.stored(oldCartPlenty));
}

MALL_TEST_MAIN(tst_OldCartPage)
#include "tst_OldCartPage.moc"
