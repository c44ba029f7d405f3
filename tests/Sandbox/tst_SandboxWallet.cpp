// The sandbox's withdrawal road as the wallet pages use it: the overview, the real-name check
// with its 0.01 card payment, the WeChat account, codes and withdrawals, the back office's
// settlement, and the money function's ledger that adds up with the wallet.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

const QString walletService = QStringLiteral("LoginService");

// seller_id is filled in from the account unless the caller already names a seller_id or a
// user_id. That lets a test sign in as one seller and ask about another, and lets the WeChat call
// send user_id alone. params is taken by value because it is changed here.
QJsonObject walletCall(Fixture &f, const QString &action, QJsonObject params,
                       const Sandbox::SeedAccount &account = Seed::seller)
{
    params.insert(QStringLiteral("sellerAction"), action);
    if (!params.contains(QStringLiteral("seller_id")) && !params.contains(QStringLiteral("user_id")))
        params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(walletService, QStringLiteral("SellerMain"), params, account).reply();
}

// A reply whose Data is missing or isn't an object gives an empty object, and fields read from it
// give their defaults. The code request answers with a plain text in Data, so it is read without
// this helper.
QJsonObject walletData(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("Data")).toObject();
}

// The seller is bound as a value, but a column name can't be, so it goes into the SQL text.
// Amounts are whole fen: 134.84 is read as 13484.
qint64 walletFen(Fixture &f, qint64 seller, const QString &column)
{
    return f.server.store()
        .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(column), { seller })
        .toLongLong();
}

// Lines are signed, so the sum is what the account holds now: money put in and taken out again
// gives 0. SUM over no rows is NULL in SQL, which COALESCE turns into 0.
qint64 ledgerFen(Fixture &f, qint64 seller, const QString &account)
{
    return f.server.store()
        .value(QStringLiteral("SELECT COALESCE(SUM(fen), 0) FROM money_flows WHERE seller_id = ? AND account = ?"),
               { seller, account })
        .toLongLong();
}

// The path and query of an address the sandbox handed out, "&amp;" read as "&".
QString walletLocal(Fixture &f, QString address)
{
    // The address arrives escaped for HTML, and a query split at "&" would otherwise get a key
    // starting with "amp;". The base address is cut off by its length without a check, so the
    // argument must start with it; the test client is then given the path.
    address.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return address.mid(f.server.baseUrl().size());
}

// Seller 1001 passes the real-name check (registration, the 0.01 page, the outcome) and binds
// WeChat; answers the outcome's reply.
QJsonObject walletPassRealName(Fixture &f, const QString &idCard = QStringLiteral("11010519491231002X"))
{
    const QJsonObject registered = walletCall(f, QStringLiteral("set_seller_idcardpay"),
                                              { { QStringLiteral("real_name"), QStringLiteral("李四") },
                                                { QStringLiteral("id_card"), idCard } });
    const QString page = walletLocal(f, walletData(registered).value(QStringLiteral("authPayUrl")).toString());
    const auto shown = f.client->get(page);
    const QString html = QString::fromUtf8(shown.body);
    const qsizetype at = html.indexOf(QStringLiteral("id=\"pay\" href=\""));
    if (at < 0)
        return {};
    // 15 is the length of the marker searched for above, id="pay" href=", so the two must change
    // together. The link runs from there to the next quote.
    const qsizetype start = at + 15;
    const QString pay = html.mid(start, html.indexOf(QLatin1Char('"'), start) - start);
    // Following the link is what pays the 0.01. Without this request the check below would still
    // find the card payment open.
    f.client->get(walletLocal(f, pay));
    // This asks for the outcome and leaves the account alone: tests that withdraw call
    // walletBindWeChat themselves.
    return walletCall(f, QStringLiteral("check_idcard_auth"), {});
}

