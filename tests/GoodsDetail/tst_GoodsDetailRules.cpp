/*
 * Checks the layout and text rules behind the goods page: which rows it lists and how tall they
 * are, the bottom buttons, the coupon tags, the countdown, the share texts and the filled detail
 * HTML. Table-driven tests come in pairs: the function ending in _data writes inputs and expected
 * results as rows, and its namesake fetches one row, calls the rule and compares. Models come from
 * short JSON texts or are filled field by field. The current time is passed to the countdown as a
 * number, so no result depends on when the tests run.
 */
#include "TestMain.h"

#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailRules.h"
#include "Kit/Font.h"

#include <QFontMetricsF>
#include <QJsonDocument>
#include <QTimeZone>
#include <QTest>

using namespace GoodsDetailRules;

namespace {

// Text that does not parse becomes an invalid QVariant before it reaches fromProduct. Two callers
// check the pointer before using it: fenQi verifies it, and promotionAndServiceHeights puts an
// empty model in its place.
std::shared_ptr<GoodsDetailModel> rulesModel(const char *json)
{
    return GoodsDetailModel::fromProduct(QJsonDocument::fromJson(QByteArray(json)).toVariant());
}

// Reduces the rows to their type names in order, so one list comparison catches a missing, extra
// or misplaced row.
QStringList rulesTypes(const GoodsDetailShowModelList &rows)
{
    QStringList types;
    for (const auto &row : rows)
        types.append(row->Type);
    return types;
}

// Noon on 1 March 2026 at UTC+8, which is 04:00 UTC. The offset is fixed in the time itself, so
// the value does not change with the time zone of the machine.
qint64 rulesEndMs()
{
    return QDateTime(QDate(2026, 3, 1), QTime(12, 0), QTimeZone(8 * 3600)).toMSecsSinceEpoch();
}

} // namespace

// Qt Test finds the tests through the meta-object: private slots run as tests, and a slot ending
// in _data fills the table for the slot it is named after. Renaming one half of a pair therefore
// cuts it off from its data.
class tst_GoodsDetailRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowList_data();
    void rowList();
    void fenQi_data();
    void fenQi();
    void nameHeights();
    void promotionAndServiceHeights_data();
    void promotionAndServiceHeights();
    void bottomBar_data();
    void bottomBar();
    void shareGoodsId_data();
    void shareGoodsId();
    void countdownValues_data();
    void countdownValues();
    void flashSaleShare_data();
    void flashSaleShare();
    void couponTagsStopAtTheEdge();
    void shareTexts_data();
    void shareTexts();
    void indicator_data();
    void indicator();
    void templateFilling_data();
    void templateFilling();
};

// Builds all eight combinations of the three optional rows. The expected list is put together in
// page order, so the optional rows must come between Name and the fixed tail: coupons alone give
// Name, YHJ, Size, Freight, Service, ServiceIMG.
void tst_GoodsDetailRules::rowList_data()
{
    QTest::addColumn<bool>("installments");
    QTest::addColumn<bool>("coupons");
    QTest::addColumn<bool>("promotions");
    QTest::addColumn<QStringList>("types");
    const QStringList tail { "Size", "Freight", "Service", "ServiceIMG" };
    for (bool installments : { false, true }) {
        for (bool coupons : { false, true }) {
            for (bool promotions : { false, true }) {
                QStringList types { "Name" };
                if (installments)
                    types << "FenQi";
                if (coupons)
                    types << "YHJ";
                if (promotions)
                    types << "Promotion";
                types << tail;
                QTest::addRow("installments %d coupons %d promotions %d", installments, coupons, promotions)
                    << installments << coupons << promotions << types;
            }
        }
    }
}

