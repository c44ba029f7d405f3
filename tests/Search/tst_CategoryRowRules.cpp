// The category menu's sizes and ad paging, its replies, the sort bar and what a goods result row
// shows, without a window.
#include "TestMain.h"

#include "Kit/UserDefaults.h"
#include "Search/HouseVCRules.h"
#include "Search/Models/GoodsFLModel.h"
#include "Search/Models/MultilevelModels.h"
#include "Search/MultilevelMenuRules.h"
#include "Search/SortBarRules.h"
#include "TestSupport.h"

#include <QJsonDocument>

namespace {

// Malformed JSON yields an invalid variant instead of an error. A typo in a test's reply would
// therefore look like a reply without data, so take care with the rows that expect an empty list.
QVariant categoryRulesJson(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).toVariant();
}

// Builds a product that is in stock and priced, with an end date, then lays the row's fields over
// it. Rows thus state just what differs. The three prices are distinct, so a result shows which of
// them was used.
PMInfo categoryRulesGoods(const QVariantMap &fields)
{
    PMInfo goods;
    goods.good_store = QStringLiteral("有库存");
    goods.sell_price = QStringLiteral("68.00");
    goods.shops_price = QStringLiteral("58.00");
    goods.market_price = QStringLiteral("98.00");
    goods.avg_profits = QStringLiteral("10.00");
    goods.zend_date = QStringLiteral("2026-12-25 12:00:00");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // Fields are found by name through the meta-object, so the keys must match PMInfo's
        // property names exactly. The values go in as variants, which lets rows give cash_back as
        // the text "12.00", as 0.5 or as 12.
        const int index = PMInfo::staticMetaObject.indexOfProperty(it.key().toUtf8().constData());
        PMInfo::staticMetaObject.property(index).writeOnGadget(&goods, it.value());
    }
    return goods;
}

// Stands in for font metrics with 7 points a character, so the expected widths are the same on
// every machine: "12" measures 14.
double categoryRulesMeasure(const QString &text)
{
    return 7.0 * text.size();
}

} // namespace

// Checks the rule functions directly with plain values: sizes, replies, taps and products go in,
// and the results are compared with the numbers in the data rows. The seller test also reads
// stored defaults.
class tst_CategoryRowRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Fresh stores keep the seller
    // values written by reuseAndLayoutBySeller() out of other tests, and let that test begin with
    // nothing stored.
    void init() { TestSupport::freshStores(); }

    void menuSizes_data();
    void menuSizes();
    void adPaging_data();
    void adPaging();
    void categoryReplies_data();
    void categoryReplies();
    void childAndAdReplies();
    void sortBarTaps_data();
    void sortBarTaps();
    void sortBarLayout();
    void tagLine_data();
    void tagLine();
    void marks_data();
    void marks();
    void priceRules_data();
    void priceRules();
    void pageChoices_data();
    void pageChoices();
    void placeholders_data();
    void placeholders();
    void reuseAndLayoutBySeller();
};

void tst_CategoryRowRules::menuSizes_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<double>("itemWidth");
    QTest::addColumn<double>("menuHeight");
    // For 320: two thirds is 213.33, less 20 is 193.33, and a third of that is 64.444. The height
    // is 480 - 64 = 416.
    QTest::newRow("320") << QSizeF(320, 480) << 64.444 << 416.0;
    QTest::newRow("375") << QSizeF(375, 667) << 76.667 << 603.0;
}

void tst_CategoryRowRules::menuSizes()
{
    QFETCH(QSizeF, screen);
    QFETCH(double, itemWidth);
    QFETCH(double, menuHeight);
    const QSizeF item = MultilevelMenuRules::itemSize(screen.width());
    // The expected widths are rounded to three decimals, hence the tolerance.
    QVERIFY(qAbs(item.width() - itemWidth) < 0.01);
    QVERIFY(qAbs(item.height() - (itemWidth + 15)) < 0.01);
    // The menu ends at the screen's bottom edge.
    const QRectF menu = MultilevelMenuRules::menuFrame(screen);
    QCOMPARE(menu.top(), 64.0);
    QCOMPARE(menu.height(), menuHeight);
    QCOMPARE(menu.bottom(), screen.height());
    // Without ads the header has no size at all, so the items move up. With ads it is two thirds
    // of the screen wide and one third high, 250 by 125 at 375; the number of ads plays no part in
    // the size.
    QCOMPARE(MultilevelMenuRules::headerReferenceSize(screen.width(), 0), QSizeF(0, 0));
    QCOMPARE(MultilevelMenuRules::headerReferenceSize(screen.width(), 2),
             QSizeF(screen.width() * 2 / 3, screen.width() / 3));
    // The strip lies 10 points in from the sides and 5 from top and bottom of the size passed in:
    // 275 by 125 gives 255 by 115 at (10, 5).
    QCOMPARE(MultilevelMenuRules::stripFrame(QSizeF(screen.width() - 100, screen.width() / 3)),
             QRectF(10, 5, screen.width() - 120, screen.width() / 3 - 10));
}

