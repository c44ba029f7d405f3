// The demo mall as a user of the run command meets it: every picture of the home floors, the
// guess-you-like grid, the points mall and the splash ad is drawn for what it shows, every tile
// has a price, the pages of the message centre, the plaza and play-and-earn offer only links that
// lead somewhere (a page-type link only types its tab opens), every advert and entry button of the
// points mall and the reseller catalogue opens something, the seller's name is the shop's, every
// partner of the seller has a shop name, the news is of the last days whatever the date, the red
// packets of the mall's last months, and a phone top-up earns less than it costs.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrlQuery>

using namespace SandboxTest;

namespace {

// The picture addresses held by one column of seeded rows (a JSON text of floor items is read
// for the keys given).
QStringList picturesOf(Sandbox::Store &store, const QString &sql, const QStringList &jsonKeys = {})
{
    QStringList out;
    for (const QVariantMap &row : store.all(sql)) {
        const QString value = row.first().toString();
        if (jsonKeys.isEmpty()) {
            out << value;
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8());
        const QJsonArray items = document.isArray() ? document.array() : QJsonArray { document.object() };
        for (const QJsonValue &item : items) {
            for (const QString &key : jsonKeys) {
                const QString picture = item.toObject().value(key).toString();
                if (!picture.isEmpty())
                    out << picture;
            }
        }
    }
    return out;
}

} // namespace

class tst_SandboxDemoMall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void picturesAreDrawn_data();
    void picturesAreDrawn();
    void guessLikeTilesHavePrices();
    void pagesOfferOnlyWorkingLinks_data();
    void pagesOfferOnlyWorkingLinks();
    void advertsAndButtonsLeadSomewhere();
    void sellerNameIsTheShopsName();
    void partnersHaveShopNames();
    void newsIsRecentOnAnyDate_data();
    void newsIsRecentOnAnyDate();
    void ordersAndParcelsAreOfTheMallsHalfYear_data() { newsIsRecentOnAnyDate_data(); }
    void ordersAndParcelsAreOfTheMallsHalfYear();
    void accountsAndTasksArePastOnAnyDate_data() { newsIsRecentOnAnyDate_data(); }
    void accountsAndTasksArePastOnAnyDate();
    void ledgerEndsTheMonthBeforeOnAnyDate_data() { newsIsRecentOnAnyDate_data(); }
    void ledgerEndsTheMonthBeforeOnAnyDate();
    void redPacketsAreOfTheMallsDays_data() { newsIsRecentOnAnyDate_data(); }
    void redPacketsAreOfTheMallsDays();
    void topUpsEarnLessThanTheyCost();
};

void tst_SandboxDemoMall::picturesAreDrawn_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("home floors") << "SELECT data FROM home_floors"
                                 << QStringList { "img_url", "title_img", "bottom_img" };
    QTest::newRow("guess-you-like") << "SELECT img FROM guess_like_goods" << QStringList();
    QTest::newRow("points mall adverts and splash ad") << "SELECT content FROM ads WHERE enabled = 1 AND position IN (0, 2)"
                                                       << QStringList();
    QTest::newRow("points mall buttons") << "SELECT img FROM diy_buttons" << QStringList();
}

// Each is a picture the sandbox draws for its item (not a placeholder pattern), and it answers.
void tst_SandboxDemoMall::picturesAreDrawn()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, keys);
    Fixture f;
    const QStringList pictures = picturesOf(f.server.store(), sql, keys);
    QVERIFY(!pictures.isEmpty());
    for (QString picture : pictures) {
        picture.replace(QStringLiteral("{base}"), f.server.baseUrl());
        QVERIFY2(picture.startsWith(f.server.baseUrl() + QStringLiteral("/pictures/")), qPrintable(picture));
        QVERIFY2(httpGet(picture).status == 200, qPrintable(picture));
    }
}

