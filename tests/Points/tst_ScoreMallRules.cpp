// The points mall's rules: list and grid heights, the rows' price texts and placeholder, the
// carousel's arithmetic and where adverts and entry buttons lead.
#include "TestMain.h"

#include "Common/Community/ShareMethodGoods.h"
#include "Kit/Bundle.h"
#include "Kit/Font.h"
#include "Points/ScoreMallCarousel.h"
#include "Points/ScoreMallRules.h"

#include <QTest>

// Checks the mall's pure calculations through QTest tables, with no server and no page: each
// _data() function lays the rows and the function of the same name fetches them and compares one
// or more results. The groups cover heights, price texts, placeholder images, goods addresses,
// carousel arithmetic, and the mapping of server types to actions and pages. The two enums are
// declared as metatypes so that they can be table columns. The bundle identifier is the one piece
// of shared state, and cleanup() puts it back after each row.
Q_DECLARE_METATYPE(ScoreMallRules::AdvertAction)
Q_DECLARE_METATYPE(ScoreMallRules::EntryPage)

class tst_ScoreMallRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void heights_data();
    void heights();
    void rowTexts_data();
    void rowTexts();
    void leadingPointsAreRed();
    void placeholderByEdition_data();
    void placeholderByEdition();
    void goodsAddress_data();
    void goodsAddress();
    void carouselIndex_data();
    void carouselIndex();
    void carouselPages_data();
    void carouselPages();
    void carouselRest_data();
    void carouselRest();
    void carouselTick_data();
    void carouselTick();
    void advertActions_data();
    void advertActions();
    void entryPages_data();
    void entryPages();
};

// Runs after every row, also after a failed one, so an identifier set by placeholderByEdition()
// cannot reach the next test.
void tst_ScoreMallRules::cleanup()
{
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.tvmmall.b2bappios"));
}

// A list is 20 high plus 100 for each goods row, so five make 520. The grid puts two goods on a
// line, rounds the lines up, and makes each line half the width times 1.3: five goods on 375 take
// 3 lines of 243.75, together 731.25.
void tst_ScoreMallRules::heights_data()
{
    QTest::addColumn<int>("goods");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("list");
    QTest::addColumn<double>("grid");
    // An empty list keeps its 20, while an empty grid has no height at all. QCOMPARE compares
    // doubles with a relative tolerance, which is nil at zero, so the grid must give exactly 0.
    QTest::newRow("none") << 0 << 375.0 << 20.0 << 0.0;
    QTest::newRow("one") << 1 << 375.0 << 120.0 << 375.0 / 2 * 1.3;
    QTest::newRow("five: three lines") << 5 << 375.0 << 520.0 << 3 * 375.0 / 2 * 1.3;
    QTest::newRow("ten on 320") << 10 << 320.0 << 1020.0 << 5 * 160 * 1.3;
}

void tst_ScoreMallRules::heights()
{
    QFETCH(int, goods);
    QFETCH(double, width);
    QFETCH(double, list);
    QFETCH(double, grid);
    QCOMPARE(ScoreMallRules::listHeight(goods), list);
    QCOMPARE(ScoreMallRules::gridHeight(goods, width), grid);
}

void tst_ScoreMallRules::rowTexts_data()
{
    // The columns are QVariants because a price may come as a number, as text or not at all, and
    // each form takes its own way to the same kind of label.
    QTest::addColumn<QVariant>("points");
    QTest::addColumn<QVariant>("cash");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("onlyPoints");
    QTest::addColumn<QString>("cashOnly");
    // The list texts format to two decimals, giving 100.00 and 9.90, while the grid text shows the
    // values as they came, 100 and 9.9.
    QTest::newRow("100 and 9.9") << QVariant(100) << QVariant(9.9) << "100.00积分(+9.90元)" << "100积分(+9.9元)"
                                 << "积分直兑:100.00积分" << "直购价:9.90元";
    // For text the difference shows in the points: the list turns "40" into 40.00, the grid leaves
    // it 40. The cash "2.50" already has two decimals and looks alike in both.
    QTest::newRow("texts") << QVariant(QStringLiteral("40")) << QVariant(QStringLiteral("2.50"))
                           << "40.00积分(+2.50元)" << "40积分(+2.50元)" << "积分直兑:40.00积分" << "直购价:2.50元";
    // Missing values count as zero and do not leave a gap: 0.00 in the list texts, a plain 0 in
    // the grid.
    QTest::newRow("missing: 0.00") << QVariant() << QVariant() << "0.00积分(+0.00元)" << "0积分(+0元)"
                                   << "积分直兑:0.00积分" << "直购价:0.00元";
}

