// The cross-border order page's amounts: tax waiver, postage, account rows, the balance and
// pocket-money switches in the order they are turned on, typed caps, the amount-to-pay text and
// the keystrokes the amount fields take.
#include "TestMain.h"

#include "CrossBorder/SeaSummitAmounts.h"
#include "CrossBorder/SeaSummitEntryRules.h"

#include <QTest>

namespace {

// Dereferences the parse result unchecked, so the text must be a valid amount. Short forms such as
// "100" are fine and compare as 100.00.
Money summitYuan(const char *text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

// Both price fields get the same value, so no test depends on which of them an amount is computed
// from. The rate is the tax of one piece, and the default null variant means the line has none.
SubProductInfo summitLine(const char *price, int quantity, const QVariant &rate = QVariant())
{
    SubProductInfo line;
    line.product_id = 1070001;
    line.goods_id = 1070001;
    line.goods_price = summitYuan(price);
    line.real_price = summitYuan(price);
    line.goods_nums = quantity;
    line.Rate_Amount = rate;
    return line;
}

// The two flags exclude each other: a line either accepts some pocket money or must be paid with
// it entirely. CashDough is the amount for one piece, so 40 with a quantity of 2 allows 80.00.
SubProductInfo doughLine(const char *price, int quantity, const char *cashDough, bool allDough = false)
{
    SubProductInfo line = summitLine(price, quantity);
    line.IsCashDough = !allDough;
    line.IsAllCashDough = allDough;
    line.CashDough = summitYuan(cashDough);
    return line;
}

// Usable and shown balance are separate on purpose: the page prints new_balance but offers the
// switch by account_balance, and the account rows test sets them apart.
HBCountModel summitAccount(double usable, double shown, double pocket, int gold = 0)
{
    HBCountModel account;
    account.account_balance = usable;
    account.new_balance = shown;
    account.virtual_amount = pocket;
    account.gold_count = gold;
    return account;
}

} // namespace

// Every test builds its own amounts object from order lines, feeds it postage, account or coupon
// as needed, and reads back results. The order of the setter calls is part of what is tested,
// because balance and pocket money each take from what the other has left over.
class tst_SeaSummitAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void customsTax_data();
    void customsTax();
    void postage_data();
    void postage();
    void couponCount_data();
    void couponCount();
    void balanceTakesWhatIsLeftFirst();
    void pocketMoneyFirstLeavesTheRestToBalance();
    void switchOffFreesOnlyItsAmount();
    void accountRows_data();
    void accountRows();
    void allPocketMoneyOrder_data();
    void allPocketMoneyOrder();
    void typedCaps_data();
    void typedCaps();
    void couponAboveTotalRefusesSubmit();
    void realPayText_data();
    void realPayText();
    void amountKeystrokes_data();
    void amountKeystrokes();
};

// The rate is an amount per piece, not a percentage. 2 x 25.00 = 50.00 is waived and the page pays
// 200.00; 2 x 25.01 = 50.02 is charged in full, not just the part above 50, and makes 250.02.
void tst_SeaSummitAmounts::customsTax_data()
{
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<QString>("charged");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toPay");
    // Two pieces of 100.00 each.
    QTest::newRow("2 x 25.00 is waived") << QVariant(25) << "0.00" << QStringLiteral("关税≤50，免征") << "200.00";
    QTest::newRow("2 x 25.01 is charged to the fen") << QVariant(25.01) << "50.02" << QStringLiteral("+50.02元") << "250.02";
    QTest::newRow("text rate") << QVariant(QStringLiteral("30.10")) << "60.20" << QStringLiteral("+60.20元") << "260.20";
    // A line without a rate gets the same waiver label as a tax within the limit, not an empty
    // text.
    QTest::newRow("no rate") << QVariant() << "0.00" << QStringLiteral("关税≤50，免征") << "200.00";
}

