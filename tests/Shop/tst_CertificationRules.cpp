// The certification pages' plain rules: the row checks, the rows and opening parameters by kind
// and state, the button looks, the rejection reason, the stored address and the photo page's
// choices.
#include "TestMain.h"

#include "Shop/Setup/CertificationFieldRules.h"
#include "Shop/Setup/CertificationFormRules.h"
#include "Shop/Setup/CertificationPhotoStore.h"
#include "Shop/Setup/Models/MapAddress.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Checks the certification rules as plain functions, with no page or server: fixed input goes in
// and the returned rows, parameters, looks or texts are compared. This helper builds a fully
// filled record in which just the status and the shop kind vary, and the tests on record rows,
// record parameters and photo choices start from it. The status number decides most outcomes: 0 is
// uploaded, 1 in review, 2 certified and 3 rejected, and the tables also try numbers outside that
// range. The photo store test is the one that changes shared state, and it clears the store before
// and after.
std::shared_ptr<ShopInfoModel> certRulesRecord(const QVariant &status, const QVariant &onlineOffline = 2)
{
    auto record = std::make_shared<ShopInfoModel>();
    // Kept as a QVariant because a status may come as a number, as text or not at all;
    // photoChoices() passes each of these forms.
    record->status = status;
    record->online_offline = onlineOffline;
    record->shops_name = QStringLiteral("老街杂货铺");
    record->shops_full_name = QStringLiteral("老街杂货有限公司");
    record->legal_person = QStringLiteral("赵老街");
    record->card_no = QStringLiteral("110101197001010055");
    record->contact_name = QStringLiteral("赵老街");
    record->contact_phone = QStringLiteral("13800000009");
    record->contact_email = QStringLiteral("zhao@example.com");
    record->card_photo = QStringLiteral("http://img/front.png");
    record->card_photo_back = QStringLiteral("http://img/back.png");
    record->business_license = QStringLiteral("http://img/licence.png");
    // The address is JSON text inside a text field, with the single key "address", which is the
    // shape MapAddress::addressJson() produces.
    record->shops_address = QStringLiteral("{\"address\":\"南锣鼓巷12号\"}");
    record->contact_address = record->shops_address;
    record->online_shops_name = QStringLiteral("淘宝");
    record->online_website = QStringLiteral("https://shop.example.com");
    return record;
}

// Flattens the sections into one list of keys in display order. A comparison with it checks the
// order as well as the content, but loses where one section ends, so merchantRowsByKind() checks
// the section sizes separately.
QStringList certRulesKeys(const ShopRenZhenRows &rows)
{
    QStringList keys;
    for (const auto &section : rows)
        for (const auto &row : section)
            keys << row->Key;
    return keys;
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// per row. Rows are independent of each other, so one can be added without touching the rest; the
// column names must match the QFETCH names exactly.
class tst_CertificationRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldCheck_data();
    void fieldCheck();
    void merchantRowsByKind_data();
    void merchantRowsByKind();
    void merchantParamsByStateAndKind_data();
    void merchantParamsByStateAndKind();
    void recordRowsByState_data();
    void recordRowsByState();
    void promoterRowsAndParams_data();
    void promoterRowsAndParams();
    void submitLooks_data();
    void submitLooks();
    void statusReading_data();
    void statusReading();
    void recordFromData_data();
    void recordFromData();
    void rejectReason_data();
    void rejectReason();
    void mapAddress_data();
    void mapAddress();
    void addressJsonHoldsOnlyTheAddress();
    void photoChoices_data();
    void photoChoices();
    void photoStoreKeepsPhotosOutOfTheDefaults();
};

