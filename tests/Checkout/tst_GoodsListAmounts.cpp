// The cashier goods-list mode's amounts: goods, freight, deductions in the order they are
// switched on, the typed caps, what is left to pay and its texts, and the amount field's filter.
#include "TestMain.h"

#include "Checkout/AmountFieldFilter.h"
#include "Checkout/GoodsListAmounts.h"

#include <QTest>

namespace {

// Amounts are written in whole fen, a hundredth of a yuan, so no test depends on rounding: 5000 is
// 50.00.
Money goodsListFen(qint64 fen)
{
    return Money::fromFen(fen);
}

// Makes an order line whose list price and paid price are equal. A pocket-money allowance above
// zero also sets IsCashDough; allPocket is a separate flag and needs no allowance.
SubProductInfo goodsListLine(qint64 priceFen, int nums, qint64 pocketPerPieceFen = 0, bool allPocket = false)
{
    SubProductInfo p;
    p.goods_price = p.real_price = goodsListFen(priceFen);
    p.goods_nums = nums;
    p.IsCashDough = pocketPerPieceFen > 0;
    p.CashDough = goodsListFen(pocketPerPieceFen);
    p.IsAllCashDough = allPocket;
    return p;
}

// Stands in for the account reply. It is assigned to hb, and while hb is unset the balance cannot
// be used, as balanceCap() shows.
GoodsListAmounts::Account goodsListAccount(qint64 balanceFen, qint64 pocketFen, qint64 redFen = 0)
{
    GoodsListAmounts::Account a;
    a.new_balance = goodsListFen(balanceFen);
    a.CashDough = goodsListFen(pocketFen);
    a.use_amount = goodsListFen(redFen);
    return a;
}

} // namespace

class tst_GoodsListAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchingOrder_data();
    void switchingOrder();
    void balanceCoversTheOrder();
    void allPocketMoney_data();
    void allPocketMoney();
    void pocketCaps_data();
    void pocketCaps();
    void balanceCap();
    void deductionsBeyondTheOrder();
    void goldTicketsTakeWhatIsLeft();
    void flags();
    void texts_data();
    void texts();
    void amountFilter_data();
    void amountFilter();
    void typingSevenDigits();
};

void tst_GoodsListAmounts::switchingOrder_data()
{
    QTest::addColumn<bool>("balanceFirst");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<qint64>("pocket");
    QTest::newRow("balance first") << true << qint64(3000) << qint64(5000);
    QTest::newRow("pocket money first") << false << qint64(3000) << qint64(5000);
}

void tst_GoodsListAmounts::switchingOrder()
{
    QFETCH(bool, balanceFirst);
    QFETCH(qint64, balance);
    QFETCH(qint64, pocket);
    // Goods 100.00 (pocket money 50.00 allowed), freight 10.00, balance 30.00, 80.00 held.
    GoodsListAmounts a({ goodsListLine(5000, 2, 2500) }, false);
    a.yfMoney = goodsListFen(1000);
    a.hb = goodsListAccount(3000, 8000);
    if (balanceFirst) {
        a.balanceSwitched(true);
        // The return value tells whether the account holds too little pocket money. Here 80.00 is
        // held against 50.00 allowed, so it is false.
        QVERIFY(!a.pocketSwitched(true));
    } else {
        QVERIFY(!a.pocketSwitched(true));
        a.balanceSwitched(true);
    }
    QCOMPARE(a.yeMoney, goodsListFen(balance));
    QCOMPARE(a.doughMoney, goodsListFen(pocket));
    // 100.00 goods + 10.00 freight - 30.00 balance - 50.00 pocket money = 30.00.
    QCOMPARE(a.getSumoney(), goodsListFen(3000));
    QCOMPARE(a.RealPayMoney(), QStringLiteral("实付人民币：30.00元"));
    // Switching off gives it all back.
    a.balanceSwitched(false);
    a.pocketSwitched(false);
    QCOMPARE(a.getSumoney(), goodsListFen(11000));
}

// 500.00 is held but just 100.00 is owed, so the balance used stops at 100.00. Paying exactly the
// whole sum does not count as paying too much.
void tst_GoodsListAmounts::balanceCoversTheOrder()
{
    GoodsListAmounts a({ goodsListLine(10000, 1) }, false);
    a.hb = goodsListAccount(50000, 0);
    a.balanceSwitched(true);
    QCOMPARE(a.yeMoney, goodsListFen(10000));
    QCOMPARE(a.getSumoney(), Money());
    QVERIFY(!a.isPayGreate());
}

void tst_GoodsListAmounts::allPocketMoney_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<bool>("insufficient");
    QTest::newRow("too little") << qint64(6000) << true;
    QTest::newRow("just enough") << qint64(10000) << false;
    QTest::newRow("plenty") << qint64(90000) << false;
}

