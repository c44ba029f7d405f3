// The seeded state as start-up and the personal centre read it, and how state lives: fresh per
// server, kept in a database file across runs, seeded only from well-formed files.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include "sandbox/Store.h"
#include "sandbox/handlers/Handlers.h"
#include "sandbox/Values.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace SandboxTest;
using Sandbox::RequestEnvelope;
namespace Seed = Sandbox::Seed;

namespace {

// Hands "Data" on untyped, because its type depends on the action: an object, an array, a number
// or null. A reply without "Data" gives an undefined value, for which isNull() is false, so the
// isNull() checks below demand a written null.
QJsonValue stateDataOf(const Sandbox::SoapClient::Result &result)
{
    return result.reply().value(QStringLiteral("Data"));
}

const QString activity = QStringLiteral("ActivityService");
const QString activityMain = QStringLiteral("ActivityMain");

} // namespace

// The slots that talk to a server build their own, so none depends on what another left behind.
// Most of them check replies; where a reply says no more than "0000", the server's store is
// queried for the effect. The yuan slots call the conversion functions directly and need no
// server.
class tst_SandboxState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpReads();
    void advertisementsByPosition_data();
    void advertisementsByPosition();
    void versionCheck_data();
    void versionCheck();
    void goodsOpener_data();
    void goodsOpener();
    void personalCentreReads();
    void certifications();
    void wealthTasksAndReports();
    void messages();
    void pushedMessages();
    void reportsAreKept();
    void stateIsFreshPerServer();
    void databaseFileKeepsStateAcrossRuns();
    void seedWithUnknownColumnIsRefused();
    void yuanTexts_data();
    void yuanTexts();
    void yuanFiguresAreWrittenExactly_data();
    void yuanFiguresAreWrittenExactly();
    void textsThatLookLikeFiguresStayTexts_data();
    void textsThatLookLikeFiguresStayTexts();
    void largeLedgerSumsReachTheReplyToTheFen();
    void amountsSentAsNumbers_data();
    void amountsSentAsNumbers();
};

void tst_SandboxState::startUpReads()
{
    Fixture f;
    QCOMPARE(f.call(QStringLiteral("UploadService"), RequestEnvelope(QStringLiteral("AppIsAnIntranet"), {})).code(),
             QStringLiteral("0000"));
    // The answer to this call is the plain result text, not a "Data" value, so the checks below
    // look at "resultText".
    auto config = [&f](const QString &key) {
        return f.call(QStringLiteral("LoginService"), RequestEnvelope(QStringLiteral("GetConfigKey"), {{QStringLiteral("key"), key}}));
    };
    // The trailing underscore is there because "template" is a C++ keyword.
    const auto template_ = config(QStringLiteral("produbasecturl"));
    // The address must point at this very server, whose port differs from run to run, so it is
    // compared with the base address instead of a fixed text.
    QVERIFY(template_.resultText.startsWith(f.server.baseUrl()));
    QVERIFY(template_.resultText.contains(QStringLiteral("{pid}")));
    QVERIFY(template_.resultText.contains(QLatin1Char('#')));
    // The configured text is itself JSON, an array that must hold at least one entry.
    const QJsonDocument service = QJsonDocument::fromJson(config(QStringLiteral("ServiceCall")).resultText.toUtf8());
    QVERIFY(service.isArray() && !service.array().isEmpty());
    // An unknown key answers the empty text, on which the client calls nothing.
    const auto unknown = config(QStringLiteral("no-such-key"));
    // "hasResult" tells an empty answer from a missing one; the text alone would be empty in both
    // cases.
    QVERIFY(unknown.hasResult);
    QVERIFY(unknown.resultText.isEmpty());

    const auto share = f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"),
                                  {{QStringLiteral("addressAction"), QStringLiteral("get_share_url")}, {QStringLiteral("seller_id"), 1001}});
    QCOMPARE(stateDataOf(share).toObject().value(QStringLiteral("url")).toString(),
             f.server.baseUrl() + QStringLiteral("/share.html?seller_id=1001"));
}

// The counts are those of the seeded adverts, so changing the seed's adverts means changing these
// rows.
void tst_SandboxState::advertisementsByPosition_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("firstHasGoods");
    QTest::addColumn<QString>("picture"); // where the first advert's picture lies on the sandbox
    // The splash and the points mall's adverts are drawn for what they advertise.
    QTest::newRow("splash") << QJsonObject{{QStringLiteral("is_home"), 1}} << 1 << false << "/pictures/advert/";
    // The one row whose first advert carries goods, that is, whose "model" is an object.
    QTest::newRow("points mall") << QJsonObject{{QStringLiteral("position_id"), 2}} << 7 << true << "/pictures/advert/";
    QTest::newRow("cross-border and catalogue") << QJsonObject{{QStringLiteral("position_id"), 3}} << 7 << false << "/images/";
    QTest::newRow("no such position") << QJsonObject{{QStringLiteral("position_id"), 99}} << 0 << false << "";
}