// A row gives the number of ads, the pages they need, the ad shown on each page, the offset where
// a swipe came to rest and the offset to jump to. Any ads at all need two extra pages for the
// copies at the ends.
void tst_CategoryRowRules::adPaging_data()
{
    QTest::addColumn<int>("ads");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<int>>("adOfPage");
    QTest::addColumn<double>("restingX");
    QTest::addColumn<double>("jumpTo"); // -1: no jump
    // Must equal the page width that adPaging() passes to wrapTarget().
    const double c = 200;
    QTest::newRow("none") << 0 << 0 << QList<int>() << 0.0 << -1.0;
    // With one ad the three pages look alike, yet both ends still return to the middle, from 0 and
    // from 400 to 200, so that there is a page to swipe to on either side.
    QTest::newRow("one ad, copy before") << 1 << 3 << QList<int> { 0, 0, 0 } << 0.0 << c;
    QTest::newRow("one ad, copy after") << 1 << 3 << QList<int> { 0, 0, 0 } << 2 * c << c;
    // Page 0 shows ad 2, the last, so resting there jumps to page 3, at 600, where the same ad has
    // its real place. The picture does not change, so the jump goes unseen.
    QTest::newRow("three ads, swipe left from the first") << 3 << 5 << QList<int> { 2, 0, 1, 2, 0 } << 0.0
                                                           << 3 * c;
    QTest::newRow("three ads, swipe right from the last") << 3 << 5 << QList<int> { 2, 0, 1, 2, 0 }
                                                           << 4 * c << c;
    // Offset 400 is page 2, which is ad 1 itself and not a copy, so the strip stays.
    QTest::newRow("three ads, a real page") << 3 << 5 << QList<int> { 2, 0, 1, 2, 0 } << 2 * c << -1.0;
}

void tst_CategoryRowRules::adPaging()
{
    QFETCH(int, ads);
    QFETCH(int, pages);
    QFETCH(QList<int>, adOfPage);
    QFETCH(double, restingX);
    QFETCH(double, jumpTo);
    QCOMPARE(MultilevelMenuRules::pageCount(ads), pages);
    QList<int> shown;
    for (int page = 0; page < pages; ++page)
        shown << MultilevelMenuRules::adIndexForPage(page, ads);
    QCOMPARE(shown, adOfPage);
    const auto jump = MultilevelMenuRules::wrapTarget(restingX, 200, ads);
    // An empty result means that the strip stays where it is, which the rows write as -1.
    QCOMPARE(jump.has_value(), jumpTo >= 0);
    if (jump)
        QCOMPARE(*jump, jumpTo);
}

void tst_CategoryRowRules::categoryReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("names");
    // The ids run 3, 1, 2, so the row would fail if the categories were sorted by id instead of
    // kept in the order of the reply.
    QTest::newRow("three in order")
        << QByteArray(R"({"Code":"0000","Data":[{"category_id":3,"name":"C"},{"category_id":1,"name":"A"},)"
                      R"({"category_id":2,"name":"B"}]})")
        << QStringList { "C", "A", "B" };
    // The refusal code decides: the list that came along is ignored.
    QTest::newRow("refused") << QByteArray(R"({"Code":"0001","Message":"x","Data":[{"category_id":1,"name":"A"}]})")
                             << QStringList();
    QTest::newRow("data no list") << QByteArray(R"({"Code":"0000","Data":"A"})") << QStringList();
    // An object without a name is kept with an empty one, and an object without an id is kept too.
    // The number and the null are not objects and are dropped, so four elements give two
    // categories.
    QTest::newRow("no name, no id, no object")
        << QByteArray(R"({"Code":"0000","Data":[{"category_id":1},{"name":"B"},5,null]})")
        << QStringList { "", "B" };
}