// For goods paid wholly with pocket money, the deduction is the full price even when the account
// falls short. With 60.00 held, pocketSwitched() reports the shortage while doughMoney is still
// 100.00 and nothing is left to pay.
void tst_GoodsListAmounts::allPocketMoney()
{
    QFETCH(qint64, held);
    QFETCH(bool, insufficient);
    GoodsListAmounts a({ goodsListLine(10000, 1, 0, true) }, false);
    a.hb = goodsListAccount(0, held);
    QVERIFY(a.isAllDough());
    QCOMPARE(a.pocketSwitched(true), insufficient);
    // The order uses what it costs, never all the account holds; the field shows what is held.
    QCOMPARE(a.doughMoney, goodsListFen(10000));
    QCOMPARE(a.pocketFieldAmount(), goodsListFen(held));
    QCOMPARE(a.getSumoney(), Money());
}

// The amount used is the least of what was typed, what the lines allow and what is held. The two
// toasts differ in one word, 抵用 for the allowance and 可用 for the money held, so each row also
// proves which limit was hit.
void tst_GoodsListAmounts::pocketCaps_data()
{
    QTest::addColumn<qint64>("typed");
    QTest::addColumn<qint64>("most"); // the lines' allowance
    QTest::addColumn<qint64>("held");
    QTest::addColumn<qint64>("used");
    QTest::addColumn<QString>("toast");
    QTest::newRow("80 with 50 allowed, 100 held") << qint64(8000) << qint64(5000) << qint64(10000) << qint64(5000)
                                                  << "使用额不能超过最大抵用私房钱!";
    QTest::newRow("80 with 100 allowed, 30 held") << qint64(8000) << qint64(10000) << qint64(3000) << qint64(3000)
                                                  << "使用额不能超过最大可用私房钱!";
    QTest::newRow("20 within both") << qint64(2000) << qint64(5000) << qint64(3000) << qint64(2000) << "";
    // Typing exactly the allowance is within it: no toast.
    QTest::newRow("50 at the allowance") << qint64(5000) << qint64(5000) << qint64(9000) << qint64(5000) << "";
}

void tst_GoodsListAmounts::pocketCaps()
{
    QFETCH(qint64, typed);
    QFETCH(qint64, most);
    QFETCH(qint64, held);
    QFETCH(qint64, used);
    QFETCH(QString, toast);
    // The goods cost 200.00, more than any amount typed, so the order total cannot be the limit
    // that shows.
    GoodsListAmounts a({ goodsListLine(20000, 1, most) }, false);
    a.hb = goodsListAccount(0, held);
    // The result carries the corrected amount and the toast, and the same amount has to be stored
    // in doughMoney.
    const auto t = a.pocketTyped(goodsListFen(typed));
    QCOMPARE(t.amount, goodsListFen(used));
    QCOMPARE(a.doughMoney, goodsListFen(used));
    QCOMPARE(t.toast, toast);
}

// Typing 50.00 with 30.00 held gives 30.00 and a toast, while 12.34 is taken as typed and clears
// the toast.
void tst_GoodsListAmounts::balanceCap()
{
    GoodsListAmounts a({ goodsListLine(20000, 1) }, false);
    a.hb = goodsListAccount(3000, 0);
    auto t = a.balanceTyped(goodsListFen(5000));
    QCOMPARE(t.amount, goodsListFen(3000));
    QCOMPARE(t.toast, QStringLiteral("使用额不能超过最大可用余额!"));
    t = a.balanceTyped(goodsListFen(1234));
    QCOMPARE(a.yeMoney, goodsListFen(1234));
    QVERIFY(t.toast.isEmpty());
    // Without the account reply nothing can be used.
    GoodsListAmounts none({ goodsListLine(20000, 1) }, false);
    QCOMPARE(none.balanceTyped(goodsListFen(100)).amount, Money());
    none.balanceSwitched(true);
    QCOMPARE(none.yeMoney, Money());
}

// Goods of 10.00 with 15.00 off would leave -5.00; the sum to pay stops at zero and isPayGreate()
// reports the excess. Adding 5.00 freight makes both sides 15.00, so the report goes away while
// the sum stays zero.
void tst_GoodsListAmounts::deductionsBeyondTheOrder()
{
    GoodsListAmounts a({ goodsListLine(1000, 1) }, false);
    a.yhMoney = goodsListFen(1500);
    QVERIFY(a.isPayGreate());
    QCOMPARE(a.getSumoney(), Money());
    a.yfMoney = goodsListFen(500);
    QVERIFY(!a.isPayGreate());
    QCOMPARE(a.getSumoney(), Money());
}

// After 30.00 of balance, 20.00 of the 50.00 is open. The tickets come to 35.00 but count for
// 20.00. An empty list sets the ticket total back to zero, so each call replaces the one before.
void tst_GoodsListAmounts::goldTicketsTakeWhatIsLeft()
{
    GoodsListAmounts a({ goodsListLine(5000, 1) }, false);
    a.yeMoney = goodsListFen(3000);
    a.goldenMoneyUser({ goodsListFen(1000), goodsListFen(2500) });
    QCOMPARE(a.totalGoldenMoney, goodsListFen(2000));
    QCOMPARE(a.getSumoney(), Money());
    a.goldenMoneyUser({});
    QCOMPARE(a.totalGoldenMoney, Money());
}