void tst_SandboxState::advertisementsByPosition()
{
    QFETCH(QJsonObject, params);
    QFETCH(int, count);
    QFETCH(bool, firstHasGoods);
    QFETCH(QString, picture);
    Fixture f;
    // QFETCH gives a local copy, so completing the parameters here leaves the row's data as it
    // was.
    params.insert(QStringLiteral("addressAction"), QStringLiteral("get_advertising"));
    params.insert(QStringLiteral("seller_id"), 1001);
    const auto result = f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), params);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonArray ads = stateDataOf(result).toArray();
    QCOMPARE(ads.size(), count);
    // With no adverts there is no first one to look at; an unknown position counts as success with
    // an empty list, not as a refusal.
    if (count == 0)
        return;
    const QJsonObject first = ads.first().toObject();
    // Only the presence of the keys is checked here, since "model" need not be an object for an
    // advert without goods.
    for (const char *key : {"id", "name", "type", "link", "order", "content", "model"})
        QVERIFY2(first.contains(QLatin1String(key)), key);
    // The start is compared up to the folder, so a picture may be renamed within it without
    // breaking the test.
    QVERIFY(first.value(QStringLiteral("content")).toString().startsWith(f.server.baseUrl() + picture));
    QCOMPARE(first.value(QStringLiteral("model")).isObject(), firstHasGoods);
}

// The rows stand on either side of the decision: code 162 is offered nothing, the lower 150 gets a
// download address.
void tst_SandboxState::versionCheck_data()
{
    QTest::addColumn<int>("clientCode");
    QTest::addColumn<bool>("offered");
    QTest::newRow("current client") << 162 << false;
    QTest::newRow("older client") << 150 << true;
}

void tst_SandboxState::versionCheck()
{
    QFETCH(int, clientCode);
    QFETCH(bool, offered);
    Fixture f;
    const auto result = f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"),
                                   {{QStringLiteral("addressAction"), QStringLiteral("get_version")},
                                    {QStringLiteral("key"), clientCode},
                                    {QStringLiteral("user_id"), 1001},
                                    {QStringLiteral("brand"), QStringLiteral("iphone")},
                                    {QStringLiteral("model"), QStringLiteral("iPhone 6")},
                                    {QStringLiteral("is_show_price"), 1}});
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonObject data = stateDataOf(result).toObject();
    // isDouble() is true for any JSON number, whole ones included, and false for a text such as
    // "0". The flags must therefore go out as numbers.
    QVERIFY(data.value(QStringLiteral("isupdate")).isDouble());
    QVERIFY(data.value(QStringLiteral("isdown")).isDouble());
    // An offer shows in the "url": filled for the older client, empty for the current one.
    QCOMPARE(!data.value(QStringLiteral("url")).toString().isEmpty(), offered);
}

void tst_SandboxState::goodsOpener_data()
{
    // The column holds a QJsonValue so that a row can send the number either as text or as a JSON
    // number.
    QTest::addColumn<QJsonValue>("goodsNo");
    QTest::addColumn<int>("goodType"); // -1: none
    QTest::newRow("mall goods") << QJsonValue(QString(Seed::mallGoodsNo)) << 0;
    // The same goods asked for by a JSON number; both rows must lead to "good_id" 100100.
    QTest::newRow("mall goods by number value") << QJsonValue(100100) << 0;
    QTest::newRow("points goods") << QJsonValue(QString(Seed::pointsGoodsNo)) << 1;
    QTest::newRow("unknown goods") << QJsonValue(QStringLiteral("123")) << -1;
}

void tst_SandboxState::goodsOpener()
{
    QFETCH(QJsonValue, goodsNo);
    QFETCH(int, goodType);
    Fixture f;
    const auto result = f.asSeller(QStringLiteral("GoodsWebService"), QStringLiteral("getMainShowGoods"),
                                   {{QStringLiteral("goodAction"), QStringLiteral("get_good_showmodel")},
                                    {QStringLiteral("seller_id"), 1001},
                                    {QStringLiteral("good_id"), goodsNo}});
    // For unknown goods a failing code is not enough: "Data" must also be an explicit null.
    if (goodType < 0) {
        QVERIFY(result.code() != QStringLiteral("0000"));
        QVERIFY(stateDataOf(result).isNull());
        return;
    }
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonObject data = stateDataOf(result).toObject();
    // The type tells the reader which of two differently shaped summaries "good_model" holds,
    // hence the two branches below.
    QCOMPARE(data.value(QStringLiteral("good_type")).toInt(), goodType);
    const QJsonObject model = data.value(QStringLiteral("good_model")).toObject();
    if (goodType == 0) {
        // A goods summary needs whole-number "good_id" and "sku_nums" to be read at all.
        QCOMPARE(model.value(QStringLiteral("good_id")).toInteger(), 100100);
        QVERIFY(model.value(QStringLiteral("sku_nums")).isDouble());
        // The price is a text with both decimals. A JSON number would make toString() return an
        // empty text and fail here.
        QCOMPARE(model.value(QStringLiteral("sell_price")).toString(), QStringLiteral("68.00"));
        // The client's get() takes a path, so the base address is cut off first.
        const auto image = f.client->get(model.value(QStringLiteral("img_url")).toString().mid(f.server.baseUrl().size()));
        QCOMPARE(image.status, 200);
        // Compares the first four bytes of the PNG signature. The hexadecimal escape ends after
        // "89" because "P" is not a hexadecimal digit.
        QVERIFY(image.body.startsWith("\x89PNG"));
    } else {
        // Points goods carry their id as text, unlike the whole number of the mall goods above.
        QCOMPARE(model.value(QStringLiteral("good_id")).toString(), QStringLiteral("100200"));
        QCOMPARE(model.value(QStringLiteral("zintegral")).toInt(), 800);
    }
}

