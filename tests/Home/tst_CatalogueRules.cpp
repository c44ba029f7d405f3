/*
 * Calls the rule functions used for the catalogue page with fixed values and compares what comes
 * back: screen measures, what is shown in which mode, category ids, sort codes, request
 * parameters, price input, and the paging and taps of adverts. Most tests read rows from a _data
 * partner, where -1 or an invalid QVariant stands for no result. The request builders return maps,
 * so the tests look at which keys are present as well as at their values. No state passes from one
 * test to another.
 */
#include "TestMain.h"

#include "Home/CatalogueRules.h"
#include "Points/ScoreMallCarousel.h"
#include "Points/ScoreMallRules.h"
#include "Search/MultilevelMenuRules.h"
#include "Search/SortBarRules.h"
#include "Shop/Shelf/PutawayRules.h"

#include <QtTest>

// The catalogue page's rules without a window.
class tst_CatalogueRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screens_data();
    void screens();
    void scanButton_data();
    void scanButton();
    void categories_data();
    void categories();
    void sortCodes_data();
    void sortCodes();
    void sortTextsAndDropDown();
    void listRequests();
    void searchConditionsOverride();
    void editLook_data();
    void editLook();
    void oneKey_data();
    void oneKey();
    void profitField_data();
    void profitField();
    void profitPrefill_data();
    void profitPrefill();
    void noviceGoods_data();
    void noviceGoods();
    void carousel_data();
    void carousel();
    void adTaps_data();
    void adTaps();
};

void tst_CatalogueRules::screens_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("view");
    QTest::addColumn<double>("inset");
    QTest::newRow("320x480") << 480.0 << 420.0 << 60.0;
    QTest::newRow("320x568") << 568.0 << 500.0 << 68.0;
    // Here 575 + 67 is 642 and not 667, although in the other known rows the two values add up to
    // the height. The inset therefore cannot be worked out by subtraction.
    QTest::newRow("375x667") << 667.0 << 575.0 << 67.0;
    QTest::newRow("414x736") << 736.0 << 670.0 << 66.0;
    // A height outside the known ones gives zeros for both values, so a caller has to be ready for
    // a view height of 0.
    QTest::newRow("unknown") << 812.0 << 0.0 << 0.0;
}

void tst_CatalogueRules::screens()
{
    QFETCH(double, height);
    QFETCH(double, view);
    QFETCH(double, inset);
    const auto v = CatalogueRules::screenValues(height);
    QCOMPARE(v.viewHeight, view);
    QCOMPARE(v.listInset, inset);
}

void tst_CatalogueRules::scanButton_data()
{
    QTest::addColumn<QVariant>("sellerType");
    QTest::addColumn<QVariant>("isPass");
    QTest::addColumn<bool>("shown");
    // The button is hidden only for seller type 1 together with a pass value that is present and
    // 0.
    QTest::newRow("uncertified merchant") << QVariant(1) << QVariant(0) << false;
    QTest::newRow("certified merchant") << QVariant(1) << QVariant(1) << true;
    QTest::newRow("shop owner") << QVariant(3) << QVariant(0) << true;
    QTest::newRow("nothing stored") << QVariant() << QVariant() << true;
    // An invalid QVariant also converts to 0, so the rule has to tell a missing pass from a stored
    // 0; otherwise this row would hide the button as the first one does.
    QTest::newRow("merchant, pass unknown") << QVariant(1) << QVariant() << true;
}

void tst_CatalogueRules::scanButton()
{
    QFETCH(QVariant, sellerType);
    QFETCH(QVariant, isPass);
    QFETCH(bool, shown);
    QCOMPARE(CatalogueRules::scanShown(sellerType, isPass), shown);
}