// One special line is enough for HasSpecilGoods(), but one ordinary line is enough to make
// isAllDough() false. The allowance counts pieces, 2 x 0.30 = 0.60, and the goods sum is 2.00 +
// 1.00 + 1.00.
void tst_GoodsListAmounts::flags()
{
    SubProductInfo special = goodsListLine(100, 1);
    special.IsSpecialPrice = true;
    SubProductInfo points = goodsListLine(100, 1);
    points.integral_type = 1;
    GoodsListAmounts a({ goodsListLine(100, 2, 30), special, points }, false);
    QVERIFY(a.HasSpecilGoods());
    QVERIFY(!a.isAllDough());
    QCOMPARE(a.getMaxCashDough(), goodsListFen(60));
    QCOMPARE(a.BuyType(), 1);
    QCOMPARE(a.getGoodsSumoney(), goodsListFen(400));
}

// The line's point and cash fields hold totals for its two pieces, so the price text halves them:
// 30 becomes 15.00 and 200 points become 100. The summary shows the totals.
void tst_GoodsListAmounts::texts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("toPay");
    QTest::newRow("cash and points") << 2 << "人民币：15.00元\n积分：100" << "人民币：30.00元\n积分：200"
                                     << "实付人民币：0.00元\n积分：200";
    QTest::newRow("points only") << 1 << "积分：50" << "积分：100" << "实付:积分：100";
    QTest::newRow("cash only") << 3 << "人民币：12.50元" << "25.00" << "实付人民币：0.00元";
    QTest::newRow("no kind") << 0 << "" << "" << "";
}

void tst_GoodsListAmounts::texts()
{
    QFETCH(int, kind);
    QFETCH(QString, price);
    QFETCH(QString, summary);
    QFETCH(QString, toPay);
    // The price is zero, which is why the cash part of the text to pay reads 0.00 although the
    // summary shows 30.00 or 25.00. Those figures come from the fields set below.
    SubProductInfo line = goodsListLine(0, 2);
    line.integral_type = kind;
    line.zmoney_integral = 30;
    line.zintegral_money = 200;
    line.zintegral = 100;
    line.zmoney = QStringLiteral("25.00");
    GoodsListAmounts a({ line }, true);
    QCOMPARE(GoodsListAmounts::priceText(line, true), price);
    QCOMPARE(a.summoneyText(), summary);
    QCOMPARE(a.RealPayMoney(), toPay);
    // Outside the points mall the row shows the price paid.
    QCOMPARE(GoodsListAmounts::priceText(goodsListLine(1999, 1), false), QStringLiteral("人民币：19.99元"));
}

// The rows pin down the filter: a single dot with a digit before it, at most six whole digits and
// at most two decimals. The location matters, since "12.34" takes a 9 at position 1 but no digit
// at its end. An empty text stands for deleting, and a newline is let through.
void tst_GoodsListAmounts::amountFilter_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("location");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a digit into nothing") << "" << 0 << "5" << true;
    QTest::newRow("a dot first") << "" << 0 << "." << false;
    QTest::newRow("a dot before digits") << "12" << 0 << "." << false;
    QTest::newRow("a dot after digits") << "123456" << 6 << "." << true;
    QTest::newRow("a second dot") << "1.2" << 3 << "." << false;
    QTest::newRow("first decimal") << "12." << 3 << "3" << true;
    QTest::newRow("second decimal") << "12.3" << 4 << "4" << true;
    QTest::newRow("third decimal") << "12.34" << 5 << "5" << false;
    QTest::newRow("a whole digit before the dot") << "12.34" << 1 << "9" << true;
    QTest::newRow("a seventh whole digit") << "123456" << 6 << "7" << false;
    QTest::newRow("a letter") << "12" << 2 << "a" << false;
    QTest::newRow("a letter after the dot") << "1." << 2 << "a" << false;
    QTest::newRow("deleting") << "12.34" << 4 << "" << true;
    QTest::newRow("newline") << "12.34" << 5 << "\n" << true;
    QTest::newRow("pasted digits at the start") << "" << 0 << "12.5" << true;
}

void tst_GoodsListAmounts::amountFilter()
{
    QFETCH(QString, current);
    QFETCH(int, location);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QCOMPARE(amountFieldAccepts(current, location, typed), accepted);
}

// Offers the characters one at a time at the end of the text, as typing does. The 7 is refused as
// a seventh whole digit, the dot, 8 and 9 are taken, and the last 1 is refused as a third decimal.
void tst_GoodsListAmounts::typingSevenDigits()
{
    QString text;
    for (const QChar c : QStringLiteral("1234567.891")) {
        if (amountFieldAccepts(text, int(text.size()), QString(c)))
            text.append(c);
    }
    QCOMPARE(text, QStringLiteral("123456.89"));
}

MALL_TEST_MAIN(tst_GoodsListAmounts)
#include "tst_GoodsListAmounts.moc"