void tst_CertificationRules::fieldCheck_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("toast");
    const QString id = QStringLiteral("card_no"), phone = QStringLiteral("contact_phone"),
                  mail = QStringLiteral("contact_email"), name = QStringLiteral("shops_name");
    const QString badId = QStringLiteral("请输入正确的身份证号"), badPhone = QStringLiteral("请输入正确的手机号"),
                  badMail = QStringLiteral("请输入正确的邮箱");
    QTest::newRow("id 15 digits") << id << "110101800101001" << true << "";
    QTest::newRow("id 18 ending in X") << id << "11010119800101001X" << true << "";
    QTest::newRow("id 15 letters") << id << "abcdefghijklmno" << true << "";
    QTest::newRow("id 16") << id << "1101011980010100" << false << badId;
    QTest::newRow("id 17") << id << "11010119800101001" << false << badId;
    QTest::newRow("id empty") << id << "" << false << badId;
    QTest::newRow("phone 10") << phone << "1380000000" << false << badPhone;
    QTest::newRow("phone 11") << phone << "13800000000" << true << "";
    QTest::newRow("phone 12") << phone << "138000000001" << false << badPhone;
    QTest::newRow("phone 11 letters pass") << phone << "abcdefghijk" << true << "";
    QTest::newRow("phone empty") << phone << "" << false << badPhone;
    QTest::newRow("mail 1-letter end") << mail << "a@b.c" << false << badMail;
    QTest::newRow("mail 2-letter end") << mail << "a@b.cn" << true << "";
    QTest::newRow("mail 4-letter end") << mail << "a.b+c@mail.info" << true << "";
    QTest::newRow("mail 5-letter end") << mail << "a@b.email" << false << badMail;
    QTest::newRow("mail without at") << mail << "ab.cn" << false << badMail;
    QTest::newRow("mail with a space") << mail << "a b@c.cn" << false << badMail;
    // An empty mail or an empty ordinary field is refused without a message, unlike an empty id or
    // phone. Callers must therefore read accepted; an empty toast does not mean the text passed.
    QTest::newRow("mail empty: no toast") << mail << "" << false << "";
    QTest::newRow("other empty: no toast") << name << "" << false << "";
    QTest::newRow("other text") << name << "老街杂货铺" << true << "";
}

void tst_CertificationRules::fieldCheck()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, toast);
    const auto verdict = CertificationFieldRules::check(key, text);
    // Both parts are compared because refused with no toast and accepted with no toast are
    // different verdicts.
    QCOMPARE(verdict.accepted, accepted);
    QCOMPARE(verdict.toast, toast);
}

void tst_CertificationRules::merchantRowsByKind_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("keys");
    // The list follows the sections: four shop and owner rows, three picture rows, three contact
    // rows. An online shop puts its two extra rows in front, so the first section grows from 4 to
    // 6 and the total from 10 to 12.
    const QStringList common{"shops_name", "shops_full_name", "legal_person", "card_no", "photo_data",
                             "photo_back_data", "business_license_data", "contact_name", "contact_phone",
                             "contact_email"};
    QTest::newRow("offline: 10 rows") << false << common;
    QTest::newRow("online: 12 rows") << true << (QStringList{"online_shops_name", "online_website"} + common);
}

void tst_CertificationRules::merchantRowsByKind()
{
    QFETCH(bool, online);
    QFETCH(QStringList, keys);
    const ShopRenZhenRows rows = CertificationFormRules::merchantRows(online);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].size(), online ? 6 : 4);
    QCOMPARE(certRulesKeys(rows), keys);
    for (const auto &section : rows) {
        for (const auto &row : section) {
            // A new form starts with each row invalid and empty, so nothing counts as filled in
            // until the user has entered it.
            QVERIFY2(!row->IsVaild, qPrintable(row->Key));
            QVERIFY(row->InputStr.isEmpty());
            // The picture rows, whose keys start with "photo" or "business", are filled by
            // choosing an image, so they must not accept typing.
            QCOMPARE(row->IsNeedEditng, !row->Key.startsWith(u"photo") && !row->Key.startsWith(u"business"));
        }
    }
    QCOMPARE(rows[1][0]->PlaceHolder, QStringLiteral("未选择"));
    const QVariantMap params = CertificationFormRules::merchantParams("1003", "1013", online);
    QCOMPARE(params.value("seller_id").toString(), QStringLiteral("1003"));
    QCOMPARE(params.value("shops_id").toString(), QStringLiteral("1013"));
    // The shop kind is sent as text: "1" for online and "2" for offline. The number of opening
    // parameters stays at 9 for both kinds, so the two online rows add no entry of their own here.
    QCOMPARE(params.value("online_offline").toString(), online ? QStringLiteral("1") : QStringLiteral("2"));
    // A new form names the licence picture differently from a resubmitted record, which uses
    // "business_license.png" in merchantParamsByStateAndKind().
    QCOMPARE(params.value("business_license").toString(), QStringLiteral("business_licensePicture.png"));
    QCOMPARE(params.size(), 9);
}

