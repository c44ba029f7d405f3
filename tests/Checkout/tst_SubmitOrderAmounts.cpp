/*
 * Checks the arithmetic of an order page, from goods, freight and tax through installments to the
 * deductions by coupon, balance, pocket money and gold tickets. Small helpers build one shop with
 * its cart lines and a map of account amounts, and each case feeds them to a fresh
 * MySubmitOrderAmounts. applyAccount() brings in the account's side; switches, typed amounts and
 * chosen tickets come after it and are capped by what is held and what is left to pay. Results are
 * compared as two-decimal text or as Money built from fen, so a rounding slip of one fen shows.
 */
#include "TestMain.h"

#include "Checkout/MySubmitOrderAmounts.h"

#include <QTest>

namespace {

// One shop with lines given as (price, quantity) and its postage rule.
std::shared_ptr<MyAllShopChatModel> amountsShop(const QList<std::pair<QVariant, QVariant>> &lines,
                                                const QVariant &freePostage = QVariant(),
                                                const QVariant &vendorPostage = QVariant(),
                                                const QVariant &linePostage = QVariant())
{
    auto group = std::make_shared<MyAllShopChatModel>();
    group->PostageInfo = std::make_shared<PostageModel>();
    group->PostageInfo->vendor_id = 1;
    // The postage arguments default to invalid variants. With free_postage unset, the cases below
    // expect no freight at all.
    group->PostageInfo->free_postage = freePostage;
    group->PostageInfo->vendor_postage = vendorPostage;
    for (const auto &[price, quantity] : lines) {
        auto line = std::make_shared<MyShoppingCartModel>();
        line->cost_price = price;
        line->number = quantity;
        // Each line gets the same postage; a shop with differing line postages needs its lines
        // changed afterwards.
        line->product_postage = linePostage;
        group->ProductCartInfo.append(line);
    }
    return group;
}

// One shop with one line and no postage rule, so freight is 0.00 and the totals expected by the
// tests come from goods alone, plus a plan's charge where one is set.
MySubmitOrderAmounts amountsOf(const QVariant &price, const QVariant &quantity = 1, int type = 1)
{
    return MySubmitOrderAmounts({amountsShop({{price, quantity}})}, type);
}

// The defaults leave coupons and a gold ticket available but no pocket money. The vendor ids are
// one comma-separated text, which accountTexts expects back as two entries.
QVariantMap amountsAccount(const QVariant &balance, const QVariant &pocket = 0, int coupons = 2, int gold = 1)
{
    return {{QStringLiteral("new_balance"), balance},
            {QStringLiteral("virtual_amount"), pocket},
            {QStringLiteral("coupons_count"), coupons},
            {QStringLiteral("gold_count"), gold},
            {QStringLiteral("vendor_id"), QStringLiteral("3,7")}};
}

} // namespace

// Deductions influence one another, since each takes from the room the others leave. Every test
// therefore starts from new amounts instead of carrying on with those of another.
class tst_SubmitOrderAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodsAndFreight_data();
    void goodsAndFreight();
    void crossBorderTax_data();
    void crossBorderTax();
    void installmentEligibility_data();
    void installmentEligibility();
    void planTurnsInstallmentsOnOnlyWhenEligible();
    void installmentsClearDeductions();
    void deductionCaps();
    void typedAmounts_data();
    void typedAmounts();
    void amountFieldInput_data();
    void amountFieldInput();
    void accountTexts();
    void allPocketMoney_data();
    void allPocketMoney();
    void pocketMoneyCappedByAccount_data();
    void pocketMoneyCappedByAccount();
    void allPocketMoneyKeepsItsDeductionThroughInstallments();
    void goldTicketAllocation();
    void refusedSubmissionKeepsTickets();
};