void tst_CategoryRowRules::categoryReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, names);
    QStringList shown;
    for (const auto &category : GoodsFLModel::fromReply(categoryRulesJson(reply.constData())))
        shown << category->name;
    QCOMPARE(shown, names);
}

void tst_CategoryRowRules::childAndAdReplies()
{
    // The reply's "id" ends up in Pid. The second element has no id and an object where the name
    // should be text: it still counts as a child, with a null Pid and an empty name.
    const auto children = MultilevelReplies::children(categoryRulesJson(
        R"({"Code":"0000","Data":[{"id":7,"name":"绿茶","logo":"l.png","sort":1,"url":""},{"name":{}}]})"));
    QCOMPARE(children.size(), 2);
    QCOMPARE(children[0]->Pid.toInt(), 7);
    QCOMPARE(children[0]->name, QStringLiteral("绿茶"));
    QCOMPARE(children[0]->logo, QStringLiteral("l.png"));
    QVERIFY(children[1]->Pid.isNull());
    QVERIFY(children[1]->name.isEmpty());
    // Three shapes that must give an empty list: Data as a single object, Data as null, and a bare
    // array without the surrounding Code and Data.
    QVERIFY(MultilevelReplies::children(categoryRulesJson(R"({"Code":"0000","Data":{"id":7}})")).isEmpty());
    QVERIFY(MultilevelReplies::children(categoryRulesJson(R"({"Code":"0000","Data":null})")).isEmpty());
    QVERIFY(MultilevelReplies::children(categoryRulesJson(R"([{"id":7}])")).isEmpty());

    // The four ads cover goods present on type 3, goods null on type 3, goods present on another
    // type, and a type that is no number. An incomplete ad is still kept, so the count stays at 4
    // and only its fields are empty.
    const auto ads = MultilevelReplies::ads(categoryRulesJson(
        R"({"Code":"0000","Data":[{"imgid":1,"type":3,"model":{"good_id":100100,"sku_nums":1,"good_name":"茶"}},)"
        R"({"imgid":2,"type":3,"model":null},{"imgid":3,"type":0,"url_address":"u","model":{"good_id":5}},)"
        R"({"imgid":4,"type":"x"}]})"));
    QCOMPARE(ads.size(), 4);
    QVERIFY(ads[0]->model);
    QCOMPARE(ads[0]->model->good_id, 100100);
    QVERIFY(!ads[1]->model);
    QVERIFY(!ads[2]->model); // only type 3 carries goods
    QCOMPARE(ads[2]->url_address, QStringLiteral("u"));
    // The text "x" does not become a type: the field is left null, which is distinct from the
    // valid type 0.
    QVERIFY(ads[3]->type.isNull());
}

// The lists run in parallel, one element per tap: the sort index reported, the price direction and
// the arrow picture after that tap.
void tst_CategoryRowRules::sortBarTaps_data()
{
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QStringList>("images");
    using namespace SortBarRules;
    // The first tap sorts upwards and further taps on the same button turn the direction round,
    // while the index stays 2.
    QTest::newRow("price thrice") << QList<int> { Price, Price, Price } << QList<int> { 2, 2, 2 }
                                  << QList<bool> { true, false, true }
                                  << QStringList { "price_order_up", "price_order_down", "price_order_up" };
    // Choosing another button clears the direction and puts the neutral arrow back, so the bar no
    // longer suggests a sort by price.
    QTest::newRow("price then sales") << QList<int> { Price, Sales } << QList<int> { 2, 1 }
                                      << QList<bool> { true, false }
                                      << QStringList { "price_order_up", "price_order_nomal" };
    QTest::newRow("overall") << QList<int> { Overall } << QList<int> { 0 } << QList<bool> { false }
                             << QStringList { "price_order_nomal" };
    // Coming back to the price from another button starts upwards again.
    QTest::newRow("price, down, profit, price again sorts up")
        << QList<int> { Price, Price, Profit, Price } << QList<int> { 2, 2, 3, 2 }
        << QList<bool> { true, false, false, true }
        << QStringList { "price_order_up", "price_order_down", "price_order_nomal", "price_order_up" };
}