// Walks through the calls behind one screen and compares them with figures that follow from the
// seed. A change to the seeded money, orders, coupons or regions shows up here.
void tst_SandboxState::personalCentreReads()
{
    Fixture f;
    const auto red = f.asSeller(activity, activityMain, {{QStringLiteral("ActivityAction"), QStringLiteral("get_redall")},
                                                         {QStringLiteral("user_id"), 1001},
                                                         {QStringLiteral("user_type"), QStringLiteral("0")}});
    const QJsonObject counters = stateDataOf(red).toObject();
    // QCOMPARE compares doubles with a small tolerance, so figures such as 8.8 or 79.92 need not
    // match to the last bit.
    QCOMPARE(counters.value(QStringLiteral("use_amount")).toDouble(), 8.8);
    QCOMPARE(counters.value(QStringLiteral("no_open")).toInt(), 1);
    QCOMPARE(counters.value(QStringLiteral("coupons_count")).toInt(), 3);

    const auto wallet = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                   {{QStringLiteral("sellerAction"), QStringLiteral("get_my_wallet")},
                                    {QStringLiteral("seller_id"), 1001},
                                    {QStringLiteral("type"), 0}});
    const QJsonObject amounts = stateDataOf(wallet).toObject();
    QCOMPARE(amounts.value(QStringLiteral("balance_amount")).toDouble(), 128.5);
    QCOMPARE(amounts.value(QStringLiteral("virtual_amount")).toDouble(), 12.34);
    // Unsettled: revenue 49.52 and subsidy 30.40 not yet settled.
    QCOMPARE(amounts.value(QStringLiteral("no_ettlement")).toDouble(), 79.92);

    const auto orders = f.asSeller(QStringLiteral("OrderService"), QStringLiteral("OrderActionMain"),
                                   {{QStringLiteral("orderAction"), QStringLiteral("get_order_num")}, {QStringLiteral("seller_id"), 1001}});
    const QJsonObject counts = stateDataOf(orders).toObject();
    QCOMPARE(counts.value(QStringLiteral("pay_num")).toInt(), 2);
    QCOMPARE(counts.value(QStringLiteral("send_num")).toInt(), 0);
    QCOMPARE(counts.value(QStringLiteral("shipped_num")).toInt(), 1);
    QCOMPARE(counts.value(QStringLiteral("virtual_point")).toInt(), 1);

    // Regions and the captcha are asked for with an anonymous envelope, as they are needed before
    // anyone has signed in.
    const auto regions = f.call(QStringLiteral("LoginService"), anonymous(QStringLiteral("GetRegionConfig"), {}));
    QCOMPARE(stateDataOf(regions).toArray().size(), 4);
    const auto captcha = f.call(QStringLiteral("LoginService"), anonymous(QStringLiteral("GetImgCodeByLogin"),
                                                                         {{QStringLiteral("guid"), QStringLiteral("123")},
                                                                          {QStringLiteral("mobile"), QString(Seed::seller.mobile)}}));
    QVERIFY(stateDataOf(captcha).toObject().value(QStringLiteral("url")).toString().endsWith(QStringLiteral("/images/captcha.png")));

    const auto opened = f.asSeller(QStringLiteral("AnnualMeetingService"), QStringLiteral("AnnualMeetingMain"),
                                   {{QStringLiteral("AnnualMeetingAction"), QStringLiteral("is_morvik_account_opened")},
                                    {QStringLiteral("seller_id"), 1001}});
    // The mall's annual meeting is open to its certification.
    QCOMPARE(stateDataOf(opened).toObject().value(QStringLiteral("is_auth_opened")).toInt(), 1);
}

void tst_SandboxState::certifications()
{
    Fixture f;
    // The account is passed twice, as "seller_id" and as the one signed in, so each certification
    // is asked for by its own owner.
    auto shop = [&f](const Sandbox::SeedAccount &account) {
        return f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                          {{QStringLiteral("sellerAction"), QStringLiteral("get_shops_details")},
                           {QStringLiteral("seller_id"), account.sellerId},
                           {QStringLiteral("shops_id"), QString()}},
                          account);
    };
    auto promoter = [&f](const Sandbox::SeedAccount &account) {
        return f.asSeller(QStringLiteral("UploadService"), QStringLiteral("UploadExtensionFile"),
                          {{QStringLiteral("UploadAction"), QStringLiteral("get_auth_info")}, {QStringLiteral("seller_id"), account.sellerId}},
                          account);
    };
    QCOMPARE(stateDataOf(shop(Seed::merchant)).toObject().value(QStringLiteral("status")).toInt(), 2);
    QCOMPARE(stateDataOf(shop(Seed::merchant)).toObject().value(QStringLiteral("shops_name")).toString(), QStringLiteral("王记商行旗舰店"));
    // A seller without a shop gets a null "Data", not an object with empty fields.
    QVERIFY(stateDataOf(shop(Seed::seller)).isNull());
    QCOMPARE(stateDataOf(promoter(Seed::promoter)).toObject().value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(stateDataOf(promoter(Seed::seller)).toObject().value(QStringLiteral("status")).toString(), QString());
}