void tst_SeaSummitAmounts::customsTax()
{
    QFETCH(QVariant, rate);
    QFETCH(QString, charged);
    QFETCH(QString, text);
    QFETCH(QString, toPay);
    SeaSummitAmounts amounts({summitLine("100", 2, rate)});
    QCOMPARE(amounts.taxCharged().toString(), charged);
    QCOMPARE(amounts.taxText(), text);
    QCOMPARE(amounts.amountToPay().toString(), toPay);
}

// Numbers and numeric text above zero are added to the amount. Zero, a negative number, unreadable
// text, a missing value and a list all show free postage and add nothing, so a reply of -3 cannot
// lower the price.
void tst_SeaSummitAmounts::postage_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toPay");
    QTest::newRow("number") << QVariant(10) << QStringLiteral("￥10.00") << "110.00";
    QTest::newRow("text") << QVariant(QStringLiteral("8.5")) << QStringLiteral("￥8.50") << "108.50";
    QTest::newRow("zero") << QVariant(0) << QStringLiteral("免运费") << "100.00";
    QTest::newRow("negative") << QVariant(-3) << QStringLiteral("免运费") << "100.00";
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << QStringLiteral("免运费") << "100.00";
    QTest::newRow("missing") << QVariant() << QStringLiteral("免运费") << "100.00";
    QTest::newRow("a list") << QVariant(QVariantList{10}) << QStringLiteral("免运费") << "100.00";
}

void tst_SeaSummitAmounts::postage()
{
    QFETCH(QVariant, data);
    QFETCH(QString, text);
    QFETCH(QString, toPay);
    SeaSummitAmounts amounts({summitLine("100", 1)});
    amounts.applyPostage(data);
    QCOMPARE(amounts.postageText(), text);
    QCOMPARE(amounts.amountToPay().toString(), toPay);
}

// Zero has a wording of its own. A reply that is no number must leave the label on the page as it
// is, which is different from showing that there are no coupons.
void tst_SeaSummitAmounts::couponCount_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << QVariant(0) << QStringLiteral("无优惠券可用");
    QTest::newRow("three") << QVariant(3) << QStringLiteral("3张优惠券可用");
    QTest::newRow("as text") << QVariant(QStringLiteral("2")) << QStringLiteral("2张优惠券可用");
    QTest::newRow("failure keeps the label") << QVariant(QStringLiteral("系统繁忙")) << QString();
    QTest::newRow("missing keeps the label") << QVariant() << QString();
}

void tst_SeaSummitAmounts::couponCount()
{
    QFETCH(QVariant, data);
    QFETCH(QString, text);
    // The function returns no value to say that the label stays, and value_or() maps this to the
    // empty text in the table.
    QCOMPARE(SeaSummitAmounts::couponCountText(data).value_or(QString()), text);
}

void tst_SeaSummitAmounts::balanceTakesWhatIsLeftFirst()
{
    // G 300, tax 60, postage 10, balance 500.
    SubProductInfo line = doughLine("150", 2, "20");
    // 30 a piece makes a tax of 60, above the waiver, so it counts towards the amount the balance
    // has to cover.
    line.Rate_Amount = 30;
    SeaSummitAmounts amounts({line});
    amounts.applyPostage(10);
    amounts.applyAccount(summitAccount(500, 500, 200));
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("370.00"));
    QVERIFY(amounts.balanceSwitchShown());
    // The balance takes the smaller of 500 and what is still open, 300 + 60 + 10 = 370, and leaves
    // nothing for the pocket money switched on next.
    amounts.setBalanceOn(true);
    QCOMPARE(amounts.balanceUsed().toString(), QStringLiteral("370.00"));
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("0.00"));
    // 200 is available and the line would accept 2 x 20 = 40, but nothing is left to pay, so the
    // switch takes 0.00. Paying exactly the full amount does not count as paying too much.
    amounts.setPocketOn(true);
    QCOMPARE(amounts.pocketUsed().toString(), QStringLiteral("0.00"));
    QVERIFY(!amounts.isPayGreater());
}

