// The top-up confirmation's amounts: deductions with their rooms and caps, typed amounts, the
// gold-ticket split and the order's parameters.
#include "TestMain.h"

#include "Checkout/MySubmitOrderAmounts.h"
#include "PhoneTopUp/ConfirmPhoneFreeAmounts.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// The parse result is dereferenced without a check, so a literal passed here must be text that
// Money::fromText accepts.
Money yuan(const char *text)
{
    return *Money::fromText(QString::fromLatin1(text));
}

QVariantMap topUpDict(const char *price = "29.85")
{
    return { { QStringLiteral("product_Id"), 920101 },
             { QStringLiteral("phoneNum"), QStringLiteral("138 0013 8000") },
             { QStringLiteral("affiliation"), QStringLiteral("广东移动") },
             { QStringLiteral("phoneFeeMoney"), 30 },
             { QStringLiteral("phonePayMoney"), QString::fromLatin1(price).toDouble() },
             { QStringLiteral("maxCaseDoughMoney"), 5.0 },
             { QStringLiteral("maxGoldTicketMoney"), 20.0 } };
}

// Arguments left at their defaults give an account with nothing of that kind, so a test names only
// the deductions it is about.
QVariantMap account(const char *balance, const char *pocket = "0", int coupons = 0, int gold = 0)
{
    return { { QStringLiteral("coupons_count"), coupons },
             { QStringLiteral("new_balance"), QString::fromLatin1(balance).toDouble() },
             { QStringLiteral("virtual_amount"), QString::fromLatin1(pocket).toDouble() },
             { QStringLiteral("gold_count"), gold } };
}

} // namespace

// The class has no fields and each test builds the objects it needs, so no amounts carry over from
// one test to the next. A slot ending in _data supplies the rows for the slot of the same name.
class tst_ConfirmPhoneFreeAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void balanceCoversThePrice();
    void typedBalance_data();
    void typedBalance();
    void pocketMoneyHeldBelowCap();
    void goldTicketsSplitOnCopies();
    void goldRow_data();
    void goldRow();
    void largeCouponIsCapped();
    void couponTexts();
    void accountWithEmptyData();
    void switchOffGivesBack();
    void keystrokes_data();
    void keystrokes();
    void orderParams();
    void accountParams();
};

// A balance larger than the price is used only up to the price: of 50.00, 29.85 is taken and
// nothing is left to pay. The gold row then goes inactive although the account has two tickets and
// the cap is 20.00, because no price remains for them to cover.
void tst_ConfirmPhoneFreeAmounts::balanceCoversThePrice()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("50.00", "0", 0, 2));
    QVERIFY(amounts.balanceOffered());
    amounts.setBalanceOn(true);
    QCOMPARE(amounts.balanceUsed(), yuan("29.85"));
    QCOMPARE(amounts.amountToPay(), Money());
    QCOMPARE(amounts.couponText(), QStringLiteral("无优惠劵可用"));
    QVERIFY(!amounts.goldTicketRowActive());
    QVERIFY(!amounts.pocketMoneyOffered());
}

// The account behind these rows holds 10.00 and the price is 29.85, so in each row used and toPay
// add up to 29.85.
void tst_ConfirmPhoneFreeAmounts::typedBalance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("toPay");
    // A null string stands for a user who only turns the switch on, which takes the full 10.00.
    // The "empty" row below is an empty but non-null string, so it is really typed and brings the
    // deduction down to zero.
    QTest::newRow("switch") << QString() << "10.00" << "19.85";
    QTest::newRow("100") << "100" << "10.00" << "19.85";
    QTest::newRow("5") << "5" << "5.00" << "24.85";
    QTest::newRow("empty") << "" << "0.00" << "29.85";
    // Parsing takes the number at the start and drops what follows: "3.5元" gives 3.50, and "1.2.3"
    // in the next row gives 1.20.
    QTest::newRow("leading number") << "3.5元" << "3.50" << "26.35";
    QTest::newRow("two dots") << "1.2.3" << "1.20" << "28.65";
    // Digits past the second decimal are cut, not rounded. Rounding 2.999 would deduct 3.00, more
    // than was typed; cutting gives 2.99 and leaves 26.86.
    QTest::newRow("three decimals cut") << "2.999" << "2.99" << "26.86";
    QTest::newRow("not a number") << "abc" << "0.00" << "29.85";
}