void tst_CategoryRowRules::sortBarTaps()
{
    QFETCH(QList<int>, taps);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<bool>, flags);
    QFETCH(QStringList, images);
    // One state is carried through the whole row of taps, because the outcome of a tap on the
    // price depends on what was tapped before. Index and direction are returned, whereas the
    // picture is read from the changed state.
    SortBarRules::State state;
    QList<int> gotIndexes;
    QList<bool> gotFlags;
    QStringList gotImages;
    for (int tag : taps) {
        const auto result = SortBarRules::tap(state, tag);
        gotIndexes << result.index;
        gotFlags << result.priceUp;
        gotImages << state.priceImage;
    }
    QCOMPARE(gotIndexes, indexes);
    QCOMPARE(gotFlags, flags);
    QCOMPARE(gotImages, images);
}

void tst_CategoryRowRules::sortBarLayout()
{
    const QList<QRectF> frames = SortBarRules::buttonFrames(QSizeF(320, 30));
    // Four buttons of 72.5 make 290. The remaining 30 of the 320 go 15 before the first button and
    // 15 after it, so the others touch and the last ends at the right edge. Each is 20 high, with
    // 5 free above and below.
    QCOMPARE(frames, (QList<QRectF> { QRectF(15, 5, 72.5, 20), QRectF(102.5, 5, 72.5, 20),
                                      QRectF(175, 5, 72.5, 20), QRectF(247.5, 5, 72.5, 20) }));
    QStringList titles;
    // The buttons stand in the order overall, price, profit, sales, but their indexes are 0, 2, 3,
    // 1. A button's place in the bar must therefore not be used as its sort index.
    for (int tag : SortBarRules::tagsInOrder())
        titles << SortBarRules::titleForTag(tag);
    QCOMPARE(titles, (QStringList { "综合", "价格", "利润", "销量" }));
    // The 12 point arrow is centred in the height of 20: (20 - 12) / 2 = 4.
    QCOMPARE(SortBarRules::arrowRect(QSizeF(72.5, 20)), QRectF(27, 4, 12, 12));
    QCOMPARE(SortBarRules::titleRect(QSizeF(72.5, 20)), QRectF(0, 0, 55.5, 20));
}