void tst_CatalogueRules::categories_data()
{
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("parentId"); // -1: no category there
    // The id 7 is there to be ignored: the entry at index 0 gives parent id 0 in the first row
    // below.
    const QVariantMap all { { QStringLiteral("id"), 7 }, { QStringLiteral("name"), QStringLiteral("全部") } };
    const QVariantMap food { { QStringLiteral("id"), 12 }, { QStringLiteral("name"), QStringLiteral("食品") } };
    const QVariantMap textId { { QStringLiteral("id"), QStringLiteral("15") }, { QStringLiteral("name"), QStringLiteral("家居") } };
    const QVariantMap badId { { QStringLiteral("id"), QStringLiteral("abc") }, { QStringLiteral("name"), QStringLiteral("坏") } };
    const QVariantList list { all, food, textId, badId };
    QTest::newRow("first is all, whatever its id") << list << 0 << 0;
    QTest::newRow("number id") << list << 1 << 12;
    // An id may come as a number or as text; "15" gives 15.
    QTest::newRow("text id") << list << 2 << 15;
    // Text that is no number gives 0, the same id as the first entry, and not an absent result.
    // Only an index outside the list gives none.
    QTest::newRow("id abc") << list << 3 << 0;
    QTest::newRow("beyond the list") << list << 4 << -1;
    QTest::newRow("negative") << list << -1 << -1;
}

void tst_CatalogueRules::categories()
{
    QFETCH(QVariantList, data);
    QFETCH(int, index);
    QFETCH(int, parentId);
    // -1 can stand for no category because none of the expected ids is negative.
    QCOMPARE(CatalogueRules::categoryId(data, index).value_or(-1), parentId);
    // Entries that are no objects give no title.
    QVariantList odd = data;
    odd.insert(1, QStringLiteral("not an object"));
    // Appending a QVariantList to another adds its elements, so the list gains the plain numbers 1
    // and 2 at its end, not one nested list.
    odd.append(QVariantList { 1, 2 });
    // The names must come out the same with and without the odd entries, so these are skipped and
    // leave no blank title behind.
    QCOMPARE(CatalogueRules::categoryNames(odd), CatalogueRules::categoryNames(data));
    QCOMPARE(CatalogueRules::categoryNames(data).first(), QStringLiteral("全部"));
}

void tst_CatalogueRules::sortCodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("综合") << 0 << false << 0 << QStringLiteral("综合排序");
    // The flag has no effect on index 0; both rows give code 0.
    QTest::newRow("综合 with flag") << 0 << true << 0 << QStringLiteral("综合排序");
    QTest::newRow("销量") << 1 << false << 1 << QStringLiteral("销量从高到低");
    // For index 2 the flag picks the direction: true gives code 4, low to high, and false gives
    // code 3, high to low.
    QTest::newRow("价格 up") << 2 << true << 4 << QStringLiteral("价格从低到高");
    QTest::newRow("价格 down") << 2 << false << 3 << QStringLiteral("价格从高到低");
    QTest::newRow("利润") << 3 << false << 5 << QStringLiteral("利润从高到低");
}

void tst_CatalogueRules::sortCodes()
{
    QFETCH(int, index);
    QFETCH(bool, flag);
    QFETCH(int, code);
    QFETCH(QString, text);
    // The code from the sort bar goes straight into the text lookup, so the two sets of rules must
    // keep the same numbering.
    QCOMPARE(SortBarRules::sortCode(index, flag), code);
    QCOMPARE(CatalogueRules::sortText(code), text);
}

void tst_CatalogueRules::sortTextsAndDropDown()
{
    // Seven texts make 0 to 6 the valid codes. 7 and -1, just outside, must give an empty text and
    // not read beyond the list.
    QCOMPARE(CatalogueRules::sortTexts().size(), 7);
    QCOMPARE(CatalogueRules::sortText(6), QStringLiteral("利润从低到高"));
    QVERIFY(CatalogueRules::sortText(7).isEmpty());
    QVERIFY(CatalogueRules::sortText(-1).isEmpty());
    // Each line takes 40 points and 0.5 is added once: 7 * 40 + 0.5 = 280.5. With no lines the 0.5
    // remains.
    QCOMPARE(CatalogueRules::dropDownHeight(7), 280.5);
    QCOMPARE(CatalogueRules::dropDownHeight(0), 0.5);
}