// The nickname is sent percent-encoded and must come back decoded, as the whole-road test checks.
// The union id, not the open id, becomes the keyid that a withdrawal names as its account.
void walletBindWeChat(Fixture &f, const QString &unionId = QStringLiteral("wx-unionid-1001"))
{
    walletCall(f, QStringLiteral("set_seller_weixin"),
               { { QStringLiteral("user_id"), 1001 },
                 { QStringLiteral("nickname"), QString::fromUtf8(QUrl::toPercentEncoding(QStringLiteral("小李"))) },
                 { QStringLiteral("wx_openid"), QStringLiteral("wx-openid-1001") },
                 { QStringLiteral("wx_unionid"), unionId } });
}

// The amount is sent as text, which lets the refusal rows send "abc" or "1.001". The phone named
// here isn't the one on record, and the withdrawals that succeed show that this doesn't stop them.
// A code works once, so each successful call needs a new one from walletCode.
QJsonObject walletWithdraw(Fixture &f, const QString &amount, const QString &code,
                           const QString &account = QStringLiteral("wx-unionid-1001"))
{
    return walletCall(f, QStringLiteral("set_seller_withdrawal"),
                      { { QStringLiteral("mobile"), QStringLiteral("19999999999") },
                        { QStringLiteral("type"), 3 },
                        { QStringLiteral("bankid"), QString() },
                        { QStringLiteral("accountno"), account },
                        { QStringLiteral("checkcode"), code },
                        { QStringLiteral("amount"), amount } });
}

// The request names one phone and the code is looked up under another, the seller's phone on
// record. If codes went to the phone in the request, this would not find the new one.
QString walletCode(Fixture &f)
{
    walletCall(f, QStringLiteral("getcode_seller_withdrawal"), { { QStringLiteral("mobile"), QStringLiteral("19999999999") } });
    return f.server.lastSentCode(QStringLiteral("13800000001"));
}

} // namespace

// Most tests walk the same road: pass the real-name check, bind WeChat, fetch a code, withdraw.
// They then compare the wallet columns with the signed lines in money_flows, since the two must
// tell the same story. The fixture's clock is set by hand, so code expiry and the daily limit
// don't depend on the real time.
class tst_SandboxWallet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void overviewReadsEveryField();
    void wholeRoadAndSettlement();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void giftQuotaJoinsOnlyWhenAsked();
    void realNameRefusals();
    void usedCardFailsAndRefundsToRedPackets();
    void secondRegistrationKeepsThePaidFen();
    void weChatHeldByAnotherSeller();
    void refusedWithdrawalGivesTheMoneyBack();
    void moneyFunctionKeepsWalletAndLedgerTogether();
    void cancelRefundGoesThroughTheLedger();

private:
    std::unique_ptr<Fixture> f;
};

void tst_SandboxWallet::init()
{
    // The new fixture is built before the assignment destroys the previous one, so two exist for a
    // moment between tests.
    f = std::make_unique<Fixture>();
    // A fixed time keeps a test's withdrawals on one day, which the limit per day needs, and gives
    // the expiry row a known start.
    f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
}

void tst_SandboxWallet::overviewReadsEveryField()
{
    const QJsonObject data = walletData(walletCall(*f, QStringLiteral("seller_get_overview"), {}));
    // isDouble is true just for JSON numbers, so an amount sent as text or left out fails, and the
    // message names its key.
    for (const char *key : { "can_total_amount", "shop_clearing_amount", "clearing_commission", "can_virtual_amount",
                             "red_amount", "limit_amount", "giving_amount", "withdrawal_amount", "mention_amount",
                             "frozen_amount", "used_amount", "frozen_commission", "used_commission" })
        QVERIFY2(data.value(QLatin1String(key)).isDouble(), key);
    // Withdrawable: usable revenue 84.70, subsidy 30.00, pocket money 11.34 and red packets 8.80.
    QCOMPARE(data.value(QStringLiteral("can_total_amount")).toDouble(), 134.84);
    // The 5.00 of gift quota stands apart: it isn't part of the 134.84, and a withdrawal can draw
    // on it after the seller has asked for that.
    QCOMPARE(data.value(QStringLiteral("limit_amount")).toDouble(), 5.0);
    QCOMPARE(data.value(QStringLiteral("red_amount")).toDouble(), 8.8);
    QCOMPARE(data.value(QStringLiteral("mention_amount")).toDouble(), 0.0);
    // Another seller's overview is refused.
    const QJsonObject other = walletCall(*f, QStringLiteral("seller_get_overview"), { { QStringLiteral("seller_id"), 1002 } });
    QVERIFY(other.value(QStringLiteral("Code")).toString() != u"0000");
}

