/*
 * Checks how JSON replies of the goods detail become records and how those records change
 * afterwards, without a window or a server. recordsJson turns literal text into the QVariant that
 * fromReply, fromProduct and mapRecord read. Some fields, such as stage, show and spec_array, hold
 * JSON as text and are parsed when asked for, so these get their own tables of broken input. The
 * last tests edit a finished record by a spec choice or a coupon claim and look at rows built
 * beforehand, which must show the change because they share the record's elements.
 */
#include "TestMain.h"

#include "GoodsDetail/GoodsDetailRules.h"
#include "GoodsDetail/Models/GoodsDetailModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeBackModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeModel.h"
#include "Kit/RecordMapper.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Text that is no JSON gives an invalid QVariant, since fromJson then returns a null document.
QVariant recordsJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).toVariant();
}

// Fills nothing but the spec text, the one field that the spec and size texts are made from.
std::shared_ptr<GoodsDetailProductsModel> recordsProduct(const QString &specArray)
{
    auto product = std::make_shared<GoodsDetailProductsModel>();
    product->spec_array = specArray;
    return product;
}

} // namespace

class tst_GoodsDetailRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productMapping_data();
    void productMapping();
    void noProduct_data();
    void noProduct();
    void stageRule_data();
    void stageRule();
    void bareJsonValues();
    void showGroups_data();
    void showGroups();
    void specValues_data();
    void specValues();
    void sizeText_data();
    void sizeText();
    void sizeReply_data();
    void sizeReply();
    void specChoiceEditsRecord();
    void specChoiceWithoutVendor();
    void claimMarksEveryEqualCoupon();
};

// A field of the wrong type costs that field alone; the record is still made, with an empty text
// or list in its place.
void tst_GoodsDetailRecords::productMapping_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("coupons");
    QTest::addColumn<int>("promotions");
    QTest::addColumn<int>("vendors");

    QTest::newRow("full") << R"({"pName":"茶","pImage":["a","b"],"coupon":[{"Id":1},{"Id":2}],
        "promotion":[{"name":"满减"}],"vendor":[{"Id":7,"name":"店"}]})"
                          << "茶" << 2 << 2 << 1 << 1;
    QTest::newRow("keys missing") << R"({"caption":"x"})" << "" << 0 << 0 << 0 << 0;
    QTest::newRow("pImage not a list") << R"({"pName":"a","pImage":"x.png"})" << "a" << 0 << 0 << 0 << 0;
    // A number where a text is expected is kept as text, 5 becoming "5", whereas a text, object or
    // number in place of a list gives an empty list.
    QTest::newRow("lists of the wrong kind")
        << R"({"pName":5,"coupon":"none","promotion":{"a":1},"vendor":3})" << "5" << 0 << 0 << 0 << 0;
    // One bad element empties the whole coupon list, so the sound coupon with Id 1 goes too and
    // the count is 0, not 1.
    QTest::newRow("a coupon that is no object drops the list")
        << R"({"coupon":[{"Id":1},7]})" << "" << 0 << 0 << 0 << 0;
    // Lists of plain values are more lenient than lists of records: the number 1 counts as an
    // image entry beside "b". An object cannot become a name and leaves it empty.
    QTest::newRow("name an object") << R"({"pName":{"a":1},"pImage":[1,"b"]})" << "" << 2 << 0 << 0 << 0;
}

void tst_GoodsDetailRecords::productMapping()
{
    QFETCH(QString, product);
    const auto reply = recordsJson(
        QStringLiteral(R"({"Code":"0000","Message":"","Data":{"product":%1}})").arg(product).toUtf8().constData());
    const auto model = GoodsDetailModel::fromReply(reply);
    QVERIFY(model);
    QTEST(model->pName, "name");
    QTEST(int(model->pImage.size()), "images");
    QTEST(int(model->coupon.size()), "coupons");
    QTEST(int(model->promotion.size()), "promotions");
    QTEST(int(model->vendor.size()), "vendors");
}