void tst_SubmitOrderAmounts::goodsAndFreight_data()
{
    // Prices and postages are variants so that a row can give a number, a text or nothing. The
    // goods and freight columns are read by name through QTEST and are not fetched.
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QVariant>("freePostage");
    QTest::addColumn<QVariant>("vendorPostage");
    QTest::addColumn<QVariant>("linePostage");
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("freight");

    // 99.99 is below 100, so freight is due: the larger of 8 and 12, not their sum.
    QTest::newRow("below threshold, line postage larger") << QVariant(99.99) << 1 << QVariant(100) << QVariant(8)
                                                          << QVariant(12) << "99.99" << "12.00";
    // Reaching the threshold is enough; 100.00 against 100 ships free.
    QTest::newRow("at threshold") << QVariant(100) << 1 << QVariant(100) << QVariant(8) << QVariant(12) << "100.00"
                                  << "0.00";
    // 19.90 x 3 = 59.70 stays below 100, and the larger of 8 and 5 is charged.
    QTest::newRow("vendor postage larger") << QVariant("19.90") << 3 << QVariant(100) << QVariant(8) << QVariant(5)
                                           << "59.70" << "8.00";
    QTest::newRow("no threshold never charges") << QVariant(10) << 1 << QVariant() << QVariant(8) << QVariant(12)
                                                << "10.00" << "0.00";
    // Rounding goes up, not to the nearest fen, which would give 10.00.
    QTest::newRow("third decimal rounds up") << QVariant(10.001) << 1 << QVariant() << QVariant() << QVariant()
                                             << "10.01" << "0.00";
    // As a float 12.34 is slightly too large, about 12.34000015. Three times that, rounded up,
    // would give 37.03 instead of 37.02.
    QTest::newRow("single-precision trap") << QVariant(12.34) << 3 << QVariant() << QVariant() << QVariant()
                                           << "37.02" << "0.00";
    // A missing price counts as 0.00, which is below the threshold of 5, so the vendor's 6.00 is
    // still charged.
    QTest::newRow("missing price and quantity") << QVariant() << 0 << QVariant(5) << QVariant(6) << QVariant()
                                                << "0.00" << "6.00";
}

void tst_SubmitOrderAmounts::goodsAndFreight()
{
    QFETCH(QVariant, price);
    QFETCH(int, quantity);
    QFETCH(QVariant, freePostage);
    QFETCH(QVariant, vendorPostage);
    QFETCH(QVariant, linePostage);
    const MySubmitOrderAmounts amounts({amountsShop({{price, quantity}}, freePostage, vendorPostage, linePostage)}, 1);
    QTEST(amounts.goodsAmount().toString(), "goods");
    QTEST(amounts.freightAmount().toString(), "freight");
    // No plan is set here, so no installment charge enters the total.
    QCOMPARE(amounts.orderTotal(), amounts.goodsAmount() + amounts.freightAmount());
}

void tst_SubmitOrderAmounts::crossBorderTax_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("rate");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("tax");
    // 25 on each of two pieces makes exactly 50.00, which is still free. One fen more and the
    // whole 50.01 is due, not just the part above the limit.
    QTest::newRow("50.00 is free") << 2 << QVariant(25) << 2 << "0.00";
    QTest::newRow("50.01 counts") << 2 << QVariant("50.01") << 1 << "50.01";
    QTest::newRow("ordinary order") << 1 << QVariant(60) << 1 << "0.00";
}

void tst_SubmitOrderAmounts::crossBorderTax()
{
    QFETCH(int, type);
    QFETCH(QVariant, rate);
    QFETCH(int, quantity);
    MySubmitOrderAmounts amounts({amountsShop({{100, quantity}})}, type);
    // The rate is written through the shared line object and has to be in place before
    // applyAccount(), the step after which the tax is counted.
    amounts.groups().first()->ProductCartInfo.first()->Rate_Amount = rate;
    QVERIFY(amounts.rateAmount().isZero()); // counted once the account amounts arrive
    amounts.applyAccount(amountsAccount(0));
    QTEST(amounts.rateAmount().toString(), "tax");
}