void tst_SandboxWallet::wholeRoadAndSettlement()
{
    QCOMPARE(walletData(walletCall(*f, QStringLiteral("get_seller_accountbase"), {})).value(QStringLiteral("setid")).toInt(), 0);
    // The flag goes from 0, no check begun, to 2, under way, then 1 once passed; a failed check
    // gives 3. A setid of 0 means no withdrawal account yet, and it turns 1 after WeChat is bound.
    QCOMPARE(walletData(walletCall(*f, QStringLiteral("get_auth_state"), {})).value(QStringLiteral("flag")).toInt(), 0);

    // Before the 0.01 is paid the outcome is a refusal and the state says "under way".
    const QJsonObject registered = walletCall(*f, QStringLiteral("set_seller_idcardpay"),
                                              { { QStringLiteral("real_name"), QStringLiteral("李四") },
                                                { QStringLiteral("id_card"), QStringLiteral("11010519491231002x") } });
    QCOMPARE(registered.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    // walletLocal relies on this escaping of the address.
    QVERIFY(walletData(registered).value(QStringLiteral("authPayUrl")).toString().contains(QStringLiteral("&amp;")));
    QCOMPARE(walletData(walletCall(*f, QStringLiteral("get_auth_state"), {})).value(QStringLiteral("flag")).toInt(), 2);
    const QJsonObject early = walletData(walletCall(*f, QStringLiteral("check_idcard_auth"), {}));
    // Asking too early answers type 1 with a reason but settles nothing: after the payment the
    // same call answers type 0.
    QCOMPARE(early.value(QStringLiteral("type")).toInt(), 1);
    QVERIFY(!early.value(QStringLiteral("errormsg")).toString().isEmpty());

    // The payment page takes exactly one fen.
    const QString page = walletLocal(*f, walletData(registered).value(QStringLiteral("authPayUrl")).toString());
    const QUrlQuery query(QUrl(page).query());
    const QString authId = query.queryItemValue(QStringLiteral("auth_id"));
    QCOMPARE(f->client->get(page).status, 200);
    // The wrong amount is tried first. It must be refused without using up the payment, because
    // the right amount has to work straight after it.
    QCOMPARE(f->client->get(QStringLiteral("/pay/web/auth/pay?auth_id=%1&amount=2").arg(authId)).status, 404);
    // The pay link leads on to the success page, once.
    const auto paidPage = f->client->get(QStringLiteral("/pay/web/auth/pay?auth_id=%1&amount=1").arg(authId));
    // The success page itself or a redirect to it will do. What counts is the paid mark in the
    // store, and that the same link then gives 404, so the fen can't be paid twice.
    QVERIFY(paidPage.status == 200 || paidPage.status == 302);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT paid FROM real_name_checks WHERE seller_id = 1001")).toInt(), 1);
    QCOMPARE(f->client->get(QStringLiteral("/pay/web/auth/pay?auth_id=%1&amount=1").arg(authId)).status, 404);
    const QJsonObject passed = walletData(walletCall(*f, QStringLiteral("check_idcard_auth"), {}));
    QCOMPARE(passed.value(QStringLiteral("type")).toInt(), 0);
    QCOMPARE(walletData(walletCall(*f, QStringLiteral("get_auth_state"), {})).value(QStringLiteral("flag")).toInt(), 1);

    walletBindWeChat(*f);
    const QJsonObject base = walletData(walletCall(*f, QStringLiteral("get_seller_accountbase"), {}));
    QCOMPARE(base.value(QStringLiteral("setid")).toInt(), 1);
    const QJsonArray accounts = base.value(QStringLiteral("acount")).toArray();
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(accounts.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("小李"));
    QCOMPARE(accounts.at(0).toObject().value(QStringLiteral("keyid")).toString(), QStringLiteral("wx-unionid-1001"));

    // The first code comes by voice, to the phone on record whatever the request names.
    const QJsonObject codeReply = walletCall(*f, QStringLiteral("getcode_seller_withdrawal"), {});
    // "1" means a voice call and "0" a text message. The request has no phone in it, yet the code
    // is found under the phone on record.
    QCOMPARE(codeReply.value(QStringLiteral("Data")).toString(), QStringLiteral("1"));
    const QString code = f->server.lastSentCode(QStringLiteral("13800000001"));
    QVERIFY(!code.isEmpty());

    const qint64 balanceBefore = walletFen(*f, 1001, QStringLiteral("balance_amount"));
    QCOMPARE(walletWithdraw(*f, QStringLiteral("100.00"), code).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // 134.84 - 100.00 = 34.84. The 100.00 is held in withdrawal_amount until the back office
    // settles it, and the balance falls at once, not at settlement.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("can_total_amount")), 3484);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("withdrawal_amount")), 10000);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("balance_amount")), balanceBefore - 10000);
    // One code, one withdrawal.
    QVERIFY(walletWithdraw(*f, QStringLiteral("1.00"), code).value(QStringLiteral("Code")).toString() != u"0000");
    // Still just the first 100.00: the 1.00 tried with the used code left no hold.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("withdrawal_amount")), 10000);
    // After a withdrawal the code comes as a text message.
    QCOMPARE(walletCall(*f, QStringLiteral("getcode_seller_withdrawal"), {}).value(QStringLiteral("Data")).toString(),
             QStringLiteral("0"));

    const qint64 id = f->server.store().value(QStringLiteral("SELECT id FROM withdrawals WHERE seller_id = 1001")).toLongLong();
    const QByteArray paid = QJsonDocument(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("state"), QStringLiteral("paid") } })
                                .toJson();
    QCOMPARE(f->client->post(QStringLiteral("/sandbox/wallet/withdrawal"), paid, QByteArray(), "application/json").status, 200);
    // Settling the same withdrawal twice must be refused, or the 100.00 would be counted as paid
    // out twice. The first settlement moves it from withdrawal_amount to mention_amount.
    QCOMPARE(f->client->post(QStringLiteral("/sandbox/wallet/withdrawal"), paid, QByteArray(), "application/json").status, 409);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("withdrawal_amount")), 0);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("mention_amount")), 10000);
    // The ledger adds up with the wallet.
    // The 100.00 came from the red packets, the subsidy and then the revenue, in that order.
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT GROUP_CONCAT(account || ':' || -fen) FROM money_flows"
                                                    " WHERE withdrawal_id = ? AND fen < 0 AND kind = 'withdrawal' ORDER BY id"), { id })
                 .toString(),
             QStringLiteral("red:880,subsidies:3000,revenue:6120"));
    // The request put 10000 on this account and the settlement took it off again, so it sums to 0
    // while "mention" holds the 10000. In the list above, 880 + 3000 + 6120 = 10000, and the
    // pocket money comes last and wasn't reached.
    QCOMPARE(ledgerFen(*f, 1001, QStringLiteral("withdrawal")), 0);
    QCOMPARE(ledgerFen(*f, 1001, QStringLiteral("mention")), 10000);
}