void tst_ScoreMallRules::rowTexts()
{
    QFETCH(QVariant, points);
    QFETCH(QVariant, cash);
    QFETCH(QString, list);
    QFETCH(QString, grid);
    QFETCH(QString, onlyPoints);
    QFETCH(QString, cashOnly);
    QCOMPARE(ScoreMallRules::listPointsAndCash(points, cash), list);
    QCOMPARE(ScoreMallRules::gridPointsAndCash(points, cash), grid);
    QCOMPARE(ScoreMallRules::listOnlyPoints(points), onlyPoints);
    QCOMPARE(ScoreMallRules::listCash(cash), cashOnly);
}

void tst_ScoreMallRules::leadingPointsAreRed()
{
    // The number also appears as the cash part: only its first occurrence is marked.
    const auto text = ScoreMallRules::GetStr(QStringLiteral("1.00"), QStringLiteral("1.00积分(+1.00元)"));
    QCOMPARE(text.string(), QStringLiteral("1.00积分(+1.00元)"));
    // The marked number and the rest after it make two runs. If the second 1.00 were marked too,
    // the text would fall into four.
    QCOMPARE(text.runs().size(), 2);
    QCOMPARE(text.runs().at(0).text, QStringLiteral("1.00"));
    QCOMPARE(text.runs().at(0).color, QColor(Qt::red));
    // The font may be unset, so it is checked before the next line dereferences it.
    QVERIFY(text.runs().at(0).font);
    QCOMPARE(*text.runs().at(0).font, Kit::boldSystemFont(15));
    // The rest carries no colour of its own, which an invalid QColor stands for.
    QVERIFY(!text.runs().at(1).color.isValid());
    // A part that is not there marks nothing.
    QCOMPARE(ScoreMallRules::GetStr(QStringLiteral("7"), QStringLiteral("100")).runs().size(), 1);
}

void tst_ScoreMallRules::placeholderByEdition_data()
{
    // Two identifiers can share one image, and an unknown identifier gives an empty name, not
    // another edition's picture.
    QTest::addColumn<QString>("bundle");
    QTest::addColumn<QString>("image");
    QTest::newRow("Tovima") << "com.tvmmall.b2bappios" << "TVMYULIU";
    QTest::newRow("Tovima (second id)") << "com.tvmmall.b2biapp" << "TVMYULIU";
    QTest::newRow("Lunebra") << "com.corvanti.lunebra" << "LNB80";
    QTest::newRow("Q7R2") << "com.q7r2.b2bapp" << "Q7R280";
    QTest::newRow("Q7R2 (second id)") << "com.q7r2.b2bappios" << "Q7R280";
    QTest::newRow("Velhar") << "com.velharbaby.b2bappios" << "velhar80";
    QTest::newRow("other") << "com.example.other" << "";
}

void tst_ScoreMallRules::placeholderByEdition()
{
    QFETCH(QString, bundle);
    QFETCH(QString, image);
    // The identifier is global to the process and placeholderImage() takes no argument, so it has
    // to be set before the call.
    Kit::Bundle::setBundleIdentifier(bundle);
    QCOMPARE(ScoreMallRules::placeholderImage(), image);
}