void tst_CatalogueRules::listRequests()
{
    // A reload sends the sort as text, a sort choice as a number.
    const QVariantMap reload = CatalogueRules::listParams(88, 3, false, 12, 1, 10);
    // The type is checked apart from the value, since toString would give "3" for a number as
    // well.
    QCOMPARE(reload.value(QStringLiteral("sort")).typeId(), QMetaType::QString);
    QCOMPARE(reload.value(QStringLiteral("sort")).toString(), QStringLiteral("3"));
    // QVariant does not treat the text "12" and the number 12 as equal, so this also fixes the
    // parent id as text. Offset and rows below are fixed as numbers in the same way.
    QCOMPARE(reload.value(QStringLiteral("parentid")), QVariant(QStringLiteral("12")));
    QCOMPARE(reload.value(QStringLiteral("goodAction")), QVariant(QStringLiteral("get_classgoods")));
    QCOMPARE(reload.value(QStringLiteral("offset")), QVariant(1));
    QCOMPARE(reload.value(QStringLiteral("rows")), QVariant(10));
    const QVariantMap sorted = CatalogueRules::listParams(88, 3, true, 0, 1, 10);
    QCOMPARE(sorted.value(QStringLiteral("sort")).typeId(), QMetaType::Int);
    // A parent id of 0 is still sent, as the text "0", and not left out.
    QCOMPARE(sorted.value(QStringLiteral("parentid")), QVariant(QStringLiteral("0")));
    const QVariantMap filtered = CatalogueRules::conditionParams(88, { 4, 9 }, 1, 10);
    // A filtered request names its categories in comid alone; the single parent id and the sort
    // must be missing as keys, not just empty.
    QVERIFY(!filtered.contains(QStringLiteral("sort")));
    QVERIFY(!filtered.contains(QStringLiteral("parentid")));
    QCOMPARE(filtered.value(QStringLiteral("comid")), QVariant(QVariantList { 4, 9 }));
}

void tst_CatalogueRules::searchConditionsOverride()
{
    const QVariantMap base { { QStringLiteral("offset"), 2 }, { QStringLiteral("rows"), 10 } };
    const QVariantMap merged = CatalogueRules::paramsWith(
        base, { { QStringLiteral("rows"), 20 }, { QStringLiteral("brand_id"), 5 } });
    // On a key found in both maps the condition wins, so 10 becomes 20. Keys found in one map only
    // are kept, as offset and brand_id show.
    QCOMPARE(merged.value(QStringLiteral("rows")), QVariant(20));
    QCOMPARE(merged.value(QStringLiteral("offset")), QVariant(2));
    QCOMPARE(merged.value(QStringLiteral("brand_id")), QVariant(5));
    // Without conditions the base request comes back unchanged.
    QCOMPARE(CatalogueRules::paramsWith(base, {}), base);
}

void tst_CatalogueRules::editLook_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("normal") << false;
    QTest::newRow("editing") << true;
}

void tst_CatalogueRules::editLook()
{
    QFETCH(bool, editing);
    const auto l = CatalogueRules::look(editing);
    // The two groups of controls are opposites: whatever shows in normal mode is hidden while
    // editing, and the other way round. A control put in the wrong group fails in both rows.
    for (bool normalControl : { l.scan, l.message, l.searchBar, l.segment })
        QCOMPARE(normalControl, !editing);
    for (bool editControl : { l.selectAll, l.goTop, l.cancel })
        QCOMPARE(editControl, editing);
}