// The rows each spoil one thing and leave the others good, so the refusal can be put down to that
// one. "earlierToday" withdrawals are made first, and "minutesLater" moves the clock between
// sending the code and using it.
void tst_SandboxWallet::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("code"); // "sent": the code sent
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("earlierToday");
    QTest::addColumn<int>("minutesLater"); // since the code was sent
    // Exactly 134.84 can be withdrawn, so 134.85 is the smallest amount that is too much.
    QTest::newRow("one fen over") << "134.85" << "sent" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("under 1.00") << "0.99" << "sent" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("three decimals") << "1.001" << "sent" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("not a number") << "abc" << "sent" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("negative") << "-5.00" << "sent" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("wrong code") << "10.00" << "000000" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("empty code") << "10.00" << "" << "wx-unionid-1001" << 0 << 0;
    QTest::newRow("another seller's account") << "10.00" << "sent" << "wx-unionid-1002" << 0 << 0;
    // The three earlier ones of 1.00 must succeed, which puts the limit at three a day. The 10.00
    // is well within what is left, so the amount isn't the cause.
    QTest::newRow("a fourth today") << "10.00" << "sent" << "wx-unionid-1001" << 3 << 0;
    QTest::newRow("code expired") << "10.00" << "sent" << "wx-unionid-1001" << 0 << 11;
}

