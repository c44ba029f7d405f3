// The shop settings' rules without a window: the price setting's checks and request bodies, how
// the price row starts, who sees the pricing section, the notice's limit, the strategies, the
// sign-board tiles, the upload bodies and the shop overview record of request 28.
#include "TestMain.h"

#include "Network/ReplyDecoder.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopSetupRules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using ShopSetupRules::ProfitKind;
// addColumn and QFETCH carry ProfitKind through the meta-type system, and QTest will not compile
// the column without this declaration. It must stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(ProfitKind)

namespace {

// It takes two of the notice's 50 units, so it can straddle the limit: after 49 letters its halves
// would be units 50 and 51.
const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units

// A complete record that decodes. The edge-case test copies it and removes or nulls keys, so a key
// dropped here would make those checks pass or fail for another reason. salenum is text on
// purpose, and profit_value has a fraction that must survive.
QJsonObject overviewObject()
{
    return QJsonDocument::fromJson(R"({"SendgoodsOrder":1,"accomplishorder":2,"allorder":3,"clientnum":4,
        "closeOrder":5,"consignmentOrder":6,"goodsnum":7,"obligationOrder":8,"paper_img":"p","salenum":"9.50",
        "visitors":10,"zannouncement":"n","zshop_name":"s","zshoplogo":"l","is_default":1,"profit_type":2,
        "profit_value":12.5,"pricing_strategy":2})")
        .object();
}

// Wraps the records in a successful reply and sends it through the decoder as request 28. value()
// gives an empty list when the result holds something else, so a rejected record reaches the
// callers as an empty list.
ShopPreviewInfoList decodeOverview(const QJsonArray &data)
{
    const QJsonObject reply { { QStringLiteral("Code"), QStringLiteral("0000") },
                              { QStringLiteral("Message"), QStringLiteral("成功") },
                              { QStringLiteral("Data"), data } };
    const auto result = ReplyDecoder::decode(28, QJsonValue(reply), true, ReplyDecoder::Context());
    return result.data.value<ShopPreviewInfoList>();
}

} // namespace

// QtTest runs the private slots in the order declared. A slot ending in _data fills a table, and
// the slot of the same name then runs once per row. The class has no fields, so the tests share
// only the constant and helpers above.
class tst_ShopSetupRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void priceSaveChecks_data();
    void priceSaveChecks();
    void priceRowStartsFromTheRecord_data();
    void priceRowStartsFromTheRecord();
    void pricingSectionByAccountKind_data();
    void pricingSectionByAccountKind();
    void noticeEdits_data();
    void noticeEdits();
    void noticeCutKeepsPairsWhole();
    void saveReplyTexts_data();
    void saveReplyTexts();
    void strategies();
    void signTiles_data();
    void signTiles();
    void paperNames_data();
    void paperNames();
    void presetLists_data();
    void presetLists();
    void tileLayout();
    void brandLabels();
    void uploadBodies();
    void overviewRecordEdgeCases();
    void presetReplies_data();
    void presetReplies();
};

