// The shop settings on the server side: the limits of "set_seller" (notice length, percent
// profit), the preset sign boards ("get_paper_img", "set_paper_img") and the own pictures of
// "UploadSellerImg", each checked against what the overview reads back.
#include "SandboxHelpers.h"
#include "TestMain.h"

#include <QBuffer>
#include <QImage>

using namespace SandboxTest;
namespace Seed = Sandbox::Seed;
using Sandbox::SeedAccount;

namespace {

// Reading and changing the settings go through this one service method; "goodAction" in the
// parameters picks which of the two happens.
const QString setupGoods = QStringLiteral("GoodsWebService");
const QString setupGoodsMethod = QStringLiteral("getMainShowGoods");
const QString setupUpload = QStringLiteral("UploadService");

// Reads the settings through the same call a client makes, so a check against it covers what was
// stored and how it is answered. A missing or empty "Data" ends as an empty object, because
// QJsonArray::first() is undefined on an empty array.
QJsonObject setupOverview(Fixture &f, const SeedAccount &account)
{
    const auto result = f.asSeller(setupGoods, setupGoodsMethod,
                                   { { QStringLiteral("goodAction"), QStringLiteral("get_seller") },
                                     { QStringLiteral("seller_id"), account.sellerId } },
                                   account);
    return result.reply().value(QStringLiteral("Data")).toArray().first().toObject();
}

// Action and seller id go in after the copy, so they replace keys of the same name in the caller's
// parameters.
Sandbox::SoapClient::Result setupChange(Fixture &f, const QJsonObject &params,
                                        const SeedAccount &account = Seed::merchant)
{
    QJsonObject all = params;
    all.insert(QStringLiteral("goodAction"), QStringLiteral("set_seller"));
    all.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(setupGoods, setupGoodsMethod, all, account);
}

// Takes the parameters by value because it completes them before sending.
Sandbox::SoapClient::Result paperCall(Fixture &f, const QString &action, QJsonObject params,
                                      const SeedAccount &account = Seed::merchant)
{
    params.insert(QStringLiteral("UploadAction"), action);
    // A "seller_id" given by the caller is kept. That lets presetApplies() name another seller's
    // shop while signed in as "account".
    if (!params.contains(QStringLiteral("seller_id")))
        params.insert(QStringLiteral("seller_id"), account.sellerId);
    return f.asSeller(setupUpload, QStringLiteral("UploadSellerFile"), params, account);
}

// The path of an address the sandbox serves ("http://127.0.0.1:P/images/x.png" → "/images/x.png").
QString localPath(const Fixture &f, const QString &address)
{
    // Cuts the server's base address and keeps the slash that follows it. An address of another
    // host gives an empty path.
    return address.startsWith(f.server.baseUrl()) ? address.mid(f.server.baseUrl().size()) : QString();
}

// Encodes a plain picture in memory. Both formats get the same pixels, so the JPEG and PNG rows of
// ownPictures_data() differ in the encoding alone.
QByteArray pictureBytes(const char *format, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(20, 160, 90));
    QByteArray bytes;
    // The buffer writes straight into "bytes", which is therefore complete once save() returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 40);
    return bytes;
}

} // namespace

// Qt Test runs each slot that has a "_data" partner once per row. Every run builds its own Fixture
// and so starts from the seed, which means that rows may change settings without regard to their
// order.
class tst_SandboxShopSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingLimits_data();
    void settingLimits();
    void presetsAreServedPictures();
    void presetApplies_data();
    void presetApplies();
    void ownPictures_data();
    void ownPictures();
};

void tst_SandboxShopSetup::settingLimits_data()
{
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message"); // of a refusal
    QTest::newRow("notice of 50") << QJsonObject { { "announcement", QString(50, u'公') } } << true << "";
    // One past the limit: the character is a single UTF-16 unit, so 50 units pass and 51 are
    // refused.
    QTest::newRow("notice of 51") << QJsonObject { { "announcement", QString(51, u'公') } } << false
                                  << "店铺公告不能超过50个字";
    // The emoji lies outside the basic plane and takes two UTF-16 units. 49 + 2 = 51, so the
    // notice is refused although a reader counts 50 characters.
    QTest::newRow("notice of 49 and an emoji")
        << QJsonObject { { "announcement", QString(QString(49, u'公') + QStringLiteral("\U0001F600")) } } << false
        << "店铺公告不能超过50个字";
    // The limit itself is allowed; the two rows after it lie just above.
    QTest::newRow("percent 100") << QJsonObject { { "is_default", 1 }, { "profit_type", 2 }, { "profit_value", "100" } }
                                 << true << "";
    QTest::newRow("percent 100.5") << QJsonObject { { "is_default", 1 }, { "profit_type", 2 }, { "profit_value", "100.5" } }
                                   << false << "利润百分比不得超过100%";
    // A check that first cut the value to a whole number would see 100 here and let it through.
    QTest::newRow("percent 100.01") << QJsonObject { { "is_default", 1 }, { "profit_type", 2 }, { "profit_value", "100.01" } }
                                    << false << "利润百分比不得超过100%";
    // With "profit_type" 1 the value is an amount, so the limit of 100 must not touch it.
    QTest::newRow("amount 150") << QJsonObject { { "is_default", 1 }, { "profit_type", 1 }, { "profit_value", "150" } }
                                << true << "";
    QTest::newRow("strategy 3") << QJsonObject { { "pricing_strategy", "3" } } << false << "参数错误";
    // The strategy is sent as text and read back as a number; settingLimits() compares with a
    // fixed 2, so a row with another accepted strategy needs that check changed too.
    QTest::newRow("strategy as text") << QJsonObject { { "pricing_strategy", "2" } } << true << "";
}

