// The certification actions: the merchant's and the promoter's records read back, submissions
// stored as uploaded with their photos, the codes they send and check, and the down-line rule.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QBuffer>
#include <QImage>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;
using Sandbox::SeedAccount;

namespace {

// UploadService is the service name for both kinds of submission. Only reading the merchant's
// record and sending the merchant's code go through LoginService instead.
const QString certUpload = QStringLiteral("UploadService");

// Builds a real JPEG in memory and returns it as Base64 text, the form in which photos travel in
// the request. The fill matters because a new QImage has uninitialised pixels. A different width
// gives a picture with different bytes, which the promoter test uses.
QString certJpeg(int width = 40)
{
    QImage image(width, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 40);
    return QString::fromLatin1(bytes.toBase64());
}

// A complete form that is accepted as it stands for seller and shop 1006, so a test can alter one
// field and know that field caused the result. The picture bytes are in the three *_data fields;
// business_license, card_name and card_back_name hold only file names. There is no verify_code, so
// a test that wants one must add it.
QJsonObject certMerchantForm(qint64 seller, qint64 shop)
{
    return {{"UploadAction", "set_shops_auth"}, {"seller_id", QString::number(seller)},
            {"shops_id", QString::number(shop)}, {"online_offline", "2"},
            {"business_license", "business_licensePicture.png"}, {"card_name", "card_namePicture.png"},
            {"card_back_name", "card_back_namePicture.png"}, {"contact_qq", ""},
            {"shops_name", "初创小铺"}, {"shops_full_name", "初创商贸有限公司"}, {"legal_person", "陈初创"},
            {"card_no", "110101199101010099"}, {"contact_name", "陈初创"}, {"contact_phone", "13900000006"},
            {"contact_email", "chen@example.com"}, {"photo_data", certJpeg()}, {"photo_back_data", certJpeg()},
            {"business_license_data", certJpeg()}, {"shops_address", "{\n    \"address\": \"南锣鼓巷99号\"\n}"},
            {"contact_address", "{\n    \"address\": \"南锣鼓巷99号\"\n}"}};
}

// Reads the record straight from the store, bypassing the service. The map is empty when there is
// no such row, which the refusal test relies on. Photo columns come back as stored, with {base}
// still in place of the server address.
QVariantMap certRow(Fixture &f, qint64 seller, const QString &kind)
{
    return f.server.store().one(QStringLiteral("SELECT * FROM certifications WHERE seller_id = ? AND kind = ?"),
                                {seller, kind});
}

} // namespace

// Each test creates its own Fixture and depends on it starting from the seeded records: one test
// stores a record for seller 1006, and a later one expects that seller to have none. Tests send
// requests through asSeller, then check the reply and, where something should have been stored,
// the database row.
class tst_SandboxCertification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs it once per row
    // of that table. Renaming one means renaming the other.
    void seededRecordsByState_data();
    void seededRecordsByState();
    void merchantSubmissionIsStoredAsUploaded();
    void submissionsRefused_data();
    void submissionsRefused();
    void emptyPhotoKeepsTheOneOnRecord();
    void codesGoToTheAccountsPhone();
    void promoterSubmissionWithItsCode();
};

void tst_SandboxCertification::seededRecordsByState_data()
{
    QTest::addColumn<SeedAccount>("account");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("status");
    const QString shop = QStringLiteral("get_shops_details"), promoter = QStringLiteral("get_auth_info");
    QTest::newRow("merchant 0") << Seed::shopUploaded << shop << 0;
    QTest::newRow("merchant 1") << Seed::shopInReview << shop << 1;
    QTest::newRow("merchant 2") << Seed::merchant << shop << 2;
    QTest::newRow("merchant 3") << Seed::shopRejected << shop << 3;
    // Here -1 is not a status but this table's mark for an account that has no record at all.
    QTest::newRow("merchant none") << Seed::pendingMerchant << shop << -1;
    QTest::newRow("promoter 0") << Seed::promoterUploaded << promoter << 0;
    QTest::newRow("promoter 1") << Seed::promoter << promoter << 1;
    QTest::newRow("promoter 2") << Seed::promoterCertified << promoter << 2;
    QTest::newRow("promoter 3") << Seed::promoterRejected << promoter << 3;
}