void tst_GoodsDetailRules::rowList()
{
    QFETCH(bool, installments);
    QFETCH(bool, coupons);
    QFETCH(bool, promotions);
    // The price of 700 is above the installment limit of 600, so the FenQi row carries the
    // stage_remark text checked below. With a lower price it would show the too-low text instead.
    auto model = rulesModel(R"({"pName":"a","minPrice":700,"stage_remark":"可分期","service_img":"s.png"})");
    // One default-made entry is enough here, since the row depends on the list having content and
    // not on what the coupon says. Promotions work the same way.
    if (coupons)
        model->coupon = { std::make_shared<GoodsDetailCouponModel>() };
    if (promotions)
        model->promotion = { std::make_shared<GoodsDetailPromotionModel>() };
    RowOptions options;
    options.installments = installments;
    options.sizeTitle = QStringLiteral("已选");
    options.sizeText = QStringLiteral("红，1件");
    options.allCoungh = true;
    const auto list = rows(model, options);
    QTEST(rulesTypes(list), "types");
    // These checks run only for row types that are in the list. Which types must be there has
    // already been settled by the comparison above.
    for (const auto &row : list) {
        if (row->Type == u"Size") {
            QCOMPARE(row->Titile, QStringLiteral("已选"));
            QCOMPARE(row->obj.toString(), QStringLiteral("红，1件"));
        }
        if (row->Type == u"Service")
            QCOMPARE(row->IsAllCoungh, 1);
        if (row->Type == u"ServiceIMG")
            QCOMPARE(row->obj.toString(), QStringLiteral("s.png"));
        if (row->Type == u"FenQi")
            QCOMPARE(row->obj.toString(), QStringLiteral("可分期"));
    }
}

// The limit is inclusive: 600.00 shows the remark and opens, 599.99 does not. A price that is null
// or not a number is treated like one below the limit.
void tst_GoodsDetailRules::fenQi_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::newRow("599.99") << "599.99" << kFenQiTooLow.toString() << false;
    QTest::newRow("600.00") << "600.00" << "12期免息" << true;
    QTest::newRow("600 as a number") << "600" << "12期免息" << true;
    QTest::newRow("missing") << "null" << kFenQiTooLow.toString() << false;
    QTest::newRow("junk") << "\"abc\"" << kFenQiTooLow.toString() << false;
}

void tst_GoodsDetailRules::fenQi()
{
    QFETCH(QString, price);
    auto model = rulesModel(
        QStringLiteral(R"({"minPrice":%1,"stage_remark":"12期免息"})").arg(price).toUtf8().constData());
    QVERIFY(model);
    QTEST(fenQiText(*model), "text");
    QTEST(fenQiOpens(fenQiText(*model)), "opens");
    // The text for goods without installments must not open anything either, whatever the price in
    // the current row.
    QVERIFY(!fenQiOpens(kFenQiNone.toString()));
}

// The row is the wrapped name plus the wrapped caption plus a fixed part of 60, or 90 when either
// isqg or zis_special_price is set. Both texts wrap at 375 - 20 = 355.
void tst_GoodsDetailRules::nameHeights()
{
    const double W = 375;
    auto model = rulesModel(R"({"pName":"有机高山绿茶 250g 一级 新茶 明前 浓香型 礼盒装 送礼佳品","caption":"限时特惠"})");
    const double nameH = textHeight(model->pName, 15, W - 20);
    const double captionH = textHeight(model->caption, 13, W - 20);
    // Guards the sums below: if measuring returned zero, they would still hold while proving
    // nothing about the text.
    QVERIFY(nameH > 0);
    QVERIFY(captionH > 0);
    QCOMPARE(nameRowHeight(*model, W), nameH + captionH + 60);
    model->isqg = 1;
    QCOMPARE(nameRowHeight(*model, W), nameH + captionH + 90);
    // The first flag is cleared before the second is set, so the 90 has to come from
    // zis_special_price alone.
    model->isqg = 0;
    model->zis_special_price = 1;
    QCOMPARE(nameRowHeight(*model, W), nameH + captionH + 90);
    // An empty caption adds no height, not even that of a blank line.
    model->caption.clear();
    QCOMPARE(nameRowHeight(*model, W), nameH + 90);
}

// The blocks come in a fixed order: service, prompt, explanation. An empty prompt is left out
// without a gap, and the explanation appears only when allCoungh is true and there is a vendor, as
// the first row shows.
void tst_GoodsDetailRules::promotionAndServiceHeights_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("allCoungh");
    QTest::addColumn<QStringList>("blocks");
    QTest::newRow("no vendor") << R"({})" << true << QStringList();
    QTest::newRow("three blocks") << R"({"vendor":[{"sales_service":"七天无理由退换","prompt":"跨境商品不支持退换"}]})"
                                  << true << QStringList { "服务", "提示", "说明" };
    QTest::newRow("empty prompt") << R"({"vendor":[{"sales_service":"七天无理由退换","prompt":""}]})"
                                  << true << QStringList { "服务", "说明" };
    QTest::newRow("not pocket money") << R"({"vendor":[{"sales_service":"七天","prompt":"提示"}]})"
                                      << false << QStringList { "服务", "提示" };
}