void tst_SeaSummitAmounts::pocketMoneyFirstLeavesTheRestToBalance()
{
    // P 300, M 80 (40 a piece), 200 pocket money, balance 500.
    SeaSummitAmounts amounts({doughLine("150", 2, "40")});
    amounts.applyAccount(summitAccount(500, 500, 200));
    QCOMPARE(amounts.maxCashDough().toString(), QStringLiteral("80.00"));
    QVERIFY(amounts.pocketSwitchShown());
    // Pocket money is bounded by three amounts: the 200 available, the 80 the goods accept and the
    // 300 still open. The smallest, 80, is used, and the balance then takes 300 - 80 = 220 of its
    // 500.
    amounts.setPocketOn(true);
    QCOMPARE(amounts.pocketUsed().toString(), QStringLiteral("80.00"));
    QCOMPARE(amounts.pocketFieldText(), QStringLiteral("80.00"));
    amounts.setBalanceOn(true);
    QCOMPARE(amounts.balanceUsed().toString(), QStringLiteral("220.00"));
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("0.00"));
    // The pocket-money line accepts its tax too.
    SubProductInfo taxed = doughLine("150", 2, "40");
    // 5 a piece for two pieces adds 10 to the 80 the goods accept. That tax is within the waiver,
    // and it raises the cap all the same.
    taxed.Rate_Amount = 5;
    QCOMPARE(SeaSummitAmounts({taxed}).maxCashDough().toString(), QStringLiteral("90.00"));
}

void tst_SeaSummitAmounts::switchOffFreesOnlyItsAmount()
{
    SeaSummitAmounts amounts({doughLine("150", 2, "40")});
    amounts.applyAccount(summitAccount(250, 250, 200));
    amounts.setBalanceOn(true);
    QCOMPARE(amounts.balanceUsed().toString(), QStringLiteral("250.00"));
    // The balance has taken 250 of 300, so only 50 is open and pocket money takes that instead of
    // the 80 it could use.
    amounts.setPocketOn(true);
    QCOMPARE(amounts.pocketUsed().toString(), QStringLiteral("50.00"));
    // Switching one off sets its own amount to zero and does not recalculate the other. Pocket
    // money stays at 50 although 80 would now fit, and 300 - 50 = 250 is due again.
    amounts.setBalanceOn(false);
    QCOMPARE(amounts.balanceUsed().toString(), QStringLiteral("0.00"));
    QCOMPARE(amounts.pocketUsed().toString(), QStringLiteral("50.00"));
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("250.00"));
    // Turning on again takes from what is left now.
    amounts.setBalanceOn(true);
    QCOMPARE(amounts.balanceUsed().toString(), QStringLiteral("250.00"));
}

// The table covers text and switch of each row separately, since an amount can be shown without
// being usable. A balance of 20 shown with 0 usable prints 20.00 and offers no switch.
void tst_SeaSummitAmounts::accountRows_data()
{
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<double>("usable");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("pocket");
    QTest::addColumn<int>("buyType");
    QTest::addColumn<QString>("balanceText");
    QTest::addColumn<bool>("balanceSwitch");
    QTest::addColumn<QString>("pocketText");
    QTest::addColumn<bool>("pocketSwitch");
    QTest::newRow("usable balance") << true << 30.0 << 30.0 << 50.0 << 0 << QStringLiteral("可用余额30.00元") << true
                                    << QStringLiteral("余额50.00元,当前商品最高使用80.00元") << true;
    QTest::newRow("shown but not usable") << true << 0.0 << 20.0 << 0.0 << 0 << QStringLiteral("可用余额20.00元")
                                          << false << QStringLiteral("无私房钱可用") << false;
    // With buy type 1 the balance is unavailable even though 30 is usable, while the pocket money
    // row stays as it was.
    QTest::newRow("points only") << true << 30.0 << 30.0 << 50.0 << 1 << QStringLiteral("余额暂不可用") << false
                                 << QStringLiteral("余额50.00元,当前商品最高使用80.00元") << true;
    // A failed reply resets the balance text to 0.00 but gives no pocket money text at all, which
    // the table writes as an empty string.
    QTest::newRow("failed reply") << false << 0.0 << 0.0 << 0.0 << 0 << QStringLiteral("可用余额0.00元") << false
                                  << QString() << false;
}