void tst_SandboxDemoMall::guessLikeTilesHavePrices()
{
    Fixture f;
    const QList<QVariantMap> tiles = f.server.store().all(
        QStringLiteral("SELECT t.goods_id, t.cost_price, g.good_type FROM guess_like_goods t JOIN goods g ON g.good_id = t.goods_id"));
    QVERIFY(std::any_of(tiles.begin(), tiles.end(), [](const QVariantMap &t) { return t.value(QStringLiteral("good_type")).toInt() == 1; }));
    for (const QVariantMap &tile : tiles)
        QVERIFY2(tile.value(QStringLiteral("cost_price")).toLongLong() > 0, qPrintable(tile.value(QStringLiteral("goods_id")).toString()));
}

void tst_SandboxDemoMall::pagesOfferOnlyWorkingLinks_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<int>>("pageTypes"); // the page types its tab opens
    QList<int> playEarn;
    for (int type = 1; type <= 19; ++type)
        playEarn << type;
    QList<int> plaza = playEarn;
    plaza.removeOne(15);
    QTest::newRow("play and earn") << "/wanzhuan.html" << playEarn;
    QTest::newRow("plaza") << "/brand_gathering.html" << plaza;
    QTest::newRow("system messages") << "/msg_system.html" << QList<int>();
    QTest::newRow("order messages") << "/msg_order.html" << QList<int>();
    QTest::newRow("account messages") << "/msg_account.html" << QList<int>();
}

// A message link names a message of the seller's that the centre can open (the seller's own
// page, as the message centre hands it out); a play-and-earn link a page type in digits; any
// other link answers.
void tst_SandboxDemoMall::pagesOfferOnlyWorkingLinks()
{
    QFETCH(QString, page);
    QFETCH(QList<int>, pageTypes);
    Fixture f;
    const QString base = f.server.baseUrl();
    const bool messages = page.startsWith(QStringLiteral("/msg_"));
    const QString pageAddress = messages ? page + QStringLiteral("?uid=") + Sandbox::Handlers::messagePageKey(f.server.store(), 1001)
                                         : page;
    const QString html = httpGet(base + pageAddress).body;
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext();) {
        ++links;
        const QString address = it.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QUrlQuery query(QUrl(address).query());
        if (query.hasQueryItem(QStringLiteral("gid"))) {
            const QString gid = query.queryItemValue(QStringLiteral("gid"));
            QVERIFY2(query.hasQueryItem(QStringLiteral("type")) || query.hasQueryItem(QStringLiteral("stype")), qPrintable(address));
            const auto target = f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                                           { { QStringLiteral("FAction"), QStringLiteral("GetMsgInfo") },
                                             { QStringLiteral("gid"), gid },
                                             { QStringLiteral("type"), query.queryItemValue(QStringLiteral("type")) } });
            QVERIFY2(target.code() == u"0000", qPrintable(address));
            QVERIFY2(!target.reply().value(QStringLiteral("Data")).toObject().isEmpty(), qPrintable(address));
        } else if (query.hasQueryItem(QStringLiteral("page_type"))) {
            static const QRegularExpression digits(QStringLiteral("^\\d+$"));
            QVERIFY2(digits.match(query.queryItemValue(QStringLiteral("page_type"))).hasMatch(), qPrintable(address));
            QVERIFY2(pageTypes.contains(query.queryItemValue(QStringLiteral("page_type")).toInt()), qPrintable(address));
        } else {
            QVERIFY2(httpGet(base + address).status == 200, qPrintable(address));
        }
    }
    QVERIFY(links > 0);
}

