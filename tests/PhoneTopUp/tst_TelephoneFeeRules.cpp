// The top-up page's rules: typing and spacing the number, the number check, contact numbers,
// and which offer a face value stands for.
#include "TestMain.h"

#include "Kit/RecordMapper.h"
#include "PhoneTopUp/TelephoneFeeRules.h"

#include <QJsonDocument>
#include <QTest>

// Calls the functions of TelephoneFeeRules with literal values, with no page, server or window.
// Several results feed the next rule as they do on the page: type() builds the text that
// isMobilephone() and digitsOf() accept, and offersFrom() makes the list that offerFor() searches.
// Replies are written as JSON and parsed, so numbers, texts and nulls arrive in the form a parsed
// reply has. Most tests are a table in a _data function and a short body that runs once per row.
class tst_TelephoneFeeRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void typingElevenDigitsSpacesAndCompletes();
    void check_data();
    void check();
    void contact_data();
    void contact();
    void faceValues();
    void lastEqualOfferWins_data();
    void lastEqualOfferWins();
    void offersOfABadReply_data();
    void offersOfABadReply();
    void staleReplies_data();
    void staleReplies();
    void confirmationDict_data();
    void confirmationDict();
    void bannerRoutes_data();
    void bannerRoutes();
    void unreadReplies_data();
    void unreadReplies();
};

void tst_TelephoneFeeRules::typing_data()
{
    QTest::addColumn<QString>("current");
    // current, from, length and replacement describe one edit: the text before it, the range it
    // replaces and what is put in. A length of 1 with an empty replacement is a Backspace.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<bool>("clears");
    QTest::newRow("first digit") << "" << 0 << 0 << "1" << "1" << false << true;
    // The space is put in together with the fourth digit, not after the third: "138" plus "0"
    // becomes "138 0". The ninth character works the same way in the next row.
    QTest::newRow("space after three") << "138" << 3 << 0 << "0" << "138 0" << false << true;
    QTest::newRow("space after eight") << "138 0013" << 8 << 0 << "8" << "138 0013 8" << false << true;
    // The text goes from 12 to 13 characters, which is a whole number with its two spaces. This
    // keystroke completes the number and, unlike the ones before it, does not clear the choice.
    QTest::newRow("completing keystroke") << "138 0013 800" << 12 << 0 << "0" << "138 0013 8000" << true << false;
    QTest::newRow("delete from complete") << "138 0013 8000" << 12 << 1 << "" << "138 0013 800" << false << true;
    // The text is three characters long, as in the row where a space is added, but a deletion must
    // not add one, or Backspace would put back what it takes away.
    QTest::newRow("delete does not space") << "138" << 2 << 1 << "" << "13" << false << true;
    // Eleven digits pasted into an empty field get no spaces and do not complete the number; the
    // keystroke rule looks at the field as it was before the edit.
    QTest::newRow("paste whole number") << "" << 0 << 0 << "13800138000" << "13800138000" << false << true;
    // Twelve characters before the edit are enough to complete, even though two are added and the
    // result has 14.
    QTest::newRow("paste into twelve completes") << "138 0013 800" << 0 << 0 << "99" << "138 0013 80099" << true << false;
    // These two rows mark the limit: an edit of a 13-character text still clears the choice, an
    // edit of a 14-character one doesn't.
    QTest::newRow("13 characters still clears") << "1380013800000" << 13 << 0 << "1" << "13800138000001" << false << true;
    QTest::newRow("14 characters no longer clear") << "13800138000000" << 14 << 0 << "1" << "138001380000001" << false << false;
}

void tst_TelephoneFeeRules::typing()
{
    QFETCH(QString, current);
    QFETCH(int, from);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    const auto step = TelephoneFeeRules::type(current, from, length, replacement);
    QTEST(step.text, "text");
    QTEST(step.completes, "completes");
    QTEST(step.clearsChoice, "clears");
}

