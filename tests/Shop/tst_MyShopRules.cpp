// The dashboard's rules without a window: which tools an account kind sees (an unset key is no
// 0), who may share the shop, the shop link made from the configured value, and what the share
// panel carries for a shop.
#include "TestMain.h"
#include "TestSupport.h"

#include "Common/ShopAndGoodsShareView.h"
#include "Kit/UserDefaults.h"
#include "Network/ReplyDecoder.h"
#include "Shop/Setup/Models/ShopPreviewInfo.h"
#include "Shop/Setup/ShopEntryRules.h"
#include "Shop/Setup/ShopSharePanel.h"

#include <QJsonDocument>
#include <QTest>

namespace {

using Entry = ShopEntryRules::Entry;

// -100 stands for a key that is not set.
std::optional<qint64> myShopKey(int value)
{
    // Only -100 becomes nullopt. -1 passes through as a stored value, so "logged out" and "kind
    // unset" are different inputs that happen to expect the same tools.
    return value == -100 ? std::nullopt : std::optional<qint64>(value);
}

} // namespace

// Qt Test runs a slot once for each row of the _data slot that carries its name. Some tests hand
// the input over as arguments; others write it to the user defaults first, because there the rule
// reads the store itself.
class tst_MyShopRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row, not once per slot, so a row that writes
    // seller_type, is_pass or ShowShopLogo starts after a freshStores call of its own.
    void init() { TestSupport::freshStores(); }
    void entriesByAccount_data();
    void entriesByAccount();
    void storedKeysTellUnsetFromZero_data();
    void storedKeysTellUnsetFromZero();
    void rowsCarryTheFigures();
    void shopLink_data();
    void shopLink();
    void panelCarriesTheShop();
    void overviewReplies_data();
    void overviewReplies();
};

// The rows fix three outcomes. Kinds 0 and 4 get all six tools, with is_pass 1, 0 or unset; kind 1
// with is_pass exactly 0 gets customer service alone and is uncertified; the other combinations
// get two tools.
void tst_MyShopRules::entriesByAccount_data()
{
    QTest::addColumn<int>("sellerType"); // -100: not set
    QTest::addColumn<int>("isPass");     // -100: not set
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("uncertified");
    const QStringList all { "商品管理", "订单管理", "客户管理", "微武器", "联系客服", "营销学院" };
    const QStringList two { "商品管理", "联系客服" };
    const QStringList service { "联系客服" };
    QTest::newRow("seller 0") << 0 << 1 << all << false;
    QTest::newRow("kind 4 as 0") << 4 << 0 << all << false;
    QTest::newRow("kind 0 without is_pass") << 0 << -100 << all << false;
    QTest::newRow("merchant not passed") << 1 << 0 << service << true;
    QTest::newRow("merchant passed") << 1 << 1 << two << false;
    QTest::newRow("merchant resubmitted") << 1 << 2 << two << false;
    // Differs from "merchant not passed" only in the absent is_pass. Reading the absent key as 0
    // would cut the list from two tools to one and turn the uncertified flag on.
    QTest::newRow("merchant, is_pass unset") << 1 << -100 << two << false;
    QTest::newRow("promoter") << 3 << 0 << two << false;
    QTest::newRow("kind 2") << 2 << 0 << two << false;
    QTest::newRow("logged out") << -1 << 0 << two << false;
    QTest::newRow("kind unset") << -100 << 0 << two << false;
    QTest::newRow("both unset") << -100 << -100 << two << false;
}

void tst_MyShopRules::entriesByAccount()
{
    QFETCH(int, sellerType);
    QFETCH(int, isPass);
    QFETCH(QStringList, names);
    QFETCH(bool, uncertified);
    const ShopEntryRules::Account account { myShopKey(sellerType), myShopKey(isPass) };
    QStringList shown;
    for (Entry entry : ShopEntryRules::entries(account)) {
        shown << ShopEntryRules::name(entry);
        // The name has to lead back to the entry it came from, so two tools in one list cannot
        // share a name.
        QCOMPARE(ShopEntryRules::entryNamed(ShopEntryRules::name(entry)), entry);
    }
    // The comparison covers order as well as content: the same tools in another sequence fail the
    // row.
    QCOMPARE(shown, names);
    QCOMPARE(ShopEntryRules::isUncertifiedMerchant(account), uncertified);
}