void tst_ConfirmPhoneFreeAmounts::typedBalance()
{
    QFETCH(QString, typed);
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("10.00"));
    // The text states what the account offers, so it is complete before the switch is turned on.
    QCOMPARE(amounts.balanceText(), QStringLiteral("可用余额10.00元"));
    amounts.setBalanceOn(true);
    // isNull() is needed here, since isEmpty() would also skip the row that types an empty text.
    if (!typed.isNull())
        amounts.typeBalance(typed);
    // QTEST compares with the column named in its second argument. Comparing toString() also pins
    // the two-decimal form, such as "0.00" for nothing used.
    QTEST(amounts.balanceUsed().toString(), "used");
    QTEST(amounts.amountToPay().toString(), "toPay");
}

// Two limits apply to pocket money, the 3.00 held and the 5.00 the product allows, and the smaller
// one decides.
void tst_ConfirmPhoneFreeAmounts::pocketMoneyHeldBelowCap()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("0", "3.00"));
    QCOMPARE(amounts.pocketMoneyText(), QStringLiteral("私房钱3.00元,商品可用5.00元"));
    QVERIFY(!amounts.balanceOffered());
    QVERIFY(amounts.pocketMoneyOffered());
    amounts.setPocketMoneyOn(true);
    QCOMPARE(amounts.pocketMoneyUsed(), yuan("3.00"));
    // Typing 4 stays under the product's cap of 5.00 but exceeds what is held, so 3.00 is used.
    // The 9 that follows exceeds both limits and ends at the same 3.00, while 2 is below both and
    // is taken as typed, leaving 29.85 - 2.00 = 27.85.
    amounts.typePocketMoney(QStringLiteral("4"));
    QCOMPARE(amounts.pocketMoneyUsed(), yuan("3.00"));
    amounts.typePocketMoney(QStringLiteral("9"));
    QCOMPARE(amounts.pocketMoneyUsed(), yuan("3.00"));
    amounts.typePocketMoney(QStringLiteral("2"));
    QCOMPARE(amounts.pocketMoneyUsed(), yuan("2.00"));
    QCOMPARE(amounts.amountToPay(), yuan("27.85"));
}

// Tickets worth more than the cap are shared out in the order they were chosen: the first gives
// its whole value and the next only what is still missing.
void tst_ConfirmPhoneFreeAmounts::goldTicketsSplitOnCopies()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("0", "0", 0, 2));
    QCOMPARE(amounts.goldTicketText(), QStringLiteral("可用金票2张,商品可用20.00元"));
    QVERIFY(amounts.goldTicketRowActive());
    // Together these are worth 25.00 against a cap of 20.00, so 5.00 must be left out of the
    // deduction.
    const QList<ConfirmPhoneFreeAmounts::GoldTicket> chosen { { 920301, yuan("15.00") },
                                                              { 920302, yuan("10.00") } };
    amounts.setGoldTickets(chosen);
    QCOMPARE(amounts.goldTicketsUsed(), yuan("20.00"));
    QCOMPARE(amounts.goldTicketUsedText(), QStringLiteral("已抵扣￥20.00"));
    // The ticket of 15.00 goes in whole, and 20.00 - 15.00 = 5.00 is asked of the second, although
    // its value is 10.00.
    const QList<ConfirmPhoneFreeAmounts::GoldTicket> sent { { 920301, yuan("15.00") },
                                                            { 920302, yuan("5.00") } };
    QCOMPARE(amounts.goldSplit(), sent);
    // Asked twice (a refused submission sent again), the split is the same and the records
    // chosen are untouched.
    QCOMPARE(amounts.goldSplit(), sent);
    // The chosen records keep their full values of 15.00 and 10.00. If goldSplit() wrote its
    // shares back, the second ticket would stay reduced to 5.00 for later calculations.
    QCOMPARE(amounts.goldTickets(), chosen);
    QCOMPARE(amounts.amountToPay(), yuan("9.85"));
}

