// The sandbox's annual-meeting activity as the pages meet it over the wire: the timetable file,
// prizes, the server clock, draws and grabs decided once inside their windows and limits, the
// red-packet account they pay into, and the OA account checked against its stored hash.
#include "../Sandbox/SandboxHelpers.h"
#include "TestMain.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace SandboxTest;

namespace {

QJsonObject meeting(Fixture &f, const QString &action, QJsonObject params = {},
                    const Sandbox::SeedAccount &account = Sandbox::Seed::seller)
{
    params.insert(QStringLiteral("AnnualMeetingAction"), action);
    // A seller_id already in params stays, so the signed-in account and the claimed seller can
    // differ. Without one, the id follows account and the two agree.
    if (!params.contains(QStringLiteral("seller_id")))
        params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(QStringLiteral("AnnualMeetingService"), QStringLiteral("AnnualMeetingMain"), params, account).reply();
}

// The request carries no time of its own: the server's clock, set by setNow, decides whether the
// meeting's window is open.
QJsonObject rob(Fixture &f, qint64 meetingId, int robType)
{
    return meeting(f, QStringLiteral("rob_annualmeeting"),
                   { { QStringLiteral("meeting_id"), meetingId }, { QStringLiteral("rob_type"), robType } });
}

// Gets a file over HTTP from the sandbox. An error status, a timeout and an empty file all come
// back as an empty body, so a caller that expects content has to check for it. A timeout leaves
// type as it was, while an error status still overwrites it.
QByteArray fetch(Fixture &f, const QString &path, QByteArray *type = nullptr)
{
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(f.server.baseUrl() + path)));
    // The wait runs the event loop, without which the reply would never finish. On the early
    // return the reply is freed along with manager, its parent.
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, TestSupport::waitLimitMs))
        return {};
    if (type)
        *type = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    delete reply;
    return body;
}

// Beijing 2026-12-17 20:02, inside the seeded rain's window.
QDateTime rainTime()
{
    return QDateTime(QDate(2026, 12, 17), QTime(12, 2), QTimeZone::utc());
}

} // namespace

// Each test talks to a sandbox server of its own, then looks into that server's store with SQL to
// see what the request left behind. The reply alone would not show a record written by a refused
// grab or money paid twice.
class tst_AnnualMeetingSandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // QtTest calls init before each test and before each data row. A new fixture keeps what
        // one test alters, such as a lowered max_draws, out of the next.
        f = std::make_unique<Fixture>();
        f->server.setNow(rainTime());
    }
    void cleanup() { f.reset(); }
    void timetableFileAndHeaderPicture();
    void prizeListAsJsonText();
    void serverTimeInBeijing();
    void drawsApplyOnceWithinLimits();
    void grabsPayIntoTheRedPacketAccount();
    void aStoreErrorLeavesNothingHalfDone();
    void refusedOutsideTheWindow_data();
    void refusedOutsideTheWindow();
    void activityLogPerMeetingAndSeller();
    void oaAccountCheckedAgainstItsHash_data();
    void oaAccountCheckedAgainstItsHash();
    void otherSellersAreRefused();

private:
    Sandbox::Store &store() { return f->server.store(); }
    // Cash won comes as red packets of seller 1001 to open.
    qint64 unopenedFen()
    {
        // SUM over no rows is NULL in SQL; IFNULL turns that into 0, so a seller without unopened
        // packets still compares as a number. Amounts are in fen, 100 to the yuan.
        return store().value(QStringLiteral("SELECT IFNULL(SUM(fen), 0) FROM red_packets WHERE seller_id = 1001 AND opened_at IS NULL"))
            .toLongLong();
    }
    std::unique_ptr<Fixture> f;
};