// Just status 3 prepares a full resubmission; the other states, the unknown 7 included, carry four
// fixed keys whatever the shop kind.
void tst_CertificationRules::merchantParamsByStateAndKind_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("keys");
    const QStringList fixed{"UploadAction", "note", "seller_id", "shops_id"};
    const QStringList rejectedCommon{"UploadAction", "business_license", "business_license_data", "card_back_name",
                                     "card_name", "card_no", "contact_address", "contact_email", "contact_name",
                                     "contact_phone", "contact_qq", "legal_person", "online_offline",
                                     "photo_back_data", "photo_data", "seller_id", "shops_address",
                                     "shops_full_name", "shops_name"};
    // Both kinds reach 21 keys by different routes. The 19 common ones gain note and shops_id for
    // an offline shop, or the two online fields for an online shop, so a check of the size alone
    // could not tell them apart.
    QStringList offline = rejectedCommon + QStringList{"note", "shops_id"};
    // QVariantMap::keys() returns its keys in ascending order, so the expected list has to be
    // sorted after joining; the fixed list above is already written in that order, capitals first.
    offline.sort();
    QStringList online = rejectedCommon + QStringList{"online_shops_name", "online_website"};
    online.sort();
    QTest::newRow("uploaded offline") << 0 << false << fixed;
    QTest::newRow("in review online") << 1 << true << fixed;
    QTest::newRow("certified offline") << 2 << false << fixed;
    QTest::newRow("unknown state") << 7 << false << fixed;
    QTest::newRow("rejected offline: 21 keys") << 3 << false << offline;
    QTest::newRow("rejected online: 21 keys") << 3 << true << online;
}

void tst_CertificationRules::merchantParamsByStateAndKind()
{
    QFETCH(int, status);
    QFETCH(bool, online);
    QFETCH(QStringList, keys);
    const auto record = certRulesRecord(status);
    const QVariantMap params = CertificationFormRules::merchantRecordParams(*record, "1009", online);
    QCOMPARE(params.keys(), keys);
    QCOMPARE(params.size(), status == 3 ? 21 : 4);
    QCOMPARE(params.value("seller_id").toString(), QStringLiteral("1009"));
    if (status == 3) {
        QCOMPARE(params.value("business_license").toString(), QStringLiteral("business_license.png"));
        QCOMPARE(params.value("shops_address").toString(), record->shops_address);
        // The record holds its photos as links, not as picture data, so the entry starts empty.
        // value() would also read as empty for a missing key; it is the key comparison above that
        // proves the entry exists.
        QCOMPARE(params.value("photo_data").toString(), QString());
        QCOMPARE(params.value("online_offline").toString(), online ? QStringLiteral("1") : QStringLiteral("2"));
    }
}

// The rows fall into three groups. Uploaded and in review lock both the names and the contact
// rows, certified opens the contact rows alone, and rejected opens both. An unknown state such as
// 9 behaves like certified.
void tst_CertificationRules::recordRowsByState_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("namesEditable");
    QTest::addColumn<bool>("contactEditable");
    QTest::newRow("uploaded") << 0 << false << false;
    QTest::newRow("in review") << 1 << false << false;
    QTest::newRow("certified") << 2 << false << true;
    QTest::newRow("rejected") << 3 << true << true;
    QTest::newRow("unknown state") << 9 << false << true;
}