void tst_SandboxWallet::refusalsChangeNothing()
{
    QFETCH(QString, amount);
    QFETCH(QString, code);
    QFETCH(QString, account);
    QFETCH(int, earlierToday);
    QFETCH(int, minutesLater);
    QCOMPARE(walletData(walletPassRealName(*f)).value(QStringLiteral("type")).toInt(), 0);
    walletBindWeChat(*f);
    for (int i = 0; i < earlierToday; ++i) {
        // walletCode is called anew in each round, as a code is spent by its withdrawal.
        const QJsonObject done = walletWithdraw(*f, QStringLiteral("1.00"), walletCode(*f));
        QCOMPARE(done.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    }
    const QString sent = walletCode(*f);
    // The code is sent before the clock moves, which makes it minutesLater old when used. With 11
    // minutes the time is 04:11, still the same day.
    f->server.setNow(f->server.now().addSecs(minutesLater * 60));
    // Taken after the earlier withdrawals, so the comparisons below see the refused attempt alone.
    const qint64 total = walletFen(*f, 1001, QStringLiteral("can_total_amount"));
    const qint64 flows = f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM money_flows")).toLongLong();
    // The word "sent" stands in the table for a code not known until the test runs; other texts
    // are sent as they are.
    const QJsonObject reply = walletWithdraw(*f, amount, code == u"sent" ? sent : code, account);
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
    QVERIFY(!reply.value(QStringLiteral("Message")).toString().isEmpty());
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("can_total_amount")), total);
    // Counting lines, not summing them, also catches an attempt that writes money out and back in
    // and so nets to 0.
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM money_flows")).toLongLong(), flows);
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawals WHERE seller_id = 1001")).toLongLong(), earlierToday);
}