void tst_SubmitOrderAmounts::installmentEligibility_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("noCanStage");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("600.00") << QVariant("600.00") << 1 << false << QString();
    // Both ends of the range, 600.00 and 20000.00, are allowed.
    QTest::newRow("20000.00") << QVariant(20000) << 1 << false << QString();
    QTest::newRow("599.99") << QVariant(599.99) << 1 << false << "商品金额≥600.00元才能使用分期";
    // Too high an amount gives the same text as too low a one, although the text names only the
    // lower limit.
    QTest::newRow("20000.01") << QVariant(20000.01) << 1 << false << "商品金额≥600.00元才能使用分期";
    // 400 x 2 = 800.00 lies within the range, so the number of pieces alone causes the refusal.
    QTest::newRow("two pieces") << QVariant(400) << 2 << false << "购买多件商品不支持分期";
    QTest::newRow("goods refuse") << QVariant(800) << 1 << true << "当前商品暂不支持分期";
}

void tst_SubmitOrderAmounts::installmentEligibility()
{
    QFETCH(QVariant, price);
    QFETCH(int, quantity);
    QFETCH(bool, noCanStage);
    QFETCH(QString, refusal);
    MySubmitOrderAmounts amounts = amountsOf(price, quantity);
    // Zero stages and no charge: the call only passes on whether the goods refuse installments.
    amounts.setPlan(0, Money(), noCanStage);
    QCOMPARE(amounts.installmentEligible(), refusal.isEmpty());
    QCOMPARE(amounts.installmentRefusal(), refusal);
}

void tst_SubmitOrderAmounts::planTurnsInstallmentsOnOnlyWhenEligible()
{
    MySubmitOrderAmounts eligible = amountsOf(1200);
    // The charge of 3600 fen is added to the total, 1200.00 + 36.00 = 1236.00, while the
    // installment base stays at 1200.00.
    eligible.setPlan(6, Money::fromFen(3600), false);
    QVERIFY(eligible.installmentsOn());
    QCOMPARE(eligible.orderTotal().toString(), QStringLiteral("1236.00"));
    QCOMPARE(eligible.installmentBase().toString(), QStringLiteral("1200.00"));

    MySubmitOrderAmounts twoPieces = amountsOf(700, 2);
    // 700 x 2 = 1400.00 would fit the range, but two pieces are not eligible, so the plan does not
    // switch installments on.
    twoPieces.setPlan(6, Money::fromFen(3600), false);
    QVERIFY(!twoPieces.installmentsOn());

    eligible.setInstallmentsOn(false);
    QCOMPARE(eligible.planStageNum(), 0);
    QCOMPARE(eligible.orderTotal().toString(), QStringLiteral("1200.00")); // the charge leaves the total
}

void tst_SubmitOrderAmounts::installmentsClearDeductions()
{
    MySubmitOrderAmounts amounts = amountsOf(1000);
    amounts.applyAccount(amountsAccount(50, 0, 1, 2));
    amounts.chooseCoupon(9, Money::fromFen(1000));
    amounts.setBalanceOn(true);
    amounts.setGoldTickets({{1, Money::fromFen(500)}});
    // 1000.00 less 10.00 coupon, 50.00 balance and 5.00 gold ticket leaves 935.00.
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("935.00"));

    // Switching installments on removes every deduction chosen above, not just its effect on the
    // sum: the coupon id, the balance switch and the ticket list are reset too.
    amounts.setInstallmentsOn(true);
    QCOMPARE(amounts.couponId(), 0);
    QVERIFY(amounts.couponUsed().isZero() && amounts.balanceUsed().isZero() && amounts.goldTicketsUsed().isZero());
    QVERIFY(!amounts.balanceOn());
    QVERIFY(amounts.goldTickets().isEmpty());
    // Balance and tickets are also no longer offered while installments are on, although the
    // account still holds both.
    QVERIFY(!amounts.balanceOffered());
    QVERIFY(!amounts.goldTicketRowActive());
    QCOMPARE(amounts.amountToPay().toString(), QStringLiteral("1000.00"));
}