// The adverts of the points mall (position 2) and of the reseller catalogue (3) and the points
// mall's entry buttons: goods adverts name goods, web adverts an address that answers, the others
// a type their page opens.
void tst_SandboxDemoMall::advertsAndButtonsLeadSomewhere()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    const QList<QVariantMap> adverts = store.all(QStringLiteral("SELECT * FROM ads WHERE enabled = 1 AND position IN (2, 3)"));
    QVERIFY(!adverts.isEmpty());
    for (const QVariantMap &ad : adverts) {
        const QString what = ad.value(QStringLiteral("id")).toString() + QLatin1Char(' ') + ad.value(QStringLiteral("name")).toString();
        const int type = ad.value(QStringLiteral("type")).toInt();
        QVERIFY2(QList<int>({ 1, 2, 3, 4, 7, 8 }).contains(type), qPrintable(what));
        if (type == 1) {
            QVERIFY2(!store.one(QStringLiteral("SELECT good_id FROM goods WHERE good_no = ?"), { ad.value(QStringLiteral("goods_no")) })
                          .isEmpty(),
                     qPrintable(what));
        } else if (type == 2) {
            const QString link = ad.value(QStringLiteral("link")).toString().replace(QStringLiteral("{base}"), f.server.baseUrl());
            QVERIFY2(httpGet(link).status == 200, qPrintable(what));
        }
        QVERIFY2(!what.contains(QStringLiteral("敬请期待")), qPrintable(what));
    }
    for (const QVariantMap &button : store.all(QStringLiteral("SELECT * FROM diy_buttons WHERE location = 1")))
        QVERIFY2(QList<int>({ 1, 2, 3, 4 }).contains(button.value(QStringLiteral("type")).toInt()),
                 qPrintable(button.value(QStringLiteral("name")).toString()));
}

void tst_SandboxDemoMall::sellerNameIsTheShopsName()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    QCOMPARE(store.value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
             store.value(QStringLiteral("SELECT zshop_name FROM shops WHERE seller_id = 1001")).toString());
}

void tst_SandboxDemoMall::partnersHaveShopNames()
{
    Fixture f;
    // The seller's partners and theirs, as the two partner lists show them.
    const QList<QVariantMap> nameless = f.server.store().all(QStringLiteral(
        "SELECT a.id FROM accounts a WHERE a.is_guest = 0"
        " AND (a.up_seller_id = 1001 OR a.up_seller_id IN (SELECT id FROM accounts WHERE up_seller_id = 1001))"
        " AND NOT EXISTS (SELECT 1 FROM shops s WHERE s.seller_id = a.id AND s.zshop_name <> '')"));
    QStringList ids;
    for (const QVariantMap &row : nameless)
        ids << row.value(QStringLiteral("id")).toString();
    QVERIFY2(ids.isEmpty(), qPrintable(ids.join(u' ')));
}

void tst_SandboxDemoMall::newsIsRecentOnAnyDate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::newRow("today") << QDateTime::currentDateTimeUtc();
    QTest::newRow("a new year's night in Beijing") << QDateTime(QDate(2030, 12, 31), QTime(16, 30), QTimeZone::utc());
    QTest::newRow("a leap day") << QDateTime(QDate(2028, 2, 29), QTime(2, 0), QTimeZone::utc());
}

// The message centre's news and the latest pocket-money grabs were made in the week before the
// mall's day, never after its moment.
void tst_SandboxDemoMall::newsIsRecentOnAnyDate()
{
    QFETCH(QDateTime, now);
    Fixture f;
    f.server.setNow(now);
    QVERIFY(f.server.reset());
    const QDateTime beijingNow = now.toTimeZone(QTimeZone(8 * 3600));
    Sandbox::Store &store = f.server.store();
    const QStringList times = [&] {
        QStringList out;
        for (const QVariantMap &row : store.all(QStringLiteral("SELECT timestamp FROM messages")))
            out << row.value(QStringLiteral("timestamp")).toString();
        for (const QVariantMap &row : store.all(QStringLiteral("SELECT grabbed_at FROM pocket_money_grabs")))
            out << row.value(QStringLiteral("grabbed_at")).toString().left(19).replace(u'T', u' ');
        return out;
    }();
    QVERIFY(times.size() > 10);
    for (const QString &text : times) {
        QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        at.setTimeZone(QTimeZone(8 * 3600));
        QVERIFY2(at.isValid(), qPrintable(text));
        QVERIFY2(at < beijingNow && at.daysTo(beijingNow) <= 9, qPrintable(text));
    }
}

void tst_SandboxDemoMall::topUpsEarnLessThanTheyCost()
{
    Fixture f;
    const QList<QVariantMap> earnings = f.server.store().all(QStringLiteral(
        "SELECT m.id, m.fen, o.order_amount FROM money_flows m JOIN orders o ON o.order_no = m.order_no"
        " WHERE m.kind = 'earning' AND o.type = 2"));
    QVERIFY(!earnings.isEmpty());
    for (const QVariantMap &row : earnings)
        QVERIFY2(row.value(QStringLiteral("fen")).toLongLong() < row.value(QStringLiteral("order_amount")).toLongLong() / 10,
                 qPrintable(row.value(QStringLiteral("id")).toString()));
}