// Every '#' becomes '&' and every {pid} becomes the goods id. In the first row both marks change,
// the one before id= and the one before s=. A template without {pid} is no error and simply
// ignores the id.
void tst_ScoreMallRules::goodsAddress_data()
{
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<QString>("goodsId");
    QTest::addColumn<QString>("address");
    QTest::newRow("hash and pid") << "http://m.example/p?x=1#id={pid}#s=2" << "770001"
                                  << "http://m.example/p?x=1&id=770001&s=2";
    QTest::newRow("pid twice") << "http://m.example/{pid}/v?id={pid}" << "7" << "http://m.example/7/v?id=7";
    QTest::newRow("no pid: same address for every goods") << "http://m.example/points#all" << "770001"
                                                          << "http://m.example/points&all";
}

void tst_ScoreMallRules::goodsAddress()
{
    QFETCH(QString, tmpl);
    QFETCH(QString, goodsId);
    QFETCH(QString, address);
    QCOMPARE(ShareMethodGoods::pointsGoodsAddress(tmpl, goodsId), address);
}

void tst_ScoreMallRules::carouselIndex_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("index");
    // The page width used throughout the carousel tables; the same number is passed to the
    // functions as a literal, so the two have to be changed together.
    const double P = 355;
    QTest::newRow("page 0 counts as 0") << 0.0 << 3 << 0;
    QTest::newRow("page 1") << P << 3 << 0;
    // The index moves on once a fifth of the page has gone by. With 355 that point is 355 + 71 =
    // 426: at 425 the index is still 0, at 427 it is 1.
    QTest::newRow("just short of a fifth past page 1") << P + P / 5 - 1 << 3 << 0;
    QTest::newRow("just past a fifth of page 1: the next") << P + P / 5 + 1 << 3 << 1;
    QTest::newRow("page 2") << 2 * P << 3 << 1;
    QTest::newRow("page 3") << 3 * P << 3 << 2;
    // Page 4 holds the copy of the first advert, yet the index stays at 2, the last valid one. The
    // result is thus always usable as an index into the adverts, but on a copy it does not name
    // the advert shown.
    QTest::newRow("page n + 1 clamps to n - 1") << 4 * P << 3 << 2;
    QTest::newRow("one advert") << 2 * P << 1 << 0;
}

void tst_ScoreMallRules::carouselIndex()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(int, index);
    QCOMPARE(ScoreMallCarousel::currentIndex(x, 355, n), index);
}

void tst_ScoreMallRules::carouselPages_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("tags");
    QTest::newRow("one advert: [A][A][A]") << 1 << QList<int> { 0, 0, 0 };
    QTest::newRow("three adverts") << 3 << QList<int> { 2, 0, 1, 2, 0 };
    // Without adverts there are no copies either: pageCount(0) has to be 0, not 2, and then
    // advertAtPage() is never asked about an empty list.
    QTest::newRow("none") << 0 << QList<int> {};
}

void tst_ScoreMallRules::carouselPages()
{
    QFETCH(int, n);
    QFETCH(QList<int>, tags);
    QList<int> got;
    for (int page = 0; page < ScoreMallCarousel::pageCount(n); ++page)
        got.append(ScoreMallCarousel::advertAtPage(page, n));
    QCOMPARE(got, tags);
}

// Page 0 jumps to page n and page n + 1 to page 1, the places where the copied adverts really lie.
// With one advert both copies lead to page 1.
void tst_ScoreMallRules::carouselRest_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("jump"); // -1 none
    QTest::newRow("copy of the last advert") << 0 << 3 << 3;
    QTest::newRow("copy of the first advert") << 4 << 3 << 1;
    QTest::newRow("a real page") << 2 << 3 << -1;
    QTest::newRow("last real page") << 3 << 3 << -1;
    QTest::newRow("one advert, page 0") << 0 << 1 << 1;
    QTest::newRow("one advert, page 2") << 2 << 1 << 1;
}