void tst_SubmitOrderAmounts::deductionCaps()
{
    MySubmitOrderAmounts amounts = amountsOf(100);
    amounts.applyAccount(amountsAccount(30));
    QCOMPARE(amounts.canUseBalance().toString(), QStringLiteral("30.00"));
    // The coupon takes 80.00 of 100.00. Of the 30.00 held, the balance can then use only the
    // remaining 20.00.
    amounts.chooseCoupon(5, Money::fromFen(8000));
    QCOMPARE(amounts.couponText(), QStringLiteral("已抵扣80.00"));
    amounts.setBalanceOn(true);
    QCOMPARE(amounts.balanceUsed().toString(), QStringLiteral("20.00"));
    QVERIFY(amounts.amountToPay().isZero());
    // An order with nothing left to pay can still be submitted.
    QVERIFY(amounts.submitRefusal().isEmpty());

    // A coupon larger than its room is capped: the amount to pay never goes below 0.
    MySubmitOrderAmounts small = amountsOf(30);
    small.chooseCoupon(6, Money::fromFen(5000));
    QCOMPARE(small.couponUsed().toString(), QStringLiteral("30.00"));
    QVERIFY(small.amountToPay().isZero());
    QVERIFY(small.submitRefusal().isEmpty());
}

void tst_SubmitOrderAmounts::typedAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("used");
    QTest::newRow("within") << "12.5" << "12.50";
    QTest::newRow("above the balance") << "45" << "40.00";
    // 999 is above both the order's 100.00 and the 40.00 held; the smaller limit wins.
    QTest::newRow("above the room") << "999" << "40.00";
    QTest::newRow("blank") << "" << "0.00";
    // A negative entry counts as 0.00 and must not raise the amount to pay.
    QTest::newRow("negative") << "-5" << "0.00";
}

void tst_SubmitOrderAmounts::typedAmounts()
{
    QFETCH(QString, typed);
    MySubmitOrderAmounts amounts = amountsOf(100);
    amounts.applyAccount(amountsAccount(40, 60));
    amounts.groups().first()->ProductCartInfo.first()->virtual_amount = 70; // goods allow 70, account holds 60
    amounts.setBalanceOn(true);
    // Typing comes after switching on, which by itself fills in the largest usable amount. The
    // text replaces it, so "12.5" gives 12.50 and not 40.00.
    amounts.typeBalance(typed);
    QTEST(amounts.balanceUsed().toString(), "used");
}

void tst_SubmitOrderAmounts::amountFieldInput_data()
{
    // This is the text one edit puts in, not the field's whole content, so a deletion arrives as
    // an empty string and has to be accepted.
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digit") << "1" << true;
    QTest::newRow("point") << "." << true;
    QTest::newRow("deletion") << "" << true;
    QTest::newRow("letter") << "a" << false;
    // A point is accepted only as an edit of its own; together with digits in one paste it is
    // refused, while digits alone pass.
    QTest::newRow("pasted decimal") << "12.5" << false;
    QTest::newRow("pasted integer") << "125" << true;
}

void tst_SubmitOrderAmounts::amountFieldInput()
{
    QFETCH(QString, replacement);
    QTEST(MySubmitOrderAmounts::acceptsAmountText(replacement), "accepted");
}

void tst_SubmitOrderAmounts::accountTexts()
{
    MySubmitOrderAmounts amounts = amountsOf(100, 2);
    // The pocket money allowance is per piece: 2.50 x 2 gives the 5.00 in the text below.
    amounts.groups().first()->ProductCartInfo.first()->virtual_amount = "2.50";
    amounts.applyAccount(amountsAccount("500.5", "12", 3, 0));
    QCOMPARE(amounts.couponText(), QStringLiteral("3张优惠券可用"));
    QCOMPARE(amounts.balanceText(), QStringLiteral("可用余额500.50元"));
    QCOMPARE(amounts.canUseBalance().toString(), QStringLiteral("200.00")); // capped at the total
    QCOMPARE(amounts.goldTicketText(), QStringLiteral("无可用"));
    QCOMPARE(amounts.pocketMoneyText(), QStringLiteral("私房钱12.00元,当前商品可用5.00"));
    QCOMPARE(amounts.needVendorIds(), QStringList({QStringLiteral("3"), QStringLiteral("7")}));

    MySubmitOrderAmounts special = amountsOf(100);
    // This value on a line replaces the coupon text, even though the account has no coupons
    // either. The gold ticket text is not affected.
    special.groups().first()->ProductCartInfo.first()->zis_special_price = 2;
    special.applyAccount(amountsAccount(0, 0, 0, 4));
    QCOMPARE(special.couponText(), QStringLiteral("特价/促销商品暂不可使用"));
    QCOMPARE(special.goldTicketText(), QStringLiteral("可用金票4张"));

    // Texts for numbers and missing fields: nothing usable, nothing offered.
    MySubmitOrderAmounts junk = amountsOf(100);
    // Text that is not a number counts as no balance, and the absent keys count as zero.
    junk.applyAccount({{QStringLiteral("new_balance"), QStringLiteral("abc")}});
    QCOMPARE(junk.couponText(), QStringLiteral("无优惠劵可用"));
    QVERIFY(!junk.balanceOffered());
    QVERIFY(!junk.pocketMoneyOffered());
}