// The tags form a chain in which a place depends on the widths before it. A hidden tag has width 0
// but still gets an x, so the rows state positions for hidden tags as well.
void tst_CategoryRowRules::tagLine_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("buyer");
    // x and width of: kind, closing date, limit, pocket money, cash-back title, cash back, gold.
    QTest::addColumn<QList<double>>("places");
    QTest::addColumn<QString>("texts"); // kind | closing | cash back
    using L = QList<double>;
    // With nothing shown, the limit still begins 5 points after the empty closing date, and the
    // pocket money 5 after the limit: 0 + 5 = 5, then 5 + 5 = 10.
    QTest::newRow("none") << QVariantMap() << true
                          << L { 0, 0, 0, 0, 5, 0, 10, 0, 5, 0, 5, 0, 10, 0 } << QStringLiteral("||");
    // The kind takes 30 and the closing date the next 60, so they end at 90 and the limit follows
    // at 95. The date text keeps month and day of zend_date.
    QTest::newRow("special alone") << QVariantMap { { "zis_special_price", 1 } } << true
                                   << L { 0, 30, 30, 60, 95, 0, 100, 0, 95, 0, 95, 0, 100, 0 }
                                   << QStringLiteral("特价|12-25截止|");
    QTest::newRow("promotion alone") << QVariantMap { { "zis_special_price", 2 } } << true
                                     << L { 0, 30, 30, 60, 95, 0, 100, 0, 95, 0, 95, 0, 100, 0 }
                                     << QStringLiteral("促销|12-25截止|");
    QTest::newRow("limit alone") << QVariantMap { { "is_xg", 1 } } << true
                                 << L { 0, 0, 0, 0, 5, 20, 30, 0, 25, 0, 25, 0, 30, 0 }
                                 << QStringLiteral("||");
    // The hidden cash-back title sits at the end of the limit, 5, and is not pushed along by the
    // pocket money. When it is shown, it starts where the pocket money ends.
    QTest::newRow("pocket money alone") << QVariantMap { { "is_virtual", 2 } } << true
                                        << L { 0, 0, 0, 0, 5, 0, 10, 20, 5, 0, 5, 0, 10, 0 }
                                        << QStringLiteral("||");
    // The title starts at 10, where the empty pocket money tag ends, and takes 30. The amount
    // follows at 40 and is 14 wide, as "12.00" is shown as "12": two characters of 7.
    QTest::newRow("cash back 12") << QVariantMap { { "cash_back", "12.00" } } << true
                                  << L { 0, 0, 0, 0, 5, 0, 10, 0, 10, 30, 40, 14, 45, 0 }
                                  << QStringLiteral("||12");
    // An amount of 0.5 shows neither title nor figure, and the places equal those of the row
    // without tags.
    QTest::newRow("cash back 0.5 shows none") << QVariantMap { { "cash_back", 0.5 } } << true
                                              << L { 0, 0, 0, 0, 5, 0, 10, 0, 5, 0, 5, 0, 10, 0 }
                                              << QStringLiteral("||");
    QTest::newRow("gold alone") << QVariantMap { { "is_gold", 1 } } << true
                                << L { 0, 0, 0, 0, 5, 0, 10, 0, 5, 0, 5, 0, 10, 40 } << QStringLiteral("||");
    // The same product with the other layout: the gold tag is dropped and its rectangle is empty
    // at 0.
    QTest::newRow("gold, merchant layout") << QVariantMap { { "is_gold", 1 } } << false
                                           << L { 0, 0, 0, 0, 5, 0, 10, 0, 5, 0, 5, 0, 0, 0 }
                                           << QStringLiteral("||");
    // Kind 0 to 30, date to 90, a gap of 5, limit 95 to 115, another gap of 5, pocket money 120 to
    // 140, cash-back title to 170, amount to 184.
    QTest::newRow("all") << QVariantMap { { "zis_special_price", 1 }, { "is_xg", 1 }, { "is_virtual", 1 },
                                          { "cash_back", 12 }, { "is_gold", 1 } }
                         << true << L { 0, 30, 30, 60, 95, 20, 120, 20, 140, 30, 170, 14, 175, 40 }
                         << QStringLiteral("特价|12-25截止|12");
    // The date's 60 points are reserved even when the text is empty, so the tags after it do not
    // shift.
    QTest::newRow("special without a date") << QVariantMap { { "zis_special_price", 1 }, { "zend_date", "" } }
                                            << true << L { 0, 30, 30, 60, 95, 0, 100, 0, 95, 0, 95, 0, 100, 0 }
                                            << QStringLiteral("特价||");
}

void tst_CategoryRowRules::tagLine()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, buyer);
    QFETCH(QList<double>, places);
    QFETCH(QString, texts);
    const auto line = HouseVCRules::tagLine(categoryRulesGoods(fields), buyer, categoryRulesMeasure);
    QList<double> got;
    // The order must match the places column, which holds x and width for each of these seven in
    // turn.
    const QRectF rects[] = { line.special, line.closing, line.limit, line.cashDough,
                             line.cashBackTitle, line.cashBack, line.gold };
    for (const QRectF &r : rects) {
        got << r.x() << r.width();
        // Hidden tags keep the height of 15 too; it is the width of 0 that hides them.
        QCOMPARE(r.height(), 15.0);
    }
    QCOMPARE(got, places);
    QCOMPARE(QStringList({ line.specialText, line.closingText, line.cashBackText }).join(QLatin1Char('|')),
             texts);
    // A tag shows exactly when it takes room.
    QCOMPARE(line.specialShown, line.special.width() > 0);
    QCOMPARE(line.limitShown, line.limit.width() > 0);
    QCOMPARE(line.cashDoughShown, line.cashDough.width() > 0);
    QCOMPARE(line.cashBackShown, line.cashBackTitle.width() > 0);
    QCOMPARE(line.goldShown, line.gold.width() > 0);
}

// The "new" mark goes before the stock mark, and whatever is not the in-stock text counts as sold
// out here, an empty text included. A product in stock without the mark gets no picture.
void tst_CategoryRowRules::marks_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("image");
    QTest::newRow("in stock") << QVariantMap() << QString();
    QTest::newRow("sold out") << QVariantMap { { "good_store", "无库存" } } << QStringLiteral("mark-sold out");
    QTest::newRow("no stock text") << QVariantMap { { "good_store", "" } } << QStringLiteral("mark-sold out");
    QTest::newRow("new wins over sold out")
        << QVariantMap { { "good_store", "无库存" }, { "zis_special_price", 3 } } << QStringLiteral("mark-new");
    QTest::newRow("new in stock") << QVariantMap { { "zis_special_price", 3 } } << QStringLiteral("mark-new");
}