void tst_CatalogueRules::oneKey_data()
{
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("withRule");
    QTest::addColumn<QList<int>>("goods");
    QTest::addColumn<QVariant>("sentGoods"); // invalid: no "goods"
    QTest::addColumn<QVariant>("parentId"); // invalid: no "parentid"
    QTest::addColumn<bool>("sent");
    // Goods 1 and 2 are passed in but must not be sent: select all names the category by its
    // parent id and leaves the goods out.
    QTest::newRow("select all with rule") << true << true << QList<int> { 1, 2 } << QVariant() << QVariant(12) << true;
    QTest::newRow("select all without rule") << true << false << QList<int> {} << QVariant() << QVariant(12) << true;
    // The ids keep the order in which they were marked and are not sorted; in this form no parent
    // id is sent.
    QTest::newRow("rows 5 2 7 in marking order")
        << false << true << QList<int> { 105, 102, 107 } << QVariant(QVariantList { 105, 102, 107 }) << QVariant() << true;
    QTest::newRow("marked without rule") << false << false << QList<int> { 3 } << QVariant(QVariantList { 3 }) << QVariant() << true;
    // With neither select all nor marked goods there is no request at all, so the result is empty
    // and not a map without goods.
    QTest::newRow("nothing marked") << false << true << QList<int> {} << QVariant() << QVariant() << false;
}

void tst_CatalogueRules::oneKey()
{
    QFETCH(bool, selectAll);
    QFETCH(bool, withRule);
    QFETCH(QList<int>, goods);
    QFETCH(QVariant, sentGoods);
    QFETCH(QVariant, parentId);
    QFETCH(bool, sent);
    const auto params = CatalogueRules::oneKeyParams(88, selectAll, withRule, QStringLiteral("2"),
                                                     QStringLiteral("12.50"), 12, goods);
    // Checked before the map is used, because reading through an empty optional is undefined; the
    // row that expects no request ends just after.
    QCOMPARE(bool(params), sent);
    if (!params)
        return;
    QCOMPARE(params->value(QStringLiteral("goodAction")), QVariant(QStringLiteral("one_key")));
    QCOMPARE(params->value(QStringLiteral("state")), QVariant(QStringLiteral("0")));
    QCOMPARE(params->value(QStringLiteral("seller_id")), QVariant(88));
    // For a missing key value returns an invalid QVariant, which equals the invalid one in the
    // row. One comparison thus covers both the sent list and its absence.
    QCOMPARE(params->value(QStringLiteral("goods")), sentGoods);
    QCOMPARE(params->value(QStringLiteral("parentid")), parentId);
    // The two profit keys come and go together: without a rule neither may be in the request, even
    // though a type and a value are passed in.
    QCOMPARE(params->contains(QStringLiteral("profit_type")), withRule);
    QCOMPARE(params->contains(QStringLiteral("profit_value")), withRule);
    if (withRule)
        QCOMPARE(params->value(QStringLiteral("profit_value")), QVariant(QStringLiteral("12.50")));
}

void tst_CatalogueRules::profitField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // A point needs a digit before it, so it is refused in an empty field and accepted after 12.
    QTest::newRow("point first") << QString() << 0 << QStringLiteral(".") << false;
    QTest::newRow("point after digits") << QStringLiteral("12") << 2 << QStringLiteral(".") << true;
    QTest::newRow("second point") << QStringLiteral("1.5") << 3 << QStringLiteral(".") << false;
    // 123456 is the longest whole number taken: the sixth digit goes in, and the next row refuses
    // a seventh.
    QTest::newRow("sixth digit") << QStringLiteral("12345") << 5 << QStringLiteral("6") << true;
    QTest::newRow("seventh digit") << QStringLiteral("123456") << 6 << QStringLiteral("7") << false;
    // Two decimals are the limit: 1.5 may become 1.50, but the next row refuses to make it 1.501.
    QTest::newRow("second decimal") << QStringLiteral("1.5") << 3 << QStringLiteral("0") << true;
    QTest::newRow("third decimal") << QStringLiteral("1.50") << 4 << QStringLiteral("1") << false;
    QTest::newRow("letter") << QStringLiteral("12") << 2 << QStringLiteral("a") << false;
    // 1e5 would convert as a number, so a test by conversion alone would let it in; the letter
    // must be refused in pasted text as well.
    QTest::newRow("pasted 1e5") << QString() << 0 << QStringLiteral("1e5") << false;
    // Unicode counts this character as a digit and QChar::isDigit accepts it, so the rule has to
    // compare with plain 0 to 9.
    QTest::newRow("full-width digit") << QStringLiteral("1") << 1 << QStringLiteral("２") << false;
    // Deleting arrives as empty typed text and must pass, or a full field could not be corrected.
    // The return key in the next row passes for a text already at its two decimals.
    QTest::newRow("deletion") << QStringLiteral("1.50") << 3 << QString() << true;
    QTest::newRow("return key") << QStringLiteral("1.50") << 4 << QStringLiteral("\n") << true;
}