void tst_SubmitOrderAmounts::allPocketMoney_data()
{
    QTest::addColumn<QVariant>("accountPocket");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("refusal");
    // Goods paid with pocket money only take it as soon as the account amounts arrive, without a
    // switch: 9.90 of the 50 held.
    QTest::newRow("enough") << QVariant(50) << "9.90" << QString();
    QTest::newRow("exactly") << QVariant("9.90") << "9.90" << QString();
    // Only 9.50 can be taken, yet amountToPay() is zero in this row too. The shortage shows only
    // in submitRefusal(), so that text has to be checked before sending.
    QTest::newRow("too little") << QVariant("9.50") << "9.50" << "私房钱不足";
}

void tst_SubmitOrderAmounts::allPocketMoney()
{
    QFETCH(QVariant, accountPocket);
    MySubmitOrderAmounts amounts = amountsOf("9.90");
    amounts.groups().first()->ProductCartInfo.first()->is_virtual = 2;
    // The account has a balance, coupons and tickets as well, so the checks below show that the
    // goods rule them out and not an empty account.
    amounts.applyAccount(amountsAccount(100, accountPocket, 3, 2));
    QTEST(amounts.pocketMoneyUsed().toString(), "used");
    QVERIFY(amounts.amountToPay().isZero());
    QVERIFY(!amounts.balanceOffered());
    QVERIFY(!amounts.pocketMoneyOffered());
    QVERIFY(!amounts.goldTicketRowActive());
    QVERIFY(amounts.couponRowUnavailable());
    QTEST(amounts.submitRefusal(), "refusal");
}

void tst_SubmitOrderAmounts::pocketMoneyCappedByAccount_data()
{
    QTest::addColumn<QVariant>("held");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("switchedOn");
    QTest::addColumn<QString>("typedAbove");
    // Nothing held means nothing offered, and switching it on regardless still uses 0.00.
    QTest::newRow("held 0.00") << QVariant("0.00") << false << "0.00" << "0.00";
    // The smaller of the two limits counts: 12.34 held against 33.30 allowed. With 500 held, the
    // goods' 33.30 decides.
    QTest::newRow("held 12.34") << QVariant("12.34") << true << "12.34" << "12.34";
    QTest::newRow("held 33.30") << QVariant("33.30") << true << "33.30" << "33.30";
    QTest::newRow("held more") << QVariant(500) << true << "33.30" << "33.30";
}

void tst_SubmitOrderAmounts::pocketMoneyCappedByAccount()
{
    // The goods allow 33.30 of pocket money on an order of 100.00.
    QFETCH(QVariant, held);
    QFETCH(bool, offered);
    MySubmitOrderAmounts amounts = amountsOf(100);
    amounts.groups().first()->ProductCartInfo.first()->virtual_amount = "33.30";
    amounts.applyAccount(amountsAccount(0, held));
    QCOMPARE(amounts.pocketMoneyOffered(), offered);
    amounts.setPocketMoneyOn(true);
    QTEST(amounts.pocketMoneyUsed().toString(), "switchedOn");
    // 50 is above the goods' 33.30, so in every row the entry is cut back to the same amount that
    // switching on gave.
    amounts.typePocketMoney(QStringLiteral("50"));
    QTEST(amounts.pocketMoneyUsed().toString(), "typedAbove");
    // With 12.34 used, for example, 87.66 is left to pay.
    QCOMPARE(amounts.amountToPay(), Money::fromFen(10000) - amounts.pocketMoneyUsed());
    QVERIFY(amounts.submitRefusal().isEmpty());
}