void tst_MyShopRules::storedKeysTellUnsetFromZero_data()
{
    // QVariant columns keep the form in which a value was stored: integer, decimal, text, or an
    // invalid QVariant for a key never stored. The list size is enough as the expectation, since
    // 1, 2 and 6 tell the three possible lists apart.
    QTest::addColumn<QVariant>("sellerType");
    QTest::addColumn<QVariant>("isPass");
    QTest::addColumn<bool>("uncertified");
    QTest::addColumn<int>("entries");
    QTest::newRow("numbers 1 and 0") << QVariant(1) << QVariant(0) << true << 1;
    QTest::newRow("is_pass never stored") << QVariant(1) << QVariant() << false << 2;
    QTest::newRow("kind never stored") << QVariant() << QVariant(0) << false << 2;
    QTest::newRow("numeric texts") << QVariant("1") << QVariant("0") << true << 1;
    // QVariant("abc").toInt() gives 0, which would make this a kind 0 account with six tools. Two
    // are expected, so unreadable text has to count as unset.
    QTest::newRow("text that is no number") << QVariant("abc") << QVariant(0) << false << 2;
    QTest::newRow("decimal 4.0") << QVariant(4.0) << QVariant(1) << false << 6;
}

void tst_MyShopRules::storedKeysTellUnsetFromZero()
{
    QFETCH(QVariant, sellerType);
    QFETCH(QVariant, isPass);
    QFETCH(bool, uncertified);
    QFETCH(int, entries);
    auto &d = Kit::UserDefaults::standardUserDefaults();
    d.setObject(sellerType, QStringLiteral("seller_type"));
    d.setObject(isPass, QStringLiteral("is_pass"));
    // With no account passed, the answer has to come from the two keys just stored. The next check
    // reads them through Account::stored(), so both paths must agree on what is unset.
    QCOMPARE(ShopEntryRules::isUncertifiedMerchant(), uncertified);
    QCOMPARE(ShopEntryRules::entries(ShopEntryRules::Account::stored()).size(), entries);
}

void tst_MyShopRules::rowsCarryTheFigures()
{
    // The three figures differ, so a row that takes its number from the wrong field shows up in
    // the texts.
    ShopPreviewInfo overview;
    overview.goodsnum = 40;
    overview.SendgoodsOrder = 3;
    overview.clientnum = 27;
    const auto rows = ShopEntryRules::rows(ShopEntryRules::entries({ 0, 1 }), overview);
    QStringList icons, texts;
    for (const auto &row : rows) {
        icons << row->imageName;
        texts << row->des;
    }
    QCOMPARE(icons, QStringList({ "xx_shop_sp", "xx_shop_dd", "xx_mine_hb", "wwq_icon-1",
                                  "message_icon_callcenter2", "message_icon_tvmschool" }));
    // Positions match the icons above. The first three rows carry 40, 3 and 27; the last three
    // have no figure and must stay empty.
    QCOMPARE(texts, QStringList({ "上架数量：40", "待发货：3", "客户总数：27", "", "", "" }));
}

void tst_MyShopRules::shopLink_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QVariant>("showLogo"); // invalid: not set
    QTest::addColumn<QString>("link");      // empty: no link
    QTest::newRow("one =") << "http://m.example/shop.html?seller_id=0" << QVariant(1)
                           << "http://m.example/shop.html?seller_id=1002&logo=1";
    QTest::newRow("several =") << "https://m.example/s?id=7&from=app" << QVariant(0)
                               << "https://m.example/s?id=1002&logo=0";
    QTest::newRow("no =") << "http://m.example/shop/" << QVariant(1)
                          << "http://m.example/shop/=1002&logo=1";
    // An unset ShowShopLogo gives logo=0, the same as a stored 0.
    QTest::newRow("ShowShopLogo unset") << "http://m.example/shop.html?seller_id=" << QVariant()
                                        << "http://m.example/shop.html?seller_id=1002&logo=0";
    QTest::newRow("blanks around") << "  http://m.example/s?id=1\n" << QVariant(0)
                                   << "http://m.example/s?id=1002&logo=0";
    QTest::newRow("not an address") << "this is not JSON {" << QVariant(1) << "";
    QTest::newRow("no host") << "http:///s?id=1" << QVariant(1) << "";
    // This text has an = to cut at, so the splitting alone would make a link of it; the scheme has
    // to be checked as well.
    QTest::newRow("other scheme") << "javascript:alert(1)?id=1" << QVariant(1) << "";
    QTest::newRow("empty") << "" << QVariant(1) << "";
}

void tst_MyShopRules::shopLink()
{
    QFETCH(QString, configured);
    QFETCH(QVariant, showLogo);
    QFETCH(QString, link);
    Kit::UserDefaults::standardUserDefaults().setObject(showLogo, QStringLiteral("ShowShopLogo"));
    const auto made = ShopSharePanel::link(configured, QStringLiteral("1002"));
    // value_or turns a missing link and an empty one into the same empty string. The has_value
    // check after it separates them: a rejected address must give nullopt, not an empty text.
    QCOMPARE(made.value_or(QString()), link);
    QCOMPARE(made.has_value(), !link.isEmpty());
}