void tst_AnnualMeetingSandbox::timetableFileAndHeaderPicture()
{
    QByteArray type;
    const QByteArray text = fetch(*f, QStringLiteral("/mrv2016/app_hbyj.txt?rd=012345"), &type);
    QVERIFY(type.startsWith("text/plain"));
    const QJsonObject timetable = QJsonDocument::fromJson(text).object();
    const QJsonArray yj = timetable.value(QStringLiteral("yj")).toArray();
    const QJsonArray hb = timetable.value(QStringLiteral("hb")).toArray();
    QCOMPARE(yj.size(), 1);
    QCOMPARE(hb.size(), 2);
    QCOMPARE(hb.at(0).toObject().value(QStringLiteral("id")).toInteger(), 940002);
    QCOMPARE(hb.at(0).toObject().value(QStringLiteral("begin")).toString(), QStringLiteral("2026-12-17 20:00:00"));
    QCOMPARE(hb.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("年会红包雨"));
    // A window a test adds shows at once.
    store().exec(QStringLiteral("INSERT INTO meeting_windows (id, kind, name, begin_at, end_at) VALUES (7, 'yj', 'x', 'a', 'b')"));
    // The new row counts although its times, 'a' and 'b', are no dates: one seeded yj window and
    // this one make 2.
    QCOMPARE(QJsonDocument::fromJson(fetch(*f, QStringLiteral("/mrv2016/app_hbyj.txt?rd=999999"))).object()
                 .value(QStringLiteral("yj")).toArray().size(), 2);
    const QImage header = QImage::fromData(fetch(*f, QStringLiteral("/mrv2016/imgs/index_back_top.png"), &type));
    QCOMPARE(type, QByteArray("image/png"));
    QVERIFY(!header.isNull());
    QVERIFY(fetch(*f, QStringLiteral("/mrv2016/../sellers.json")).isEmpty());
}

void tst_AnnualMeetingSandbox::prizeListAsJsonText()
{
    const QJsonObject reply = meeting(*f, QStringLiteral("get_annualmeeting_rewardlist"), { { QStringLiteral("meeting_id"), 940001 } });
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // rewardlist is JSON inside JSON, a string whose text is the array, so it takes a second
    // parse. A real array in its place would make toString empty and the count 0.
    const QString text = reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("rewardlist")).toString();
    const QJsonArray prizes = QJsonDocument::fromJson(text.toUtf8()).array();
    QCOMPARE(prizes.size(), 4);
    int unlimited = 0;
    for (const QJsonValue &prize : prizes)
        unlimited += prize.toObject().value(QStringLiteral("count")).toInt() == -1;
    QCOMPARE(unlimited, 1);
    QCOMPARE(meeting(*f, QStringLiteral("get_annualmeeting_rewardlist"), { { QStringLiteral("meeting_id"), 5 } })
                 .value(QStringLiteral("Code")).toString(), QStringLiteral("1001"));
}

void tst_AnnualMeetingSandbox::serverTimeInBeijing()
{
    QJsonObject reply = meeting(*f, QStringLiteral("get_server_time"));
    // Data is the time itself as a string here, not an object as in the other actions. The clock
    // stands at 12:02:00 UTC, eight hours behind Beijing.
    QCOMPARE(reply.value(QStringLiteral("Data")).toString(), QStringLiteral("2026-12-17 20:02:00"));
    store().exec(QStringLiteral("INSERT OR REPLACE INTO sandbox_settings (key, value) VALUES ('annual_meeting_closed', '1')"));
    reply = meeting(*f, QStringLiteral("get_server_time"));
    QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0001"));
}