void tst_SandboxShopSetup::settingLimits()
{
    QFETCH(QJsonObject, params);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    Fixture f;
    // Must be read before the change, as a refusal is judged by comparing the two overviews.
    const QJsonObject before = setupOverview(f, Seed::merchant);
    const auto result = setupChange(f, params);
    const QJsonObject after = setupOverview(f, Seed::merchant);
    if (!stored) {
        QVERIFY(result.code() != QStringLiteral("0000"));
        QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), message);
        // Comparing the whole overview also catches a refused request that stored some of its
        // fields, such as "is_default" beside a refused "profit_value".
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(result.code(), QStringLiteral("0000"));
    // The notice is sent as "announcement" but read back as "zannouncement".
    if (params.contains(QStringLiteral("announcement")))
        QCOMPARE(after.value(QStringLiteral("zannouncement")), params.value(QStringLiteral("announcement")));
    if (params.contains(QStringLiteral("profit_value")))
        QCOMPARE(after.value(QStringLiteral("profit_value")).toDouble(),
                 params.value(QStringLiteral("profit_value")).toString().toDouble());
    if (params.contains(QStringLiteral("pricing_strategy")))
        QCOMPARE(after.value(QStringLiteral("pricing_strategy")).toInt(), 2);
}

void tst_SandboxShopSetup::presetsAreServedPictures()
{
    Fixture f;
    const auto result = paperCall(f, QStringLiteral("get_paper_img"), {});
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QJsonArray presets = result.reply().value(QStringLiteral("Data")).toArray();
    QCOMPARE(presets.size(), 5);
    for (const QJsonValue &preset : presets) {
        const QString address = preset.toString();
        QVERIFY2(address.contains(QStringLiteral("shop_topback")), qPrintable(address));
        // The address is fetched as well, since a well-formed address alone does not show that the
        // picture exists.
        const auto picture = f.client->get(localPath(f, address));
        QCOMPARE(picture.status, 200);
        const QImage image = QImage::fromData(picture.body);
        QVERIFY2(!image.isNull(), qPrintable(address));
        // Wide pictures, as the sign board is drawn 3:1.
        QCOMPARE(image.width(), 3 * image.height());
    }
}

void tst_SandboxShopSetup::presetApplies_data()
{
    QTest::addColumn<QString>("papername");
    QTest::addColumn<qint64>("sellerId"); // as sent; 0 for the caller's own
    QTest::addColumn<bool>("applied");
    QTest::newRow("a preset") << "shop_topback_3.png" << qint64(0) << true;
    QTest::newRow("unknown name") << "shop_topback_9.png" << qint64(0) << false;
    // The path ends in the preset name that the first row applies, so a check of the ending alone
    // would accept it.
    QTest::newRow("a path") << "../images/shop_topback_3.png" << qint64(0) << false;
    QTest::newRow("empty") << "" << qint64(0) << false;
    // 1001 is the seeded seller, while the request is signed in as the merchant.
    QTest::newRow("another seller's shop") << "shop_topback_2.png" << qint64(1001) << false;
}

void tst_SandboxShopSetup::presetApplies()
{
    QFETCH(QString, papername);
    QFETCH(qint64, sellerId);
    QFETCH(bool, applied);
    Fixture f;
    // Both shops are read first, so that the test can tell a change in the caller's shop from one
    // in the other's.
    const QString mine = setupOverview(f, Seed::merchant).value(QStringLiteral("paper_img")).toString();
    const QString theirs = setupOverview(f, Seed::seller).value(QStringLiteral("paper_img")).toString();
    QJsonObject params { { QStringLiteral("papername"), papername } };
    // For 0 the key stays out and paperCall() fills in the caller's own id.
    if (sellerId)
        params.insert(QStringLiteral("seller_id"), sellerId);
    const auto result = paperCall(f, QStringLiteral("set_paper_img"), params);
    QCOMPARE(result.code() == QStringLiteral("0000"), applied);
    const QString now = setupOverview(f, Seed::merchant).value(QStringLiteral("paper_img")).toString();
    // Stands before the branch on purpose: the other seller's sign must stay the same whether the
    // preset was applied or refused.
    QCOMPARE(setupOverview(f, Seed::seller).value(QStringLiteral("paper_img")).toString(), theirs);
    if (!applied) {
        // The shop's own refusals say why (the owner check answers before the shop is asked).
        if (!sellerId)
            QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), QStringLiteral("招牌图片不存在"));
        QCOMPARE(now, mine);
        return;
    }
    // The overview gives a full address, not the bare name that was sent, so the ending is
    // compared.
    QVERIFY2(now.endsWith(QStringLiteral("/images/") + papername), qPrintable(now));
    QCOMPARE(f.client->get(localPath(f, now)).status, 200);
}