void tst_SeaSummitAmounts::accountRows()
{
    QFETCH(bool, arrived);
    QFETCH(double, usable);
    QFETCH(double, shown);
    QFETCH(double, pocket);
    QFETCH(int, buyType);
    QFETCH(QString, balanceText);
    QFETCH(bool, balanceSwitch);
    QFETCH(QString, pocketText);
    QFETCH(bool, pocketSwitch);
    SeaSummitAmounts amounts({doughLine("150", 2, "40")}, buyType);
    // An empty optional stands for a failed account request. The account always carries 2 gold
    // tickets, so the count falls to 0 and loses its red colour only when the reply is missing.
    amounts.applyAccount(arrived ? std::optional(summitAccount(usable, shown, pocket, 2)) : std::nullopt);
    QCOMPARE(amounts.balanceText(), balanceText);
    QCOMPARE(amounts.balanceSwitchShown(), balanceSwitch);
    QCOMPARE(amounts.pocketText().value_or(QString()), pocketText);
    QCOMPARE(amounts.pocketSwitchShown(), pocketSwitch);
    QCOMPARE(amounts.goldText(), arrived ? QStringLiteral("可用金票2张") : QStringLiteral("可用金票0张"));
    QCOMPARE(amounts.goldTextRed(), arrived);
}

// The order costs 2 x 75 = 150 and can be paid only with pocket money. The field shows everything
// the account has, 100 or 400, and not the amount used.
void tst_SeaSummitAmounts::allPocketMoneyOrder_data()
{
    QTest::addColumn<double>("pocket");
    QTest::addColumn<bool>("shortOfPocket");
    QTest::addColumn<QString>("field");
    QTest::newRow("short: 150 with 100") << 100.0 << true << "100.00";
    QTest::newRow("covered: 150 with 400") << 400.0 << false << "400.00";
}

void tst_SeaSummitAmounts::allPocketMoneyOrder()
{
    QFETCH(double, pocket);
    QFETCH(bool, shortOfPocket);
    QFETCH(QString, field);
    SeaSummitAmounts amounts({doughLine("75", 2, "75", true)});
    amounts.applyAccount(summitAccount(500, 500, pocket));
    // applyAccount() alone turns pocket money on for such an order; no switch call comes before
    // this. Since the buyer has nothing to decide, the switch is hidden and the field disabled.
    QVERIFY(amounts.pocketOn());
    QVERIFY(!amounts.pocketSwitchShown());
    QVERIFY(!amounts.pocketFieldEnabled());
    QCOMPARE(amounts.pocketFieldText(), field);
    QCOMPARE(amounts.pocketShort(), shortOfPocket);
    QCOMPARE(amounts.pocketText().value_or(QString()), QStringLiteral("余额%1元").arg(field));
    // What is used is what the order costs, never the account's whole pocket money.
    QCOMPARE(amounts.pocketUsed().toString(), QStringLiteral("150.00"));
    // The amount to pay is 0.00 even when the account has just 100 for 150, so pocketShort() is
    // what tells the two rows apart and must be asked before paying.
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("0.00"));
    // The switch cannot be turned off.
    amounts.setPocketOn(false);
    QVERIFY(amounts.pocketOn());
}

