// The sandbox's money statements against the wallet: for every seeded seller the revenue and
// subsidy statements add up to the seller's totals and settled totals, all earnings page by
// cursor through both, and the cash-out records add up to what is being and has been
// withdrawn, also after a withdrawal, its refusal, and an order paid with balance then
// cancelled.
#include "SandboxHelpers.h"
#include "SeedMonths.h"
#include "TestMain.h"

#include "Common/Money.h"
#include "sandbox/Store.h"
#include "sandbox/handlers/WalletMoney.h"

#include <QJsonDocument>
#include <QSet>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// Asks with the credentials of account but lets a test name another seller: -1 stands for the
// account's own id, and a value from 0 up goes out as given. The meaning of offset depends on the
// walk, being 0 for a whole statement, a page number from 1, or the last id seen. The reply comes
// back unjudged, so callers look at Code or Data themselves, and a reply without Data reads as an
// empty array.
QJsonObject statementCall(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, qint64 offset,
                          qint64 sellerId = -1)
{
    return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                      { { QStringLiteral("sellerAction"), action },
                        { QStringLiteral("seller_id"), sellerId < 0 ? account.sellerId : sellerId },
                        { QStringLiteral("offset_id"), offset } },
                      account)
        .reply();
}

// An amount that cannot be read counts as -999999999 fen rather than 0, so it spoils the sum
// instead of slipping through: 500 fen beside one unreadable entry gives -999999499, which matches
// no wallet figure.
qint64 statementFen(const QJsonValue &value)
{
    return Money::fromVariant(value.toVariant()).value_or(Money::fromFen(-999999999)).fen();
}

// A column name cannot be a bound parameter, so it is put into the SQL text and must be a literal
// from this test; the seller id is bound. The figure is in fen, like the sums it is compared with.
qint64 statementFigure(Fixture &f, qint64 seller, const char *column)
{
    return f.server.store()
        .value(QStringLiteral("SELECT %1 FROM wallets WHERE seller_id = ?").arg(QLatin1String(column)), { seller })
        .toLongLong();
}

// Amounts are in fen. Only wholeStatement fills settled; the page and cursor walks leave it 0, so
// their results may be compared by total and entries alone.
struct StatementSums
{
    qint64 total = 0;
    qint64 settled = 0;
    int entries = 0;
};

// A statement answered whole ("offset_id" 0): its amounts, all and settled.
StatementSums wholeStatement(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, const char *amount,
                    const char *state)
{
    StatementSums sums;
    const QJsonArray rows = statementCall(f, account, action, 0).value(QStringLiteral("Data")).toArray();
    for (const QJsonValue &row : rows) {
        const qint64 fen = statementFen(row[QLatin1String(amount)]);
        sums.total += fen;
        // toInt gives 0 for anything but a JSON number, so a state sent as the text "1" would not
        // count as settled and the comparison with the wallet would fail.
        if (row[QLatin1String(state)].toInt() == 1)
            sums.settled += fen;
        ++sums.entries;
    }
    return sums;
}

// A statement walked page by page ("offset_id" 1, 2, …) until a page is empty.
StatementSums pagedStatement(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, const char *amount)
{
    StatementSums sums;
    // Starts at 1 because 0 would bring the whole statement. Thirteen entries come as 10, 3 and 0,
    // ending the walk on the third request. The bound of 99 pages stops a server that never
    // answers an empty page.
    for (qint64 page = 1; page < 100; ++page) {
        const QJsonArray rows = statementCall(f, account, action, page).value(QStringLiteral("Data")).toArray();
        if (rows.isEmpty())
            break;
        // More than ten entries means the paging was not applied. The count of -1 can equal no
        // real number of entries, so the caller's comparison fails.
        if (rows.size() > 10)
            return { -1, -1, -1 };
        for (const QJsonValue &row : rows) {
            sums.total += statementFen(row[QLatin1String(amount)]);
            ++sums.entries;
        }
    }
    return sums;
}