// A row with a refusal leaves sent empty; a row without one lists what the body must hold.
// Together the rows fix the order of the rules: a kind must be chosen, then that kind's text is
// checked, and the switch only decides what is sent.
void tst_ShopSetupRules::priceSaveChecks_data()
{
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<ProfitKind>("checked");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QVariantMap>("sent"); // besides goodAction and seller_id
    const QVariantMap none;
    QTest::newRow("never drawn on") << false << ProfitKind::None << "" << "" << "请选择售价默认建议价类型" << none;
    QTest::newRow("never drawn on, switch on") << true << ProfitKind::None << "5" << "5"
                                               << "请选择售价默认建议价类型" << none;
    QTest::newRow("empty amount") << true << ProfitKind::Amount << "" << "20" << "请填写利润固定值" << none;
    // Two spaces count as nothing typed.
    QTest::newRow("blank amount") << true << ProfitKind::Amount << "  " << "" << "请填写利润固定值" << none;
    // The amount of 3 does not help: it is the checked kind's text that has to be filled.
    QTest::newRow("empty percent") << true << ProfitKind::Percent << "3" << "" << "请填写利润固定百分比" << none;
    QTest::newRow("percent 100.5") << true << ProfitKind::Percent << "" << "100.5" << "利润百分比不得超过100%"
                                   << none;
    // Guards against a comparison of whole numbers: 100.01 cut to 100 would pass, because 100
    // itself is allowed.
    QTest::newRow("percent 100.01") << true << ProfitKind::Percent << "" << "100.01"
                                    << "利润百分比不得超过100%" << none;
    QTest::newRow("percent 100") << true << ProfitKind::Percent << "" << "100" << ""
                                 << QVariantMap { { "is_default", 1 }, { "profit_type", 2 }, { "profit_value", "100" } };
    // The trailing zero must survive, which a detour through a number would lose.
    QTest::newRow("amount as typed") << true << ProfitKind::Amount << "12.30" << "" << ""
                                     << QVariantMap { { "is_default", 1 }, { "profit_type", 1 }, { "profit_value", "12.30" } };
    // The limit of 100 belongs to the percentage; an amount of 150 is sent as it is.
    QTest::newRow("amount over 100 is fine") << true << ProfitKind::Amount << "150" << "" << ""
                                             << QVariantMap { { "is_default", 1 }, { "profit_type", 1 }, { "profit_value", "150" } };
    // With the switch off, is_default 0 travels without the profit: the checked percent and its
    // 15.00 stay out of the body.
    QTest::newRow("switch off after drawing") << false << ProfitKind::Percent << "" << "15.00" << ""
                                              << QVariantMap { { "is_default", 0 } };
    // The empty amount is refused although, with the switch off, it would not have been sent.
    QTest::newRow("switch off still checks the drawn pair") << false << ProfitKind::Amount << "" << "" 
                                                            << "请填写利润固定值" << none;
}

void tst_ShopSetupRules::priceSaveChecks()
{
    QFETCH(bool, switchOn);
    QFETCH(ProfitKind, checked);
    QFETCH(QString, amount);
    QFETCH(QString, percent);
    QFETCH(QString, refusal);
    QFETCH(QVariantMap, sent);
    const auto check = ShopSetupRules::checkPriceSave({ switchOn, checked, amount, percent }, QVariant(1002));
    QCOMPARE(check.refusal, refusal);
    // A refusal must come with empty params, so a caller never holds a half-built body.
    if (!refusal.isEmpty()) {
        QVERIFY(check.params.isEmpty());
        return;
    }
    // The rows list only what varies. The two keys common to the accepted bodies are added here,
    // and the whole maps are compared so that an extra key fails too.
    QVariantMap expected = sent;
    expected.insert(QStringLiteral("goodAction"), QStringLiteral("set_seller"));
    expected.insert(QStringLiteral("seller_id"), 1002);
    QCOMPARE(check.params, expected);
    // The flags travel as numbers, the profit as the typed text.
    QCOMPARE(check.params.value(QStringLiteral("is_default")).typeId(), QMetaType::Int);
}

void tst_ShopSetupRules::priceRowStartsFromTheRecord_data()
{
    QTest::addColumn<int>("isDefault");
    QTest::addColumn<int>("profitType");
    QTest::addColumn<double>("profitValue");
    QTest::addColumn<ProfitKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("height");
    QTest::newRow("amount") << 1 << 1 << 15.5 << ProfitKind::Amount << "15.50" << 130.0;
    QTest::newRow("percent 15") << 1 << 2 << 15.0 << ProfitKind::Percent << "15.00" << 130.0;
    // Type 0 falls to percent just as 2 does; of the values tried here, 1 alone gives the amount.
    QTest::newRow("type 0 counts as percent") << 1 << 0 << 10.0 << ProfitKind::Percent << "10.00" << 130.0;
    // Two decimals by rounding, not by cutting: 12.345 becomes 12.35 rather than 12.34.
    QTest::newRow("fraction kept") << 1 << 2 << 12.345 << ProfitKind::Percent << "12.35" << 130.0;
    QTest::newRow("switch off") << 0 << 1 << 3.0 << ProfitKind::Amount << "3.00" << 50.0;
    // A flag of 2 gets the same 50 points as 0, so a plain "not zero" test for the tall row would
    // fail here.
    QTest::newRow("odd flag: short row") << 2 << 1 << 3.0 << ProfitKind::Amount << "3.00" << 50.0;
}