void tst_CategoryRowRules::marks()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, image);
    const auto mark = HouseVCRules::mark(categoryRulesGoods(fields));
    QCOMPARE(mark.image, image);
    QCOMPARE(mark.shown, !image.isEmpty());
}

// Four seller types, two pass values and two show values make 16 rows. The expected texts are
// derived in the loop, so a changed price rule has to be changed here as well.
void tst_CategoryRowRules::priceRules_data()
{
    QTest::addColumn<int>("sellerType");
    QTest::addColumn<int>("isPass");
    QTest::addColumn<int>("showPrice");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("certified"); // price | market | markup | strike
    // Buyers see sell_price, 68.00, and merchants shops_price, 58.00. Market price and markup are
    // the same for both; the last field tells whether the strike line is shown.
    const QString buyer = QStringLiteral("¥68.00|市场价：¥98.00|¥10.00|1");
    const QString merchant = QStringLiteral("¥58.00|市场价：¥98.00|¥10.00|1");
    const QString masked = QStringLiteral("*****|*****|*****|0");
    for (int type : { -1, 0, 1, 3 }) {
        for (int pass : { 0, 1 }) {
            for (int show : { 0, 1 }) {
                const bool merchantPrice = type == 1;
                // Just one combination is masked: type 1, not passed, with showing turned off.
                // Either a pass or the show flag reveals the merchant price. Type 3 gets the
                // buyer's price whatever its pass value.
                const QString certified = type != 1 ? buyer : (pass != 1 && show == 0 ? masked : merchant);
                QTest::addRow("type %d pass %d show %d", type, pass, show)
                    << type << pass << show << (merchantPrice ? merchant : buyer) << certified;
            }
        }
    }
}

void tst_CategoryRowRules::priceRules()
{
    QFETCH(int, sellerType);
    QFETCH(int, isPass);
    QFETCH(int, showPrice);
    QFETCH(QString, plain);
    QFETCH(QString, certified);
    const PMInfo goods = categoryRulesGoods({ { "is_show_price", showPrice } });
    const HouseVCRules::Seller seller { sellerType, isPass };
    // Joins the four parts into one text, so a failure shows the complete price line and not just
    // the first part that differs.
    auto joined = [](const HouseVCRules::PriceLine &l) {
        return QStringList({ l.price, l.market, l.markup, l.strikeShown ? "1" : "0" }).join(QLatin1Char('|'));
    };
    // The same product and seller go through both rules. Plain ignores pass and show flag;
    // Certification masks by them.
    QCOMPARE(joined(HouseVCRules::priceLine(goods, seller, HouseVCRules::PriceRule::Plain)), plain);
    QCOMPARE(joined(HouseVCRules::priceLine(goods, seller, HouseVCRules::PriceRule::Certification)), certified);
}

void tst_CategoryRowRules::pageChoices_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("markup");
    // Cart hidden for: uncertified merchant with is_show_price 0, with 1, certified merchant.
    QTest::addColumn<QList<bool>>("cartHidden");
    // This page hides the cart from an uncertified merchant even when the product's price may be
    // shown. On the other four pages is_show_price 1 is enough to bring the cart back.
    QTest::newRow("goods search") << 0 << true << QList<bool> { true, true, false };
    QTest::newRow("overseas results") << 1 << false << QList<bool> { true, false, false };
    QTest::newRow("search result list") << 2 << true << QList<bool> { true, false, false };
    QTest::newRow("seller and brand results") << 3 << false << QList<bool> { true, false, false };
    QTest::newRow("catalogue") << 4 << true << QList<bool> { true, false, false };
}

