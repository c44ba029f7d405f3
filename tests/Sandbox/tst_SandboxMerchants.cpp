// The down-line merchant actions of the sandbox, as promoter 1003 calls them: the list's merchant
// keys, the search by name or phone with its text bound, the shop details and positions of the
// caller's own down-line only, the remark kept within 200 UTF-16 units and answered (faults too)
// under its own result element, the invitation's share texts, and a merchant registered with
// the code sent to its phone.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Fault.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;

namespace {

// params is taken by value, so the two inserts change only this copy, and they replace any
// sellerAction or seller_id a caller put in. The same account supplies the seller_id in the body
// and the identity passed to asSeller, so the two cannot disagree.
QJsonObject sellerCall(Fixture &f, const QString &action, QJsonObject params, const Sandbox::SeedAccount &who = Seed::promoter)
{
    params.insert(QStringLiteral("sellerAction"), action);
    params.insert(QStringLiteral("seller_id"), who.sellerId);
    return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"), params, who).reply();
}

// Sends the action and the seller_id and nothing else, so what comes back can depend only on who
// asks.
QJsonObject addressCall(Fixture &f, const QString &action, const Sandbox::SeedAccount &who = Seed::promoter)
{
    return f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"),
                      { { QStringLiteral("addressAction"), action }, { QStringLiteral("seller_id"), who.sellerId } }, who)
        .reply();
}

// The remark reply read from its own result element; the element's absence gives an empty object.
QJsonObject remarkCall(Fixture &f, qint64 merchant, const QString &note, const Sandbox::SeedAccount &who = Seed::promoter)
{
    // The remark's name and phone are fixed, which leaves the merchant, the note and the caller to
    // vary. remark() later looks for this same name in the merchant list.
    const auto result = f.asSeller(QStringLiteral("UploadService"), QStringLiteral("UploadExtensionFile"),
                                   { { QStringLiteral("UploadAction"), QStringLiteral("set_extension_remark") },
                                     { QStringLiteral("seller_id"), who.sellerId },
                                     { QStringLiteral("c_seller_id"), QString::number(merchant) },
                                     { QStringLiteral("remarks_name"), QStringLiteral("阿名") },
                                     { QStringLiteral("remarks_phone"), QStringLiteral("13800001095") },
                                     { QStringLiteral("note"), note } },
                                   who);
    // The raw body is searched because the name of the result element is itself under test. An
    // answer under another element does not match and leads to an empty Code, which fails the
    // caller's comparison. The dot does not match a line break, so the JSON must stand on one line
    // between its tags.
    const QRegularExpression element(QStringLiteral("<uploadExtensionRemarksResult>(.*)</uploadExtensionRemarksResult>"));
    const auto match = element.match(QString::fromUtf8(result.body));
    return match.hasMatch() ? QJsonDocument::fromJson(match.captured(1).toUtf8()).object() : QJsonObject();
}

// Keeps the order of the rows, so comparing with a fixed list checks the sorting as well as the
// members. A value that is not an array gives an empty list, and a row without a numeric seller_id
// gives 0.
QList<qint64> idsOf(const QJsonValue &rows)
{
    QList<qint64> ids;
    for (const QJsonValue &row : rows.toArray())
        ids << row.toObject().value(QStringLiteral("seller_id")).toInteger();
    return ids;
}

} // namespace

class tst_SandboxMerchants : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listCarriesMerchantKeys();
    void search_data();
    void search();
    void detailsOfOwnDownLineOnly();
    void positionsOfOwnDownLine();
    void remark_data();
    void remark();
    void remarkFaultsKeepTheirElement();
    void shareUrlTexts();
    void registration();
};