// Each of these must give a null record. An empty product object counts as no product, unlike one
// with unknown keys, which productMapping expects to be made.
void tst_GoodsDetailRecords::noProduct_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("no Data") << R"({"Code":"0000"})";
    QTest::newRow("Data a text") << R"({"Code":"0000","Data":"x"})";
    QTest::newRow("no product") << R"({"Code":"0000","Data":{}})";
    QTest::newRow("product a list") << R"({"Code":"0000","Data":{"product":[1]}})";
    QTest::newRow("product empty") << R"({"Code":"0000","Data":{"product":{}}})";
    QTest::newRow("reply a list") << R"([1,2])";
}

void tst_GoodsDetailRecords::noProduct()
{
    QFETCH(QString, reply);
    QVERIFY(!GoodsDetailModel::fromReply(recordsJson(reply.toUtf8().constData())));
}

// Whatever the text holds, a rule object comes back, so callers need no null check; bad input
// shows as zero choices and an empty remark. The list and the bare 12 are readable JSON, but not
// the object a rule needs.
void tst_GoodsDetailRecords::stageRule_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("choices");
    QTest::addColumn<QString>("remark");
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("blank") << "   " << 0 << "";
    QTest::newRow("not JSON") << "{stage:3" << 0 << "";
    QTest::newRow("a list") << "[1,2]" << 0 << "";
    QTest::newRow("a bare number") << "12" << 0 << "";
    QTest::newRow("rule") << R"({"Data":[{"stage":3,"charges":1.5},{"stage":6,"charges":3}],"remark":"可分期"})"
                          << 2 << "可分期";
}

void tst_GoodsDetailRecords::stageRule()
{
    QFETCH(QString, stage);
    GoodsDetailModel model;
    model.stage = stage;
    const auto rule = model.GetStageModel();
    QVERIFY(rule);
    QTEST(int(rule->Data.size()), "choices");
    QTEST(rule->remark, "remark");

    // The size record carries the same kind of stage text and has to read it the same way.
    GoodsDetailSizeModel size;
    size.stage = stage;
    QVERIFY(size.GetStageModel());
    QTEST(int(size.GetStageModel()->Data.size()), "choices");
}

// Bare values at the top level are read as well, not just lists and objects: 12 gives a number and
// a quoted a gives its text. Unreadable or empty text gives an invalid QVariant, which is how a
// caller tells it from a value.
void tst_GoodsDetailRecords::bareJsonValues()
{
    QCOMPARE(GoodsDetailModel::toArrayOrNSDictionary("12").toInt(), 12);
    QCOMPARE(GoodsDetailModel::toArrayOrNSDictionary("\"a\"").toString(), QStringLiteral("a"));
    QVERIFY(!GoodsDetailModel::toArrayOrNSDictionary("<html>").isValid());
    QVERIFY(!GoodsDetailModel::toArrayOrNSDictionary("").isValid());
    QCOMPARE(GoodsDetailModel::toArrayOrNSDictionary("[1]").toList().size(), 1);
}

// The ids column lists the groups in order; firstValues belongs to the first group alone.
void tst_GoodsDetailRecords::showGroups_data()
{
    QTest::addColumn<QString>("show");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("firstValues");
    QTest::newRow("groups") << R"({"spec":[{"id":"3","name":"颜色","value":["红","蓝"]},{"id":4,"name":"尺码","value":["XL"]}]})"
                            << QStringList { "3", "4" } << QStringList { "红", "蓝" };
    // Numbers turn into text in both places, so 12 becomes "12" and the values 1 and 2 become "1"
    // and "2". Ids sent as numbers or as texts then compare alike.
    QTest::newRow("numeric id kept as text") << R"({"spec":[{"id":12,"name":"n","value":[1,2]}]})"
                                             << QStringList { "12" } << QStringList { "1", "2" };
    QTest::newRow("no spec") << R"({"other":1})" << QStringList() << QStringList();
    QTest::newRow("empty spec") << R"({"spec":[]})" << QStringList() << QStringList();
    QTest::newRow("spec not a list") << R"({"spec":"x"})" << QStringList() << QStringList();
    QTest::newRow("not JSON") << "颜色:红" << QStringList() << QStringList();
    QTest::newRow("a list at the top") << R"([{"id":1}])" << QStringList() << QStringList();
    QTest::newRow("a bare text") << R"("spec")" << QStringList() << QStringList();
    QTest::newRow("empty") << "" << QStringList() << QStringList();
    // Here a bad element is skipped by itself: the 7 goes and the group with id 5 stays. Coupons
    // differ, where one bad element drops the list. The value "x" is no list and leaves the group
    // without values.
    QTest::newRow("groups that are no objects skipped")
        << R"({"spec":[7,{"id":"5","name":"n","value":"x"}]})" << QStringList { "5" } << QStringList();
}