// Each row feeds three separate functions: the type gives the kind, the value gives the text and
// the flag gives the height. None of them sees the other two inputs.
void tst_ShopSetupRules::priceRowStartsFromTheRecord()
{
    QFETCH(int, isDefault);
    QFETCH(int, profitType);
    QFETCH(double, profitValue);
    QFETCH(ProfitKind, kind);
    QFETCH(QString, text);
    QFETCH(double, height);
    QCOMPARE(ShopSetupRules::drawnKind(profitType), kind);
    QCOMPARE(ShopSetupRules::profitText(profitValue), text);
    QCOMPARE(ShopSetupRules::priceRowHeight(isDefault), height);
}

// The hidden combination is seller type 1 with pass value 0. The columns are QVariant so that rows
// can give the same values as numbers and as texts.
void tst_ShopSetupRules::pricingSectionByAccountKind_data()
{
    QTest::addColumn<QVariant>("sellerType");
    QTest::addColumn<QVariant>("isPass");
    QTest::addColumn<bool>("shown");
    QTest::newRow("certified merchant") << QVariant(1) << QVariant(1) << true;
    QTest::newRow("uncertified merchant") << QVariant(1) << QVariant(0) << false;
    QTest::newRow("uncertified merchant, texts") << QVariant("1") << QVariant("0") << false;
    QTest::newRow("resubmitted merchant") << QVariant(1) << QVariant(2) << true;
    // Pass value 0 hides the section for type 1 but has no effect here or for type 3.
    QTest::newRow("seller") << QVariant(0) << QVariant(0) << true;
    QTest::newRow("promoter") << QVariant(3) << QVariant(0) << true;
}

void tst_ShopSetupRules::pricingSectionByAccountKind()
{
    QFETCH(QVariant, sellerType);
    QFETCH(QVariant, isPass);
    QFETCH(bool, shown);
    QCOMPARE(ShopSetupRules::hasPricingSection(sellerType, isPass), shown);
}

// location and length mark the range being replaced, in UTF-16 units. The new size is the text
// minus length plus the replacement, and it may reach 50. Beyond that the edit is refused, and
// insertion holds the part that still fits.
void tst_ShopSetupRules::noticeEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("location");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("endEditing");
    QTest::addColumn<QString>("insertion");
    const QString t49 = QString(49, u'店');
    const QString t50 = QString(50, u'店');
    const QString t45 = QString(45, u'店');
    QTest::newRow("50th accepted") << t49 << 49 << 0 << "a" << true << false << "";
    QTest::newRow("51st refused") << t50 << 50 << 0 << "a" << false << false << "";
    // 45 + 10 = 55 is too long; 50 - 45 leaves room for 5 digits.
    QTest::newRow("paste 10 into 45 gives 5") << t45 << 45 << 0 << "0123456789" << false << false << "01234";
    // The selected units count as freed: 50 - 3 = 47, so three of the six letters fit.
    QTest::newRow("paste over a selection") << t50 << 0 << 3 << "abcdef" << false << false << "abc";
    // A return is refused even with plenty of room, and it asks for the editing to end instead of
    // offering an insertion.
    QTest::newRow("return ends editing") << QString("店") << 1 << 0 << "\n" << false << true << "";
    // A full notice must still be able to shrink.
    QTest::newRow("deletion") << t50 << 10 << 5 << "" << true << false << "";
    QTest::newRow("emoji into 48 fits") << QString(48, u'a') << 48 << 0 << emoji << true << false << "";
    // One unit is free and the emoji needs two. Half of it would be a lone surrogate, so nothing
    // is offered.
    QTest::newRow("emoji at the boundary stays out whole") << t49 << 49 << 0 << emoji << false << false << "";
    // 45 + 4 + 2 = 51. A cut at 50 would keep the emoji's first half, so it moves back to the end
    // of "abcd".
    QTest::newRow("paste cut before an emoji") << t45 << 45 << 0 << QString("abcd") + emoji << false << false
                                                << "abcd";
}