// Draws up to the limit are recorded and paid once each, and the next one is refused. Cash won
// must show up as unopened packets while the wallet's red_amount stays put, so both are read
// before the first draw and compared after the last.
void tst_AnnualMeetingSandbox::drawsApplyOnceWithinLimits()
{
    store().exec(QStringLiteral("UPDATE meetings SET max_draws = 3 WHERE meeting_id = 940001"));
    const qint64 redBefore = store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")).toLongLong();
    const qint64 unopenedBefore = unopenedFen();
    qint64 paid = 0;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject reply = rob(*f, 940001, 1);
        QCOMPARE(reply.value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
        const QJsonObject data = reply.value(QStringLiteral("Data")).toObject();
        QVERIFY(data.contains(QStringLiteral("RewardType")));
        QVERIFY(!data.value(QStringLiteral("msg")).toString().isEmpty());
        // Reward type 1 pays 5 yuan, 500 fen. If two of the three draws give it, paid ends at 1000
        // and the unopened sum must have grown by exactly that.
        if (data.value(QStringLiteral("RewardType")).toInt() == 1)
            paid += 500;
    }
    QCOMPARE(rob(*f, 940001, 1).value(QStringLiteral("Code")).toString(), QStringLiteral("1003"));
    QCOMPARE(store().value(QStringLiteral("SELECT COUNT(*) FROM meeting_grabs WHERE seller_id = 1001 AND rob_type = 1")).toInt(), 3);
    QCOMPARE(unopenedFen(), unopenedBefore + paid);
    QCOMPARE(store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")).toLongLong(), redBefore);
}

void tst_AnnualMeetingSandbox::grabsPayIntoTheRedPacketAccount()
{
    const qint64 redBefore = store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")).toLongLong();
    const qint64 unopenedBefore = unopenedFen();
    qint64 won = 0;
    int wins = 0;
    for (int i = 0; i < 8; ++i) {
        const QJsonObject data = rob(*f, 940002, 2).value(QStringLiteral("Data")).toObject();
        // toBool reads an absent key as false, so without this check an error reply would pass for
        // a miss.
        QVERIFY(data.contains(QStringLiteral("isGet")));
        if (data.value(QStringLiteral("isGet")).toBool()) {
            ++wins;
            const QString result = data.value(QStringLiteral("result")).toString();
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(result).hasMatch(), qPrintable(result));
            // Rounding matters because a decimal text seldom has an exact double: 0.57 * 100 comes
            // to just under 57, which a plain cast would cut to 56.
            const qint64 fen = qRound64(result.toDouble() * 100);
            QVERIFY(fen >= 50 && fen <= 888);
            won += fen;
        }
    }
    QVERIFY(wins > 0 && wins < 8); // the seeded generator gives both outcomes
    QCOMPARE(unopenedFen(), unopenedBefore + won);
    QCOMPARE(store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")).toLongLong(), redBefore);
    QCOMPARE(store().value(QStringLiteral("SELECT SUM(amount) FROM meeting_grabs WHERE seller_id = 1001 AND rob_type = 2")).toLongLong(), won);
}

// A winning grab writes both a packet and a record. If one write fails the other must not stay, or
// the seller would hold money with no grab behind it.
void tst_AnnualMeetingSandbox::aStoreErrorLeavesNothingHalfDone()
{
    // Every grab wins; the grab's record cannot be written.
    store().exec(QStringLiteral("UPDATE meetings SET win_percent = 100 WHERE meeting_id = 940002"));
    // Renaming makes writes to meeting_grabs fail yet keeps the table whole, so it can be put back
    // for the second half.
    store().exec(QStringLiteral("ALTER TABLE meeting_grabs RENAME TO meeting_grabs_away"));
    const qint64 packets = store().value(QStringLiteral("SELECT COUNT(*) FROM red_packets")).toLongLong();
    QCOMPARE(rob(*f, 940002, 2).value(QStringLiteral("Code")).toString(), QStringLiteral("9999"));
    store().exec(QStringLiteral("ALTER TABLE meeting_grabs_away RENAME TO meeting_grabs"));
    QCOMPARE(store().value(QStringLiteral("SELECT COUNT(*) FROM red_packets")).toLongLong(), packets);
    // The next grab stores its own packet and record only.
    QCOMPARE(rob(*f, 940002, 2).value(QStringLiteral("Code")).toString(), QStringLiteral("0000"));
    // Exactly one more: a packet left pending by the failed grab and stored along with this one
    // would make it two. The win chance is still 100 percent, so this grab is sure to add its own.
    QCOMPARE(store().value(QStringLiteral("SELECT COUNT(*) FROM red_packets")).toLongLong(), packets + 1);
    QCOMPARE(store().value(QStringLiteral("SELECT COUNT(*) FROM meeting_grabs")).toLongLong(), qint64(1));
}

// The window runs from 12:00:00 to 12:05:00 UTC with both ends inside; one second before or after
// gives 1002. The times sit right at the edges, so a comparison that leaves out an end fails here.
void tst_AnnualMeetingSandbox::refusedOutsideTheWindow_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("code");
    QTest::newRow("a second early") << QDateTime(QDate(2026, 12, 17), QTime(11, 59, 59), QTimeZone::utc()) << "1002";
    QTest::newRow("at begin") << QDateTime(QDate(2026, 12, 17), QTime(12, 0), QTimeZone::utc()) << "0000";
    QTest::newRow("at end") << QDateTime(QDate(2026, 12, 17), QTime(12, 5), QTimeZone::utc()) << "0000";
    QTest::newRow("a second late") << QDateTime(QDate(2026, 12, 17), QTime(12, 5, 1), QTimeZone::utc()) << "1002";
}