void tst_SandboxCertification::seededRecordsByState()
{
    QFETCH(SeedAccount, account);
    QFETCH(QString, action);
    QFETCH(int, status);
    Fixture f;
    // The action decides which request is built, since the two records are read through different
    // services, methods and action keys: sellerAction for the merchant, UploadAction for the
    // promoter.
    const bool shop = action == u"get_shops_details";
    const auto result = shop ? f.asSeller(QStringLiteral("LoginService"), QStringLiteral("SellerMain"),
                                          {{"sellerAction", action}, {"seller_id", QString::number(account.sellerId)},
                                           {"shops_id", ""}}, account)
                             : f.asSeller(certUpload, QStringLiteral("UploadExtensionFile"),
                                          {{"UploadAction", action}, {"seller_id", QString::number(account.sellerId)}},
                                          account);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonValue data = result.reply().value(QStringLiteral("Data"));
    // Having no record is still a success with code 0000, but Data is null, so there are no fields
    // left to check.
    if (status < 0) {
        QVERIFY(data.isNull());
        return;
    }
    // The default of -1 makes a missing status fail; with a default of 0 it would pass as
    // "uploaded" in the rows for status 0.
    QCOMPARE(data.toObject().value("status").toInt(-1), status);
    if (status == 3) {
        // The reason is JSON text broken over lines.
        const QString reason = data.toObject().value("reject_content").toString();
        QVERIFY(reason.contains(u'\n'));
        QVERIFY(reason.contains(u"CONTENT"));
    }
    // Photo addresses are served.
    const QString photo = data.toObject().value("card_photo").toString();
    QVERIFY(photo.startsWith(f.server.baseUrl()));
    // The client takes a path, so the base address checked above is cut off before fetching.
    QCOMPARE(f.client->get(photo.mid(f.server.baseUrl().size())).status, 200);
}

void tst_SandboxCertification::merchantSubmissionIsStoredAsUploaded()
{
    Fixture f;
    const auto result = f.asSeller(certUpload, QStringLiteral("UploadSellerFile"),
                                   certMerchantForm(1006, 1006), Seed::pendingMerchant);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QVariantMap row = certRow(f, 1006, QStringLiteral("shop"));
    // Status 0 is the uploaded state, the same one the seeded shopUploaded account reads back.
    QCOMPARE(row.value("status").toInt(), 0);
    QCOMPARE(row.value("shops_name").toString(), QStringLiteral("初创小铺"));
    QCOMPARE(row.value("online_offline").toInt(), 2);
    const QString licence = row.value("business_license").toString();
    QVERIFY(licence.startsWith(u"{base}/uploads/"));
    // Skips the six characters of "{base}", so "{base}/uploads/x" is fetched as "/uploads/x".
    QCOMPARE(f.client->get(licence.mid(6)).status, 200);
    // A second submission while it is uploaded is refused.
    const auto again = f.asSeller(certUpload, QStringLiteral("UploadSellerFile"), certMerchantForm(1006, 1006),
                                  Seed::pendingMerchant);
    QCOMPARE(again.code(), QStringLiteral("1003"));
}

void tst_SandboxCertification::submissionsRefused_data()
{
    QTest::addColumn<SeedAccount>("account");
    QTest::addColumn<qint64>("shop");
    QTest::addColumn<QString>("key"); // changed in the form
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // An empty key leaves the form unchanged, so in this row and the next the refusal comes from
    // the pairing of account and shop alone.
    QTest::newRow("another account's shop") << Seed::promoter << qint64(1006) << "" << "" << "无权认证该店铺";
    QTest::newRow("own shop named by another") << Seed::merchant << qint64(1006) << "" << "" << "无权认证该店铺";
    QTest::newRow("wrong code") << Seed::pendingMerchant << qint64(1006) << "verify_code" << "000000" << "验证码错误";
    // This is valid Base64 whose decoded bytes are no picture, while "%%%" in the next row cannot
    // be decoded at all. The two cases have separate messages.
    QTest::newRow("not an image") << Seed::pendingMerchant << qint64(1006) << "photo_data"
                                  << QString::fromLatin1(QByteArray("plain text").toBase64()) << "图片格式不正确";
    QTest::newRow("not Base64") << Seed::pendingMerchant << qint64(1006) << "photo_data" << "%%%" << "图片数据无效";
    QTest::newRow("identity number of 16") << Seed::pendingMerchant << qint64(1006) << "card_no"
                                           << "1101011991010100" << "身份证号码不正确";
    // Seller 1006 has no earlier record, so there is no name on file to fall back on.
    QTest::newRow("first submission without a name") << Seed::pendingMerchant << qint64(1006) << "shops_name" << ""
                                                     << "所有条目为必填项";
}

void tst_SandboxCertification::submissionsRefused()
{
    QFETCH(SeedAccount, account);
    QFETCH(qint64, shop);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, message);
    Fixture f;
    QJsonObject form = certMerchantForm(account.sellerId, shop);
    // insert replaces a field the form already has, such as shops_name, and adds one it lacks,
    // such as verify_code.
    if (!key.isEmpty())
        form.insert(key, value);
    // Counted before the request so the comparison at the end holds whatever the seed contains. A
    // refused form must not leave photos behind, even when the pictures themselves were fine, as
    // with a wrong code.
    const qint64 uploads = f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM uploads")).toLongLong();
    const auto result = f.asSeller(certUpload, QStringLiteral("UploadSellerFile"), form, account);
    QVERIFY(result.code() != u"0000");
    QCOMPARE(result.reply().value("Message").toString(), message);
    // The shop number serves as seller id here because every row uses 1006, which is both.
    QVERIFY(certRow(f, shop, QStringLiteral("shop")).isEmpty());
    // The sender must not gain a record either. Seller 1002 is excepted because it may already
    // have one from the seed.
    QVERIFY(account.sellerId == 1002 || certRow(f, account.sellerId, QStringLiteral("shop")).isEmpty());
    QCOMPARE(f.server.store().value(QStringLiteral("SELECT COUNT(*) FROM uploads")).toLongLong(), uploads);
}