void tst_ShopSetupRules::noticeEdits()
{
    QFETCH(QString, text);
    QFETCH(int, location);
    QFETCH(int, length);
    QFETCH(QString, replacement);
    QFETCH(bool, accept);
    QFETCH(bool, endEditing);
    QFETCH(QString, insertion);
    // All three results are compared in each row, because accept being false does not by itself
    // tell a shortened paste from a return.
    const auto edit = ShopSetupRules::noticeEdit(text, location, length, replacement);
    QCOMPARE(edit.accept, accept);
    QCOMPARE(edit.endEditing, endEditing);
    QCOMPARE(edit.insertion, insertion);
}

void tst_ShopSetupRules::noticeCutKeepsPairsWhole()
{
    QCOMPARE(ShopSetupRules::cutNotice(QString(60, u'a')).size(), 50);
    // The emoji sits in units 50 and 51 here, so the cut steps back to 49 rather than split it.
    const QString split = QString(49, u'a') + emoji + QStringLiteral("b");
    QCOMPARE(ShopSetupRules::cutNotice(split), QString(49, u'a'));
    // Now the emoji fills units 49 and 50: it stays, and only the b goes.
    const QString whole = QString(48, u'a') + emoji + QStringLiteral("b");
    QCOMPARE(ShopSetupRules::cutNotice(whole), QString(48, u'a') + emoji);
    QCOMPARE(ShopSetupRules::noticeCounter(QString(20, u'a')), QStringLiteral("20/50"));
    QCOMPARE(ShopSetupRules::noticeCounter(QString()), QStringLiteral("0/50"));
    // The counter counts units as the limit does, so one visible sign shows as 2.
    QCOMPARE(ShopSetupRules::noticeCounter(emoji), QStringLiteral("2/50"));
}

// The text to show and the question whether the save worked are answered separately, and the rows
// include a case where they seem to disagree.
void tst_ShopSetupRules::saveReplyTexts_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<bool>("networkError");
    QTest::addColumn<QString>("text"); // "-" for nothing
    QTest::addColumn<bool>("saved");
    const auto reply = [](const char *code, const char *message) {
        return QVariant(QVariantMap { { "Code", QString::fromUtf8(code) }, { "Message", QString::fromUtf8(message) } });
    };
    QTest::newRow("saved") << reply("0000", "成功") << false << "修改成功" << true;
    QTest::newRow("refused") << reply("1001", "参数错误") << false << "参数错误" << false;
    // An empty message falls back to the same text as a missing reply.
    QTest::newRow("refused without a message") << reply("1001", "") << false << "修改失败" << false;
    // The code decides, not the message: "0001" is no save, although the server's "成功" is still
    // the text shown.
    QTest::newRow("success message, other code") << reply("0001", "成功") << false << "成功" << false;
    QTest::newRow("no reply") << QVariant() << false << "修改失败" << false;
    QTest::newRow("not connected: the client said so") << QVariant() << true << "-" << false;
}

void tst_ShopSetupRules::saveReplyTexts()
{
    QFETCH(QVariant, reply);
    QFETCH(bool, networkError);
    QFETCH(QString, text);
    QFETCH(bool, saved);
    // value_or turns an empty optional into "-", so that "show nothing" cannot be mistaken for an
    // empty text.
    QCOMPARE(ShopSetupRules::saveReplyText(reply, networkError).value_or(QStringLiteral("-")), text);
    QCOMPARE(ShopSetupRules::isSavedReply(reply), saved);
}

