// The sandbox's addresses: each seller changes and deletes only his own, one default at a time,
// region names from ids (unknown ids as null names) and the prize address claim.
#include "TestMain.h"

#include "../Sandbox/SandboxHelpers.h"
#include "sandbox/Store.h"

using namespace SandboxTest;

namespace {

// Routes every request through one service method, so addressAction in params picks the operation.
// The account making the call is passed separately from the seller_id or user_id inside params,
// which lets a test make the two disagree.
QJsonObject addressCall(Fixture &f, const QJsonObject &params, const Sandbox::SeedAccount &account)
{
    return f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), params, account).reply();
}

// Builds a record that names user 1002 whoever sends it. City 330100 has a region name, while area
// 999999 is the unknown id that the region check relies on.
QJsonObject addressOf(qint64 id, const QString &name, int isDefault)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("user_id"), QStringLiteral("1002") },
             { QStringLiteral("accept_name"), name }, { QStringLiteral("zip"), QStringLiteral("150000") },
             { QStringLiteral("telphone"), QStringLiteral("13800000002") }, { QStringLiteral("card_no"), QString() },
             { QStringLiteral("country"), 0 }, { QStringLiteral("province"), 330000 }, { QStringLiteral("city"), 330100 },
             { QStringLiteral("area"), 999999 }, { QStringLiteral("address"), QStringLiteral("文三路 2 号") },
             { QStringLiteral("mobile"), QStringLiteral("13800000002") }, { QStringLiteral("default"), isDefault } };
}

} // namespace

class tst_AddressSandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with the test by its _data suffix and runs the test once per row, so
    // the two names must change together.
    void onlyTheOwnerChangesAndDeletes_data();
    void onlyTheOwnerChangesAndDeletes();
    void oneDefaultAndRegionNames();
};

void tst_AddressSandbox::onlyTheOwnerChangesAndDeletes_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("change") << QStringLiteral("updateuser_address");
    QTest::newRow("delete") << QStringLiteral("deluser_address");
}

void tst_AddressSandbox::onlyTheOwnerChangesAndDeletes()
{
    QFETCH(QString, action);
    // Each row needs its own seeded data: "change" renames address 180001, yet "delete" again
    // expects to find 李四 there.
    Fixture f;
    const bool change = action == u"updateuser_address";
    QJsonObject params { { QStringLiteral("addressAction"), action } };
    // The two actions name the seller differently: a change takes a numeric seller_id and a nested
    // Address, a delete takes a string user_id beside the id.
    if (change) {
        params.insert(QStringLiteral("seller_id"), 1001);
        params.insert(QStringLiteral("Address"), addressOf(180001, QStringLiteral("冒名"), 1));
    } else {
        params.insert(QStringLiteral("id"), 180001);
        params.insert(QStringLiteral("user_id"), QStringLiteral("1001"));
    }
    // Another seller's address is out of reach, whatever the request names.
    QVERIFY(addressCall(f, params, Sandbox::Seed::seller).value(QStringLiteral("Message")).toString() != u"成功");
    // The reply alone would not show that nothing was written, so the stored name is read too.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT accept_name FROM addresses WHERE id = 180001")).toString(),
             QStringLiteral("李四"));
    // Its owner may.
    params.insert(change ? QStringLiteral("seller_id") : QStringLiteral("user_id"),
                  change ? QJsonValue(1002) : QJsonValue(QStringLiteral("1002")));
    // Inserting under an existing key replaces its value, so apart from the seller's number this
    // is the request refused above.
    QCOMPARE(addressCall(f, params, Sandbox::Seed::merchant).value(QStringLiteral("Message")).toString(),
             QStringLiteral("成功"));
    // One count serves both rows: a change leaves 180001 under another name and a delete removes
    // it, so either gives 0.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE id = 180001 AND accept_name = '李四'"))
                 .toInt(),
             0);
}

void tst_AddressSandbox::oneDefaultAndRegionNames()
{
    Fixture f;
    const QJsonObject added = addressCall(f,
                                          { { QStringLiteral("addressAction"), QStringLiteral("adduser_address") },
                                            { QStringLiteral("seller_id"), 1002 },
                                            { QStringLiteral("Address"), addressOf(0, QStringLiteral("新址"), 1) } },
                                          Sandbox::Seed::merchant);
    QCOMPARE(added.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    // toInteger() gives 0 for anything but a whole JSON number, so an id sent as a string fails
    // the range check below.
    const qint64 id = added.value(QStringLiteral("Data")).toInteger();
    QVERIFY(id >= 180100);
    const QJsonArray list = addressCall(f,
                                        { { QStringLiteral("addressAction"), QStringLiteral("getuser_address") },
                                          { QStringLiteral("user_id"), 1002 } },
                                        Sandbox::Seed::merchant)
                                .value(QStringLiteral("Data"))
                                .toArray();
    QCOMPARE(list.size(), 3);
    // The flags are 0 or 1, so their sum counts the defaults; an old default left set beside the
    // new one would make 2.
    int defaults = 0;
    for (const QJsonValue &row : list)
        defaults += row.toObject().value(QStringLiteral("default")).toInt();
    QCOMPARE(defaults, 1);
    // The new address is expected at the end of the list. Its flag of 1 with a sum of 1 means the
    // other two are 0.
    const QJsonObject last = list.last().toObject();
    QCOMPARE(last.value(QStringLiteral("default")).toInt(), 1);
    QCOMPARE(last.value(QStringLiteral("city_name")).toString(), QStringLiteral("杭州市"));
    // A missing key reads as undefined, for which isNull() is false, so the reply must carry
    // area_name as an explicit null.
    QVERIFY(last.value(QStringLiteral("area_name")).isNull());
    // The prize address needs the seller's own prize and its activity.
    auto claim = [&f](qint64 draw, qint64 activity) {
        return addressCall(f,
                           { { QStringLiteral("addressAction"), QStringLiteral("set_prize_address") },
                             { QStringLiteral("user_id"), 1002 }, { QStringLiteral("draw_id"), draw },
                             { QStringLiteral("name"), QStringLiteral("李四") }, { QStringLiteral("postcode"), QString() },
                             { QStringLiteral("province"), 230000 }, { QStringLiteral("city"), 230100 },
                             { QStringLiteral("area"), 230103 }, { QStringLiteral("address"), QStringLiteral("学府路") },
                             { QStringLiteral("mobile"), QStringLiteral("13800000002") },
                             { QStringLiteral("activity_id"), activity } },
                           Sandbox::Seed::merchant)
            .value(QStringLiteral("Code"))
            .toString();
    };
    // Right activity, but a draw that is not this seller's. The next claim reverses it: his draw
    // 180002 with the wrong activity 1.
    QVERIFY(claim(180001, 180001) != u"0000");
    QVERIFY(claim(180002, 1) != u"0000");
    // Runs last on the same store, so it also shows that the refused claims did not use up the
    // prize.
    QCOMPARE(claim(180002, 180001), QStringLiteral("0000"));
}

MALL_TEST_GUILESS_MAIN(tst_AddressSandbox)
#include "tst_AddressSandbox.moc"