// The row becomes active only when the account has tickets and the product allows an amount.
// Either one at zero gives the same "无可用" text.
void tst_ConfirmPhoneFreeAmounts::goldRow_data()
{
    QTest::addColumn<int>("goldCount");
    QTest::addColumn<double>("cap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("active");
    QTest::newRow("no tickets") << 0 << 20.0 << "无可用" << false;
    QTest::newRow("no cap") << 3 << 0.0 << "无可用" << false;
    QTest::newRow("both") << 1 << 2.5 << "可用金票1张,商品可用2.50元" << true;
}

void tst_ConfirmPhoneFreeAmounts::goldRow()
{
    QFETCH(int, goldCount);
    QFETCH(double, cap);
    QVariantMap dict = topUpDict();
    dict.insert(QStringLiteral("maxGoldTicketMoney"), cap);
    ConfirmPhoneFreeAmounts amounts(dict);
    amounts.applyAccount(account("0", "0", 0, goldCount));
    QTEST(amounts.goldTicketText(), "text");
    QTEST(amounts.goldTicketRowActive(), "active");
    // With no ticket chosen the used text is the same for all rows, whether the gold row is active
    // or not.
    QCOMPARE(amounts.goldTicketUsedText(), QStringLiteral("未使用"));
}

// A coupon worth more than the rest of the price is reduced to that rest and does not push out the
// balance: 29.85 - 10.00 leaves 19.85 of the 50.00 coupon in use.
void tst_ConfirmPhoneFreeAmounts::largeCouponIsCapped()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("10.00", "0", 2));
    amounts.setBalanceOn(true);
    amounts.chooseCoupon(920201, yuan("50.00"));
    QCOMPARE(amounts.couponUsed(), yuan("19.85"));
    QCOMPARE(amounts.amountToPay(), Money());
    QCOMPARE(amounts.balanceUsed(), yuan("10.00"));
    // The text shows the amount deducted, not the coupon's value of 50.00.
    QCOMPARE(amounts.couponText(), QStringLiteral("已抵扣19.85"));
    // The balance then covers the whole price: no room is left for a coupon.
    amounts.chooseCoupon(0, Money());
    amounts.typeBalance(QStringLiteral("29.85"));
    // The typed 29.85 equals the price, but the account has only 10.00, so that limit holds.
    QCOMPARE(amounts.balanceUsed(), yuan("10.00"));
}

// Until a coupon is chosen the text counts those available, and afterwards it shows the deduction.
void tst_ConfirmPhoneFreeAmounts::couponTexts()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("0", "0", 3));
    QCOMPARE(amounts.couponText(), QStringLiteral("3张优惠券可用"));
    amounts.chooseCoupon(920201, yuan("5.00"));
    QCOMPARE(amounts.couponText(), QStringLiteral("已抵扣5.00"));
    QCOMPARE(amounts.amountToPay(), yuan("24.85"));
    // A separate object is used so that the coupon chosen above cannot affect the text for an
    // account without coupons.
    ConfirmPhoneFreeAmounts none(topUpDict());
    none.applyAccount(account("0", "0", 0));
    QCOMPARE(none.couponText(), QStringLiteral("无优惠劵可用"));
}

// An account reply without any keys must leave the page usable at full price, with no deduction
// offered and an empty balance text instead of a zero amount.
void tst_ConfirmPhoneFreeAmounts::accountWithEmptyData()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount({});
    QVERIFY(!amounts.balanceOffered());
    QVERIFY(!amounts.pocketMoneyOffered());
    QVERIFY(amounts.balanceText().isEmpty());
    // The product would still allow 20.00 in gold tickets, yet after an empty account the 5.00
    // ticket deducts nothing.
    amounts.setGoldTickets({ { 1, yuan("5.00") } });
    QCOMPARE(amounts.goldTicketsUsed(), Money());
    QCOMPARE(amounts.amountToPay(), yuan("29.85"));
}

// Each switch controls its own deduction. With both on, 29.85 - 10.00 - 3.00 = 16.85 is due;
// turning the balance off returns its 10.00 and keeps the 3.00 of pocket money, which gives 26.85.
void tst_ConfirmPhoneFreeAmounts::switchOffGivesBack()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("10.00", "3.00"));
    amounts.setBalanceOn(true);
    amounts.setPocketMoneyOn(true);
    QCOMPARE(amounts.amountToPay(), yuan("16.85"));
    amounts.setBalanceOn(false);
    QCOMPARE(amounts.balanceUsed(), Money());
    QCOMPARE(amounts.pocketMoneyUsed(), yuan("3.00"));
    QCOMPARE(amounts.amountToPay(), yuan("26.85"));
}