void tst_ShopSetupRules::strategies()
{
    // The order matters: a strategy's number is its place in this list, so moving a text would
    // change what a stored number means.
    QCOMPARE(ShopSetupRules::strategyTexts(),
             QStringList({ "售价默认系统建议价", "上架商品利润保持不变", "上架商品售价保持不变" }));
    QVERIFY(ShopSetupRules::isStrategy(0) && ShopSetupRules::isStrategy(2));
    // Both neighbours of the range 0 to 2 are refused.
    QVERIFY(!ShopSetupRules::isStrategy(3) && !ShopSetupRules::isStrategy(-1));
    const QVariantMap params = ShopSetupRules::strategyParams(1, 1002);
    // The strategy travels as text, unlike the price body's is_default, which must be an int.
    QCOMPARE(params.value(QStringLiteral("pricing_strategy")), QVariant(QStringLiteral("1")));
    QCOMPARE(params.size(), 3);
    const QVariantMap notice = ShopSetupRules::noticeParams(QString(), 1002);
    QCOMPARE(notice.value(QStringLiteral("announcement")), QVariant(QString()));
    // Clearing a notice means sending an empty text, so the key has to be there even when there is
    // nothing to say.
    QVERIFY(notice.contains(QStringLiteral("announcement")));
    QCOMPARE(notice.size(), 3);
}

// marked is the tile shown as the current one, -1 for none; applied is the tile taken when the
// user has chosen no other.
void tst_ShopSetupRules::signTiles_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("marked");
    QTest::addColumn<int>("applied");
    QTest::newRow("stored 2 of 5") << QVariant(2) << 5 << 2 << 2;
    // Nothing is marked, but tile 0 is still the one to apply.
    QTest::newRow("nothing stored") << QVariant() << 5 << -1 << 0;
    QTest::newRow("stored beyond the list") << QVariant(7) << 5 << -1 << 0;
    QTest::newRow("stored as text") << QVariant("1") << 5 << 1 << 1;
    // A plain toInt() would turn "x" into 0 and mark the first tile; a text that is no number must
    // mark none.
    QTest::newRow("stored garbage") << QVariant("x") << 5 << -1 << 0;
    // With no tiles even 0 is out of range, and there is no first tile to fall back on, so both
    // results are -1.
    QTest::newRow("no tiles") << QVariant(0) << 0 << -1 << -1;
}

void tst_ShopSetupRules::signTiles()
{
    QFETCH(QVariant, stored);
    QFETCH(int, count);
    QFETCH(int, marked);
    QFETCH(int, applied);
    const int mark = ShopSetupRules::markedTile(stored, count);
    QCOMPARE(mark, marked);
    // The mark just found is the input here, so a row checks the two steps as a chain.
    QCOMPARE(ShopSetupRules::tileToApply(mark, count), applied);
}

void tst_ShopSetupRules::paperNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("preset") << "http://h/images/shop_topback_3.png" << "shop_topback_3.png";
    // The name runs from the first "shop_topback" to the end of the address, so a folder of that
    // name is kept with its slash. Taking the part after the last slash would give another result.
    QTest::newRow("first occurrence") << "http://h/shop_topback/shop_topback_1.png" << "shop_topback/shop_topback_1.png";
    QTest::newRow("none") << "http://h/images/banner.png" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_ShopSetupRules::paperNames()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QCOMPARE(ShopSetupRules::paperName(address), name);
}

void tst_ShopSetupRules::presetLists_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("list") << QVariant(QVariantList { "a", "b" }) << QStringList { "a", "b" };
    // Unusable entries become empty texts instead of being dropped. The stored sign is an index
    // into this list, so dropping two entries would move "c" from place 2 to 0.
    QTest::newRow("broken entries keep their place") << QVariant(QVariantList { 3, QVariantMap(), "c" })
                                                     << QStringList { "", "", "c" };
    QTest::newRow("not a list") << QVariant(QVariantMap { { "a", 1 } }) << QStringList();
    // toStringList() on a text would give a list of one; a bare text must count as no list.
    QTest::newRow("a text") << QVariant(QStringLiteral("shop_topback_1.png")) << QStringList();
    QTest::newRow("nothing") << QVariant() << QStringList();
}