void tst_AnnualMeetingSandbox::refusedOutsideTheWindow()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, code);
    f->server.setNow(now);
    const qint64 redBefore = store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")).toLongLong();
    const qint64 unopenedBefore = unopenedFen();
    QCOMPARE(rob(*f, 940002, 2).value(QStringLiteral("Code")).toString(), code);
    // An accepted grab may win or miss, so its money is not foretold here. A refused one must
    // leave records, packets and wallet alone.
    if (code != u"0000") {
        QCOMPARE(store().value(QStringLiteral("SELECT COUNT(*) FROM meeting_grabs")).toInt(), 0);
        QCOMPARE(unopenedFen(), unopenedBefore);
        QCOMPARE(store().value(QStringLiteral("SELECT red_amount FROM wallets WHERE seller_id = 1001")).toLongLong(), redBefore);
    }
}

// No grab is made first, so the values come from what the sandbox starts with. The two meetings
// give different isRob values, which shows that the answer depends on the meeting id.
void tst_AnnualMeetingSandbox::activityLogPerMeetingAndSeller()
{
    QJsonObject data = meeting(*f, QStringLiteral("get_rob_annualmeeting_log"), { { QStringLiteral("meeting_id"), 940002 } })
                           .value(QStringLiteral("Data")).toObject();
    QCOMPARE(data.value(QStringLiteral("valid_num")).toInt(), 5);
    QCOMPARE(data.value(QStringLiteral("valid_time")).toInt(), 5);
    QCOMPARE(data.value(QStringLiteral("isRob")).toInt(), 0);
    data = meeting(*f, QStringLiteral("get_rob_annualmeeting_log"), { { QStringLiteral("meeting_id"), 940003 } })
               .value(QStringLiteral("Data")).toObject();
    QCOMPARE(data.value(QStringLiteral("isRob")).toInt(), 1);
}

void tst_AnnualMeetingSandbox::oaAccountCheckedAgainstItsHash_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("isAuth");
    QTest::newRow("right") << "MRV1001" << "oa-pass-1001" << 1;
    QTest::newRow("wrong password") << "MRV1001" << "oa-pass" << 2;
    QTest::newRow("wrong account") << "MRV1002" << "oa-pass-1001" << 2;
    QTest::newRow("empty") << "" << "" << 2;
}

void tst_AnnualMeetingSandbox::oaAccountCheckedAgainstItsHash()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, isAuth);
    auto state = [this] {
        return meeting(*f, QStringLiteral("get_morvik_account"), { { QStringLiteral("authtype"), 2 } })
            .value(QStringLiteral("Data")).toObject().value(QStringLiteral("is_auth")).toInt();
    };
    QCOMPARE(state(), 3);
    const QJsonObject reply = meeting(*f, QStringLiteral("set_oa_morvik_account"),
                                      { { QStringLiteral("mrv_user_no"), account }, { QStringLiteral("mrv_pwd"), password } });
    QCOMPARE(reply.value(QStringLiteral("Data")).toObject().value(QStringLiteral("is_auth")).toInt(), isAuth);
    // 2 belongs to the reply of a failed attempt alone: asked afterwards, the state is 3 again, as
    // it was before. After a match it stays 1.
    QCOMPARE(state(), isAuth == 1 ? 1 : 3);
    // The password is kept nowhere as text.
    const QVariantMap row = store().one(QStringLiteral("SELECT * FROM meeting_accounts WHERE seller_id = 1001"));
    // SELECT * takes in each column of the row, so a column added later is searched too. The text
    // looked for is the part that the non-empty passwords tried here have in common.
    for (const QVariant &value : row)
        QVERIFY(!value.toString().contains(QStringLiteral("oa-pass")));
}

// The seller_id names the merchant, while asSeller is given no account and so uses its default.
// Meeting, type and clock are those of grabs accepted in other tests, so the seller id is what the
// refusal rests on.
void tst_AnnualMeetingSandbox::otherSellersAreRefused()
{
    const QJsonObject reply = f->asSeller(QStringLiteral("AnnualMeetingService"), QStringLiteral("AnnualMeetingMain"),
                                          { { QStringLiteral("AnnualMeetingAction"), QStringLiteral("rob_annualmeeting") },
                                            { QStringLiteral("seller_id"), Sandbox::Seed::merchant.sellerId },
                                            { QStringLiteral("meeting_id"), 940002 },
                                            { QStringLiteral("rob_type"), 2 } })
                                  .reply();
    QVERIFY(reply.value(QStringLiteral("Code")).toString() != u"0000");
    QCOMPARE(store().value(QStringLiteral("SELECT COUNT(*) FROM meeting_grabs")).toInt(), 0);
}

MALL_TEST_MAIN(tst_AnnualMeetingSandbox)
#include "tst_AnnualMeetingSandbox.moc"