// A statement walked by cursor (0, then the last id shown): the amounts, the ids in order.
StatementSums cursorStatement(Fixture &f, const Sandbox::SeedAccount &account, const QString &action, const char *amount,
                     const char *id, const std::function<bool(const QJsonObject &)> &counts, QList<qint64> *ids)
{
    StatementSums sums;
    // The cursor is overwritten by each row, so after a batch it holds the id of the last one, and
    // the next request goes on from there. This relies on the server's order: the last row shown
    // must be the one to continue after.
    qint64 cursor = 0;
    // If the cursor did not advance, the same rows would come back; the guard ends the walk after
    // 100 requests and the repeated ids then fail the caller's uniqueness check.
    for (int guard = 0; guard < 100; ++guard) {
        const QJsonArray rows = statementCall(f, account, action, cursor).value(QStringLiteral("Data")).toArray();
        if (rows.isEmpty())
            break;
        for (const QJsonValue &row : rows) {
            const QJsonObject entry = row.toObject();
            // The filter decides only what is added to the total. Rows it leaves out still count
            // as entries, move the cursor and enter ids; otherwise a batch ending in such a row
            // would be asked for from the wrong place.
            if (counts(entry))
                sums.total += statementFen(entry[QLatin1String(amount)]);
            ++sums.entries;
            cursor = entry[QLatin1String(id)].toInteger();
            ids->append(cursor);
        }
    }
    return sums;
}

// Every statement of every seeded seller against the wallet.
void statementsAddUp(Fixture &f)
{
    // Tests call this again after each change to the money, so it compares against the wallet as
    // it stands then, not against fixed numbers. A failed check leaves this helper at once, so the
    // sellers after the first mismatch are not looked at; who in the message tells which one
    // failed.
    for (const Sandbox::SeedAccount &account : Seed::accounts) {
        const qint64 seller = account.sellerId;
        const QString who = QStringLiteral("seller %1").arg(seller);
        const QJsonObject probe = statementCall(f, account, QStringLiteral("seller_get_earning"), 0);
        if (probe.value(QStringLiteral("Code")).toString() != u"0000") {
            // A seller the sandbox answers nothing has nothing to show.
            QVERIFY2(statementFigure(f, seller, "allIncome") == 0 && statementFigure(f, seller, "allCommission") == 0, qPrintable(who));
            // Without a readable statement the remaining walks would have nothing to compare, so
            // the zero totals are the whole check for this seller.
            continue;
        }
        // The two statements name the same things differently: revenue has zorder_profits and
        // status, subsidy has transaction_amount and state. A wrong key would read as an
        // unreadable amount or as unsettled.
        const StatementSums revenue = wholeStatement(f, account, QStringLiteral("seller_get_earning"), "zorder_profits", "status");
        QVERIFY2(revenue.total == statementFigure(f, seller, "allIncome"), qPrintable(who + " revenue"));
        QVERIFY2(revenue.settled == statementFigure(f, seller, "last_earn"), qPrintable(who + " settled revenue"));
        const StatementSums subsidy = wholeStatement(f, account, QStringLiteral("seller_get_detailcommi"), "transaction_amount", "state");
        QVERIFY2(subsidy.total == statementFigure(f, seller, "allCommission"), qPrintable(who + " subsidy"));
        QVERIFY2(subsidy.settled == statementFigure(f, seller, "last_commission"), qPrintable(who + " settled subsidy"));

        const StatementSums revenuePages = pagedStatement(f, account, QStringLiteral("seller_get_earning"), "zorder_profits");
        // The count is compared along with the total, since an entry lost on one page and another
        // shown twice could still give the right sum if their amounts were such.
        QVERIFY2(revenuePages.total == revenue.total && revenuePages.entries == revenue.entries, qPrintable(who + " revenue pages"));
        const StatementSums subsidyPages = pagedStatement(f, account, QStringLiteral("seller_get_detailcommi"), "transaction_amount");
        QVERIFY2(subsidyPages.total == subsidy.total && subsidyPages.entries == subsidy.entries, qPrintable(who + " subsidy pages"));

        QList<qint64> ids;
        const StatementSums earnings = cursorStatement(f, account, QStringLiteral("seller_get_allearns"), "money", "id",
                                              [](const QJsonObject &) { return true; }, &ids);
        // The combined list must hold both statements and nothing else, by amount and by number of
        // entries.
        QVERIFY2(earnings.total == revenue.total + subsidy.total, qPrintable(who + " all earnings"));
        QVERIFY2(earnings.entries == revenue.entries + subsidy.entries, qPrintable(who + " all earnings entries"));
        // A set drops duplicates, so ids 7, 6, 6 give a set of 2 against a list of 3 and fail. A
        // repeat here means a cursor step that overlaps the batch before.
        QVERIFY2(QSet<qint64>(ids.begin(), ids.end()).size() == ids.size(), qPrintable(who + " earnings repeat"));

        // cursorStatement appends to the list. Left uncleared, the earnings' ids would mix with
        // the cash-outs' ids, and an equal number in both would look like a repeat.
        ids.clear();
        // What is being withdrawn and what was paid out; a refused cash-out is listed but gave
        // its money back.
        const StatementSums cashOuts = cursorStatement(f, account, QStringLiteral("seller_get_mention"), "amount", "Id",
                                              [](const QJsonObject &row) { return row.value(QStringLiteral("state")).toInt() != 2; },
                                              &ids);
        // For example, with 10.00 paid and 20.50 refused, the records give 1000 fen, and the two
        // wallet columns together must give 1000 as well. Taking the sum of both keeps the check
        // true while a cash-out passes from pending to paid.
        QVERIFY2(cashOuts.total == statementFigure(f, seller, "withdrawal_amount") + statementFigure(f, seller, "mention_amount"),
                 qPrintable(who + " cash-outs"));
        QVERIFY2(QSet<qint64>(ids.begin(), ids.end()).size() == ids.size(), qPrintable(who + " cash-outs repeat"));
    }
}