void tst_SandboxShopSetup::ownPictures_data()
{
    QTest::addColumn<QJsonObject>("params"); // besides "seller_id"
    QTest::addColumn<QString>("column");     // the shop field that takes the picture; "" for none
    QTest::addColumn<QString>("message");
    const QString jpeg = QString::fromLatin1(pictureBytes("JPEG", QSize(90, 30)).toBase64());
    const QString png = QString::fromLatin1(pictureBytes("PNG", QSize(90, 30)).toBase64());
    // The empty "papername" and "paperdata" must count as no sign at all, neither failing the
    // request nor clearing the sign.
    QTest::newRow("logo") << QJsonObject { { "logoname", "logo.png" }, { "logodata", jpeg }, { "papername", "" },
                                           { "paperdata", "" } }
                          << "zshoplogo" << "成功";
    QTest::newRow("sign, no logo name") << QJsonObject { { "papername", "paper.png" }, { "paperdata", jpeg },
                                                         { "logodata", "" } }
                                        << "paper_img" << "成功";
    // The name ends in ".png" here and in the accepted row above, so it is the data that decides:
    // JPEG passes, PNG does not.
    QTest::newRow("not a JPEG") << QJsonObject { { "papername", "paper.png" }, { "paperdata", png }, { "logodata", "" } }
                                << "" << "图片格式不正确";
    // "%" is not in the Base64 alphabet, so decoding fails. The next row decodes well but holds no
    // picture, and gets the other message.
    QTest::newRow("not Base64") << QJsonObject { { "logoname", "logo.png" }, { "logodata", "%%%" } } << ""
                                << "图片数据无效";
    QTest::newRow("text as a picture")
        << QJsonObject { { "logoname", "logo.png" }, { "logodata", QString::fromLatin1(QByteArray("hello").toBase64()) } }
        << "" << "图片格式不正确";
    QTest::newRow("nothing") << QJsonObject { { "logoname", "logo.png" }, { "logodata", "" }, { "paperdata", "" } }
                             << "" << "图片数据无效";
}

void tst_SandboxShopSetup::ownPictures()
{
    QFETCH(QJsonObject, params);
    QFETCH(QString, column);
    QFETCH(QString, message);
    Fixture f;
    const QJsonObject before = setupOverview(f, Seed::merchant);
    params.insert(QStringLiteral("seller_id"), Seed::merchant.sellerId);
    const auto result = f.asSeller(setupUpload, QStringLiteral("UploadSellerImg"), params, Seed::merchant);
    // Checked ahead of the branch, as the accepted rows expect a set message too.
    QCOMPARE(result.reply().value(QStringLiteral("Message")).toString(), message);
    const QJsonObject after = setupOverview(f, Seed::merchant);
    if (column.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(result.code(), QStringLiteral("0000"));
    const QString address = after.value(column).toString();
    // Without this, the seeded picture's address could satisfy the checks that follow.
    QVERIFY(address != before.value(column).toString());
    const auto picture = f.client->get(localPath(f, address));
    QCOMPARE(picture.status, 200);
    // Naming the format makes the decoder accept JPEG alone; the size shows that the picture was
    // not scaled.
    QCOMPARE(QImage::fromData(picture.body, "JPEG").size(), QSize(90, 30));
    // The other picture and the other seller stay.
    const QString other = column == u"zshoplogo" ? QStringLiteral("paper_img") : QStringLiteral("zshoplogo");
    QCOMPARE(after.value(other), before.value(other));
    // The same valid pictures once more, now for another seller's shop under the merchant's
    // sign-in, so the owner is all that can be refused.
    auto foreign = params;
    foreign.insert(QStringLiteral("seller_id"), Seed::seller.sellerId);
    const QJsonObject theirs = setupOverview(f, Seed::seller);
    QVERIFY(f.asSeller(setupUpload, QStringLiteral("UploadSellerImg"), foreign, Seed::merchant).code()
            != QStringLiteral("0000"));
    QCOMPARE(setupOverview(f, Seed::seller), theirs);
}

// The ".moc" include is needed because the Q_OBJECT class is declared in a source file; without it
// the class's meta-object code is not compiled in.
MALL_TEST_MAIN(tst_SandboxShopSetup)
#include "tst_SandboxShopSetup.moc"