// A down_id of 0 asks for the caller's own list, and a merchant's id asks for the list below that
// merchant. The rows are picked by position, so the checks of single keys rest on the order
// compared first.
void tst_SandboxMerchants::listCarriesMerchantKeys()
{
    Fixture f;
    const QJsonObject data = sellerCall(f, QStringLiteral("seller_get_1downsellers"), { { "down_id", 0 } }).value("Data").toObject();
    // The count is wider than the list: it is 6 while downList has three rows. That equals these
    // three plus the three listed below 1096 further down.
    QCOMPARE(data.value("downCount").toInt(), 6);
    const QJsonArray rows = data.value("downList").toArray();
    QCOMPARE(idsOf(rows), (QList<qint64> { 1013, 1095, 1096 }));
    const QJsonObject none = rows.at(0).toObject();
    // A missing key would read as 0 here, so -1 also shows that the key is sent.
    QCOMPARE(none.value("state").toInt(), -1);
    // isNull() holds for a JSON null only. A key left out is undefined and would fail, so these
    // three keys must be present even for a merchant that has no values for them.
    QVERIFY(none.value("online_offline").isNull());
    QVERIFY(none.value("remarks_name").isNull());
    QVERIFY(none.value("remarks_note").isNull());
    const QJsonObject certified = rows.at(1).toObject();
    QCOMPARE(certified.value("state").toInt(), 2);
    QCOMPARE(certified.value("isPass").toInt(), 1);
    QCOMPARE(certified.value("online_offline").toInt(), 1);
    QCOMPARE(certified.value("remarks_name").toString(), QStringLiteral("老陈"));
    QCOMPARE(certified.value("level").toInt(), 5);
    // One level further down: 1096 is the third row of the first list, and its own merchants are
    // asked for by the same caller.
    const QJsonArray second = sellerCall(f, QStringLiteral("seller_get_1downsellers"), { { "down_id", 1096 } })
                                  .value("Data").toObject().value("downList").toArray();
    QCOMPARE(idsOf(second), (QList<qint64> { 1097, 1098, 1099 }));
    QCOMPARE(second.at(0).toObject().value("remarks_name").toString(), QString()); // empty, not null
    // toString() turns a null into an empty string too, so the line above cannot tell them apart
    // and this one has to.
    QVERIFY(!second.at(0).toObject().value("remarks_name").isNull());
}

void tst_SandboxMerchants::search_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<qint64>>("ids");
    // 1098 stands below 1096 in the list test, not directly below the caller. Finding it with
    // down_id 0 shows that the search reaches past the first level.
    QTest::newRow("name") << "果园" << QList<qint64> { 1098 };
    QTest::newRow("mobile") << "13800000013" << QList<qint64> { 1013 };
    // Joined into the SQL text, this key would close the quoted string and make the condition true
    // for each row. Bound as a value it is only an odd name that matches nothing.
    QTest::newRow("a quote is text") << "' OR '1'='1" << QList<qint64> {};
    // One character outside the basic plane, held as two UTF-16 units. It must pass through the
    // request and the query without an error.
    QTest::newRow("emoji") << "😀" << QList<qint64> {};
    QTest::newRow("another seller's partner") << "阿晴" << QList<qint64> {};
}

void tst_SandboxMerchants::search()
{
    QFETCH(QString, key);
    QFETCH(QList<qint64>, ids);
    Fixture f;
    const QJsonObject reply = sellerCall(f, QStringLiteral("search_down_machs"), { { "searchkey", key }, { "down_id", 0 } });
    // Checked before the rows because a failed request would also give an empty list, and the data
    // rows that expect no match would then pass for the wrong reason.
    QCOMPARE(reply.value("Code").toString(), QStringLiteral("0000"));
    const QJsonArray rows = reply.value("Data").toObject().value("downList").toArray();
    QCOMPARE(idsOf(rows), ids);
    if (!rows.isEmpty()) {
        // Only the presence of the keys is required, so a null value passes. The name of a missing
        // key is printed as the failure text.
        for (const char *key : { "logo_url", "seller_name", "shopName", "level", "mobile", "seller_id", "rank", "reg_time",
                                 "score", "prestige", "isPass" })
            QVERIFY2(rows.at(0).toObject().contains(QLatin1String(key)), key);
    }
}