// Withdraws through the sandbox's own road: a passed real-name check, the WeChat account, the code.
QJsonObject statementWithdraw(Fixture &f, const QString &amount)
{
    // Works for seller 1001 only, whose id is written into each step. The replies to the account
    // and code steps are dropped, so a failure there can show only in the Code of the last reply,
    // which callers must check.
    Sandbox::Store &store = f.server.store();
    // Written straight into the table, since no test here goes through the check itself. OR
    // REPLACE lets a test withdraw twice without the second insert clashing with the first.
    store.exec(QStringLiteral("INSERT OR REPLACE INTO real_name_checks (seller_id, state) VALUES (1001, 1)"));
    const auto call = [&f](const QString &action, const QJsonObject &params) {
        QJsonObject all = params;
        all.insert(QStringLiteral("sellerAction"), action);
        all.insert(QStringLiteral("seller_id"), 1001);
        return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), all).reply();
    };
    // The nickname travels percent-encoded as UTF-8; afterWithdrawalsAndARefund expects the
    // cash-out record to show it decoded. The wx_unionid sent here is the accountno of the
    // withdrawal below, so the two must stay equal.
    call(QStringLiteral("set_seller_weixin"), { { QStringLiteral("user_id"), 1001 },
                                                { QStringLiteral("nickname"), QStringLiteral("%E5%B0%8F%E6%9D%8E") },
                                                { QStringLiteral("wx_openid"), QStringLiteral("wx-openid-1001") },
                                                { QStringLiteral("wx_unionid"), QStringLiteral("wx-unionid-1001") } });
    // Must come before the withdrawal, which reads the code last sent to this same mobile number.
    call(QStringLiteral("getcode_seller_withdrawal"), { { QStringLiteral("mobile"), QStringLiteral("13800000001") } });
    return call(QStringLiteral("set_seller_withdrawal"),
                { { QStringLiteral("type"), 3 },
                  { QStringLiteral("accountno"), QStringLiteral("wx-unionid-1001") },
                  { QStringLiteral("checkcode"), f.server.lastSentCode(QStringLiteral("13800000001")) },
                  { QStringLiteral("amount"), amount } });
}

// Plays the side that decides on a cash-out: it posts JSON to the sandbox's own wallet address
// instead of calling a seller service. The id is that of the withdrawals row, and state is "paid"
// or "refused" in the calls here.
void statementSettle(Fixture &f, qint64 id, const QString &state)
{
    const QByteArray body = QJsonDocument(QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("state"), state } }).toJson();
    QCOMPARE(f.client->post(QStringLiteral("/sandbox/wallet/withdrawal"), body, QByteArray(), "application/json").status, 200);
}

} // namespace

// Every test changes or reads the wallet of a fixture of its own, so the withdrawals of one cannot
// disturb the record counts another expects.
class tst_SandboxStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void seededStatementsAddUp();
    void balanceIsItsSources();
    void afterWithdrawalsAndARefund();
    void revenueEntriesNameOrdersTheSellerCanOpen();
    void monthsAreBeijingMonths_data();
    void monthsAreBeijingMonths();
    void onlyTheSellerOfTheCredentials();
    void cashOutRecordsCarryEveryNumber();

private:
    std::unique_ptr<Fixture> f;
};

void tst_SandboxStatements::init()
{
    // Qt Test calls init before each test function and before each data row, so the August rows'
    // reset does not carry over either.
    f = std::make_unique<Fixture>();
    // 04:00 UTC is noon in Beijing, so the date and month are the same in both zones.
    f->server.setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
}