void tst_SeaSummitAmounts::typedCaps_data()
{
    QTest::addColumn<bool>("balance");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("pocket");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("toast");
    // Balance usable 30; the lines take at most 80 in pocket money.
    QTest::newRow("balance within") << true << "12.5" << 0.0 << "12.50" << QString();
    QTest::newRow("balance above its cap") << true << "31" << 0.0 << "30.00" << QStringLiteral("使用额不能超过最大可用余额!");
    QTest::newRow("balance empty") << true << "" << 0.0 << "0.00" << QString();
    QTest::newRow("pocket within") << false << "60" << 200.0 << "60.00" << QString();
    QTest::newRow("pocket above the goods' most") << false << "90" << 200.0 << "80.00"
                                                  << QStringLiteral("使用额不能超过最大抵用私房钱!");
    QTest::newRow("pocket above what is available") << false << "90" << 50.0 << "50.00"
                                                    << QStringLiteral("使用额不能超过最大可用私房钱!");
    QTest::newRow("pocket below both") << false << "40" << 50.0 << "40.00" << QString();
}

void tst_SeaSummitAmounts::typedCaps()
{
    QFETCH(bool, balance);
    QFETCH(QString, typed);
    QFETCH(double, pocket);
    QFETCH(QString, amount);
    QFETCH(QString, toast);
    SeaSummitAmounts amounts({doughLine("150", 2, "40")});
    amounts.applyAccount(summitAccount(30, 30, pocket));
    // No switch is turned on beforehand: typing an amount puts it to use by itself.
    const auto result = balance ? amounts.typeBalance(typed) : amounts.typePocketMoney(typed);
    QCOMPARE(result.amount.toString(), amount);
    QCOMPARE(result.toast, toast);
    QCOMPARE(result.capped, !toast.isEmpty());
    // The returned amount is compared with the stored one, so the text put back into the field and
    // the sum used for payment cannot drift apart.
    QCOMPARE((balance ? amounts.balanceUsed() : amounts.pocketUsed()).toString(), amount);
    // Two pieces of 150 without tax or postage cost 300, and the capped amount, not the typed one,
    // comes off.
    QCOMPARE(amounts.amountToPay(), summitYuan("300") - result.amount);
}

void tst_SeaSummitAmounts::couponAboveTotalRefusesSubmit()
{
    SeaSummitAmounts amounts({summitLine("20", 1)});
    amounts.applyPostage(5);
    // Goods and postage make 25.00, so a coupon of 25.01 is one fen too much. The amount to pay
    // stops at 0.00 instead of going negative, which is why isPayGreater() has to report the
    // excess separately.
    amounts.chooseCoupon(7, summitYuan("25.01"));
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("0.00"));
    QVERIFY(amounts.isPayGreater());
    // A second choice replaces the first coupon and is not added to it. 25 covers the order
    // exactly, and that is allowed.
    amounts.chooseCoupon(7, summitYuan("25"));
    QVERIFY(!amounts.isPayGreater());
    QCOMPARE(amounts.couponId(), 7);
    QCOMPARE(amounts.realPayText(), QStringLiteral("实付人民币：0.00元"));
}