void tst_SubmitOrderAmounts::allPocketMoneyKeepsItsDeductionThroughInstallments()
{
    // A single piece of 800.00 paid with pocket money only: installments are not offered, and
    // toggling them anyway leaves the deduction that pays the order.
    MySubmitOrderAmounts amounts = amountsOf(800);
    // One piece at 800.00 would be eligible otherwise, so this value alone makes the goods refuse
    // installments below.
    amounts.groups().first()->ProductCartInfo.first()->is_virtual = 2;
    amounts.applyAccount(amountsAccount(0, 900));
    QCOMPARE(amounts.pocketMoneyUsed().toString(), QStringLiteral("800.00"));
    QVERIFY(!amounts.installmentEligible());
    QCOMPARE(amounts.installmentRefusal(), QStringLiteral("当前商品暂不支持分期"));
    // A charge of 48.00 must not enter the total here; the 800.00 of pocket money would no longer
    // cover it.
    amounts.setPlan(6, Money::fromFen(4800), false);
    QVERIFY(!amounts.installmentsOn());
    // For other goods this switch clears the deductions. Here that would leave the order unpaid,
    // so the pair of calls has to change nothing.
    amounts.setInstallmentsOn(true);
    amounts.setInstallmentsOn(false);
    QCOMPARE(amounts.pocketMoneyUsed().toString(), QStringLiteral("800.00"));
    QVERIFY(amounts.amountToPay().isZero());
    QVERIFY(amounts.submitRefusal().isEmpty());
}

void tst_SubmitOrderAmounts::goldTicketAllocation()
{
    MySubmitOrderAmounts amounts = amountsOf(60);
    amounts.applyAccount(amountsAccount(0, 0, 0, 3));
    // The tickets are worth 30.00 + 50.00 + 20.00 against 60.00 to pay. They are used in list
    // order: 30.00 from the first, 30.00 from the second, nothing from the third.
    amounts.setGoldTickets({{11, Money::fromFen(3000)}, {12, Money::fromFen(5000)}, {13, Money::fromFen(2000)},
                            {14, std::nullopt}});
    QCOMPARE(amounts.goldTicketsUsed().toString(), QStringLiteral("60.00")); // capped at its room
    const auto sent = amounts.allocatedGoldTickets();
    QCOMPARE(sent.size(), 3); // the ticket without an amount is not sent
    QCOMPARE(sent.at(0).amount->toString(), QStringLiteral("30.00"));
    QCOMPARE(sent.at(1).amount->toString(), QStringLiteral("30.00"));
    // A ticket that has an amount but finds no room left is still sent, with 0.00.
    QCOMPARE(sent.at(2).amount->toString(), QStringLiteral("0.00"));
    // The allocation keeps the order of the tickets, so the cut amount stays with ticket 12.
    QCOMPARE(sent.at(1).goldID.toInt(), 12);
}

void tst_SubmitOrderAmounts::refusedSubmissionKeepsTickets()
{
    MySubmitOrderAmounts amounts = amountsOf(60);
    amounts.applyAccount(amountsAccount(0, 0, 0, 2));
    amounts.setGoldTickets({{11, Money::fromFen(3000)}, {12, Money::fromFen(5000)}});
    // Run only for a possible side effect: the allocation works on copies, and the 50.00 of ticket
    // 12 must not become the 30.00 that was sent.
    amounts.allocatedGoldTickets();
    // The chosen tickets keep their own amounts after an allocation (a refused order is sent again).
    QCOMPARE(amounts.goldTickets().at(1).amount->toString(), QStringLiteral("50.00"));
    // Allocating again starts from the full amounts and comes to the same 30.00.
    QCOMPARE(amounts.allocatedGoldTickets().at(1).amount->toString(), QStringLiteral("30.00"));
}

MALL_TEST_GUILESS_MAIN(tst_SubmitOrderAmounts)
#include "tst_SubmitOrderAmounts.moc"