// The orders and their parcels' histories were made in the half year before the mall's day,
// never after its moment, and a parcel moves only after its order was placed.
void tst_SandboxDemoMall::ordersAndParcelsAreOfTheMallsHalfYear()
{
    QFETCH(QDateTime, now);
    Fixture f;
    f.server.setNow(now);
    QVERIFY(f.server.reset());
    const QDateTime beijingNow = now.toTimeZone(QTimeZone(8 * 3600));
    const auto atOf = [](const QVariant &text) {
        QDateTime at = QDateTime::fromString(text.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        at.setTimeZone(QTimeZone(8 * 3600));
        return at;
    };
    const QList<QVariantMap> rows = f.server.store().all(
        QStringLiteral("SELECT o.order_no, o.created_at, e.at FROM orders o LEFT JOIN parcel_events e"
                       " ON e.delivery_code = o.delivery_code AND o.delivery_code <> ''"));
    QVERIFY(rows.size() > 60);
    int events = 0;
    for (const QVariantMap &row : rows) {
        const QString order = row.value(QStringLiteral("order_no")).toString();
        const QDateTime placed = atOf(row.value(QStringLiteral("created_at")));
        QVERIFY2(placed.isValid() && placed < beijingNow && placed.daysTo(beijingNow) <= 183, qPrintable(order));
        if (row.value(QStringLiteral("at")).isNull())
            continue;
        ++events;
        const QDateTime moved = atOf(row.value(QStringLiteral("at")));
        QVERIFY2(moved.isValid() && moved > placed && moved < beijingNow, qPrintable(order));
    }
    QVERIFY(events > 50);
}

// The accounts and the bounty tasks, their takers and reviews were made before the mall's day,
// on any date, and never in its own month.
void tst_SandboxDemoMall::accountsAndTasksArePastOnAnyDate()
{
    QFETCH(QDateTime, now);
    Fixture f;
    f.server.setNow(now);
    QVERIFY(f.server.reset());
    Sandbox::Store &store = f.server.store();
    const QString beijingNow = now.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString seedMonth = now.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM"));
    const QStringList columns { "accounts.created_at", "reward_task_joins.join_date", "reward_task_reviews.submit_date" };
    int dated = 0;
    for (const QString &column : columns) {
        const QString table = column.section(u'.', 0, 0);
        const QString field = column.section(u'.', 1);
        for (const QVariantMap &row : store.all(QStringLiteral("SELECT %1 AS at FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''").arg(field, table))) {
            const QString at = row.value(QStringLiteral("at")).toString();
            QVERIFY2(QDateTime::fromString(at.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(), qPrintable(column + u' ' + at));
            QVERIFY2(at < beijingNow && !at.startsWith(seedMonth), qPrintable(column + u' ' + at));
            ++dated;
        }
    }
    QVERIFY(dated > 100);
}

// The wallet ledger (red packets apart), the cash-outs, the commission periods and the quota packs
// are of the time before the sandbox's day: the ledgers dated by months end in the month before
// its own, seller 1002's profits follow the orders they come from, the periods are named after
// months before it, and a pack is filed under the month it ends in; only packs still to receive
// end after the day.
void tst_SandboxDemoMall::ledgerEndsTheMonthBeforeOnAnyDate()
{
    QFETCH(QDateTime, now);
    Fixture f;
    f.server.setNow(now);
    QVERIFY(f.server.reset());
    Sandbox::Store &store = f.server.store();
    const QDate day = now.toTimeZone(QTimeZone(8 * 3600)).date();
    const QString beijingNow = now.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString monthBefore = QDate(day.year(), day.month(), 1).addMonths(-1).toString(QStringLiteral("yyyy-MM"));
    const auto dated = [](const QString &at) { return QDateTime::fromString(at.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT seller_id, MAX(created_at) AS newest FROM money_flows"
                                                           " WHERE account <> 'red' AND seller_id IN (1001, 1003, 1005, 1085)"
                                                           " GROUP BY seller_id"))) {
        const QString newest = row.value(QStringLiteral("newest")).toString();
        QVERIFY2(newest.startsWith(monthBefore), qPrintable(row.value(QStringLiteral("seller_id")).toString() + u' ' + newest));
    }
    int lines = 0;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT created_at AS at FROM money_flows WHERE account <> 'red'"
                                                           " UNION ALL SELECT created_at FROM withdrawals"
                                                           " UNION ALL SELECT settled_at FROM withdrawals"
                                                           " UNION ALL SELECT day || ' 00:00:00' FROM withdrawals"))) {
        const QString at = row.value(QStringLiteral("at")).toString();
        QVERIFY2(dated(at).isValid() && at < beijingNow, qPrintable(at));
        ++lines;
    }
    QVERIFY(lines > 70);
    const QList<QVariantMap> profits = store.all(QStringLiteral("SELECT f.created_at AS at, o.created_at AS placed FROM money_flows f"
                                                                " JOIN orders o ON o.order_no = f.order_no"
                                                                " WHERE f.seller_id = 1002 AND f.kind = 'earning'"));
    QCOMPARE(profits.size(), 6);
    // Each goods order's profit is what its goods sold for less their supply price.
    const QList<QVariantMap> goodsProfits = store.all(QStringLiteral(
        "SELECT f.id, f.fen, SUM((g.real_price - s.shops_price) * g.goods_nums) AS margin FROM money_flows f"
        " JOIN order_goods g ON g.order_no = f.order_no JOIN goods s ON s.good_id = g.goods_id"
        " WHERE f.seller_id = 1002 AND f.kind = 'earning' AND g.is_virtual = 0 GROUP BY f.id"));
    QCOMPARE(goodsProfits.size(), 4);
    for (const QVariantMap &profit : goodsProfits)
        QCOMPARE(profit.value(QStringLiteral("fen")).toLongLong(), profit.value(QStringLiteral("margin")).toLongLong());
    for (const QVariantMap &profit : profits)
        QVERIFY2(profit.value(QStringLiteral("at")).toString() > profit.value(QStringLiteral("placed")).toString(),
                 qPrintable(profit.value(QStringLiteral("at")).toString()));
    int periods = 0;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT dates FROM commission_details ORDER BY position"))) {
        const QString dates = row.value(QStringLiteral("dates")).toString();
        const QDate month = QDate::fromString(dates.left(8), QStringLiteral("yyyy年MM月"));
        QVERIFY2(month.isValid() && month < QDate(day.year(), day.month(), 1) && dates.contains(u'周'), qPrintable(dates));
        ++periods;
    }
    QCOMPARE(periods, 23);
    for (const QVariantMap &pack : store.all(QStringLiteral("SELECT * FROM limit_packs"))) {
        const QDate end = dated(pack.value(QStringLiteral("end_date")).toString()).date();
        QVERIFY2(end.isValid() && end.day() == end.daysInMonth(), qPrintable(pack.value(QStringLiteral("lid")).toString()));
        if (!pack.value(QStringLiteral("month")).isNull())
            QCOMPARE(pack.value(QStringLiteral("month")).toInt(), end.month());
        QCOMPARE(end > day, pack.value(QStringLiteral("state")).toInt() == 0 && pack.value(QStringLiteral("lid")).toLongLong() != 820105);
    }
}