void tst_GoodsDetailRules::promotionAndServiceHeights()
{
    QFETCH(QString, product);
    QFETCH(bool, allCoungh);
    QFETCH(QStringList, blocks);
    const double W = 375;
    auto model = rulesModel(product.toUtf8().constData());
    // Stands in for a product that yields no model, so the case without a vendor can still be
    // measured.
    if (!model)
        model = std::make_shared<GoodsDetailModel>();
    model->promotion = { std::make_shared<GoodsDetailPromotionModel>(),
                         std::make_shared<GoodsDetailPromotionModel>() };
    RowOptions options;
    options.allCoungh = allCoungh;
    // Without a vendor the row keeps a height of 40. With one, the height is the sum of the
    // blocks, each being its text wrapped at 375 - 80 = 295 plus 20.
    double expected = model->vendor.isEmpty() ? 40 : 0;
    QStringList titles;
    // The expected height is taken from the same blocks the row is built from. This ties the row
    // height to the blocks, while their titles are checked separately against the table.
    for (const auto &block : serviceBlocks(model->vendor, allCoungh)) {
        titles.append(block.first);
        expected += textHeight(block.second, 13, W - 80) + 20;
    }
    QCOMPARE(titles, blocks);
    for (const auto &row : rows(model, options)) {
        // Two promotions were put into the model above, and together they take 70.
        if (row->Type == u"Promotion")
            QCOMPARE(rowHeight(*row, W), 70.0);
        if (row->Type == u"Service")
            QCOMPARE(rowHeight(*row, W), expected);
        // The picture strip scales with the width: 375 / 8.3 is about 45.2.
        if (row->Type == u"ServiceIMG")
            QCOMPARE(rowHeight(*row, W), W / 8.3);
        if (row->Type == u"Size")
            QCOMPARE(rowHeight(*row, W), 60.0);
    }
}

// The buttons start at 150 and share the remaining 375 - 150 = 225. Two buttons get 112.5 each,
// the second starting at 150 + 112.5 = 262.5; when the cart button is missing, the other takes the
// full 225.
void tst_GoodsDetailRules::bottomBar_data()
{
    QTest::addColumn<bool>("addCart");
    QTest::addColumn<QList<int>>("tags");
    QTest::addColumn<QList<double>>("xs");
    QTest::addColumn<QList<double>>("widths");
    QTest::newRow("cart allowed") << true << QList<int> { 1602, 1603 } << QList<double> { 150, 262.5 }
                                  << QList<double> { 112.5, 112.5 };
    QTest::newRow("no cart") << false << QList<int> { 1603 } << QList<double> { 150 } << QList<double> { 225 };
}

void tst_GoodsDetailRules::bottomBar()
{
    QFETCH(bool, addCart);
    QList<int> tags;
    QList<double> xs, widths;
    for (const auto &button : bottomButtons(addCart, 375, 667)) {
        tags.append(button.tag);
        xs.append(button.frame.x());
        widths.append(button.frame.width());
        // The bar is 50 high and sits at the foot of the 667 high page, hence 667 - 50 = 617.
        QCOMPARE(button.frame.y(), 617.0);
        QCOMPARE(button.frame.height(), 50.0);
    }
    QTEST(tags, "tags");
    QTEST(xs, "xs");
    QTEST(widths, "widths");
}

// Goods on the shelf are shared under goods_bid, others under good_id. A missing flag counts as
// not on the shelf, and a bid is read up to its first non-digit, so 88002abc gives 88002.
void tst_GoodsDetailRules::shareGoodsId_data()
{
    QTest::addColumn<QVariant>("onseller");
    QTest::addColumn<QString>("goodsBid");
    QTest::addColumn<qint64>("id");
    QTest::newRow("on the shelf") << QVariant(1) << "88001" << qint64(88001);
    QTest::newRow("not on the shelf") << QVariant(0) << "88001" << qint64(120001);
    QTest::newRow("no flag") << QVariant() << "" << qint64(120001);
    QTest::newRow("on the shelf, bid with junk") << QVariant(1) << "88002abc" << qint64(88002);
}

void tst_GoodsDetailRules::shareGoodsId()
{
    QFETCH(QVariant, onseller);
    QFETCH(QString, goodsBid);
    PMInfo info;
    info.good_id = 120001;
    info.onseller = onseller;
    info.goods_bid = goodsBid;
    QTEST(goodID(info), "id");
}