void tst_GoodsDetailRecords::showGroups()
{
    QFETCH(QString, show);
    QFETCH(QStringList, ids);
    GoodsDetailSizeModel model;
    model.show = show;
    const auto groups = model.GetShowModel();
    QStringList got;
    for (const auto &group : groups)
        got.append(group->id);
    QCOMPARE(got, ids);
    // first() needs a list with at least one group, so the rows without groups end with the
    // comparison of the ids.
    if (!groups.isEmpty())
        QTEST(groups.first()->value, "firstValues");
}

// Values must come out in the order of the list, whether an id is a number or a text. Blank,
// broken or wrongly shaped text gives no entries.
void tst_GoodsDetailRecords::specValues_data()
{
    QTest::addColumn<QString>("specArray");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("two") << R"([{"id":3,"type":1,"value":"红","name":"颜色"},{"id":"4","value":"XL","name":"尺码"}])"
                         << QStringList { "红", "XL" };
    QTest::newRow("white space") << " \n\t " << QStringList();
    QTest::newRow("not JSON") << "[{" << QStringList();
    QTest::newRow("an object") << R"({"id":1})" << QStringList();
    QTest::newRow("empty list") << "[]" << QStringList();
}

void tst_GoodsDetailRecords::specValues()
{
    QFETCH(QString, specArray);
    QStringList got;
    for (const auto &spec : recordsProduct(specArray)->GetSizeSpecModel())
        got.append(spec->value);
    QTEST(got, "values");
}

// The spec values and the quantity are joined by full-width commas, the quantity last. Without
// readable values just the quantity remains, as in "3件", with no comma in front of it.
void tst_GoodsDetailRecords::sizeText_data()
{
    QTest::addColumn<QString>("specArray");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("text");
    QTest::newRow("two values") << R"([{"value":"红"},{"value":"XL"}])" << 2 << "红，XL，2件";
    QTest::newRow("one value") << R"([{"value":"500g"}])" << 1 << "500g，1件";
    QTest::newRow("no spec entries: the quantity alone") << "" << 3 << "3件";
    QTest::newRow("unreadable spec text") << "none" << 1 << "1件";
}

void tst_GoodsDetailRecords::sizeText()
{
    QFETCH(QString, specArray);
    QFETCH(int, quantity);
    GoodsDetailSizeBackModel back;
    back.apply(recordsProduct(specArray), quantity);
    QTEST(back.SizeStr, "text");
    QCOMPARE(back.SelectNum, quantity);
}

// A record needs both the Code 0000 and a Data object that is not empty. The last row has usable
// Data, and its Code alone rules it out.
void tst_GoodsDetailRecords::sizeReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("made");
    QTest::newRow("products") << R"({"Code":"0000","Data":{"show":"","products":[{"id":1}]}})" << true;
    QTest::newRow("empty Data") << R"({"Code":"0000","Data":{}})" << false;
    QTest::newRow("null Data") << R"({"Code":"0000","Data":null})" << false;
    QTest::newRow("other Code") << R"({"Code":"3001","Message":"无","Data":{"show":""}})" << false;
}

void tst_GoodsDetailRecords::sizeReply()
{
    QFETCH(QString, reply);
    QTEST(bool(GoodsDetailSizeModel::fromReply(recordsJson(reply.toUtf8().constData()))), "made");
}