// Outside the points mall the kind of a line is ignored and both texts show 40.00. Inside it, kind
// 1 shows points, kind 2 money with points and kind 3 money; points are rounded to whole numbers,
// so 300.6 shows as 301 and 1499.6 as 1500.
void tst_SeaSummitAmounts::realPayText_data()
{
    QTest::addColumn<bool>("scoreMall");
    QTest::addColumn<QVariantList>("kinds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("goodsText");
    QTest::newRow("not points mall") << false << QVariantList{1} << QStringLiteral("实付人民币：40.00元")
                                     << QStringLiteral("人民币：40.00元");
    QTest::newRow("money only") << true << QVariantList{3} << QStringLiteral("实付人民币：40.00元") << "12.00";
    QTest::newRow("money and points") << true << QVariantList{2} << QStringLiteral("实付人民币：40.00元\n积分：301")
                                      << QStringLiteral("人民币：10.00元\n积分：301");
    QTest::newRow("points only") << true << QVariantList{1} << QStringLiteral("实付:积分：1500")
                                 << QStringLiteral("积分：1500");
    // Kind 0 is skipped, so kind 1 is the first known one and sets the text to pay. The goods text
    // is written again by each known line and ends with that of kind 3. A change to the order of
    // the lines would change both.
    QTest::newRow("first known kind decides, last writes the goods")
        << true << QVariantList{0, 1, 3} << QStringLiteral("实付:积分：1500") << "12.00";
    QTest::newRow("no known kind") << true << QVariantList{0} << QString() << QString();
}

void tst_SeaSummitAmounts::realPayText()
{
    QFETCH(bool, scoreMall);
    QFETCH(QVariantList, kinds);
    QFETCH(QString, text);
    QFETCH(QString, goodsText);
    QList<SubProductInfo> lines;
    for (const auto &kind : kinds) {
        SubProductInfo line = summitLine("20", 2);
        // With several lines only the first keeps a quantity of 2, set after the loop, and the
        // others have 0. The money total is thus 2 x 20 = 40.00 in every row, however many kinds
        // it lists.
        line.goods_nums = kinds.size() == 1 ? 2 : 0;
        line.integral_type = kind;
        // All four amounts are filled on every line and differ from one another, so the expected
        // text shows which field each kind reads.
        line.zintegral = 1499.6;
        line.zintegral_money = 300.6;
        line.zmoney_integral = 10;
        line.zmoney = 12;
        lines.append(line);
    }
    if (kinds.size() > 1)
        lines.first().goods_nums = 2;
    SeaSummitAmounts amounts(lines, 0, scoreMall);
    QCOMPARE(amounts.realPayText(), text);
    QCOMPARE(amounts.goodsAmountText(), goodsText);
}

// Each row gives the present text, the cursor position and the input about to go in there. The
// rules allow six digits before the point, two after it and one point, which cannot come first.
void tst_SeaSummitAmounts::amountKeystrokes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a point into an empty field") << "" << 0 << "." << false;
    QTest::newRow("0 then a point") << "0" << 1 << "." << true;
    QTest::newRow("a second point") << "0.5" << 3 << "." << false;
    QTest::newRow("second decimal") << "1.2" << 3 << "3" << true;
    QTest::newRow("third decimal") << "1.23" << 4 << "4" << false;
    // The position matters: the text already has two decimals, but the 4 goes in front of the
    // point and is accepted. The same digit at the end is refused in the row above.
    QTest::newRow("digit before the point") << "1.23" << 0 << "4" << true;
    QTest::newRow("sixth digit") << "12345" << 5 << "6" << true;
    QTest::newRow("seventh digit") << "123456" << 6 << "7" << false;
    QTest::newRow("point after six digits") << "123456" << 6 << "." << true;
    // Pasted text is judged as a whole, so one letter refuses the digit next to it too.
    QTest::newRow("a pasted letter") << "12" << 2 << "3a" << false;
    QTest::newRow("a letter at the start") << "" << 0 << "a" << false;
    // Empty input means a deletion and a line break is no amount character; both are let through
    // even when the decimals are full.
    QTest::newRow("deletion") << "1.23" << 3 << "" << true;
    QTest::newRow("line break") << "1.23" << 4 << "\n" << true;
}

void tst_SeaSummitAmounts::amountKeystrokes()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, input);
    QFETCH(bool, accepted);
    QCOMPARE(SeaSummitEntryRules::acceptsAmountInput(text, position, input), accepted);
    // The invoice title takes anything.
    QVERIFY(SeaSummitEntryRules::acceptsInvoiceTitleInput(text, position, input));
}

// The moc file is included after this line because it needs the complete Q_OBJECT class defined
// above.
MALL_TEST_GUILESS_MAIN(tst_SeaSummitAmounts)
#include "tst_SeaSummitAmounts.moc"