void tst_SandboxStatements::seededStatementsAddUp()
{
    statementsAddUp(*f);
    // Seller 1001's history spans pages: two revenue pages of 10 and 3.
    QCOMPARE(statementCall(*f, Seed::seller, QStringLiteral("seller_get_earning"), 1).value(QStringLiteral("Data")).toArray().size(), 10);
    QCOMPARE(statementCall(*f, Seed::seller, QStringLiteral("seller_get_earning"), 2).value(QStringLiteral("Data")).toArray().size(), 3);
    // The empty page past the end is what pagedStatement stops at.
    QVERIFY(statementCall(*f, Seed::seller, QStringLiteral("seller_get_earning"), 3).value(QStringLiteral("Data")).toArray().isEmpty());
}

void tst_SandboxStatements::balanceIsItsSources()
{
    const auto rows = f->server.store().all(QStringLiteral("SELECT * FROM wallets"));
    // Without this an empty table would pass, as the loop would check nothing.
    QVERIFY(!rows.isEmpty());
    for (const QVariantMap &w : rows) {
        // A column missing from the row reads as 0, so a renamed source would drop out of the sum
        // and show as a mismatch wherever it held money.
        const auto fen = [&w](const char *column) { return w.value(QLatin1String(column)).toLongLong(); };
        QVERIFY2(fen("balance_amount") == fen("revenue_amount") + fen("subsidies_amount") + fen("giving_amount") + fen("red_amount"),
                 qPrintable(QStringLiteral("seller %1").arg(fen("seller_id"))));
    }
}