void tst_ShopSetupRules::presetLists()
{
    QFETCH(QVariant, data);
    QFETCH(QStringList, addresses);
    QCOMPARE(ShopSetupRules::presetAddresses(data), addresses);
}

void tst_ShopSetupRules::tileLayout()
{
    // Five presets: rows of two, two and one, the buttons 10 points under the third row.
    const double W = 375;
    QCOMPARE(ShopSetupRules::tileFrame(0, W).top(), 45.0);
    QCOMPARE(ShopSetupRules::tileFrame(1, W).top(), 45.0);
    // Index 4 is in row 4 / 2 = 2, and rows are 85 apart (80 high plus a gap of 5): 45 + 170 =
    // 215.
    QCOMPARE(ShopSetupRules::tileFrame(4, W).top(), 45.0 + 2 * 85);
    // 375 / 2 - 5 = 182.5 points.
    QCOMPARE(ShopSetupRules::tileFrame(0, W).width(), W / 2 - 5);
    QCOMPARE(ShopSetupRules::tileFrame(0, W).height(), 80.0);
    QCOMPARE(ShopSetupRules::tileFrame(1, W).left() - ShopSetupRules::tileFrame(0, W).right(), 5.0);
    QVERIFY(ShopSetupRules::tileFrame(1, W).right() <= W);
    // The row count is rounded up: five tiles take three rows, giving 45 + 255 + 10 = 310. Rounded
    // down to two it would be 225, and the buttons would cover the last tile, which starts at 215.
    QCOMPARE(ShopSetupRules::buttonsTop(5), 45.0 + 3 * 85 + 10);
    // Without tiles the rows add nothing: 45 + 10.
    QCOMPARE(ShopSetupRules::buttonsTop(0), 55.0);
    QCOMPARE(ShopSetupRules::contentHeight(5), ShopSetupRules::buttonsTop(5) + 80);
}

void tst_ShopSetupRules::brandLabels()
{
    QCOMPARE(ShopSetupRules::brandLabel(QStringLiteral("Tovima")), QStringLiteral("分享时显示Tovima"));
    // No brand gives no label at all, rather than the opening words with nothing after them.
    QCOMPARE(ShopSetupRules::brandLabel(QString()), QString());
}

void tst_ShopSetupRules::uploadBodies()
{
    const QVariantMap logo = ShopSetupRules::logoUploadParams(QStringLiteral("QUJD"), 1002);
    // The logo body names the paper keys too, with empty texts. The whole map is compared, so
    // leaving them out would fail.
    QCOMPARE(logo, (QVariantMap { { "logoname", "logo.png" }, { "seller_id", 1002 }, { "logodata", "QUJD" },
                                  { "papername", "" }, { "paperdata", "" } }));
    const QVariantMap sign = ShopSetupRules::signUploadParams(QStringLiteral("QUJD"), 1002);
    QCOMPARE(sign, (QVariantMap { { "papername", "paper.png" }, { "seller_id", 1002 }, { "paperdata", "QUJD" },
                                  { "logodata", "" } }));
    // The two bodies are not mirror images: the sign's carries an empty logodata but no logoname.
    QVERIFY(!sign.contains(QStringLiteral("logoname")));
    QVERIFY(ShopSetupRules::isUploaded(QVariantMap { { "Code", "0000" }, { "Message", "成功" } }));
    // An upload is judged by its message, so a missing code does no harm, while in the next line
    // "0000" with another message is a failure. isSavedReply goes the other way and looks at the
    // code.
    QVERIFY(ShopSetupRules::isUploaded(QVariantMap { { "Message", "成功" } }));
    QVERIFY(!ShopSetupRules::isUploaded(QVariantMap { { "Code", "0000" }, { "Message", "OK" } }));
    QVERIFY(!ShopSetupRules::isUploaded(QVariantMap()));
    QVERIFY(!ShopSetupRules::isUploaded(QVariant()));
}

