// The partner and material actions of the sandbox: the close partners by last id to an empty
// page with both levels' counts and contributions in exact fen, a partner's partners only for a
// close partner, the promoter, the invitation records, the material with the caller's shelf,
// its share count, and the one-key shelf (all or nothing).
#include "SandboxHelpers.h"
#include "TestMain.h"

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;
using Sandbox::SeedAccount;

namespace {

// 1025, a close partner of 1001 whose promoter is 1001.
constexpr SeedAccount partner1025 { QLatin1StringView("13800001025"), QLatin1StringView("partner1025"),
                                    QLatin1StringView("57C6435D2F5E25F48F71A8BA7CF211BA"), 1025, 0,
                                    QLatin1StringView("730025") };

// Fills in the action and the seller id and returns the whole reply, Code and Data. The id and the
// sign-in come from the same account, so a test cannot ask in one name and sign in with another.
// The parameters are a copy; a seller_id or sellerAction already in them is overwritten.
QJsonObject partnersCall(Fixture &f, const QString &action, QJsonObject params, const SeedAccount &who = Seed::seller)
{
    params.insert(QStringLiteral("sellerAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), params, who).reply();
}

// Reads the ids in the order of the rows. A value that is not an array gives an empty list, so a
// refused call can be compared with an empty list of ids whatever its Data holds.
QList<qint64> partnerIds(const QJsonValue &rows)
{
    QList<qint64> ids;
    for (const QJsonValue &row : rows.toArray())
        ids << row.toObject().value(QStringLiteral("seller_id")).toInteger();
    return ids;
}

// The counterpart of partnersCall for the activity actions, which expect the action under another
// key and at another service.
QJsonObject activityCall(Fixture &f, const QString &action, QJsonObject params, const SeedAccount &who = Seed::seller)
{
    params.insert(QStringLiteral("ActivityAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"), params, who).reply();
}

} // namespace

// The seeded partner tree ties these tests together. 1001 has the close partners 1025 to 1031, and
// 1025 has 1032 to 1035, so the same facts return as page contents, as counts and as the
// promoter's class_num. A new partner in the seed changes several of them at once.
class tst_SandboxPartners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closePartnersPageByLastId();
    void partnerRowsCarryEveryKey();
    void withoutPartners();
    void partnersOfAPartner_data();
    void partnersOfAPartner();
    void promoter_data();
    void promoter();
    void invitationRecords_data();
    void invitationRecords();
    void materialFollowsTheShelf();
    void shareCount();
    void oneKeyShelf();
};

// Walks the list as a page that loads more would: each request names the last id already received,
// and the walk ends with an empty page.
void tst_SandboxPartners::closePartnersPageByLastId()
{
    Fixture f;
    QList<qint64> seen;
    qint64 downId = 0;
    // Pages hold at most 3 rows. The empty fourth one is the signal that nothing is left, and it
    // has to be a successful reply.
    const QList<QList<qint64>> pages { { 1025, 1026, 1027 }, { 1028, 1029, 1030 }, { 1031 }, {} };
    for (const auto &expected : pages) {
        const QJsonObject reply = partnersCall(f, QStringLiteral("seller_get_1downsellers"), { { "down_id", downId } });
        QCOMPARE(reply.value("Code").toString(), QStringLiteral("0000"));
        const QJsonObject data = reply.value("Data").toObject();
        // The totals are checked on every page, including the empty one: they describe all
        // partners, not the rows just sent.
        QCOMPARE(data.value("downCount").toInt(), 7);
        QCOMPARE(data.value("down2Count").toInt(), 7);
        QCOMPARE(data.value("down1_Commis").toDouble(), 12.5);
        QCOMPARE(data.value("down1_Integral").toInt(), 50);
        QCOMPARE(data.value("down2_Commis").toDouble(), 2.0);
        QCOMPARE(data.value("down2_Integral").toInt(), 10);
        const QList<qint64> ids = partnerIds(data.value("downList"));
        QCOMPARE(ids, expected);
        seen << ids;
        // The next page starts after this id, so the rows have to come in ascending order of id.
        // An empty page has no last id, and calling last on it would not be valid.
        if (!ids.isEmpty())
            downId = ids.last();
    }
    // 3 + 3 + 1 + 0 rows, the same 7 that downCount reports.
    QCOMPARE(seen.size(), 7);
}

// Looks at the first two rows of the first page, partners 1025 and 1026, one with its fields
// filled in and one with an empty name.
void tst_SandboxPartners::partnerRowsCarryEveryKey()
{
    Fixture f;
    const QJsonArray rows = partnersCall(f, QStringLiteral("seller_get_1downsellers"), { { "down_id", 0 } })
                                .value("Data").toObject().value("downList").toArray();
    const QJsonObject first = rows.at(0).toObject();
    // Presence is tested on its own because the typed readers hide it: a missing key reads as 0 or
    // as an empty string, just like an empty value.
    for (const char *key : { "downNums", "shopName", "reg_time", "seller_id", "seller_name", "mobile", "logo_url",
                             "level", "leveldis", "is_Withdrawal", "rank" })
        QVERIFY2(first.contains(QLatin1String(key)), key);
    // The partners 1032 to 1035 that partnersOfAPartner pages through.
    QCOMPARE(first.value("downNums").toInt(), 4);
    QCOMPARE(first.value("shopName").toString(), QStringLiteral("阿晴的茶铺"));
    QCOMPARE(first.value("is_Withdrawal").toInt(), 1);
    QVERIFY(first.value("reg_time").toString().startsWith(QStringLiteral("/Date(")));
    const QJsonObject second = rows.at(1).toObject();
    QCOMPARE(second.value("seller_name").toString(), QString());
    QCOMPARE(second.value("is_Withdrawal").toInt(), 0);
    QCOMPARE(second.value("level").toInt(), 3);
}

// Having no partners is not an error: the code is still 0000.
void tst_SandboxPartners::withoutPartners()
{
    Fixture f;
    const QJsonObject reply = partnersCall(f, QStringLiteral("seller_get_1downsellers"), { { "down_id", 0 } }, Seed::hongKong);
    QCOMPARE(reply.value("Code").toString(), QStringLiteral("0000"));
    QCOMPARE(reply.value("Data").toString(), QString());
}

// get_down_id names the partner and down_id the last id seen. 1025 has four partners, which gives
// a page of 3, a page of 1 and an empty one. The two refusals are 1032, a partner of 1025 and so
// one level too deep, and 1013, whose promoter is 1003. The qint64 casts are needed because a data
// row must match the type of its column exactly.
void tst_SandboxPartners::partnersOfAPartner_data()
{
    QTest::addColumn<qint64>("partner");
    QTest::addColumn<qint64>("downId");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("1025 first page") << qint64(1025) << qint64(0) << "0000" << QList<qint64> { 1032, 1033, 1034 };
    QTest::newRow("1025 after 1034") << qint64(1025) << qint64(1034) << "0000" << QList<qint64> { 1035 };
    QTest::newRow("1025 at the end") << qint64(1025) << qint64(1035) << "0000" << QList<qint64>();
    QTest::newRow("second level is no close partner") << qint64(1032) << qint64(0) << "1004" << QList<qint64>();
    QTest::newRow("someone else's partner") << qint64(1013) << qint64(0) << "1004" << QList<qint64>();
}

// For this action the rows are Data itself, without the downList and the totals of the first
// level.
void tst_SandboxPartners::partnersOfAPartner()
{
    QFETCH(qint64, partner);
    QFETCH(qint64, downId);
    QFETCH(QString, code);
    QFETCH(QList<qint64>, ids);
    Fixture f;
    const QJsonObject reply = partnersCall(f, QStringLiteral("seller_get_2downsellers"),
                                           { { "down_id", downId }, { "get_down_id", partner } });
    QCOMPARE(reply.value("Code").toString(), code);
    QCOMPARE(partnerIds(reply.value("Data")), ids);
}

// who is an index into the accounts array of the test below. An empty mobile marks the row of an
// account without a promoter. The 7 of 1001 is its number of close partners.
void tst_SandboxPartners::promoter_data()
{
    QTest::addColumn<int>("who");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QString>("email");
    QTest::newRow("1025 sees 1001") << 0 << "13800000001" << 7 << "xiaoli@mall.example";
    QTest::newRow("1013 sees 1003") << 1 << "13800000003" << 1 << "";
    QTest::newRow("1001 has none") << 2 << "" << 0 << "";
}

void tst_SandboxPartners::promoter()
{
    QFETCH(int, who);
    QFETCH(QString, mobile);
    QFETCH(int, classNum);
    QFETCH(QString, email);
    constexpr SeedAccount downline { QLatin1StringView("13800000013"), QLatin1StringView("downline123"),
                                     QLatin1StringView("138D432D6E02D9DD21B5027061CCD253"), 1013, 1,
                                     QLatin1StringView("131313") };
    // The order has to match the who values of the data rows: 0 is 1025, 1 is 1013 and 2 is 1001.
    const SeedAccount accounts[] = { partner1025, downline, Seed::seller };
    Fixture f;
    const QJsonObject reply = partnersCall(f, QStringLiteral("get_expand_info"), {}, accounts[who]);
    QCOMPARE(reply.value("Code").toString(), QStringLiteral("0000"));
    if (mobile.isEmpty()) {
        // Data must be present as an explicit null. A key left out would read as undefined, for
        // which isNull is false.
        QVERIFY(reply.value("Data").isNull());
        return;
    }
    const QJsonObject data = reply.value("Data").toObject();
    QCOMPARE(data.value("mobile").toString(), mobile);
    QCOMPARE(data.value("class_num").toInt(), classNum);
    QCOMPARE(data.value("email").toString(), email);
    QVERIFY(data.contains("nick_name") && data.contains("logo") && data.contains("is_pass"));
}

// The indexes in who refer to the array in invitationRecords, which lists other accounts than the
// one in promoter.
void tst_SandboxPartners::invitationRecords_data()
{
    QTest::addColumn<int>("who");
    QTest::addColumn<int>("records");
    QTest::newRow("1001: three") << 0 << 3;
    QTest::newRow("1002: one") << 1 << 1;
    QTest::newRow("1003: none") << 2 << 0;
}

// The picture and the button text are expected for each account, also for one that has no records
// yet. Only the number of records differs.
void tst_SandboxPartners::invitationRecords()
{
    QFETCH(int, who);
    QFETCH(int, records);
    const SeedAccount accounts[] = { Seed::seller, Seed::merchant, Seed::promoter };
    Fixture f;
    const QJsonObject reply = f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"),
                                         { { "addressAction", "get_sharemitl_url" }, { "seller_id", accounts[who].sellerId } },
                                         accounts[who]).reply();
    QCOMPARE(reply.value("Code").toString(), QStringLiteral("0000"));
    const QJsonObject data = reply.value("Data").toObject();
    QVERIFY(data.value("img_url").toString().startsWith(QStringLiteral("http://127.0.0.1")));
    QVERIFY(!data.value("img_btn").toString().isEmpty());
    const QJsonArray infos = data.value("shareInfos").toArray();
    QCOMPARE(infos.size(), records);
    for (const QJsonValue &info : infos) {
        QVERIFY(info.toObject().value("shareInfo").isObject());
        QVERIFY(info.toObject().value("showInfo").isObject());
    }
    // Limits the look at the first record to the account with three of them; with no records there
    // is no first entry and the check would fail.
    if (records == 3)
        QVERIFY(infos.at(0).toObject().value("shareInfo").toObject().value("url").toString().contains('#'));
}