void tst_SandboxStatements::afterWithdrawalsAndARefund()
{
    QCOMPARE(statementWithdraw(*f, QStringLiteral("10.00")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // Checked between the two withdrawals, while the first is still pending, to cover the state in
    // which money is on its way but not paid.
    statementsAddUp(*f);
    QCOMPARE(statementWithdraw(*f, QStringLiteral("20.50")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // Ordered by id so that the first row is the 10.00 and the second the 20.50; the settling
    // below depends on it.
    const auto ids = f->server.store().all(QStringLiteral("SELECT id FROM withdrawals WHERE seller_id = 1001 ORDER BY id"));
    QCOMPARE(ids.size(), 2);
    statementSettle(*f, ids.at(0).value(QStringLiteral("id")).toLongLong(), QStringLiteral("paid"));
    statementSettle(*f, ids.at(1).value(QStringLiteral("id")).toLongLong(), QStringLiteral("refused"));
    statementsAddUp(*f);
    const QJsonArray records = statementCall(*f, Seed::seller, QStringLiteral("seller_get_mention"), 0).value(QStringLiteral("Data")).toArray();
    QCOMPARE(records.size(), 2);
    // The records come newest first, the reverse of the query above: the refused 20.50 stands at 0
    // and the paid 10.00 at 1. A refused cash-out stays in the list.
    QCOMPARE(records.at(0)[QLatin1String("statetxt")].toString(), QStringLiteral("已退回"));
    QCOMPARE(records.at(1)[QLatin1String("statetxt")].toString(), QStringLiteral("已到账"));
    QVERIFY(records.at(1)[QLatin1String("updatetime")].toString().startsWith(QStringLiteral("/Date(")));
    QCOMPARE(records.at(1)[QLatin1String("account_no")].toString(), QStringLiteral("小李"));

    // An order paid with balance and then cancelled moves the balance, not the statements.
    Sandbox::Store &store = f->server.store();
    // The spending and the order's balance_used are two halves of one payment, so they are written
    // in one transaction.
    store.transaction();
    // Takes 500 fen, that is 5.00, out of the revenue part of the balance. The amount must equal
    // the balance_used set next, or the order would claim a different sum than the wallet gave.
    Sandbox::Handlers::moveMoney(store, f->server.now(),
                                 { { 1001, QStringLiteral("revenue"), -500, QStringLiteral("spend"), QStringLiteral("done"),
                                     QStringLiteral("201603010001") } });
    store.exec(QStringLiteral("UPDATE orders SET balance_used = 500 WHERE order_no = '201603010001'"));
    store.commit();
    const auto cancelled = f->asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                       { { QStringLiteral("orderAction"), QStringLiteral("cancelorder_info") },
                                         { QStringLiteral("pay_orderid"), QStringLiteral("P201603010001") },
                                         { QStringLiteral("seller_id"), 1001 } });
    QCOMPARE(cancelled.reply().value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // Neither the spending of 500 fen nor the cancelling may appear as earnings: if only the
    // statement or only the wallet's totals took them in, the two would part here.
    statementsAddUp(*f);
}

void tst_SandboxStatements::revenueEntriesNameOrdersTheSellerCanOpen()
{
    // Both accounts ask with their own credentials for statement and order alike, so an entry
    // naming somebody else's order would not be found.
    for (const Sandbox::SeedAccount &account : { Seed::seller, Seed::merchant }) {
        const QJsonArray rows = statementCall(*f, account, QStringLiteral("seller_get_earning"), 0).value(QStringLiteral("Data")).toArray();
        QVERIFY(!rows.isEmpty());
        for (const QJsonValue &row : rows) {
            const QString orderNo = row[QLatin1String("order_no")].toString();
            const auto found = f->asSeller(QStringLiteral("OrderService"), QStringLiteral("GetOrderInfo"),
                                           { { QStringLiteral("seller_id"), account.sellerId },
                                             { QStringLiteral("state"), QString() },
                                             { QStringLiteral("order_no"), orderNo },
                                             { QStringLiteral("dataFrom"), 1 },
                                             { QStringLiteral("dataLength"), 1 } },
                                           account);
            QVERIFY2(found.reply().value(QStringLiteral("Data")).toArray().size() == 1, qPrintable(orderNo));
        }
    }
    // Among the merchant's, a top-up order.
    const auto topUp = f->server.store().value(
        QStringLiteral("SELECT COUNT(*) FROM money_flows f JOIN orders o ON o.order_no = f.order_no"
                       " WHERE f.seller_id = 1002 AND f.kind = 'earning' AND o.type = 2"));
    // Guarantees that the loop above really met an order of type 2 among the merchant's earnings;
    // without such a seed it would pass on ordinary orders alone.
    QVERIFY(topUp.toInt() >= 1);
}

void tst_SandboxStatements::monthsAreBeijingMonths_data()
{
    // Both statements run through the same checks, so the keys that differ between them are
    // columns. An invalid QDateTime means the row keeps the clock and seed that init left.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dateKey");
    QTest::addColumn<QString>("amountKey");
    QTest::addColumn<QDateTime>("now");
    // Today, and an August day whose eighth and seventh months before are a December and a January.
    const QDateTime august(QDate(2027, 8, 20), QTime(4, 0), QTimeZone::utc());
    QTest::newRow("revenue") << "seller_get_earning" << "create_time" << "zorder_profits" << QDateTime();
    QTest::newRow("subsidy") << "seller_get_detailcommi" << "createtime" << "transaction_amount" << QDateTime();
    QTest::newRow("revenue, August") << "seller_get_earning" << "create_time" << "zorder_profits" << august;
    QTest::newRow("subsidy, August") << "seller_get_detailcommi" << "createtime" << "transaction_amount" << august;
}

void tst_SandboxStatements::monthsAreBeijingMonths()
{
    QFETCH(QString, action);
    QFETCH(QString, dateKey);
    QFETCH(QString, amountKey);
    QFETCH(QDateTime, now);
    if (now.isValid()) {
        // The clock is moved before the reset, so the data is seeded with the new day already in
        // force; the month checks at the end count back from it.
        f->server.setNow(now);
        QVERIFY(f->server.reset());
    }
    const QJsonArray rows = statementCall(*f, Seed::seller, action, 0).value(QStringLiteral("Data")).toArray();
    // A fixed offset of eight hours needs no time zone database.
    const QTimeZone beijing(8 * 3600);
    QSet<QString> seen;
    for (const QJsonValue &row : rows) {
        const QString text = row[dateKey].toString();
        // The text looks like /Date(1700000000000)/: the six characters of "/Date(" are skipped,
        // and with the bracket at 19 the length is 19 - 6 = 13 digits.
        const qint64 ms = text.mid(6, text.indexOf(u')') - 6).toLongLong();
        const QDateTime moment = QDateTime::fromMSecsSinceEpoch(ms, beijing);
        // The month must be taken in Beijing time: 00:30 on the 1st there is 16:30 UTC on the day
        // before, so a month worked out in UTC would be one too low.
        QCOMPARE(row[QLatin1String("datetype")].toInt(), moment.date().month());
        seen.insert(moment.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        // Being above zero also rules out an unreadable amount, which statementFen turns negative.
        QVERIFY(statementFen(row[amountKey]) > 0);
    }
    // The two sides of the end of the third month before the sandbox's, and the eighth and
    // seventh months before, a year's end on the August day.
    const Sandbox::Store &store = f->server.store();
    // The time in the format holds no pattern letters, so it is copied as it stands behind the
    // date.
    QVERIFY(seen.contains(TestSupport::seededDay(store, 3, 31).toString(QStringLiteral("yyyy-MM-dd 23:30"))));
    QVERIFY(seen.contains(TestSupport::seededDay(store, 2, 1).toString(QStringLiteral("yyyy-MM-dd 00:30"))));
    for (int before : { 8, 7 }) {
        const QString month = TestSupport::seededMonth(store, before, QStringLiteral("yyyy-MM"));
        QVERIFY2(std::any_of(seen.begin(), seen.end(), [&](const QString &t) { return t.startsWith(month); }), qPrintable(month));
    }
    // Proves that the August rows do cross a year: eight months before August 2027 is December
    // 2026, seven before is January 2027.
    if (now.isValid()) {
        QCOMPARE(TestSupport::seededMonth(store, 8, QStringLiteral("MM")), QStringLiteral("12"));
        QCOMPARE(TestSupport::seededMonth(store, 7, QStringLiteral("MM")), QStringLiteral("01"));
    }
}

void tst_SandboxStatements::onlyTheSellerOfTheCredentials()
{
    const QJsonArray own = statementCall(*f, Seed::seller, QStringLiteral("seller_get_earning"), 0).value(QStringLiteral("Data")).toArray();
    const QJsonArray merchant = statementCall(*f, Seed::merchant, QStringLiteral("seller_get_earning"), 0).value(QStringLiteral("Data")).toArray();
    // The refusals below mean something only if the statements hold entries and those of the two
    // sellers differ.
    QVERIFY(!own.isEmpty());
    QVERIFY(merchant != own);
    // Seller 1001 naming 1002 is refused: nothing of 1002's shows.
    for (const QString &action : { QStringLiteral("seller_get_earning"), QStringLiteral("seller_get_detailcommi"),
                                   QStringLiteral("seller_get_allearns"), QStringLiteral("seller_get_mention") }) {
        // The credentials stay those of 1001 while the last argument puts 1002 into seller_id.
        const QJsonObject named = statementCall(*f, Seed::seller, action, 0, 1002);
        QVERIFY2(named.value(QStringLiteral("Data")).toArray().isEmpty(), qPrintable(action));
    }
    // The guest has none.
    QVERIFY(statementCall(*f, Seed::guest, QStringLiteral("seller_get_allearns"), 0).value(QStringLiteral("Data")).toArray().isEmpty());
}

void tst_SandboxStatements::cashOutRecordsCarryEveryNumber()
{
    QCOMPARE(statementWithdraw(*f, QStringLiteral("1.00")).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    const QJsonArray records = statementCall(*f, Seed::seller, QStringLiteral("seller_get_mention"), 0).value(QStringLiteral("Data")).toArray();
    // The seed gives seller 1001 no cash-outs, so the one just made is the only record.
    QCOMPARE(records.size(), 1);
    const QJsonObject record = records.first().toObject();
    // isDouble is true for any JSON number and false for a number sent as text or a missing key,
    // so this checks the type and not only the presence.
    for (const char *number : { "userID", "datetype", "Id", "amount", "state", "typdid", "bank_typeid" })
        QVERIFY2(record.value(QLatin1String(number)).isDouble(), number);
    QCOMPARE(record.value(QStringLiteral("statetxt")).toString(), QStringLiteral("申请中"));
    // A pending cash-out has no update time yet; once paid, the same field holds a /Date( text.
    QCOMPARE(record.value(QStringLiteral("updatetime")).toString(), QString());
    // The subsidy entries carry every number the commission record requires.
    const QJsonArray subsidy = statementCall(*f, Seed::seller, QStringLiteral("seller_get_detailcommi"), 0).value(QStringLiteral("Data")).toArray();
    // Only the first entry is looked at, so the seller must have at least one seeded subsidy.
    for (const char *number : { "Id", "orderid", "order_type", "pay_userid", "pay_usertype", "payee_userid", "payee_usertype",
                                "state", "transaction_amount", "datetype", "downlevel" })
        QVERIFY2(subsidy.first()[QLatin1String(number)].isDouble(), number);
}

// The moc file is included below because the Q_OBJECT class is declared in this source and not in
// a header.
MALL_TEST_GUILESS_MAIN(tst_SandboxStatements)
#include "tst_SandboxStatements.moc"