// A rejected shop may submit again, unlike one still in the uploaded state. Two pictures are sent
// empty and the back of the card is sent anew, so the test shows both keeping and replacing within
// one request.
void tst_SandboxCertification::emptyPhotoKeepsTheOneOnRecord()
{
    Fixture f;
    const QVariantMap before = certRow(f, 1009, QStringLiteral("shop"));
    QJsonObject form = certMerchantForm(1009, 1009);
    form.insert("photo_data", "");
    form.insert("business_license_data", "");
    const auto result = f.asSeller(certUpload, QStringLiteral("UploadSellerFile"), form, Seed::shopRejected);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QVariantMap after = certRow(f, 1009, QStringLiteral("shop"));
    QCOMPARE(after.value("card_photo"), before.value("card_photo"));
    QCOMPARE(after.value("business_license"), before.value("business_license"));
    QVERIFY(after.value("card_photo_back") != before.value("card_photo_back"));
    // Resubmitting takes the record from status 3 back to 0 and clears the reason for the earlier
    // rejection.
    QVERIFY(after.value("reject_content").isNull());
    QCOMPARE(after.value("status").toInt(), 0);
}

void tst_SandboxCertification::codesGoToTheAccountsPhone()
{
    Fixture f;
    const auto own = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("getShopsAuthCode"),
                                {{"mobile", "13800000006"}}, Seed::pendingMerchant);
    QCOMPARE(own.code(), QStringLiteral("0000"));
    QCOMPARE(f.server.lastSentCode("13800000006"), QString(Seed::pendingMerchant.smsCode));
    // Another phone than the sender's is refused and gets nothing.
    const auto other = f.asSeller(QStringLiteral("LoginService"), QStringLiteral("getShopsAuthCode"),
                                  {{"mobile", "13800000002"}}, Seed::pendingMerchant);
    QVERIFY(other.code() != u"0000");
    // This holds only because nothing else in this fixture has sent a code to that number.
    QVERIFY(f.server.lastSentCode("13800000002").isEmpty());
    // The promoter's request names a seller id instead of a phone, and the code still arrives at
    // that account's number. Naming another seller's id, as the last request does, is refused.
    const auto promoter = f.asSeller(certUpload, QStringLiteral("GetCheckCode"), {{"seller_id", "1012"}},
                                     Seed::promoterRejected);
    QCOMPARE(promoter.code(), QStringLiteral("0000"));
    QCOMPARE(f.server.lastSentCode("13800000012"), QString(Seed::promoterRejected.smsCode));
    const auto named = f.asSeller(certUpload, QStringLiteral("GetCheckCode"), {{"seller_id", "1003"}},
                                  Seed::promoterRejected);
    QVERIFY(named.code() != u"0000");
}

void tst_SandboxCertification::promoterSubmissionWithItsCode()
{
    Fixture f;
    // The code is requested in the same fixture before the form that carries it. Its value is
    // known beforehand from the seed account's smsCode.
    QVERIFY(f.asSeller(certUpload, QStringLiteral("GetCheckCode"), {{"seller_id", "1012"}}, Seed::promoterRejected)
                .code() == u"0000");
    const QJsonObject form{{"UploadAction", "set_extension_auth"}, {"seller_id", "1012"},
                           {"card_name", "card_namePicture.png"}, {"card_back_name", "card_back_namePicture.png"},
                           {"contact_name", "周学徒"}, {"contact_phone", "13800000012"},
                           {"contact_email", "zhou@example.com"}, {"card_no", "110101199404040088"},
                           {"photo_data", ""}, {"photo_back_data", certJpeg(60)},
                           {"verify_code", QString(Seed::promoterRejected.smsCode)}};
    const auto result = f.asSeller(certUpload, QStringLiteral("UploadExtensionFile"), form, Seed::promoterRejected);
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QVariantMap row = certRow(f, 1012, QStringLiteral("promoter"));
    QCOMPARE(row.value("status").toInt(), 0);
    // Only the back photo was sent, so it now lies under uploads, while the empty photo_data
    // leaves the front at its earlier address.
    QVERIFY(row.value("card_photo_back").toString().contains(u"/uploads/"));
    QVERIFY(row.value("card_photo").toString().endsWith(u"/images/card-front.png"));
}

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// rather than in a header.
MALL_TEST_MAIN(tst_SandboxCertification)
#include "tst_SandboxCertification.moc"