void tst_CategoryRowRules::pageChoices()
{
    QFETCH(int, page);
    QFETCH(bool, markup);
    QFETCH(QList<bool>, cartHidden);
    using HouseVCRules::PageChoices;
    // The page column is an index into this array, so the order here and the order of the data
    // rows must change together.
    const PageChoices choices[] = { PageChoices::goodsSearchPage(), PageChoices::overseasResults(),
                                    PageChoices::searchResultList(), PageChoices::sellerAndBrandResults(),
                                    PageChoices::catalogue() };
    const PageChoices &c = choices[page];
    QCOMPARE(c.markupShown, markup);
    QVERIFY(!c.shelfShown);
    // The goods search page is the one page of the five with the plain price rule; it does not
    // mask prices but hides the cart more strictly.
    QCOMPARE(c.priceRule, page == 0 ? HouseVCRules::PriceRule::Plain : HouseVCRules::PriceRule::Certification);
    // Sellers are written as type and pass. The third case keeps is_show_price at 0, which shows
    // that a certified merchant has the cart regardless of that flag.
    const QList<bool> got {
        HouseVCRules::cartHidden(c, { 1, 0 }, categoryRulesGoods({ { "is_show_price", 0 } })),
        HouseVCRules::cartHidden(c, { 1, 0 }, categoryRulesGoods({ { "is_show_price", 1 } })),
        HouseVCRules::cartHidden(c, { 1, 1 }, categoryRulesGoods({ { "is_show_price", 0 } })),
    };
    QCOMPARE(got, cartHidden);
}

void tst_CategoryRowRules::placeholders_data()
{
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<bool>("merchantLayout");
    // The word stands for whatever picturePlaceholder() returns without arguments, so the test
    // does not depend on the name of that picture.
    QTest::addColumn<QString>("expected"); // "edition": the edition's goods picture
    QTest::newRow("result list, buyer") << false << false << QStringLiteral("edition");
    QTest::newRow("result list, merchant") << false << true << QStringLiteral("edition");
    QTest::newRow("catalogue, buyer: none") << true << false << QString();
    QTest::newRow("catalogue, merchant") << true << true << QStringLiteral("ic_launcherback");
}

void tst_CategoryRowRules::placeholders()
{
    QFETCH(bool, catalogue);
    QFETCH(bool, merchantLayout);
    QFETCH(QString, expected);
    using HouseVCRules::PageChoices;
    const PageChoices choices = catalogue ? PageChoices::catalogue() : PageChoices::searchResultList();
    const QString got = HouseVCRules::picturePlaceholder(choices, merchantLayout);
    QCOMPARE(got, expected == u"edition" ? HouseVCRules::picturePlaceholder() : expected);
    // Without this check two empty names would compare equal and the row would pass with no
    // picture at all.
    if (expected == u"edition")
        QVERIFY(!got.isEmpty());
}

// The identifier joins two choices: special price 1 adds "TJ", and the shop argument adds "Shop"
// before it. Special price 2 shares the plain identifier, although its tag line shows a kind as
// well.
void tst_CategoryRowRules::reuseAndLayoutBySeller()
{
    const PMInfo special = categoryRulesGoods({ { "zis_special_price", 1 } });
    const PMInfo plain = categoryRulesGoods({ { "zis_special_price", 2 } });
    QCOMPARE(HouseVCRules::reuseIdentifier(special, false), QStringLiteral("HouseVCTJ"));
    QCOMPARE(HouseVCRules::reuseIdentifier(special, true), QStringLiteral("HouseVCShopTJ"));
    QCOMPARE(HouseVCRules::reuseIdentifier(plain, false), QStringLiteral("HouseVC"));
    QCOMPARE(HouseVCRules::reuseIdentifier(plain, true), QStringLiteral("HouseVCShop"));

    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // With nothing stored the type is -1, which keeps a missing value apart from a stored type 0.
    // This relies on the fresh stores made in init().
    QCOMPARE(HouseVCRules::Seller::stored().sellerType, -1);
    defaults.setObject(3, QStringLiteral("seller_type"));
    defaults.setObject(1, QStringLiteral("is_pass"));
    QVERIFY(HouseVCRules::Seller::stored().merchantLayout());
    // The type is stored as text this time and must be read like the number 1. An uncertified
    // merchant of type 1 does not get the merchant layout, whereas type 3 with a pass does, so
    // layout and merchant price are separate questions.
    defaults.setObject(QStringLiteral("1"), QStringLiteral("seller_type"));
    defaults.setObject(0, QStringLiteral("is_pass"));
    QVERIFY(HouseVCRules::Seller::stored().uncertifiedMerchant());
    QVERIFY(!HouseVCRules::Seller::stored().merchantLayout());
}

// No widgets or fonts are needed, since the rules take sizes and the measuring function as
// arguments. The moc file is included below because the Q_OBJECT class is defined in this source
// and not in a header.
MALL_TEST_GUILESS_MAIN(tst_CategoryRowRules)
#include "tst_CategoryRowRules.moc"