void tst_MyShopRules::panelCarriesTheShop()
{
    ShopAndGoodsShareView panel(QRectF(0, 700, 375, 230));
    auto overview = std::make_shared<ShopPreviewInfo>();
    overview->zshoplogo = QStringLiteral("http://img.example/logo.png");
    overview->zshop_name = QStringLiteral("王记商行旗舰店");
    overview->zannouncement = QStringLiteral("正品保障");
    ShopSharePanel::fill(&panel, QStringLiteral("http://m.example/s?id=1002&logo=0"), overview);
    QCOMPARE(panel.url, QStringLiteral("http://m.example/s?id=1002&logo=0"));
    QCOMPARE(panel.IMGUrl, overview->zshoplogo);
    QCOMPARE(panel.Name, overview->zshop_name);
    QCOMPARE(panel.title, overview->zannouncement);
    QCOMPARE(panel.PathIMG, QStringLiteral("xx_shop_icon"));
    QVERIFY(panel.FromShop);
    QCOMPARE(panel.type, 1);
    // Before an overview arrived the panel carries the link alone.
    ShopSharePanel::fill(&panel, QStringLiteral("http://m.example/s?id=1002&logo=1"), nullptr);
    // The panel is reused and held a shop name from the first fill, so a null overview has to
    // clear the name, not leave it as it was.
    QCOMPARE(panel.Name, QString());
    QCOMPARE(panel.url, QStringLiteral("http://m.example/s?id=1002&logo=1"));
}

void tst_MyShopRules::overviewReplies_data()
{
    // A fragment without braces or a trailing comma, so each row can close it as it stands or
    // append its own salenum. It holds the fields a complete record has besides the texts.
    const QByteArray whole = R"("SendgoodsOrder":1,"accomplishorder":2,"allorder":3,"clientnum":4,"closeOrder":0,
        "consignmentOrder":0,"goodsnum":40,"obligationOrder":0,"visitors":5400,"is_default":0,"profit_type":1,
        "profit_value":12.5,"pricing_strategy":1)";
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QString>("salenum");
    QTest::newRow("whole") << QByteArray(R"({"Code":"0000","Data":[{)" + whole + R"(,"salenum":"980"}]})") << true << "980";
    // salenum is kept as text, so a JSON number is converted: 980.5 becomes "980.5".
    QTest::newRow("sales as a number") << QByteArray(R"({"Code":"0000","Data":[{)" + whole + R"(,"salenum":980.5}]})") << true
                                       << "980.5";
    QTest::newRow("texts missing") << QByteArray(R"({"Code":"0000","Data":[{)" + whole + R"(}]})") << true << "";
    QTest::newRow("several: the first") << QByteArray(R"({"Code":"0000","Data":[{)" + whole + R"(,"salenum":"1"},{)" + whole
                                                      + R"(,"salenum":"2"}]})")
                                        << true << "1";
    // A missing text only leaves that field empty, but missing integers reject the whole record,
    // even though goodsnum and salenum are present here.
    QTest::newRow("an integer missing") << QByteArray(R"({"Code":"0000","Data":[{"goodsnum":1,"salenum":"9"}]})") << false << "";
    QTest::newRow("Data not a list") << QByteArray(R"({"Code":"0000","Data":{"goodsnum":1}})") << false << "";
    QTest::newRow("Data empty") << QByteArray(R"({"Code":"0000","Data":[]})") << false << "";
}

// What the dashboard takes from an overview reply: the first record, or none (then nothing on
// the page changes).
void tst_MyShopRules::overviewReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, record);
    QFETCH(QString, salenum);
    const auto json = QJsonDocument::fromJson(reply);
    // Guards the rows themselves: a typo in the JSON would otherwise decode to nothing and pass as
    // a "no record" case.
    QVERIFY(!json.isNull());
    const auto result = ReplyDecoder::decode(28, QJsonValue(json.object()), true);
    const auto list = result.data.value<ShopPreviewInfoList>();
    // An empty list and a null first element both count as no record.
    QCOMPARE(!list.isEmpty() && list.first() != nullptr, record);
    // first() may not be called on an empty list, so the fields are read only where a record is
    // expected. The 12.5 also shows that profit_value keeps its fraction.
    if (record) {
        QCOMPARE(list.first()->salenum, salenum);
        QCOMPARE(list.first()->profit_value, 12.5);
    }
}

MALL_TEST_MAIN(tst_MyShopRules)
#include "tst_MyShopRules.moc"