void tst_CertificationRules::recordRowsByState()
{
    QFETCH(int, status);
    QFETCH(bool, namesEditable);
    QFETCH(bool, contactEditable);
    const auto record = certRulesRecord(status);
    // With false the first section begins at shops_name, so card_no is at index 3. The two online
    // rows would move both by two places.
    const ShopRenZhenRows rows = CertificationFormRules::merchantRecordRows(*record, false);
    // An editable row holds its value in InputStr; a locked one shows it through PlaceHolder and
    // leaves InputStr empty. With status 1 the shop name is thus found in PlaceHolder, with status
    // 3 in InputStr. A failing QCOMPARE in here leaves just the lambda: the failure is recorded,
    // but the test goes on to the next check.
    const auto check = [](const std::shared_ptr<ShopRenZhenModel> &row, bool editable, const QString &value) {
        QCOMPARE(row->IsNeedEditng, editable);
        QVERIFY(row->IsVaild);
        QCOMPARE(editable ? row->InputStr : row->PlaceHolder, value);
        if (!editable)
            QVERIFY(row->InputStr.isEmpty());
    };
    check(rows[0][0], namesEditable, record->shops_name);
    check(rows[0][3], namesEditable, record->card_no);
    check(rows[2][1], contactEditable, record->contact_phone);
    // Picture rows carry the record's link in IMGUrl, while their text is an invitation to tap and
    // not a value.
    QCOMPARE(rows[1][2]->IMGUrl, record->business_license);
    QCOMPARE(rows[1][0]->PlaceHolder, QStringLiteral("点击查看"));
    QVERIFY(rows[1][0]->IsVaild);

    // The promoter's status page: the text rows are the record's; only a rejected one is valid.
    const ShopRenZhenRows promoter = CertificationFormRules::promoterRecordRows(*record);
    for (const auto &section : promoter) {
        for (const auto &row : section) {
            QCOMPARE(row->IsVaild, status == 3);
            // Being rejected opens the text rows, but the photo rows stay closed to typing in each
            // state, as on the merchant's form.
            QCOMPARE(row->IsNeedEditng, status == 3 && !row->Key.startsWith(u"photo"));
        }
    }
    QCOMPARE(promoter[1][1]->IMGUrl, record->card_photo);
    QCOMPARE(promoter[1][2]->PlaceHolder, QStringLiteral("点击查看"));
}

// A promoter's page seeds parameters just for a rejected record, ten of them. Otherwise the map is
// empty, whereas the merchant's record parameters keep four fixed keys.
void tst_CertificationRules::promoterRowsAndParams_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("entries");
    QTest::newRow("uploaded: nothing seeded") << 0 << 0;
    QTest::newRow("certified: nothing seeded") << 2 << 0;
    QTest::newRow("rejected: ten entries") << 3 << 10;
}

void tst_CertificationRules::promoterRowsAndParams()
{
    QFETCH(int, status);
    QFETCH(int, entries);
    const ShopRenZhenRows rows = CertificationFormRules::promoterRows();
    QCOMPARE(certRulesKeys(rows), (QStringList{"contact_name", "contact_phone", "contact_email", "card_no",
                                               "photo_data", "photo_back_data"}));
    // The promoter's photo rows ask with a different text from the merchant's, which show "未选择" at
    // first.
    QCOMPARE(rows[1][1]->PlaceHolder, QStringLiteral("请选择"));
    QCOMPARE(CertificationFormRules::promoterParams("1003").size(), 4);
    const auto record = certRulesRecord(status);
    const QVariantMap params = CertificationFormRules::promoterRecordParams(*record, "1012");
    QCOMPARE(params.size(), entries);
    // An empty map would answer each lookup with an empty value, so the contents are compared just
    // when entries were seeded.
    if (entries) {
        QCOMPARE(params.value("UploadAction").toString(), QStringLiteral("set_extension_auth"));
        QCOMPARE(params.value("card_no").toString(), record->card_no);
        QCOMPARE(params.value("photo_back_data").toString(), QString());
    }
}

// The two pages read the same status differently. At 2 a merchant may still submit changes while a
// promoter's button is inactive. For an unknown number such as 5 the merchant's button stays
// active with an empty title, and the promoter's looks as it does after a rejection.
void tst_CertificationRules::submitLooks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("merchantTitle");
    QTest::addColumn<bool>("merchantActive");
    QTest::addColumn<QString>("promoterTitle");
    QTest::addColumn<bool>("promoterActive");
    QTest::newRow("0") << 0 << "已上传....." << false << "已上传....." << false;
    QTest::newRow("1") << 1 << "认证中....." << false << "审核中....." << false;
    QTest::newRow("2") << 2 << "保存并提交修改" << true << "已认证....." << false;
    QTest::newRow("3") << 3 << "保存并提交修改" << true << "确认提交认证" << true;
    QTest::newRow("other") << 5 << "" << true << "确认提交认证" << true;
}

void tst_CertificationRules::submitLooks()
{
    QFETCH(int, status);
    QFETCH(QString, merchantTitle);
    QFETCH(bool, merchantActive);
    QFETCH(QString, promoterTitle);
    QFETCH(bool, promoterActive);
    QCOMPARE(CertificationFormRules::merchantSubmitLook(status).title, merchantTitle);
    QCOMPARE(CertificationFormRules::merchantSubmitLook(status).active, merchantActive);
    QCOMPARE(CertificationFormRules::promoterSubmitLook(status).title, promoterTitle);
    QCOMPARE(CertificationFormRules::promoterSubmitLook(status).active, promoterActive);
}