void tst_TelephoneFeeRules::typingElevenDigitsSpacesAndCompletes()
{
    QString text;
    int completedAt = -1;
    const QString digits = QStringLiteral("13800138000");
    // Types the digits one at a time at the end, feeding each result into the next call. Spaces
    // come in at i = 3 and i = 7, and at i = 10 the text grows from 12 to 13 characters and
    // completes.
    for (int i = 0; i < digits.size(); ++i) {
        const auto step = TelephoneFeeRules::type(text, int(text.size()), 0, digits.mid(i, 1));
        text = step.text;
        if (step.completes) {
            // Still -1 here means that no earlier digit completed the number; completing twice
            // would start two lookups.
            QCOMPARE(completedAt, -1);
            completedAt = i;
        }
    }
    QCOMPARE(text, QStringLiteral("138 0013 8000"));
    QCOMPARE(completedAt, 10);
    QVERIFY(TelephoneFeeRules::isMobilephone(text));
    QCOMPARE(TelephoneFeeRules::digitsOf(text), digits);
}

void tst_TelephoneFeeRules::check_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("ok");
    // Two digits and the nine that follow make eleven, so only the prefix decides whether these
    // numbers pass.
    for (const char *prefix : { "13", "14", "15", "17", "18" })
        QTest::newRow(prefix) << QString::fromLatin1(prefix) + QStringLiteral("800138000") << true;
    for (const char *prefix : { "12", "16", "19", "10" })
        QTest::newRow(prefix) << QString::fromLatin1(prefix) + QStringLiteral("800138000") << false;
    // Spaces are accepted because the field shows the number with them; dashes, in a later row,
    // are not.
    QTest::newRow("spaced") << "138 0013 8000" << true;
    QTest::newRow("ten digits") << "1380013800" << false;
    QTest::newRow("twelve digits") << "138001380000" << false;
    QTest::newRow("bar as written") << "1|800138000" << true;
    QTest::newRow("dashes") << "138-0013-8000" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_TelephoneFeeRules::check()
{
    QFETCH(QString, number);
    QTEST(TelephoneFeeRules::isMobilephone(number), "ok");
}

void tst_TelephoneFeeRules::contact_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("shown");
    // The country code and the dashes go first, then spaces are put in after three and after seven
    // digits.
    QTest::newRow("+86 with dashes") << "+86 138-0013-8000" << "138 0013 8000";
    QTest::newRow("+86 joined") << "+8613800138000" << "138 0013 8000";
    QTest::newRow("dashes") << "138-0013-8000" << "138 0013 8000";
    // Eight characters stay as they are; from nine on the text is split into three, four and the
    // rest, so "123456789" becomes "123 4567 89".
    QTest::newRow("8 characters") << "12345678" << "12345678";
    QTest::newRow("9 characters") << "123456789" << "123 4567 89";
    // Brackets are not removed, and the split goes by position and not by digit: "(01", "0)12" and
    // the remaining "345678".
    QTest::newRow("brackets stay") << "(010)12345678" << "(01 0)12 345678";
    QTest::newRow("no number") << "" << "";
}

void tst_TelephoneFeeRules::contact()
{
    QFETCH(QString, raw);
    QTEST(TelephoneFeeRules::contactNumber(raw), "shown");
}

void tst_TelephoneFeeRules::faceValues()
{
    const QStringList values = TelephoneFeeRules::faceValues();
    // The order matters as well as the values: the page's amount buttons are reached by position,
    // with 10 first and 30 third.
    QCOMPARE(values.join(QLatin1Char(',')), QStringLiteral("10,20,30,50,100,200,300,500"));
    for (const QString &value : values)
        QCOMPARE(TelephoneFeeRules::faceValueOf(value + QStringLiteral("元")), Money::fromText(value));
    // The unit without a number gives no value, which is different from a value of zero.
    QVERIFY(!TelephoneFeeRules::faceValueOf(QStringLiteral("元")));
}