void tst_SandboxState::wealthTasksAndReports()
{
    Fixture f;
    const auto tasks = f.asSeller(activity, activityMain, {{QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task")},
                                                           {QStringLiteral("seller_id"), 1001}});
    const QJsonArray list = stateDataOf(tasks).toArray();
    // The closed task 3 is still answered when asked for below, so being closed is a state of a
    // task and not the lack of one.
    QCOMPARE(list.size(), 5);
    bool haveShake = false;
    for (const QJsonValue &task : list) {
        QVERIFY(task.toObject().value(QStringLiteral("Id")).isDouble());
        // Gathers over the whole list, so the test does not depend on where the task of type 5
        // stands.
        haveShake |= task.toObject().value(QStringLiteral("type_id")).toInt() == 5;
    }
    QVERIFY(haveShake);

    auto details = [&f](int task) {
        return f.asSeller(QStringLiteral("ActivityService"), QStringLiteral("ActivityMain"),
                          {{QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_detail_task")},
                           {QStringLiteral("seller_id"), 1001},
                           {QStringLiteral("wealthTask_id"), task}});
    };
    const auto novice = details(2);
    QCOMPARE(novice.code(), QStringLiteral("0000"));
    QCOMPARE(stateDataOf(novice).toArray().first().toObject().value(QStringLiteral("is_activity")).toInt(), 1);
    // A closed task answers with its data, "is_activity" 0 and a message for the user, whereas the
    // unknown task 42 below gets a failing code.
    const auto closed = details(3);
    QCOMPARE(stateDataOf(closed).toArray().first().toObject().value(QStringLiteral("is_activity")).toInt(), 0);
    QCOMPARE(closed.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("活动暂未开放，敬请期待"));
    QVERIFY(details(42).code() != QStringLiteral("0000"));

    QCOMPARE(f.asSeller(activity, activityMain, {{QStringLiteral("ActivityAction"), QStringLiteral("set_total_task_finished")},
                                                 {QStringLiteral("seller_id"), 1001},
                                                 {QStringLiteral("n_task_id"), 0},
                                                 {QStringLiteral("share_type"), 3},
                                                 {QStringLiteral("share_true"), 1}})
                 .code(),
             QStringLiteral("0000"));
    // The reply says no more than "0000", so the stored row is read to see that the reported share
    // type 3 arrived.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT share_type FROM task_reports WHERE seller_id = 1001")).toInt(), 3);
}

void tst_SandboxState::messages()
{
    Fixture f;
    // The "uid" in the parameters and the signed-in account are given separately; the calls below
    // keep them in step.
    auto ichat = [&f](const QJsonObject &params, const Sandbox::SeedAccount &account) {
        return f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"), params, account);
    };
    const QJsonArray categories = stateDataOf(ichat({{QStringLiteral("FAction"), QStringLiteral("GetMessageList")}, {QStringLiteral("uid"), 1001}},
                                               Seed::seller))
                                      .toArray();
    QCOMPARE(categories.size(), 3);
    for (const QJsonValue &category : categories) {
        for (const char *key : {"img_url", "Name", "title", "Rdate", "gid", "type", "mcount", "link_url"})
            QVERIFY2(category.toObject().contains(QLatin1String(key)), key);
    }

    // "gid" goes as text here and as a number in the refused call below, so both forms reach the
    // handler.
    const auto one = ichat({{QStringLiteral("FAction"), QStringLiteral("GetMessageInfo")}, {QStringLiteral("uid"), 1001},
                            {QStringLiteral("gid"), QStringLiteral("5002")}},
                           Seed::seller);
    // "message" is a text that holds JSON of its own, so it has to be parsed a second time before
    // its fields can be read.
    const QJsonObject body = QJsonDocument::fromJson(stateDataOf(one).toObject().value(QStringLiteral("message")).toString().toUtf8()).object();
    QCOMPARE(body.value(QStringLiteral("title")).toString(), QStringLiteral("订单已发货"));
    QCOMPARE(body.value(QStringLiteral("type")).toInt(), 4);
    // Another seller's message is not to be had.
    QVERIFY(ichat({{QStringLiteral("FAction"), QStringLiteral("GetMessageInfo")}, {QStringLiteral("uid"), 1002},
                   {QStringLiteral("gid"), 5002}},
                  Seed::merchant)
                .code()
            != QStringLiteral("0000"));
    // Without a "gid" the same action lists messages. The 20 asked for exceeds the 7 there are, so
    // the limit cuts nothing off.
    const QJsonArray newest = stateDataOf(ichat({{QStringLiteral("FAction"), QStringLiteral("GetMessageInfo")}, {QStringLiteral("uid"), 1002},
                                            {QStringLiteral("number"), 20}},
                                           Seed::merchant))
                                  .toArray();
    // Everyone's 5001 and the merchant's six; each item names its receiver.
    QCOMPARE(newest.size(), 7);
    // This holds for message 5001 as well: although it is meant for everyone, the item names the
    // seller who asked.
    for (const QJsonValue &item : newest)
        QCOMPARE(item.toObject().value(QStringLiteral("receiver")).toInteger(), 1002);
}

void tst_SandboxState::pushedMessages()
{
    Fixture f;
    QString refused;
    // A fixed moment in UTC makes the expected text certain: Beijing is eight hours ahead, so
    // 02:00 becomes 10:00 on the same day.
    const QDateTime now(QDate(2016, 3, 9), QTime(2, 0), QTimeZone::utc());
    // Writes to the store directly and returns what a push would carry; the client's requests
    // further down then read the stored message.
    const QJsonObject payload = Sandbox::Handlers::pushMessage(
        f.server.store(), {{QStringLiteral("seller"), 1002}, {QStringLiteral("type"), 4}, {QStringLiteral("title"), QStringLiteral("新订单")}},
        now, &refused);
    // The reason stays empty on success. That matters for the second push too, which reuses the
    // variable and expects it to be filled.
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QJsonObject extras = payload.value(QStringLiteral("extras")).toObject();
    QCOMPARE(extras.value(QStringLiteral("Typeid")).toInt(), 4);
    QCOMPARE(payload.value(QStringLiteral("title")).toString(), QStringLiteral("新订单"));
    // The id ties the two halves together: it comes from the push's "extras" and is sent back as
    // "gid" to fetch the message.
    const QString id = extras.value(QStringLiteral("Msg_id")).toString();
    QVERIFY(!id.isEmpty());

    // Each account asks with its own "uid", so the refusal for the seller comes from the message
    // belonging to the merchant.
    auto ask = [&f, &id](const Sandbox::SeedAccount &account) {
        return f.asSeller(QStringLiteral("IcatMessage"), QStringLiteral("IchatMain"),
                          {{QStringLiteral("FAction"), QStringLiteral("GetMessageInfo")},
                           {QStringLiteral("uid"), account.sellerId},
                           {QStringLiteral("gid"), id}},
                          account);
    };
    // The merchant's message, asked by its id: only the body comes, in Beijing time.
    const QJsonObject data = stateDataOf(ask(Seed::merchant)).toObject();
    QVERIFY(!data.contains(QStringLiteral("gid")));
    const QJsonObject body = QJsonDocument::fromJson(data.value(QStringLiteral("message")).toString().toUtf8()).object();
    QCOMPARE(body.value(QStringLiteral("timestamp")).toString(), QStringLiteral("2016-03-09 10:00:00"));
    QCOMPARE(body.value(QStringLiteral("type")).toInt(), 4);
    QVERIFY(ask(Seed::seller).code() != QStringLiteral("0000"));

    // No seller has the id 999999, so the push must be refused with a reason and not stored for
    // nobody.
    Sandbox::Handlers::pushMessage(f.server.store(), {{QStringLiteral("seller"), 999999}}, now, &refused);
    QVERIFY(!refused.isEmpty());
}

void tst_SandboxState::reportsAreKept()
{
    Fixture f;
    // One report in the "data" array must give one row in "app_errors"; the two pages sent below
    // must give two rows in "usage_log".
    const QJsonObject report{{QStringLiteral("user_id"), 1001}, {QStringLiteral("name"), QStringLiteral("162")},
                             {QStringLiteral("text"), QStringLiteral("login failed")}};
    QCOMPARE(f.asSeller(QStringLiteral("UploadService"), QStringLiteral("UploadAppError"),
                        {{QStringLiteral("data"), QJsonArray{report}}})
                 .code(),
             QStringLiteral("0000"));
    QCOMPARE(f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                        {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_infologs")},
                         {QStringLiteral("seller_id"), 1001},
                         {QStringLiteral("content"), QJsonArray{QJsonObject{{QStringLiteral("page"), QStringLiteral("LoginIn")}},
                                                                QJsonObject{{QStringLiteral("page"), QStringLiteral("Mine")}}}}})
                 .code(),
             QStringLiteral("0000"));
    // Exact counts show that the entries are stored one by one and that the tables start out empty
    // for a new server.
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM app_errors")).toInt(), 1);
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM usage_log WHERE seller_id = 1001")).toInt(), 2);
    // An "activity_id" of -1 is accepted too; the client must not be stopped by this report.
    QCOMPARE(f.asSeller(activity, activityMain, {{QStringLiteral("ActivityAction"), QStringLiteral("login_activity")},
                                                 {QStringLiteral("user_id"), 1001},
                                                 {QStringLiteral("activity_id"), -1}})
                 .code(),
             QStringLiteral("0000"));
}

void tst_SandboxState::stateIsFreshPerServer()
{
    Fixture first;
    // Changes a name that the seed sets, so that a leak into the second server, or a reset that
    // does nothing, would show.
    QCOMPARE(first.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                            {{QStringLiteral("sellerAction"), QStringLiteral("seller_set_nickname")},
                             {QStringLiteral("nick_name"), QStringLiteral("只在这里")}})
                 .code(),
             QStringLiteral("0000"));
    // Both servers run at the same time, which is why their ports must differ.
    Fixture second;
    QVERIFY(second.port != first.port);
    QCOMPARE(second.server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
             QStringLiteral("小李优选"));
    // reset() brings the seed back in a running server: the name read next is the seeded one, not
    // the one saved above.
    QVERIFY(first.server.reset());
    QCOMPARE(first.server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
             QStringLiteral("小李优选"));
}