void tst_CatalogueRules::profitField()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QCOMPARE(PutawayRules::acceptsPriceInput(text, position, typed, PutawayRules::PointInInsertion::Accepted), accepted);
}

void tst_CatalogueRules::profitPrefill_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<int>("isDefault");
    QTest::addColumn<int>("storedType");
    QTest::addColumn<double>("storedValue");
    QTest::addColumn<QString>("shown"); // empty: the field keeps its text
    // Stored type 2 belongs to percent mode and 1 to amount mode. When they agree, the stored
    // value is shown with two decimals, so 12.5 becomes 12.50.
    QTest::newRow("percent rule, percent mode") << true << 1 << 2 << 12.5 << QStringLiteral("12.50");
    // A rule stored for the other mode gives 0, so that 12.5 percent is never shown as an amount.
    QTest::newRow("percent rule, amount mode") << false << 1 << 2 << 12.5 << QStringLiteral("0");
    QTest::newRow("amount rule, amount mode") << false << 1 << 1 << 3.0 << QStringLiteral("3.00");
    QTest::newRow("amount rule, percent mode") << true << 1 << 1 << 3.0 << QStringLiteral("0");
    // With isDefault at 0 the stored type and value are ignored, even though they match the mode.
    QTest::newRow("no stored rule") << true << 0 << 2 << 12.5 << QString();
}

void tst_CatalogueRules::profitPrefill()
{
    QFETCH(bool, percent);
    QFETCH(int, isDefault);
    QFETCH(int, storedType);
    QFETCH(double, storedValue);
    QFETCH(QString, shown);
    const auto mode = percent ? PutawayRules::ProfitMode::Percent : PutawayRules::ProfitMode::Amount;
    QCOMPARE(PutawayRules::modeText(mode, isDefault, storedType, storedValue).value_or(QString()), shown);
    // These codes are the same 1 and 2 that the stored type uses in the rows, so a rule can be
    // sent and read back with one numbering.
    QCOMPARE(CatalogueRules::profitType(percent), percent ? QStringLiteral("2") : QStringLiteral("1"));
}

void tst_CatalogueRules::noviceGoods_data()
{
    QTest::addColumn<QVariantList>("onShelf");
    QTest::addColumn<int>("chosen"); // -1 none
    QTest::newRow("first not on the shelf") << QVariantList { 0, 1, 0 } << 0;
    QTest::newRow("first on the shelf") << QVariantList { 1, 0, 0 } << 1;
    // The flag may be a bool or a number; true counts as on the shelf just as 1 does.
    QTest::newRow("true and false") << QVariantList { true, false } << 1;
    QTest::newRow("all on the shelf") << QVariantList { 1, 1 } << -1;
    QTest::newRow("empty list") << QVariantList {} << -1;
}

void tst_CatalogueRules::noviceGoods()
{
    QFETCH(QVariantList, onShelf);
    QFETCH(int, chosen);
    PMInfoList goods;
    // The flag is the only field filled in, so the choice can rest on nothing but onseller and the
    // order of the list.
    for (const QVariant &flag : onShelf) {
        auto g = std::make_shared<PMInfo>();
        g->onseller = flag;
        goods << g;
    }
    QCOMPARE(CatalogueRules::firstNotOnShelf(goods).value_or(-1), chosen);
}