// is_giving is sent with the account request and is remembered for the withdrawals after it. With
// 1 the limit rises by the 5.00 quota, 134.84 + 5.00 = 139.84. So 139.84 is refused before and
// accepted after, and 139.85 is one fen too much.
void tst_SandboxWallet::giftQuotaJoinsOnlyWhenAsked()
{
    walletPassRealName(*f);
    walletBindWeChat(*f);
    walletCall(*f, QStringLiteral("get_seller_accountbase"), { { QStringLiteral("is_giving"), 0 } });
    QVERIFY(walletWithdraw(*f, QStringLiteral("139.84"), walletCode(*f)).value(QStringLiteral("Code")).toString() != u"0000");
    walletCall(*f, QStringLiteral("get_seller_accountbase"), { { QStringLiteral("is_giving"), 1 } });
    QVERIFY(walletWithdraw(*f, QStringLiteral("139.85"), walletCode(*f)).value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(walletWithdraw(*f, QStringLiteral("139.84"), walletCode(*f)).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
    // The largest withdrawal empties the total, the quota and the gift money together, and the
    // whole 13984 fen is held until settlement.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("can_total_amount")), 0);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("limit_amount")), 0);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("giving_amount")), 0);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("withdrawal_amount")), 13984);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("balance_amount")), 0);
}

void tst_SandboxWallet::realNameRefusals()
{
    // Withdrawing before the check passed is refused, even with a good code and account.
    f->server.store().exec(QStringLiteral("INSERT INTO withdrawal_accounts (seller_id, keyid) VALUES (1001, 'wx-unionid-1001')"));
    // The account row was written straight to the store, the code is new and 10.00 is within the
    // total, so the missing real-name check is the reason left for refusing.
    QVERIFY(walletWithdraw(*f, QStringLiteral("10.00"), walletCode(*f)).value(QStringLiteral("Code")).toString() != u"0000");
    // A wrong number is refused as the client refuses it.
    const QJsonObject wrong = walletCall(*f, QStringLiteral("set_seller_idcardpay"),
                                         { { QStringLiteral("real_name"), QStringLiteral("李四") },
                                           { QStringLiteral("id_card"), QStringLiteral("440304199001011234") } });
    // The last digit doesn't fit. By the standard for these numbers the weighted sum of the first
    // 17 digits is 196, which leaves 9 when divided by 11 and calls for a 3, but the number ends
    // in 4.
    QVERIFY(wrong.value(QStringLiteral("Message")).toString() != u"成功");
    // A refused registration must not leave a check under way, which would show as flag 2.
    QCOMPARE(walletData(walletCall(*f, QStringLiteral("get_auth_state"), {})).value(QStringLiteral("flag")).toInt(), 0);
}

// The registration is accepted and the 0.01 paid, and the failure comes at the outcome. The fen
// must then go back, to the red packets and not to the card.
void tst_SandboxWallet::usedCardFailsAndRefundsToRedPackets()
{
    const qint64 red = walletFen(*f, 1001, QStringLiteral("red_amount"));
    const QJsonObject outcome = walletData(walletPassRealName(*f, QStringLiteral("310115198808088885")));
    QCOMPARE(outcome.value(QStringLiteral("type")).toInt(), 1);
    QVERIFY(!outcome.value(QStringLiteral("errormsg")).toString().isEmpty());
    QCOMPARE(walletData(walletCall(*f, QStringLiteral("get_auth_state"), {})).value(QStringLiteral("flag")).toInt(), 3);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("red_amount")), red + 1);
    // This compares the ledger's whole sum with the wallet column, so it also needs the seeded
    // ledger to match the seeded wallet.
    QCOMPARE(ledgerFen(*f, 1001, QStringLiteral("red")), red + 1);
    // Asking again changes nothing more.
    walletCall(*f, QStringLiteral("check_idcard_auth"), {});
    // The outcome can be asked for any number of times, so the refund has to be tied to the first
    // failure, not to the call.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("red_amount")), red + 1);
}

void tst_SandboxWallet::secondRegistrationKeepsThePaidFen()
{
    const qint64 red = walletFen(*f, 1001, QStringLiteral("red_amount"));
    const auto registerCard = [this](const QString &card) {
        return walletData(walletCall(*f, QStringLiteral("set_seller_idcardpay"),
                                     { { QStringLiteral("real_name"), QStringLiteral("李四") }, { QStringLiteral("id_card"), card } }));
    };
    // Registers and pays but doesn't ask for the outcome, which leaves a paid check open when the
    // next registration replaces it.
    const QString page = walletLocal(*f, registerCard(QStringLiteral("11010519491231002X")).value(QStringLiteral("authPayUrl")).toString());
    const QString authId = QUrlQuery(QUrl(page).query()).queryItemValue(QStringLiteral("auth_id"));
    f->client->get(QStringLiteral("/pay/web/auth/pay?auth_id=%1&amount=1").arg(authId));
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT paid FROM real_name_checks WHERE seller_id = 1001")).toInt(), 1);
    // Registered again before the check: the paid 0.01 goes back to the red packets, once.
    QVERIFY(!registerCard(QStringLiteral("110105194912310038")).isEmpty());
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("red_amount")), red + 1);
    // The new registration starts unpaid. That is also why the third one below gives nothing back:
    // no fen was paid in between, and red_amount stays at one fen above the start.
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT paid FROM real_name_checks WHERE seller_id = 1001")).toInt(), 0);
    QVERIFY(!registerCard(QStringLiteral("11010519491231002X")).isEmpty());
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("red_amount")), red + 1);
}

// A WeChat account belongs to one seller. Seller 1001 names the union id held by 1002 and must be
// refused, with no account row left for 1001, or withdrawals could be sent to an account someone
// else has bound.
void tst_SandboxWallet::weChatHeldByAnotherSeller()
{
    const QJsonObject reply = walletCall(*f, QStringLiteral("set_seller_weixin"),
                                         { { QStringLiteral("user_id"), 1001 },
                                           { QStringLiteral("nickname"), QStringLiteral("x") },
                                           { QStringLiteral("wx_unionid"), QStringLiteral("wx-unionid-1002") } });
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(f->server.store().value(QStringLiteral("SELECT COUNT(*) FROM withdrawal_accounts WHERE seller_id = 1001")).toInt(), 0);
}