void tst_SandboxState::databaseFileKeepsStateAcrossRuns()
{
    // Declared ahead of the servers so that it is destroyed after them; the directory is then
    // removed once no server uses the database file in it.
    QTemporaryDir dir;
    Sandbox::Server::Options options;
    options.databasePath = dir.filePath(QStringLiteral("state.db"));
    {
        // The inner block ends this server before the next one opens the same file, as between two
        // runs of the program.
        Sandbox::Server server(options);
        // start() returns the port it listens on, and 0 when it fails.
        QVERIFY(server.start(0) != 0);
        // Written straight to the store, since the test is about the file and not about the call
        // that changes a name.
        server.store().exec(QStringLiteral("UPDATE sellers SET seller_name = ? WHERE seller_id = 1001"), {QStringLiteral("留下")});
    }
    {
        Sandbox::Server server(options);
        QVERIFY(server.start(0) != 0);
        // The seed must be left out when the file already holds a state; otherwise the seeded name
        // would be back here.
        QCOMPARE(server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
                 QStringLiteral("留下"));
    }
    // With this set, the existing file is seeded anew and the name kept so far is lost.
    options.reseed = true;
    Sandbox::Server server(options);
    QVERIFY(server.start(0) != 0);
    QCOMPARE(server.store().value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = 1001")).toString(),
             QStringLiteral("小李优选"));
}