void tst_GoodsDetailRecords::specChoiceEditsRecord()
{
    auto model = GoodsDetailModel::fromProduct(recordsJson(
        R"({"minPrice":10,"promotion":[{"name":"旧"}],"vendor":[{"Id":1,"name":"旧店","post_text":"包邮"},{"Id":2,"name":"二店"}]})"));
    QVERIFY(model);
    auto product = Kit::mapRecord<GoodsDetailProductsModel>(recordsJson(
        R"({"id":9,"cost_price":"599.99","vendor_id":5,"vendor_name":"新店","vendor_logo":"l.png",
            "postage_desc":"满99包邮","prompt":"跨境","sales_service":"七天退换","promotion":[{"name":"新"},{"name":"二"}]})"));
    QVERIFY(product);
    // Built before the choice on purpose: the loop at the end tests whether these older rows
    // follow the edit.
    const auto rows = GoodsDetailRules::rows(model, {});
    model->applyProduct(*product);
    // The product's 599.99 yuan replaces the old lowest price of 10 and is held as 59999 fen, with
    // no rounding error.
    QCOMPARE(model->minPriceMoney(), Money::fromFen(59999));
    // The chosen product's promotions replace the old one; appended to it, they would make three.
    QCOMPARE(model->promotion.size(), 2);
    QCOMPARE(model->promotion.first()->name, QStringLiteral("新"));
    // The choice overwrites the first vendor's fields in place and leaves the second alone.
    const auto &vendor = *model->vendor.first();
    QCOMPARE(vendor.Id.toInt(), 5);
    QCOMPARE(vendor.name, QStringLiteral("新店"));
    QCOMPARE(vendor.logo, QStringLiteral("l.png"));
    QCOMPARE(vendor.post_text, QStringLiteral("满99包邮"));
    QCOMPARE(vendor.prompt, QStringLiteral("跨境"));
    QCOMPARE(vendor.sales_service, QStringLiteral("七天退换"));
    QCOMPARE(model->vendor.at(1)->name, QStringLiteral("二店"));
    // Rows made before the choice see the edited vendor: they share the record's elements.
    for (const auto &row : rows) {
        // The row has its own list, but the list points to the same vendor objects. Were the first
        // vendor replaced by a new object instead of edited, this row would still say 包邮.
        if (row->Type == u"Freight")
            QCOMPARE(row->obj.value<GoodsDeailVendorModelList>().first()->post_text, QStringLiteral("满99包邮"));
    }
}

// With no vendor to edit, the product's vendor name is dropped and no vendor is made up. Price and
// promotions are still taken over: 600 yuan become 60000 fen.
void tst_GoodsDetailRecords::specChoiceWithoutVendor()
{
    GoodsDetailModel model;
    model.minPrice = 1;
    GoodsDetailProductsModel product;
    product.cost_price = 600;
    product.vendor_name = QStringLiteral("店");
    product.promotion = { std::make_shared<GoodsDetailPromotionModel>() };
    model.applyProduct(product);
    QVERIFY(model.vendor.isEmpty());
    QCOMPARE(model.promotion.size(), 1);
    QCOMPARE(model.minPriceMoney(), Money::fromFen(60000));
}

// A claim marks each coupon whose Id equals the given one, with number and text counted as equal:
// 1 marks the first and the third, whose Id is "1", and leaves 2 open.
void tst_GoodsDetailRecords::claimMarksEveryEqualCoupon()
{
    auto model = GoodsDetailModel::fromProduct(recordsJson(
        R"({"coupon":[{"Id":1,"state":0},{"Id":2,"state":0},{"Id":"1","state":0}]})"));
    QVERIFY(model);
    const auto rows = GoodsDetailRules::rows(model, {});
    model->claimCoupon(1);
    QVERIFY(model->coupon.at(0)->isClaimed());
    QVERIFY(!model->coupon.at(1)->isClaimed());
    QVERIFY(model->coupon.at(2)->isClaimed());
    // Without this flag the test would pass even if no coupon row had been built, since the loop
    // would then check nothing.
    bool seen = false;
    for (const auto &row : rows) {
        if (row->Type == u"YHJ") {
            seen = true;
            QVERIFY(row->obj.value<GoodsDetailCouponModelList>().first()->isClaimed());
        }
    }
    QVERIFY(seen);
}

MALL_TEST_GUILESS_MAIN(tst_GoodsDetailRecords)
#include "tst_GoodsDetailRecords.moc"