void tst_CatalogueRules::carousel_data()
{
    QTest::addColumn<int>("ads");
    QTest::addColumn<QList<int>>("pages"); // the ads the timer shows from the first
    QTest::addColumn<QList<bool>>("animated");
    // A single ad has nowhere to go: the index stays 0 and nothing is animated.
    QTest::newRow("one ad") << 1 << QList<int> { 0, 0, 0 } << QList<bool> { false, false, false };
    // The timer runs 1, 2 and back to 0. The step back to the first ad is not animated, the others
    // are.
    QTest::newRow("three ads") << 3 << QList<int> { 1, 2, 0, 1 } << QList<bool> { true, true, false, true };
}

void tst_CatalogueRules::carousel()
{
    QFETCH(int, ads);
    QFETCH(QList<int>, pages);
    QFETCH(QList<bool>, animated);
    const double W = 375;
    // The strip has one extra slot at each end. With three ads, slot 0 copies the last ad, slots 1
    // to 3 hold the ads and slot 4 copies the first.
    QCOMPARE(MultilevelMenuRules::pageCount(ads), ads + 2);
    int page = 0;
    for (int i = 0; i < pages.size(); ++i) {
        // Each tick starts from the index the last one gave, so the rows describe one continuous
        // run and not separate steps.
        const auto tick = ScoreMallCarousel::tick(page, ads);
        page = tick.index;
        QCOMPARE(page, pages.at(i));
        // Slots are one ahead of ad indexes because of the copy in front: ad 0 sits in slot 1, at
        // offset 375.
        QCOMPARE(tick.page, page + 1);
        QCOMPARE(tick.animated, animated.at(i));
        // A finger scroll resting at that slot shows the same ad and needs no jump.
        QCOMPARE(ScoreMallCarousel::currentIndex(tick.page * W, W, ads), page);
        QVERIFY(!MultilevelMenuRules::wrapTarget(tick.page * W, W, ads));
    }
    // Resting on the copies jumps to the ads they copy.
    QCOMPARE(MultilevelMenuRules::wrapTarget(0, W, ads).value_or(-1), ads * W);
    // At the other end, 4 * 375 = 1500 shows the copy of the first ad and jumps back to 375.
    QCOMPARE(MultilevelMenuRules::wrapTarget((ads + 1) * W, W, ads).value_or(-1), W);
}

void tst_CatalogueRules::adTaps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hasGoods");
    QTest::addColumn<int>("action");
    using A = ScoreMallRules::AdvertAction;
    QTest::newRow("1 goods") << 1 << true << int(A::Goods);
    // Type 1 needs goods to open; without them the tap does nothing.
    QTest::newRow("1 without goods") << 1 << false << int(A::Nothing);
    QTest::newRow("2 web page") << 2 << false << int(A::WebPage);
    QTest::newRow("3 promotion") << 3 << false << int(A::Invitation);
    QTest::newRow("4 not open yet") << 4 << false << int(A::NotOpenYet);
    QTest::newRow("5 nothing") << 5 << false << int(A::Nothing);
    // Having goods matters for type 1 only in these rows: type 6 has them and still does nothing.
    QTest::newRow("6 nothing") << 6 << true << int(A::Nothing);
    QTest::newRow("0 nothing") << 0 << false << int(A::Nothing);
    QTest::newRow("7 wealth task") << 7 << false << int(A::Challenge);
    QTest::newRow("8 lottery") << 8 << false << int(A::Lottery);
}

void tst_CatalogueRules::adTaps()
{
    QFETCH(int, type);
    QFETCH(bool, hasGoods);
    QFETCH(int, action);
    // The action travels through the table as an int, so both sides are compared as numbers.
    QCOMPARE(int(ScoreMallRules::advertAction(type, hasGoods)), action);
}

MALL_TEST_GUILESS_MAIN(tst_CatalogueRules)
#include "tst_CatalogueRules.moc"