// The material is the same request for everyone, but its goods carry a mark for whether the caller
// already sells them. The test follows that mark from the second section to its first item and the
// goods in it.
void tst_SandboxPartners::materialFollowsTheShelf()
{
    Fixture f;
    const QJsonObject data = activityCall(f, QStringLiteral("get_micro_arms"), {}).value("Data").toObject();
    QVERIFY(data.value("shareurl").toString().contains('#'));
    QVERIFY(!data.value("short_shopurl").toString().isEmpty());
    const QJsonArray sections = data.value("armList").toArray();
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections.at(0).toObject().value("type_name").toString(), QStringLiteral("朋友圈素材"));
    const QJsonArray goodsItems = sections.at(1).toObject().value("MicroArm").toArray();
    const QJsonArray goods = goodsItems.at(0).toObject().value("goodobjList").toArray();
    QStringList onSell;
    // Joins the id and the mark into texts such as 130001=1, so one comparison covers both and
    // their order. Both have to be JSON strings: toString gives an empty text for a number.
    for (const QJsonValue &g : goods)
        onSell << g.toObject().value("goodID").toString() + '=' + g.toObject().value("onSell").toString();
    // 1001 has 130001 on its shelf.
    QCOMPARE(onSell, (QStringList { "130001=1", "130004=0", "130005=0" }));
    QCOMPARE(goodsItems.at(2).toObject().value("is_checkOnsell").toInt(), 2);
}