void tst_TelephoneFeeRules::lastEqualOfferWins_data()
{
    QTest::addColumn<QByteArray>("offers");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("price"); // empty: none
    QTest::addColumn<QString>("note");
    QTest::newRow("one") << QByteArray(R"([{"total_amount":50,"real_amount":49.8,"text_value":"a"}])") << "50" << "¥49.80" << "a";
    // Amounts sent as text match too: "50.00" equals the face value 50. A missing text_value gives
    // an empty note.
    QTest::newRow("text amounts") << QByteArray(R"([{"total_amount":"50.00","real_amount":"49.80"}])") << "50" << "¥49.80" << "";
    // Two offers share the face value 50. The one at the end wins, so the price is 49.50 and not
    // 49.80, and its note is empty.
    QTest::newRow("last of two numbers") << QByteArray(R"([{"total_amount":50,"real_amount":49.8},{"total_amount":30,"real_amount":29.85},{"total_amount":50,"real_amount":49.5,"text_value":""}])")
                                         << "50" << "¥49.50" << "";
    QTest::newRow("none for 300") << QByteArray(R"([{"total_amount":50,"real_amount":49.8}])") << "300" << "" << "";
    // An offer without total_amount matches no face value, though it has a price.
    QTest::newRow("missing face") << QByteArray(R"([{"real_amount":49.8}])") << "50" << "" << "";
}

void tst_TelephoneFeeRules::lastEqualOfferWins()
{
    QFETCH(QByteArray, offers);
    QFETCH(QString, face);
    QFETCH(QString, price);
    const auto list = TelephoneFeeRules::offersFrom(QJsonDocument::fromJson(offers).toVariant());
    // The face column has to hold a readable amount, because the parsed value is dereferenced
    // without a check.
    const auto offer = TelephoneFeeRules::offerFor(list, *Money::fromText(face));
    // An empty price in the row stands for "no offer", so finding one there fails the test just as
    // missing an expected one does.
    QCOMPARE(offer != nullptr, !price.isEmpty());
    if (!offer)
        return;
    QCOMPARE(TelephoneFeeRules::yuanText(offer->real_amount), price);
    QTEST(offer->text_value, "note");
}

void tst_TelephoneFeeRules::offersOfABadReply_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("count");
    QTest::newRow("object") << QByteArray(R"({"data":{"total_amount":50}})") << 0;
    QTest::newRow("text") << QByteArray(R"({"data":"50"})") << 0;
    QTest::newRow("null") << QByteArray(R"({"data":null})") << 0;
    // Elements that are not objects are skipped. The empty object counts as an offer, unlike an
    // order record with a field missing, so 2 of the 4 remain.
    QTest::newRow("mixed elements") << QByteArray(R"({"data":[1,{"total_amount":50},"x",{}]})") << 2;
}

void tst_TelephoneFeeRules::offersOfABadReply()
{
    QFETCH(QByteArray, data);
    // The value under test sits inside an object so that a bare text or null can be written as
    // valid JSON and taken out again.
    const QVariant value = QJsonDocument::fromJson(data).toVariant().toMap().value(QStringLiteral("data"));
    QTEST(int(TelephoneFeeRules::offersFrom(value).size()), "count");
}

void tst_TelephoneFeeRules::staleReplies_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("current");
    // The number asked for has plain digits while the field has spaces, so the comparison must
    // ignore the spacing.
    QTest::newRow("same") << "13800138000" << "138 0013 8000" << true;
    QTest::newRow("edited since") << "13800138000" << "138 0013 800" << false;
    QTest::newRow("another number") << "13800138000" << "139 0013 8000" << false;
}

void tst_TelephoneFeeRules::staleReplies()
{
    QFETCH(QString, asked);
    QFETCH(QString, field);
    QTEST(TelephoneFeeRules::replyStillCurrent(asked, field), "current");
}

void tst_TelephoneFeeRules::confirmationDict_data()
{
    QTest::addColumn<QByteArray>("check");
    QTest::addColumn<QString>("carrier");
    // The expected dictionary is compact JSON with its keys in sorted order, as QJsonDocument
    // writes them. A new key has to be put in at its sorted place.
    QTest::addColumn<QByteArray>("dict"); // empty: opens nothing
    QTest::newRow("checked") << QByteArray(R"({"productId":920102})") << "广东移动"
                             << QByteArray(R"({"affiliation":"广东移动","maxCaseDoughMoney":5,"maxGoldTicketMoney":20,"phoneFeeMoney":30,"phoneNum":"138 0013 8000","phonePayMoney":29.85,"product_Id":920102})");
    // No product id, a null one and an empty carrier each give no dictionary, so the confirmation
    // doesn't open with half its data.
    QTest::newRow("no product id") << QByteArray(R"({"x":1})") << "广东移动" << QByteArray();
    QTest::newRow("null product id") << QByteArray(R"({"productId":null})") << "广东移动" << QByteArray();
    QTest::newRow("no carrier") << QByteArray(R"({"productId":920102})") << "" << QByteArray();
}