void tst_SandboxState::seedWithUnknownColumnIsRefused()
{
    QTemporaryDir dir;
    const QDir source(Sandbox::Server::defaultDataDir());
    // Copies the complete data set, so that the one file replaced below is the only difference
    // from a directory that starts up well.
    for (const QString &name : source.entryList({QStringLiteral("*.json"), QStringLiteral("*.sql")}, QDir::Files))
        QVERIFY(QFile::copy(source.filePath(name), dir.filePath(name)));
    QFile bad(dir.filePath(QStringLiteral("regions.json")));
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The row is valid JSON; what is wrong is the "dialling" key, which has no column in the
    // table.
    bad.write(R"([{"region_type": 1, "region_name": "x", "region_code": 86, "dialling": 1}])");
    // Closing flushes the text to the file. The server reads it through another handle and could
    // otherwise find it empty.
    bad.close();
    Sandbox::Server::Options options;
    options.dataDir = dir.path();
    Sandbox::Server server(options);
    // QCOMPARE wants both sides of one type, hence the cast to the port's type.
    QCOMPARE(server.start(0), quint16(0));
    // The message must name the offending key, so that whoever edits a seed file can find it.
    QVERIFY2(server.errorString().contains(QStringLiteral("dialling")), qPrintable(server.errorString()));
}

void tst_SandboxState::yuanTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("fen"); // -1: not an amount
    QTest::newRow("two decimals") << "12.34" << qint64(1234);
    // A single decimal counts tens of fen: 12 * 100 + 50 = 1250, not 1205.
    QTest::newRow("one decimal") << "12.5" << qint64(1250);
    QTest::newRow("whole") << "7" << qint64(700);
    QTest::newRow("cent") << "0.01" << qint64(1);
    QTest::newRow("negative") << "-3.10" << qint64(-310);
    // A third decimal is refused, not rounded: 1.005 yuan is 100.5 fen, which no whole count can
    // hold.
    QTest::newRow("three decimals") << "1.005" << qint64(-1);
    QTest::newRow("text") << "abc" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void tst_SandboxState::yuanFiguresAreWrittenExactly_data()
{
    QTest::addColumn<qint64>("fen");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("zero") << qint64(0) << QByteArray("0.00");
    QTest::newRow("a fen") << qint64(1) << QByteArray("0.01");
    QTest::newRow("half a yuan") << qint64(50) << QByteArray("0.50");
    QTest::newRow("negative") << qint64(-310) << QByteArray("-3.10");
    // 0.7 has no exact binary form, so a way through a double could print digits such as
    // 0.69999999999999996.
    QTest::newRow("seventy cents, no binary drift") << qint64(70) << QByteArray("0.70");
    // 2^46 is 70368744177664. Doubles of that size lie 1/64 = 0.015625 apart, so ".01" cannot be
    // held and would come out as ".02".
    QTest::newRow("2^46 yuan and a fen") << qint64(7036874417766401) << QByteArray("70368744177664.01");
    // Here even the count of fen, 9999999999999999, is above 2^53 = 9007199254740992, past which
    // doubles no longer hold every whole number.
    QTest::newRow("beyond double precision") << qint64(9999999999999999) << QByteArray("99999999999999.99");
}