// The check sees the inserted text, not the whole field. Digits alone, a single dot or a deletion
// pass, but digits mixed with a dot in one insertion are refused, so 1.5 can be typed key by key
// but not pasted.
void tst_ConfirmPhoneFreeAmounts::keystrokes_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit") << "5" << true;
    QTest::newRow("paste 12") << "12" << true;
    QTest::newRow("dot") << "." << true;
    QTest::newRow("deletion") << "" << true;
    QTest::newRow("paste 1.5") << "1.5" << false;
    QTest::newRow("letter") << "a" << false;
}

void tst_ConfirmPhoneFreeAmounts::keystrokes()
{
    QFETCH(QString, replacement);
    QTEST(MySubmitOrderAmounts::acceptsAmountText(replacement), "accepted");
}

// Every kind of deduction meets in one order: 29.85 - 0.10 coupon - 0.20 balance - 20.00 gold =
// 9.55 to pay. Pocket money is available at 3.00, but its switch stays off and virtual_amount is
// therefore 0.
void tst_ConfirmPhoneFreeAmounts::orderParams()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    amounts.applyAccount(account("10.00", "3.00", 1, 2));
    // Neither 0.10 nor 0.20 is exact as a binary double, so summing them as doubles could put
    // stray digits into pay_amount, and the text comparison below would show them.
    amounts.chooseCoupon(920201, yuan("0.10"));
    amounts.setBalanceOn(true);
    amounts.typeBalance(QStringLiteral("0.20"));
    amounts.setGoldTickets({ { 920301, yuan("15.00") }, { 920302, yuan("10.00") } });
    // The seller goes in as the number 1140 and must come out as a string, the phone number loses
    // its spaces, and total_amount is the face value while real_amount is the selling price.
    const QByteArray expected = R"({
        "VexoRechargeAction": "set_vexorecharge_order",
        "seller_id": "1140",
        "mobilephone": "13800138000",
        "total_amount": 30,
        "real_amount": 29.85,
        "pay_amount": 9.55,
        "pay": {
            "balance_amount": 0.2,
            "coupon": {"coupon_id": 920201, "coupon_amount": 0.1},
            "goldstamp": [{"stamp_id": 920301, "stamp_amount": 15}, {"stamp_id": 920302, "stamp_amount": 5}],
            "virtual_amount": 0
        }
    })";
    const QJsonDocument sent = QJsonDocument::fromVariant(amounts.orderParams(1140));
    // Both sides pass through QJsonDocument in compact form, so white space and key order in the
    // expected text do not matter.
    QCOMPARE(sent.toJson(QJsonDocument::Compact), QJsonDocument::fromJson(expected).toJson(QJsonDocument::Compact));

    // Without an account or any choice, the coupon is an empty map and the ticket list is empty,
    // not a list holding a zero entry.
    ConfirmPhoneFreeAmounts plain(topUpDict());
    const QVariantMap pay = plain.orderParams(1140).value(QStringLiteral("pay")).toMap();
    QCOMPARE(pay.value(QStringLiteral("coupon")).toMap(), QVariantMap());
    QCOMPARE(pay.value(QStringLiteral("goldstamp")).toList(), QVariantList());
}

// Here the conversion runs the other way from orderParams(): the seller is given as text and must
// be sent as a number. The bytes are compared directly, with the keys in the sorted order in which
// QJsonObject writes them.
void tst_ConfirmPhoneFreeAmounts::accountParams()
{
    ConfirmPhoneFreeAmounts amounts(topUpDict());
    const QJsonDocument sent = QJsonDocument::fromVariant(amounts.accountParams(QStringLiteral("1140")));
    QCOMPARE(sent.toJson(QJsonDocument::Compact),
             QByteArray(R"({"amount":29.85,"orderAction":"get_order_account","product_list":[920101],"seller_id":1140})"));
}

// Since the Q_OBJECT class is declared in a .cpp file, its generated moc code has to be included
// after it.
MALL_TEST_GUILESS_MAIN(tst_ConfirmPhoneFreeAmounts)
#include "tst_ConfirmPhoneFreeAmounts.moc"