void tst_ShopSetupRules::overviewRecordEdgeCases()
{
    // Missing texts map as empty.
    QJsonObject noTexts = overviewObject();
    // These five are the record's text fields; the numbers must stay, or the record would be
    // rejected.
    for (const char *key : { "salenum", "paper_img", "zannouncement", "zshop_name", "zshoplogo" })
        noTexts.remove(QLatin1String(key));
    auto list = decodeOverview({ noTexts });
    QCOMPARE(list.size(), 1);
    QVERIFY(list.first()->zshop_name.isEmpty() && list.first()->salenum.isEmpty());
    // A missing or null whole number gives no record at all.
    for (const char *key : { "pricing_strategy", "is_default", "visitors" }) {
        // A fresh copy for each key, so that one key alone is the cause when no record comes back.
        QJsonObject missing = overviewObject();
        missing.remove(QLatin1String(key));
        // The key is passed as the message because the loop would otherwise not tell which one
        // failed.
        QVERIFY2(decodeOverview({ missing }).isEmpty(), key);
        missing.insert(QLatin1String(key), QJsonValue::Null);
        QVERIFY2(decodeOverview({ missing }).isEmpty(), key);
    }
    // The fraction of the profit stays; the sales stay text; the first of several is first.
    QJsonObject second = overviewObject();
    second.insert(QStringLiteral("zshop_name"), QStringLiteral("second"));
    list = decodeOverview({ overviewObject(), second });
    QCOMPARE(list.size(), 2);
    // A whole-number field would have cut this to 12.
    QCOMPARE(list.first()->profit_value, 12.5);
    QCOMPARE(list.first()->salenum, QStringLiteral("9.50"));
    QCOMPARE(list.first()->zshop_name, QStringLiteral("s"));
    QCOMPARE(list.first()->pricing_strategy, 2);
}

void tst_ShopSetupRules::presetReplies_data()
{
    // The three expectations are independent: keeps stands for a null result, succ for the
    // decoder's verdict, and tiles for what the address list makes of the data.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("keeps");   // the page keeps what it shows
    QTest::addColumn<bool>("succ");
    QTest::addColumn<QStringList>("tiles");
    QTest::newRow("list") << QByteArray(R"({"Code":"0000","Message":"成功","Data":["a/shop_topback_1.png"]})") << false
                          << true << QStringList { "a/shop_topback_1.png" };
    // An explicit null is told apart from a missing Data in the next row: both fail, but only the
    // null makes the page keep its tiles.
    QTest::newRow("JSON null") << QByteArray(R"({"Code":"0000","Message":"成功","Data":null})") << true << false
                               << QStringList();
    QTest::newRow("no Data") << QByteArray(R"({"Code":"0000","Message":"成功"})") << false << false << QStringList();
    // The decoder accepts an object as data; it is the address list that then finds no tiles in
    // it.
    QTest::newRow("not a list") << QByteArray(R"({"Code":"0000","Message":"成功","Data":{"a":1}})") << false << true
                                << QStringList();
    QTest::newRow("broken addresses") << QByteArray(R"({"Code":"0000","Message":"成功","Data":[1,null,"x"]})") << false
                                      << true << QStringList { "", "", "x" };
}

void tst_ShopSetupRules::presetReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, keeps);
    QFETCH(bool, succ);
    QFETCH(QStringList, tiles);
    const auto result
        = ReplyDecoder::decode(138, QJsonValue(QJsonDocument::fromJson(reply).object()), true, ReplyDecoder::Context());
    QVERIFY(result.call);
    // The null must arrive as a nullptr variant. An invalid QVariant, as a missing value gives,
    // would not count as "keep".
    QCOMPARE(result.data.typeId() == QMetaType::Nullptr, keeps);
    QCOMPARE(result.succ, succ);
    // The decoder's result goes straight into presetAddresses, so this covers both together, with
    // the null data included.
    QCOMPARE(ShopSetupRules::presetAddresses(result.data), tiles);
}

// The .moc include below must stay: the Q_OBJECT class is declared in this .cpp, and without its
// generated code the test does not link.
MALL_TEST_GUILESS_MAIN(tst_ShopSetupRules)
#include "tst_ShopSetupRules.moc"