// Yuan figures go out from the whole fen, two decimals, never through a double; a text that
// only looks like a figure stays a text.
void tst_SandboxState::yuanFiguresAreWrittenExactly()
{
    QFETCH(qint64, fen);
    QFETCH(QByteArray, written);
    // The figure is put both into an object and into a nested array, next to a text that resembles
    // it, because the writer has to handle every level.
    const QJsonObject reply{{QStringLiteral("a"), Sandbox::yuanJson(fen)},
                            {QStringLiteral("b"), QJsonArray{Sandbox::yuanJson(fen), QStringLiteral("fen:12")}}};
    // Compares the raw bytes, as parsing them would turn the figure into a double again. The order
    // is certain because QJsonObject keeps its keys sorted.
    QCOMPARE(Sandbox::jsonText(reply), QByteArray("{\"a\":" + written + ",\"b\":[" + written + ",\"fen:12\"]}"));
    // Texts of every form a figure's mark might take stay texts beside a figure.
    for (const QString &text : { QStringLiteral("\x01" "fen:%1").arg(fen), QStringLiteral("\x01" "fen%1").arg(fen) }) {
        const QJsonObject mixed{{QStringLiteral("t"), text}, {QStringLiteral("a"), Sandbox::yuanJson(fen)}};
        // Parsing is fine for this check, as it is about the text and not the figure beside it.
        QCOMPARE(QJsonDocument::fromJson(Sandbox::jsonText(mixed)).object().value(QStringLiteral("t")).toString(), text);
    }
    // A figure directly in a top-level array, with no object around it, must be written the same
    // way.
    QCOMPARE(Sandbox::jsonText(QJsonArray{Sandbox::yuanJson(fen)}), QByteArray("[" + written + "]"));
}

void tst_SandboxState::textsThatLookLikeFiguresStayTexts_data()
{
    QTest::addColumn<QString>("text");
    // The literal is split after "\x01" because "f" and "e" are hexadecimal digits and would be
    // taken into the escape.
    QTest::newRow("the figures' old mark") << QStringLiteral("\x01" "fen:123456");
    QTest::newRow("the mark without its colon") << QStringLiteral("\x01" "fen123456");
    QTest::newRow("an object's text") << QStringLiteral("{\"\x01" "fen\":\"123456\"}");
    // Must come back as the text "1234.56" and not turn into a number on its way through the
    // database or the reply.
    QTest::newRow("a figure's written form") << QStringLiteral("1234.56");
}

// What a seller saves comes back as the text it was, whatever it looks like: an address's name
// and street, listed again.
void tst_SandboxState::textsThatLookLikeFiguresStayTexts()
{
    QFETCH(QString, text);
    Fixture f;
    const auto call = [&f](const QJsonObject &params) {
        return f.asSeller(QStringLiteral("AddressService"), QStringLiteral("MainAddress"), params, Seed::merchant).reply();
    };
    // The text under test goes into two fields, the name and the street; the others hold plain
    // values. The id 0 stands for an address not saved yet.
    const QJsonObject address{{QStringLiteral("id"), 0}, {QStringLiteral("user_id"), QStringLiteral("1002")},
                              {QStringLiteral("accept_name"), text}, {QStringLiteral("zip"), QStringLiteral("150000")},
                              {QStringLiteral("telphone"), QStringLiteral("13800000002")}, {QStringLiteral("card_no"), QString()},
                              {QStringLiteral("country"), 0}, {QStringLiteral("province"), 330000},
                              {QStringLiteral("city"), 330100}, {QStringLiteral("area"), 330106},
                              {QStringLiteral("address"), text}, {QStringLiteral("mobile"), QStringLiteral("13800000002")},
                              {QStringLiteral("default"), 0}};
    const QJsonObject added = call({{QStringLiteral("addressAction"), QStringLiteral("adduser_address")},
                                    {QStringLiteral("seller_id"), 1002}, {QStringLiteral("Address"), address}});
    QCOMPARE(added.value(QStringLiteral("Message")).toString(), QStringLiteral("成功"));
    // Adding answers with the new address's id in "Data", which is needed to find the row again.
    const qint64 id = added.value(QStringLiteral("Data")).toInteger();
    const QJsonArray list = call({{QStringLiteral("addressAction"), QStringLiteral("getuser_address")},
                                  {QStringLiteral("user_id"), 1002}})
                                .value(QStringLiteral("Data")).toArray();
    QJsonObject saved;
    // The list may hold other addresses of the merchant, so the new one is picked by its id and
    // not by its place.
    for (const QJsonValue &row : list) {
        if (row.toObject().value(QStringLiteral("id")).toInteger() == id)
            saved = row.toObject();
    }
    QVERIFY(!saved.isEmpty());
    // Checked apart from the text, because toString() gives an empty text for a JSON number and
    // would hide what went wrong.
    QVERIFY(saved.value(QStringLiteral("accept_name")).isString());
    QCOMPARE(saved.value(QStringLiteral("accept_name")).toString(), text);
    QCOMPARE(saved.value(QStringLiteral("address")).toString(), text);
}