// A status without a readable number becomes 0, the number for uploaded. A missing or wordy status
// therefore locks a merchant's record rows and makes the submit button inactive.
void tst_CertificationRules::statusReading_data()
{
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<int>("number");
    QTest::newRow("number") << QVariant(3) << 3;
    QTest::newRow("text number") << QVariant(QStringLiteral("2")) << 2;
    QTest::newRow("text word") << QVariant(QStringLiteral("审核")) << 0;
    QTest::newRow("missing") << QVariant() << 0;
    QTest::newRow("empty text") << QVariant(QString()) << 0;
}

void tst_CertificationRules::statusReading()
{
    QFETCH(QVariant, status);
    QFETCH(int, number);
    QCOMPARE(CertificationFormRules::statusOf(status), number);
}

// A record is made from an object and from nothing else tried here: a list holding an object and
// JSON still in text form both give null. A missing status does not prevent the record; it then
// reads as 0.
void tst_CertificationRules::recordFromData_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("made");
    QTest::addColumn<int>("status");
    QTest::newRow("object") << QVariant(QVariantMap{{"status", 3}, {"shops_name", "x"}}) << true << 3;
    QTest::newRow("status as text") << QVariant(QVariantMap{{"status", "1"}}) << true << 1;
    QTest::newRow("no status") << QVariant(QVariantMap{{"shops_name", "x"}}) << true << 0;
    QTest::newRow("a list") << QVariant(QVariantList{QVariantMap{{"status", 3}}}) << false << 0;
    QTest::newRow("text") << QVariant(QStringLiteral("{\"status\":3}")) << false << 0;
    QTest::newRow("null") << QVariant() << false << 0;
}

void tst_CertificationRules::recordFromData()
{
    QFETCH(QVariant, data);
    QFETCH(bool, made);
    QFETCH(int, status);
    const auto record = ShopInfoModel::fromData(data);
    QCOMPARE(bool(record), made);
    // fromData() returns null for the refused shapes, so the status is read just when there is a
    // record.
    if (record)
        QCOMPARE(CertificationFormRules::statusOf(record->status), status);
}

// The reason sits under the key CONTENT. JSON does not allow a raw line break inside a string, yet
// such content must still be read, and the break disappears from the result: "照片", a break and
// "不清晰" come out as one word. Content without the key, or content that is not an object, gives no
// value, which is distinct from an empty reason.
void tst_CertificationRules::rejectReason_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("reason");
    QTest::newRow("pretty JSON with line breaks") << "{\n    \"CONTENT\": \"照片不清晰\"\n}" << true << "照片不清晰";
    QTest::newRow("line break inside the text") << "{\"CONTENT\": \"照片\n不清晰\"}" << true << "照片不清晰";
    QTest::newRow("no CONTENT") << "{\"reason\": \"x\"}" << false << "";
    QTest::newRow("not JSON") << "照片不清晰" << false << "";
    QTest::newRow("a list") << "[\"x\"]" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void tst_CertificationRules::rejectReason()
{
    QFETCH(QString, content);
    QFETCH(bool, present);
    QFETCH(QString, reason);
    const auto parsed = CertificationFormRules::rejectReason(content);
    QCOMPARE(parsed.has_value(), present);
    if (present)
        QCOMPARE(*parsed, reason);
}

// The same text is read in two ways. fromShopsAddress() needs all seven keys and otherwise gives
// null, while detailedAddress() needs just a textual "address". The forms' one-key shape thus has
// a detailed address but no mapped one.
void tst_CertificationRules::mapAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<QString>("detailed");
    const QString full = QStringLiteral(
        "{\"streetNumber\":\"8号\",\"streetName\":\"西单北大街\",\"district\":\"西城区\",\"city\":\"北京市\","
        "\"province\":\"北京市\",\"address\":\"西单北大街8号2层\",\"titile\":\"西单商场\"}");
    QTest::newRow("all seven keys") << full << true << "西单北大街8号2层";
    QTest::newRow("the forms' shape") << "{\n    \"address\": \"南锣鼓巷12号\"\n}" << false << "南锣鼓巷12号";
    // Renaming one key leaves six of the expected seven. "titile" is the spelling the reader looks
    // for, so changing it on one side alone would stop stored addresses from being mapped.
    QTest::newRow("six keys") << QString(full).replace(QStringLiteral("\"titile\""), QStringLiteral("\"title\""))
                              << false << "西单北大街8号2层";
    QTest::newRow("not JSON") << "南锣鼓巷" << false << "";
    QTest::newRow("empty") << "" << false << "";
    // A number is not turned into text; the detailed address comes out empty.
    QTest::newRow("address not text") << "{\"address\": 12}" << false << "";
}