// Days are padded to two digits but not cut, so 123 stays 123. Zero seconds left already counts as
// over, and a time past the end shows zeros rather than negative numbers.
void tst_GoodsDetailRules::countdownValues_data()
{
    QTest::addColumn<qint64>("leftSeconds");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("over");
    QTest::newRow("3 d 4 h 5 min 6 s") << qint64(3 * 86400 + 4 * 3600 + 5 * 60 + 6)
                                       << QStringList { "03", "04", "05", "06" } << false;
    QTest::newRow("123 days") << qint64(123 * 86400 + 10 * 3600 + 59 * 60 + 59)
                              << QStringList { "123", "10", "59", "59" } << false;
    QTest::newRow("one second") << qint64(1) << QStringList { "00", "00", "00", "01" } << false;
    QTest::newRow("zero") << qint64(0) << QStringList { "00", "00", "00", "00" } << true;
    QTest::newRow("already over") << qint64(-5000) << QStringList { "00", "00", "00", "00" } << true;
}

void tst_GoodsDetailRules::countdownValues()
{
    QFETCH(qint64, leftSeconds);
    const QString end = QStringLiteral("/Date(%1)/").arg(rulesEndMs());
    // The current time is worked out backwards from the end, so leftSeconds is exactly what the
    // rule has to split up. For 273906 seconds that is 3 days, 4 hours, 5 minutes and 6 seconds.
    const auto c = countdown(end, rulesEndMs() - leftSeconds * 1000);
    QVERIFY(c);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    QTEST((QStringList { countdownText(c->days), countdownText(c->hours),
                         countdownText(c->minutes), countdownText(c->seconds) }),
          "texts");
    QTEST(c->over(), "over");
}

// The share is sold over offered, 25 of 100 giving 25%. With nothing offered, or no number for it,
// the result is 0% instead of a division by zero. The share is not capped, so 150 of 100 reads
// 150%.
void tst_GoodsDetailRules::flashSaleShare_data()
{
    QTest::addColumn<QVariant>("sold");
    QTest::addColumn<QVariant>("offered");
    QTest::addColumn<QString>("text");
    QTest::newRow("a quarter") << QVariant(25) << QVariant(100) << "25%已被抢啦";
    QTest::newRow("none offered") << QVariant(3) << QVariant(0) << "0%已被抢啦";
    QTest::newRow("offered missing") << QVariant(3) << QVariant() << "0%已被抢啦";
    QTest::newRow("more sold than offered") << QVariant(150) << QVariant(100) << "150%已被抢啦";
}

void tst_GoodsDetailRules::flashSaleShare()
{
    QFETCH(QVariant, sold);
    QFETCH(QVariant, offered);
    GoodsDetailModel model;
    model.b_number = sold;
    model.p_number = offered;
    QTEST(flashShareText(flashShare(model)), "text");
}

// Tags are laid from x = 45 with a gap of 20 and must end by 375 - 120 = 255. Layout stops at the
// first tag that does not fit instead of skipping it, which is why the short fourth coupon is not
// shown.
void tst_GoodsDetailRules::couponTagsStopAtTheEdge()
{
    const double W = 375;
    auto coupon = [](int meet, int amount) {
        auto c = std::make_shared<GoodsDetailCouponModel>();
        c->meet_amount = meet;
        c->amount = amount;
        c->state = 0;
        return c;
    };
    // The third tag would pass W - 120; the fourth is short but comes after it.
    GoodsDetailCouponModelList coupons { coupon(99, 10), coupon(199, 20), coupon(1999999, 200000),
                                         coupon(1, 1) };
    // State 1 marks the second coupon as claimed; the others keep the 0 given by the lambda.
    // Claimed coupons still take their place in the line.
    coupons[1]->state = 1;
    const auto tags = couponTags(coupons, W);
    QCOMPARE(tags.size(), 2);
    QCOMPARE(tags.at(0).text, QStringLiteral("满99减10"));
    QCOMPARE(tags.at(0).frame.x(), 45.0);
    QVERIFY(!tags.at(0).claimed);
    QVERIFY(tags.at(1).claimed);
    QCOMPARE(tags.at(1).frame.x(), tags.at(0).frame.right() + 20);
    for (const auto &tag : tags)
        QVERIFY(tag.frame.right() <= W - 120);
}