// A balance far past what a double holds to the fen reaches the wallet's reply as its ledger sum.
void tst_SandboxState::largeLedgerSumsReachTheReplyToTheFen()
{
    Fixture f;
    Sandbox::Store &store = f.server.store();
    // Written to the ledger directly; the amount is the 2^46 yuan and one fen of the yuan rows,
    // where a double can no longer hold the last fen.
    store.exec(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, created_at)"
                              " VALUES (1001, 'revenue', 'earning', 'done', 7036874417766401, '2026-12-17 10:00:00')"));
    // The seed has entries of its own, so the expected sum is taken from the ledger. It is read as
    // a 64-bit whole number and never passes through a double.
    const qint64 revenue = store.value(QStringLiteral("SELECT SUM(fen) FROM money_flows WHERE seller_id = 1001 AND account = 'revenue'"
                                                      " AND state <> 'pending'")).toLongLong();
    const auto wallet = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                   {{QStringLiteral("sellerAction"), QStringLiteral("get_my_wallet")},
                                    {QStringLiteral("seller_id"), 1001},
                                    {QStringLiteral("type"), 0}});
    QCOMPARE(wallet.code(), QStringLiteral("0000"));
    // Searches the raw reply, since a parsed figure would be a double and lose the fen. The comma
    // closes the figure, so extra digits after the second decimal would not match.
    const QString figure = QStringLiteral("\"revenue_amount\":") + Sandbox::yuanText(revenue) + QLatin1Char(',');
    QVERIFY2(wallet.resultText.contains(figure), qPrintable(wallet.resultText));
}

void tst_SandboxState::yuanTexts()
{
    QFETCH(QString, text);
    QFETCH(qint64, fen);
    // The result is an optional: empty for a text that is no amount, otherwise the count of fen.
    const auto parsed = Sandbox::fenFromYuanText(text);
    if (fen == -1) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(*parsed, fen);
    // The way back: 1250 fen are written as yuan and must parse to 1250 again. The fallback -999
    // occurs in no row, so a failed parse cannot pass as a match.
    QCOMPARE(Sandbox::fenFromYuanText(Sandbox::yuanText(fen)).value_or(-999), fen);
}

void tst_SandboxState::amountsSentAsNumbers_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<qint64>("fen"); // -1: not an amount
    QTest::newRow("0.1") << QJsonValue(0.1) << qint64(10);
    QTest::newRow("0.7") << QJsonValue(0.7) << qint64(70);
    // Parsed from JSON text as a request would be. The trailing zero is lost in the number, and
    // 0.70 must still give 70 fen.
    QTest::newRow("0.70 as sent") << QJsonDocument::fromJson("[0.70]").array().at(0) << qint64(70);
    QTest::newRow("19.9") << QJsonValue(19.9) << qint64(1990);
    // 1234567.89 * 100 is not sure to be a whole number in binary arithmetic, so the digits have
    // to be taken from the text.
    QTest::newRow("1234567.89") << QJsonValue(1234567.89) << qint64(123456789);
    QTest::newRow("whole") << QJsonValue(100) << qint64(10000);
    QTest::newRow("negative") << QJsonValue(-3.1) << qint64(-310);
    QTest::newRow("three decimals") << QJsonValue(100.001) << qint64(-1);
    // The fraction is far below a fen, yet the number is not 100. It must be refused and not
    // rounded to 10000 fen.
    QTest::newRow("17 digits with a fraction")
        << QJsonDocument::fromJson("[100.00000000000001]").array().at(0) << qint64(-1);
    // Refused although the fen, about 1.2 * 10^18, would still fit a 64-bit count, whose limit is
    // about 9.2 * 10^18.
    QTest::newRow("17 digits whole") << QJsonDocument::fromJson("[12345678901234567]").array().at(0) << qint64(-1);
    // General number readers take this for 100; as an amount, only plain digits with a decimal
    // point count.
    QTest::newRow("exponent text") << QJsonValue(QStringLiteral("1e2")) << qint64(-1);
    QTest::newRow("hexadecimal text") << QJsonValue(QStringLiteral("0x10")) << qint64(-1);
    // Must be refused as well, not rounded down to an amount of zero.
    QTest::newRow("tiny") << QJsonValue(1e-7) << qint64(-1);
    // No 64-bit count of fen comes near this, so it has to be refused before any conversion could
    // overflow.
    QTest::newRow("huge") << QJsonValue(1e300) << qint64(-1);
}

void tst_SandboxState::amountsSentAsNumbers()
{
    QFETCH(QJsonValue, value);
    QFETCH(qint64, fen);
    // A JSON value is first turned into text and then read by the parser that yuanTexts() covers,
    // so numbers and texts obey the same rules.
    const auto parsed = Sandbox::fenFromYuanText(Sandbox::textValue(value));
    if (fen == -1) {
        // The failure message shows the text made from the value, which tells whether that step or
        // the parser is at fault.
        QVERIFY2(!parsed, qPrintable(Sandbox::textValue(value)));
        return;
    }
    QVERIFY2(parsed, qPrintable(Sandbox::textValue(value)));
    QCOMPARE(*parsed, fen);
}

// As the Q_OBJECT class is declared in this source file, its generated code comes in through the
// ".moc" include below.
MALL_TEST_MAIN(tst_SandboxState)
#include "tst_SandboxState.moc"