// 137.34 is 134.84 + 2.50, so it empties the red packets, subsidy, revenue and pocket money and
// takes half of the gift quota. The refusal then has to restore accounts emptied in full as well
// as one used in part.
void tst_SandboxWallet::refusedWithdrawalGivesTheMoneyBack()
{
    walletPassRealName(*f);
    walletBindWeChat(*f);
    walletCall(*f, QStringLiteral("get_seller_accountbase"), { { QStringLiteral("is_giving"), 1 } });
    const qint64 balance = walletFen(*f, 1001, QStringLiteral("balance_amount"));
    QCOMPARE(walletWithdraw(*f, QStringLiteral("137.34"), walletCode(*f)).value(QStringLiteral("Code")).toString(),
             QStringLiteral("0000"));
    const qint64 id = f->server.store().value(QStringLiteral("SELECT id FROM withdrawals WHERE seller_id = 1001")).toLongLong();
    const QByteArray refused = QJsonDocument(QJsonObject { { QStringLiteral("id"), id },
                                                           { QStringLiteral("state"), QStringLiteral("refused") } })
                                   .toJson();
    QCOMPARE(f->client->post(QStringLiteral("/sandbox/wallet/withdrawal"), refused, QByteArray(), "application/json").status, 200);
    // Back to the seeded 134.84 and the full 5.00 of quota: the 2.50 returned to the quota it came
    // from and wasn't added to the withdrawable total.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("can_total_amount")), 13484);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("limit_amount")), 500);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("withdrawal_amount")), 0);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("balance_amount")), balance);
    // Every account the withdrawal took from got the same back.
    const auto lines = f->server.store().all(QStringLiteral("SELECT account, SUM(fen) AS net FROM money_flows WHERE withdrawal_id = ?"
                                                            " GROUP BY account"), { id });
    QCOMPARE(lines.size(), 7); // red, subsidy, revenue, pocket money, gift, quota, being withdrawn
    // A right total could hide money returned to the wrong account, so the sums are checked per
    // account, and a failure names the account that doesn't come to 0.
    for (const QVariantMap &line : lines)
        QVERIFY2(line.value(QStringLiteral("net")).toLongLong() == 0, qPrintable(line.value(QStringLiteral("account")).toString()));
}

void tst_SandboxWallet::moneyFunctionKeepsWalletAndLedgerTogether()
{
    Sandbox::Store &store = f->server.store();
    const QDateTime now = f->server.now();
    const qint64 balance = walletFen(*f, 1001, QStringLiteral("balance_amount"));
    const qint64 pocket = walletFen(*f, 1001, QStringLiteral("virtual_amount"));
    const QString pocketRows = QStringLiteral("SELECT COUNT(*) FROM money_flows WHERE account = 'virtual'");
    // The seed already holds pocket money lines, so the test compares counts instead of expecting
    // none.
    const int seededPocketRows = store.value(pocketRows).toInt();
    const qint64 revenue = ledgerFen(*f, 1001, QStringLiteral("revenue"));
    // The caller opens and commits the transaction around moveMoney. A line gives the seller,
    // account, signed fen and kind, then if wanted a state and an order number; the second line
    // leaves those two out.
    store.transaction();
    Sandbox::Handlers::moveMoney(store, now,
                                 { { 1001, QStringLiteral("revenue"), -1250, QStringLiteral("spend"), QStringLiteral("done"),
                                     QStringLiteral("N1") },
                                   { 1001, QStringLiteral("virtual"), 0, QStringLiteral("spend") } });
    store.commit();
    // The wallet is the ledger's sum: the line is all it takes.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("balance_amount")), balance - 1250);
    // Money moved on the revenue account changes balance_amount and leaves the pocket money as it
    // was.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("virtual_amount")), pocket);
    QCOMPARE(ledgerFen(*f, 1001, QStringLiteral("revenue")), revenue - 1250);
    // A move of nothing leaves no row.
    QCOMPARE(store.value(pocketRows).toInt(), seededPocketRows);
    QCOMPARE(store.value(QStringLiteral("SELECT order_no FROM money_flows WHERE order_no = 'N1'")).toString(), QStringLiteral("N1"));

    // An unknown account, or the balance's own name, stops the step; rolled back, nothing of it stays.
    for (const char *account : { "nowhere", "balance" }) {
        // The first line, +500 to revenue, is good and the second names an account that can't be
        // used. Rolling back must undo the first as well, so the balance stays at 1250 below the
        // start on both rounds.
        store.transaction();
        bool threw = false;
        try {
            Sandbox::Handlers::moveMoney(store, now,
                                         { { 1001, QStringLiteral("revenue"), 500, QStringLiteral("refund") },
                                           { 1001, QLatin1String(account), 500, QStringLiteral("refund") } });
        } catch (const Sandbox::StoreError &) {
            threw = true;
            store.rollback();
        }
        QVERIFY2(threw, account);
        QCOMPARE(walletFen(*f, 1001, QStringLiteral("balance_amount")), balance - 1250);
    }
}