// The red packets, their ledger lines and the hand-outs were made before the mall's moment on any
// date; the unopened packets are still claimable but the expired one, the newest hand-out is being
// received and the one it names expired has; the statement's lines keep their two months, the
// month's last night and the next month's first one apart.
void tst_SandboxDemoMall::redPacketsAreOfTheMallsDays()
{
    QFETCH(QDateTime, now);
    Fixture f;
    f.server.setNow(now);
    QVERIFY(f.server.reset());
    Sandbox::Store &store = f.server.store();
    const QDateTime beijing = now.toTimeZone(QTimeZone(8 * 3600));
    const QString moment = beijing.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString today = beijing.date().toString(Qt::ISODate);
    const auto valid = [](const QString &at) { return QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(); };
    const QString past = QStringLiteral(
        "SELECT 'packet ' || id, created_at FROM red_packets UNION ALL SELECT 'begun ' || id, begin_at FROM red_packets"
        " UNION ALL SELECT 'opened ' || id, opened_at FROM red_packets WHERE opened_at IS NOT NULL"
        " UNION ALL SELECT 'line ' || id, created_at FROM money_flows WHERE account = 'red'"
        " UNION ALL SELECT 'hand-out ' || share_id, time FROM red_share_records"
        " UNION ALL SELECT 'receiver ' || id, received_at FROM red_receivers");
    const QList<QVariantMap> dated = store.all(past);
    QVERIFY(dated.size() > 60);
    for (const QVariantMap &row : dated) {
        const QString what = row.first().toString();
        const QString at = row.last().toString();
        QVERIFY2(valid(at) && at < moment, qPrintable(what + u' ' + at));
    }
    const auto list = [&store](const QString &sql) {
        QStringList out;
        for (const QVariantMap &row : store.all(sql))
            out << row.first().toString();
        return out;
    };
    // A packet opens inside its claim period; a receiver takes a packet after its hand-out began.
    QCOMPARE(list(QStringLiteral("SELECT id FROM red_packets WHERE opened_at < begin_at OR opened_at > end_at")), QStringList());
    QCOMPARE(list(QStringLiteral("SELECT r.id FROM red_receivers r JOIN red_share_records s USING (share_id)"
                                 " WHERE r.received_at <= s.time")),
             QStringList());
    // Unopened: claimable but 950041, whose claim period ended.
    QCOMPARE(list(QStringLiteral("SELECT id FROM red_packets WHERE opened_at IS NULL AND substr(end_at, 1, 10) < '%1'").arg(today)),
             QStringList({ "950041" }));
    QCOMPARE(list(QStringLiteral("SELECT share_id FROM red_share_records WHERE share_id IN (950211, 950213) AND endtime >= '%1'")
                      .arg(today)),
             QStringList({ "950213" }));
    // A hand-out's state is what its counts and its end say: being received while open and not all
    // taken (type 0), all received (2), expired with some left (1).
    QCOMPARE(list(QStringLiteral("SELECT share_id FROM red_share_records WHERE type <> CASE"
                                 " WHEN receive_count >= total_count THEN 2 WHEN endtime >= '%1' THEN 0 ELSE 1 END")
                      .arg(today)),
             QStringList());
    // The statement's lines: 950101–950104 and 950107 in the older month, the rest in the next one,
    // 950104 on the older month's last night and 950105 on the newer one's first.
    const QDate older = QDate(beijing.date().year(), beijing.date().month(), 1).addMonths(-2);
    QStringList months;
    for (const QVariantMap &row : store.all(QStringLiteral("SELECT id, created_at FROM money_flows WHERE id BETWEEN 950101 AND 950112 ORDER BY id")))
        months << row.value(QStringLiteral("created_at")).toString().left(7);
    const QString o = older.toString(QStringLiteral("yyyy-MM"));
    const QString n = older.addMonths(1).toString(QStringLiteral("yyyy-MM"));
    QCOMPARE(months, QStringList({ o, o, o, o, n, n, o, n, n, n, n, n }));
    QCOMPARE(store.value(QStringLiteral("SELECT created_at FROM money_flows WHERE id = 950104")).toString(),
             QDate(older.year(), older.month(), older.daysInMonth()).toString(Qt::ISODate) + QStringLiteral(" 23:30:00"));
    QCOMPARE(store.value(QStringLiteral("SELECT created_at FROM money_flows WHERE id = 950105")).toString(),
             older.addMonths(1).toString(Qt::ISODate) + QStringLiteral(" 00:10:00"));
    // The spending of 1001's packets is the order's, placed then.
    QCOMPARE(store.value(QStringLiteral("SELECT created_at FROM money_flows WHERE id = 960008")).toString(),
             store.value(QStringLiteral("SELECT created_at FROM orders WHERE order_no = '201603020001'")).toString());
}

MALL_TEST_GUILESS_MAIN(tst_SandboxDemoMall)
#include "tst_SandboxDemoMall.moc"