// The id replaces the first marker and whatever follows it is dropped, so a={pid}&b={pid} ends
// after a=120001. An address without a marker gets the id appended.
void tst_GoodsDetailRules::shareTexts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    QTest::newRow("with marker") << "http://m.example/goods.html?pid={pid}" << "http://m.example/goods.html?pid=120001";
    QTest::newRow("two markers") << "http://m/?a={pid}&b={pid}" << "http://m/?a=120001";
    QTest::newRow("without marker") << "http://m.example/g?id=" << "http://m.example/g?id=120001";
}

void tst_GoodsDetailRules::shareTexts()
{
    QFETCH(QString, address);
    QTEST(shareLink(address, 120001), "link");

    PMInfo info;
    // An info without goods_bid takes the last argument as title; once goods_bid is set, the
    // middle one is used.
    QCOMPARE(shareTitle(info, QStringLiteral("我的店"), QStringLiteral("Tovima")), QStringLiteral("Tovima"));
    info.goods_bid = QStringLiteral("88001");
    QCOMPARE(shareTitle(info, QStringLiteral("我的店"), QStringLiteral("Tovima")), QStringLiteral("我的店"));
    QCOMPARE(sharePrize(QVariant(QStringLiteral("59.9")), true).value_or(QString()), QStringLiteral("特价：￥59.90"));
    // The sum 0.1 + 0.2 is slightly more than 0.3 as a double, so this shows that the price is
    // rounded to two decimals, not printed in full.
    QCOMPARE(sharePrize(QVariant(0.1 + 0.2), false).value_or(QString()), QStringLiteral("￥：0.30"));
    // Without a price there is no text at all, which callers can tell apart from an empty one.
    QVERIFY(!sharePrize(QVariant(), false));
}

// The strip follows the nearest page instead of the finger. Half a page is 187.5, so an offset of
// 150 still counts as the first page and 200 as the second.
void tst_GoodsDetailRules::indicator_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("strip");
    QTest::newRow("first page") << 0.0 << 125.0;
    QTest::newRow("second page") << 375.0 << 62.5;
    QTest::newRow("past half") << 200.0 << 62.5;
    QTest::newRow("before half") << 150.0 << 125.0;
}

void tst_GoodsDetailRules::indicator()
{
    QFETCH(double, offset);
    QTEST(indicatorOffset(offset, 375, 375), "strip");
}

// The expected text shows the three slots separated by bars: pIntro as it came, one img line per
// picture, and the service text. Missing or badly typed pictures leave the middle slot empty but
// still parse, while input without a product object does not.
void tst_GoodsDetailRules::templateFilling_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("html");
    QTest::newRow("pictures") << QByteArray(R"({"product":{"pIntro":"<p>参数</p>","introImage":["a.png","b.png"]}})")
                              << true << "P<p>参数</p>|<img src=\"a.png\" alt=>\n<img src=\"b.png\" alt=>\n|N";
    QTest::newRow("empty introImage") << QByteArray(R"({"product":{"pIntro":"<p>参数</p>","introImage":[]}})")
                                      << true << "P<p>参数</p>||N";
    // The address contains a parenthesis followed by a quote, which would end a plain raw string
    // early, so this literal uses the delimiter js. Quotes in the address must come out as &quot;
    // to stay inside the src attribute.
    QTest::newRow("address escaped") << QByteArray(R"js({"product":{"pIntro":"","introImage":["x\" onerror=\"alert(1)"]}})js")
                                     << true << "P|<img src=\"x&quot; onerror=&quot;alert(1)\" alt=>\n|N";
    QTest::newRow("introImage not a list") << QByteArray(R"({"product":{"pIntro":"i","introImage":"a.png"}})")
                                           << true << "Pi||N";
    QTest::newRow("not JSON") << QByteArray("<html>") << false << "";
    QTest::newRow("no product") << QByteArray(R"({"other":1})") << false << "";
    QTest::newRow("a bare value") << QByteArray("42") << false << "";
}

void tst_GoodsDetailRules::templateFilling()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, parsed);
    const auto detail = parseWebDetail(json);
    QCOMPARE(bool(detail), parsed);
    // A rejected input has nothing to fill in, and reading through the empty result below would be
    // undefined.
    if (!detail)
        return;
    QTEST(fillTemplate(QStringLiteral("P<SpecificationParameterModulesInsetID>|<GoodsDetailModulesInsetID>|<serviceIntro>"),
                       *detail, QStringLiteral("N")),
          "html");
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included here as well, after the class.
MALL_TEST_MAIN(tst_GoodsDetailRules)
#include "tst_GoodsDetailRules.moc"