// Access and existence are answered separately: a merchant outside the caller's down-line gives
// 1004, and one inside it without an application gives 1005. Code that merges the two cases breaks
// one of the comparisons.
void tst_SandboxMerchants::detailsOfOwnDownLineOnly()
{
    Fixture f;
    // 1099 is listed below 1096, so the caller's down-line here includes merchants two levels
    // down. The id is sent as text.
    const QJsonObject own = sellerCall(f, QStringLiteral("get_shops_details"), { { "shops_id", "1099" } });
    QCOMPARE(own.value("Code").toString(), QStringLiteral("0000"));
    const QJsonObject data = own.value("Data").toObject();
    QVERIFY(data.value("legal_person").isNull());
    QCOMPARE(data.value("online_offline").toInt(), 2);
    // The address is itself a text with keys inside, and "titile" is matched in exactly this
    // spelling. Changing the spelling on the sandbox's side fails the test.
    QVERIFY(data.value("shops_address").toString().contains(QStringLiteral("titile")));
    // Another seller's merchant, and the caller's merchant without an application.
    QCOMPARE(sellerCall(f, QStringLiteral("get_shops_details"), { { "shops_id", "1095" } }, Seed::seller).value("Code").toString(),
             QStringLiteral("1004"));
    QCOMPARE(sellerCall(f, QStringLiteral("get_shops_details"), { { "shops_id", "1013" } }).value("Code").toString(),
             QStringLiteral("1005"));
    // Without "shops_id" the caller's own shop is answered as before.
    const QJsonObject self = sellerCall(f, QStringLiteral("get_shops_details"), {}, Seed::merchant);
    QCOMPARE(self.value("Data").toObject().value("shops_name").toString(), QStringLiteral("王记商行旗舰店"));
}

void tst_SandboxMerchants::positionsOfOwnDownLine()
{
    Fixture f;
    const QJsonArray rows = addressCall(f, QStringLiteral("get_shops_address")).value("Data").toArray();
    // Five rows, one fewer than the downCount of 6 for the same caller, so the two figures must
    // not be taken as equal.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(0).toObject().value("shops_name").toString(), QStringLiteral("茶香小铺"));
    // The same action for another caller gives no rows, which shows that the positions follow the
    // seller_id and are not one list shared by all.
    QCOMPARE(addressCall(f, QStringLiteral("get_shops_address"), Seed::seller).value("Data").toArray().size(), 0);
}

void tst_SandboxMerchants::remark_data()
{
    QTest::addColumn<qint64>("merchant");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("promoter");
    QTest::addColumn<QString>("code");
    // The emoji is a surrogate pair, so the note is 198 + 2 = 200 units long and just fits.
    QTest::newRow("200 units") << qint64(1013) << QString(198, u'a') + QStringLiteral("😀") << true << "0000";
    // 199 + 2 = 201 units, one too many. Counted in whole characters it would be 200 and would
    // pass, so this row fixes the unit of the limit.
    QTest::newRow("201 units") << qint64(1013) << QString(199, u'a') + QStringLiteral("😀") << true << "1001";
    // The note is short, so its length cannot be the reason for the refusal.
    QTest::newRow("not the caller's merchant") << qint64(1013) << "ok" << false << "1004";
}

void tst_SandboxMerchants::remark()
{
    QFETCH(qint64, merchant);
    QFETCH(QString, note);
    QFETCH(bool, promoter);
    QFETCH(QString, code);
    Fixture f;
    const QJsonObject reply = remarkCall(f, merchant, note, promoter ? Seed::promoter : Seed::seller);
    QCOMPARE(reply.value("Code").toString(), code);
    // Looked up by merchant alone, without the caller, so a row written under any seller's name
    // would be found.
    const QVariantMap stored = f.server.store().one(
        QStringLiteral("SELECT * FROM extension_remarks WHERE c_seller_id = ?"), { merchant });
    // A refused remark must leave no note behind. A note cut to the limit and stored would fail
    // here as well; a row that does not exist reads as the expected empty string.
    QCOMPARE(stored.value(QStringLiteral("remarks_note")).toString(), code == u"0000" ? note : QString());
    if (code == u"0000") {
        QCOMPARE(reply.value("Message").toString(), QStringLiteral("成功"));
        // Reads the remark back the way the caller sees it. 1013 is the first row of the list, and
        // its remarks_name is null until a remark is set.
        const QJsonObject row = sellerCall(f, QStringLiteral("seller_get_1downsellers"), { { "down_id", 0 } })
                                    .value("Data").toObject().value("downList").toArray().at(0).toObject();
        QCOMPARE(row.value("remarks_name").toString(), QStringLiteral("阿名"));
    }
}