// An accepted share is checked in the store, since the reply only carries a code. An unknown
// material and a request without an id are both answered with 1004.
void tst_SandboxPartners::shareCount()
{
    Fixture f;
    QCOMPARE(activityCall(f, QStringLiteral("share_micro_arms"), { { "micro_arms_id", 730201 } }).value("Code").toString(),
             QStringLiteral("0000"));
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT share_times FROM micro_arms WHERE armid = 730201")).toInt(), 13);
    QCOMPARE(activityCall(f, QStringLiteral("share_micro_arms"), { { "micro_arms_id", 9 } }).value("Code").toString(),
             QStringLiteral("1004"));
    QCOMPARE(activityCall(f, QStringLiteral("share_micro_arms"), {}).value("Code").toString(), QStringLiteral("1004"));
}

// The steps share one shelf, and the row count is compared with its starting value, so the test
// does not depend on how many goods are seeded there.
void tst_SandboxPartners::oneKeyShelf()
{
    Fixture f;
    // Sends a list of goods ids to the shelf of 1001 and returns only the reply code.
    auto shelf = [&](const QJsonArray &goods) {
        return f.asSeller(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
                          { { "goodAction", "one_key" }, { "state", "0" }, { "seller_id", 1001 }, { "goods", goods } })
            .code();
    };
    // Counts in the store, so rows left behind by a refused call would be seen too.
    auto count = [&] {
        return f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM shelf_goods WHERE seller_id = 1001")).toInt();
    };
    const int before = count();
    // One unknown goods: nothing is put on the shelf.
    QCOMPARE(shelf({ 130008, 730999 }), QStringLiteral("1004"));
    // 130008 stands before the unknown id in the list, so putting goods on the shelf one by one
    // would already have added a row by the time the call is refused.
    QCOMPARE(count(), before);
    // An empty list has its own code, different from the 1004 for unknown goods.
    QCOMPARE(shelf({}), QStringLiteral("1001"));
    QCOMPARE(shelf({ 130004, 130005 }), QStringLiteral("0000"));
    // 130004 and 130005 are the two goods that materialFollowsTheShelf finds not on the shelf, so
    // both add a row.
    QCOMPARE(count(), before + 2);
    // A shelf row needs prices as well. They hang on the id of the shelf row, not on the goods,
    // which is why the query joins the two tables.
    QVERIFY(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM shelf_prices p JOIN shelf_goods g ON g.id = p.shelf_id"
                                                  " WHERE g.seller_id = 1001 AND g.copy_good_id = 130004")).toInt() > 0);
    // Already there: taken again without a second row.
    QCOMPARE(shelf({ 130004 }), QStringLiteral("0000"));
    QCOMPARE(count(), before + 2);
}

// As the test class is declared in this source file, its moc output is included after it.
MALL_TEST_MAIN(tst_SandboxPartners)
#include "tst_SandboxPartners.moc"