void tst_ScoreMallRules::carouselRest()
{
    QFETCH(int, page);
    QFETCH(int, n);
    QFETCH(int, jump);
    const auto got = ScoreMallCarousel::restJump(355.0 * page, 355, n);
    // restJump() answers an empty optional when the carousel may stay where it is. No page is
    // numbered -1, so that value can stand for it in the table.
    QCOMPARE(got.value_or(-1), jump);
}

void tst_ScoreMallRules::carouselTick_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("animated");
    // Index and page differ by one because of the copy in front: the tick from advert 0 gives
    // index 1, which lies on page 2.
    QTest::newRow("from 0 animates to page 2") << 0 << 3 << 1 << 2 << true;
    QTest::newRow("from the last jumps to page 1") << 2 << 3 << 0 << 1 << false;
    QTest::newRow("one advert: always a jump to page 1") << 0 << 1 << 0 << 1 << false;
}

void tst_ScoreMallRules::carouselTick()
{
    QFETCH(int, index);
    QFETCH(int, n);
    QFETCH(int, next);
    QFETCH(int, page);
    QFETCH(bool, animated);
    const auto step = ScoreMallCarousel::tick(index, n);
    QCOMPARE(step.index, next);
    QCOMPARE(step.page, page);
    QCOMPARE(step.animated, animated);
}

// The model matters only for type 1, which needs it to open a goods page and does nothing without
// it. Types 2, 3, 4, 7 and 8 act without one, and type 6 stays without effect even when it has
// one.
void tst_ScoreMallRules::advertActions_data()
{
    using A = ScoreMallRules::AdvertAction;
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasModel");
    QTest::addColumn<A>("action");
    QTest::newRow("1 goods") << 1 << true << A::Goods;
    QTest::newRow("1 without model") << 1 << false << A::Nothing;
    QTest::newRow("2 web page") << 2 << false << A::WebPage;
    QTest::newRow("3 invitation") << 3 << false << A::Invitation;
    QTest::newRow("4 not open yet") << 4 << false << A::NotOpenYet;
    QTest::newRow("5 nothing") << 5 << false << A::Nothing;
    QTest::newRow("6 nothing") << 6 << true << A::Nothing;
    QTest::newRow("7 challenge") << 7 << false << A::Challenge;
    QTest::newRow("8 lottery") << 8 << false << A::Lottery;
    QTest::newRow("0 nothing") << 0 << false << A::Nothing;
}

void tst_ScoreMallRules::advertActions()
{
    QFETCH(int, type);
    QFETCH(bool, hasModel);
    QFETCH(ScoreMallRules::AdvertAction, action);
    QCOMPARE(ScoreMallRules::advertAction(type, hasModel), action);
}

// The type is read from a whole number, a double or text alike, and a missing one opens nothing.
// These numbers are not the advert types: 3 is the lottery wheel here but the invitation there,
// where the wheel is 8.
void tst_ScoreMallRules::entryPages_data()
{
    using E = ScoreMallRules::EntryPage;
    QTest::addColumn<QVariant>("type");
    QTest::addColumn<E>("page");
    QTest::newRow("1 earn") << QVariant(1) << E::EarnScore;
    QTest::newRow("2 statement") << QVariant(2.0) << E::MyScore;
    QTest::newRow("3 wheel as text") << QVariant(QStringLiteral("3")) << E::Lottery;
    QTest::newRow("4 coupons") << QVariant(4) << E::ScoreDuiHuan;
    QTest::newRow("0 nothing") << QVariant(0) << E::Nothing;
    QTest::newRow("5 nothing") << QVariant(5) << E::Nothing;
    QTest::newRow("missing nothing") << QVariant() << E::Nothing;
}

void tst_ScoreMallRules::entryPages()
{
    QFETCH(QVariant, type);
    QFETCH(ScoreMallRules::EntryPage, page);
    QCOMPARE(ScoreMallRules::entryPage(type), page);
}

MALL_TEST_MAIN(tst_ScoreMallRules)
#include "tst_ScoreMallRules.moc"