void tst_TelephoneFeeRules::confirmationDict()
{
    QFETCH(QByteArray, check);
    QFETCH(QString, carrier);
    QFETCH(QByteArray, dict);
    // The face value is the text "30" on purpose: the dictionary must still carry the number 30.
    const QByteArray offerJson = R"({"total_amount":"30","real_amount":29.85,"max_virtual_amount":5,"max_goldstamp_amount":20,"product_Id":920102})";
    const auto offer = Kit::mapRecord<TelephoneFeeChargingModel>(QJsonDocument::fromJson(offerJson).toVariant());
    QVERIFY(offer);
    const auto made = TelephoneFeeRules::confirmationDict(QJsonDocument::fromJson(check).toVariant().toMap(),
                                                          QStringLiteral("138 0013 8000"), carrier, *offer);
    QCOMPARE(made.has_value(), !dict.isEmpty());
    if (made)
        QCOMPARE(QJsonDocument::fromVariant(*made).toJson(QJsonDocument::Compact), dict);
}

void tst_TelephoneFeeRules::bannerRoutes_data()
{
    using Route = PlayGroundRules::Route;
    QTest::addColumn<int>("type");
    QTest::addColumn<Route>("route");
    // addRow() builds the row name from the number, so a failure names the banner type.
    for (int type = 7; type <= 11; ++type)
        QTest::addRow("%d", type) << type << Route::Activity;
    QTest::newRow("12 nothing here") << 12 << Route::Nothing;
    QTest::newRow("13") << 13 << Route::ShareTasks;
    QTest::newRow("14 nothing here") << 14 << Route::Nothing;
    QTest::newRow("15") << 15 << Route::Nothing;
    QTest::newRow("16") << 16 << Route::CrossBorder;
    for (int type = 17; type <= 19; ++type)
        QTest::addRow("%d", type) << type << Route::GoodsList;
    // Takes in values just outside the ranges above, 6 and 20, as well as zero and a negative one;
    // none of them may open anything.
    for (int type : { 0, 1, 3, 6, 20, -1 })
        QTest::addRow("other %d", type) << type << Route::Nothing;
}

void tst_TelephoneFeeRules::bannerRoutes()
{
    QFETCH(int, type);
    QFETCH(PlayGroundRules::Route, route);
    // Compared as int, so that a failure prints the two values.
    QCOMPARE(int(TelephoneFeeRules::bannerRoute(type)), int(route));
    const auto options = TelephoneFeeRules::bannerActivityOptions();
    QVERIFY(options.goodsAfterAddress);
    QCOMPARE(options.oneIndianaPid, 17);
}

void tst_TelephoneFeeRules::unreadReplies_data()
{
    QTest::addColumn<QVariant>("reply");
    // True means that the reply can't be understood at all. A refusal with a Code was read, so it
    // is false here although the request did not succeed.
    QTest::addColumn<bool>("unread");
    QTest::newRow("none") << QVariant() << true;
    // An object with nothing in it counts as unread, just like no reply.
    QTest::newRow("empty object") << QVariant(QVariantMap()) << true;
    QTest::newRow("result text that is no JSON") << QVariant(QStringLiteral("<html>oops</html>")) << true;
    QTest::newRow("a list") << QVariant(QVariantList { 1 }) << true;
    QTest::newRow("a refusal") << QVariant(QVariantMap { { QStringLiteral("Code"), QStringLiteral("1001") } }) << false;
    QTest::newRow("a success") << QVariant(QVariantMap { { QStringLiteral("Code"), QStringLiteral("0000") },
                                                         { QStringLiteral("Data"), QVariantList() } })
                               << false;
}

void tst_TelephoneFeeRules::unreadReplies()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, unread);
    QCOMPARE(TelephoneFeeRules::unreadReply(reply), unread);
}

MALL_TEST_GUILESS_MAIN(tst_TelephoneFeeRules)
#include "tst_TelephoneFeeRules.moc"