void tst_SandboxWallet::cancelRefundGoesThroughTheLedger()
{
    Sandbox::Store &store = f->server.store();
    // The order took 3.00 of red packets, 2.00 of subsidy and 2.00 of pocket money.
    store.transaction();
    Sandbox::Handlers::moveMoney(store, f->server.now(),
                                 { { 1001, QStringLiteral("red"), -300, QStringLiteral("spend"), QStringLiteral("done"),
                                     QStringLiteral("201603010001") },
                                   { 1001, QStringLiteral("subsidies"), -200, QStringLiteral("spend"), QStringLiteral("done"),
                                     QStringLiteral("201603010001") },
                                   { 1001, QStringLiteral("virtual"), -200, QStringLiteral("spend"), QStringLiteral("done"),
                                     QStringLiteral("201603010001") } });
    store.commit();
    // Read after the spending, so the differences below come from the cancel alone.
    const qint64 balance = walletFen(*f, 1001, QStringLiteral("balance_amount"));
    const qint64 pocket = walletFen(*f, 1001, QStringLiteral("can_virtual_amount"));
    const qint64 used = walletFen(*f, 1001, QStringLiteral("used_balance"));
    const auto cancelled = f->asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                       { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                         { QStringLiteral("pay_orderid"), QStringLiteral("P201603010001") },
                                         { QStringLiteral("seller_id"), 1001 } });
    QCOMPARE(cancelled.reply().value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // 300 of red packets and 200 of subsidy make the 500 returned to the balance, and used_balance
    // falls by the same 500. The 200 of pocket money isn't part of the balance and shows in
    // can_virtual_amount.
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("balance_amount")), balance + 500);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("can_virtual_amount")), pocket + 200);
    QCOMPARE(walletFen(*f, 1001, QStringLiteral("used_balance")), used - 500);
    // One refund line per account, each the same as what it gave.
    const auto lines = store.all(QStringLiteral("SELECT account, SUM(fen) AS net, COUNT(*) AS lines FROM money_flows"
                                                " WHERE order_no = '201603010001' AND kind IN ('spend', 'refund') GROUP BY account"));
    // Three accounts with two lines each, one spend and one refund, and a net of 0. Refunding the
    // whole 7.00 to a single account would keep the total right but fail here.
    QCOMPARE(lines.size(), 3);
    for (const QVariantMap &line : lines) {
        QCOMPARE(line.value(QStringLiteral("net")).toLongLong(), qint64(0));
        QCOMPARE(line.value(QStringLiteral("lines")).toLongLong(), qint64(2));
    }
}

// As this class has Q_OBJECT and no header, its .moc file must be included after it in this
// source.
MALL_TEST_GUILESS_MAIN(tst_SandboxWallet)
#include "tst_SandboxWallet.moc"