void tst_CertificationRules::mapAddress()
{
    QFETCH(QString, text);
    QFETCH(bool, mapped);
    QFETCH(QString, detailed);
    const auto address = MapAddress::fromShopsAddress(text);
    QCOMPARE(bool(address), mapped);
    if (mapped)
        QCOMPARE(address->titile, QStringLiteral("西单商场"));
    QCOMPARE(MapAddress::detailedAddress(text), detailed);
}

void tst_CertificationRules::addressJsonHoldsOnlyTheAddress()
{
    const QString text = MapAddress::addressJson(QStringLiteral("南锣鼓巷12号"));
    QVERIFY2(text.contains(u'\n'), "pretty-printed");
    // Parsing the text again compares the content without depending on the exact indentation.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    QCOMPARE(object.keys(), QStringList{"address"});
    QCOMPARE(object.value("address").toString(), QStringLiteral("南锣鼓巷12号"));
    // A null text gives an object with no key at all, not an "address" key with an empty value.
    QVERIFY(QJsonDocument::fromJson(MapAddress::addressJson(QString()).toUtf8()).object().isEmpty());
}

// A photo confirmed on the device wins over the other pictures. Without one, a page opened on an
// existing record shows the recorded picture and a new form shows the sample. Choosing is open on
// a new form, but on an existing record just when the status is 3.
void tst_CertificationRules::photoChoices_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("canXiuGai");
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<int>("picture");
    QTest::addColumn<bool>("choosable");
    using P = CertificationFormRules::OpeningPicture;
    QTest::newRow("new form") << false << false << QVariant() << int(P::Sample) << true;
    QTest::newRow("new form, photo confirmed") << true << false << QVariant() << int(P::Stored) << true;
    QTest::newRow("in review") << false << true << QVariant(1) << int(P::OnRecord) << false;
    QTest::newRow("certified") << false << true << QVariant(2) << int(P::OnRecord) << false;
    QTest::newRow("rejected") << false << true << QVariant(3) << int(P::OnRecord) << true;
    QTest::newRow("rejected, photo confirmed") << true << true << QVariant(3) << int(P::Stored) << true;
    // The status passes through the same reading as elsewhere, so the text "3" opens the choice
    // just as the number does.
    QTest::newRow("status as text 3") << false << true << QVariant(QStringLiteral("3")) << int(P::OnRecord) << true;
}

void tst_CertificationRules::photoChoices()
{
    QFETCH(bool, stored);
    QFETCH(bool, canXiuGai);
    QFETCH(QVariant, status);
    QFETCH(int, picture);
    QFETCH(bool, choosable);
    // The table column holds an int, so the enum value is converted before the comparison.
    QCOMPARE(int(CertificationFormRules::openingPicture(stored, canXiuGai)), picture);
    QCOMPARE(CertificationFormRules::canChoosePhoto(canXiuGai, certRulesRecord(status)), choosable);
}

// Types count from 0 but the keys count from 1: type 0 is "ShopIDCard1" and type 2 is
// "ShopIDCard3". The store is shared by the whole process, so it is emptied first to be
// independent of what ran before and again at the end, where a key without a photo must read as
// empty.
void tst_CertificationRules::photoStoreKeepsPhotosOutOfTheDefaults()
{
    CertificationPhotoStore::removeAll();
    QCOMPARE(CertificationPhotoStore::keyForType(0), QStringLiteral("ShopIDCard1"));
    QCOMPARE(CertificationPhotoStore::keyForType(2), QStringLiteral("ShopIDCard3"));
    CertificationPhotoStore::setPhoto(QStringLiteral("ShopIDCard2"), QStringLiteral("abc"));
    QCOMPARE(CertificationPhotoStore::photo(QStringLiteral("ShopIDCard2")), QStringLiteral("abc"));
    CertificationPhotoStore::removeAll();
    QVERIFY(CertificationPhotoStore::photo(QStringLiteral("ShopIDCard2")).isEmpty());
}

MALL_TEST_MAIN(tst_CertificationRules)
#include "tst_CertificationRules.moc"