// remarkCall() reads nothing but the remark's own element, so getting 9999 from it proves that the
// fault was answered there and not under a general result element.
void tst_SandboxMerchants::remarkFaultsKeepTheirElement()
{
    Fixture f;
    Sandbox::Fault fault;
    fault.action = QStringLiteral("set_extension_remark");
    fault.mode = Sandbox::Fault::Mode::Code;
    // The fault is good for one call: the first request uses it up, and the identical second
    // request must succeed.
    fault.times = 1;
    f.server.addFault(fault);
    QCOMPARE(remarkCall(f, 1013, QStringLiteral("x")).value("Code").toString(), QStringLiteral("9999"));
    QCOMPARE(remarkCall(f, 1013, QStringLiteral("x")).value("Code").toString(), QStringLiteral("0000"));
}

void tst_SandboxMerchants::shareUrlTexts()
{
    Fixture f;
    const QJsonObject data = addressCall(f, QStringLiteral("get_share_url")).value("Data").toObject();
    // The link ends in the caller's seller_id, which ties the invitation to 1003. The host in
    // front is left open, as it depends on the running server.
    QVERIFY(data.value("url").toString().endsWith(QStringLiteral("share.html?seller_id=1003")));
    for (const char *key : { "title", "txt", "logo" })
        QVERIFY2(!data.value(QLatin1String(key)).toString().isEmpty(), key);
}

// The order of the steps matters: the phone must be unregistered and without a code at first, then
// hold a code, and the registration that succeeds has to come before the checks for a repeated
// one.
void tst_SandboxMerchants::registration()
{
    Fixture f;
    const QString phone = QStringLiteral("13900840002");
    const QString password = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    // Only the mobile and the code vary between the attempts. The call is made as the promoter,
    // and this is where the new account's up_seller_id of 1003 comes from.
    const auto reg = [&](const QString &mobile, const QString &code) {
        return sellerCall(f, QStringLiteral("set_machseller_reg"),
                          { { "password", password }, { "mobile", mobile }, { "reg_ip", "" }, { "verifycode", code },
                            { "download_source", "In_House" } });
    };
    // No code sent yet.
    QCOMPARE(reg(phone, QStringLiteral("246810")).value("Code").toString(), QStringLiteral("1005"));
    QCOMPARE(f.call(QStringLiteral("LoginService"), anonymous(QStringLiteral("getSellerAddCode"), { { "mobile", phone } }))
                 .reply().value("Code").toString(),
             QStringLiteral("0000"));
    // The code is read from the server after the request for it, because the test cannot know it
    // beforehand.
    const QString code = f.server.smsCode(phone);
    // A wrong code is refused without spending the one that was sent: the next attempt still
    // registers with it.
    QCOMPARE(reg(phone, QStringLiteral("000000")).value("Code").toString(), QStringLiteral("1005"));
    const QJsonObject done = reg(phone, code);
    QCOMPARE(done.value("Code").toString(), QStringLiteral("0000"));
    for (const char *key : { "downUrl", "text", "title", "logo" })
        QVERIFY2(done.value("Data").toObject().contains(QLatin1String(key)), key);
    const QVariantMap account = f.server.store().one(QStringLiteral("SELECT * FROM accounts WHERE mobile = ?"), { phone });
    QCOMPARE(account.value(QStringLiteral("up_seller_id")).toLongLong(), 1003);
    QCOMPARE(account.value(QStringLiteral("seller_type")).toInt(), 1);
    // Registered now, and the code is used.
    QCOMPARE(reg(phone, code).value("Code").toString(), QStringLiteral("1004"));
    // No code was requested for this mobile, yet the answer is 1004 and not the 1005 of a wrong
    // code. An existing registration is therefore reported ahead of any fault in the code.
    QCOMPARE(reg(QStringLiteral("13800001095"), code).value("Code").toString(), QStringLiteral("1004"));
}

MALL_TEST_MAIN(tst_SandboxMerchants)
#include "tst_SandboxMerchants.moc"
