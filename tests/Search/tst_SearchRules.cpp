// The rules of the goods search and goods list without a window: the keyword history, the hot
// word rows, the request parameters, the sort tabs, pairing and paging, the filter and what a
// goods row shows.
#include "TestMain.h"

#include "Kit/UserDefaults.h"
#include "Search/FiltrateRules.h"
#include "Search/GoodsListData.h"
#include "Search/GoodsListQuery.h"
#include "Search/GoodsListSort.h"
#include "Search/GoodsRowRules.h"
#include "Search/HotWordLayout.h"
#include "Search/Models/Img_StrModel.h"
#include "Search/Models/KeyWordModel.h"
#include "Search/SearchHistory.h"
#include "TestSupport.h"

#include <QJsonDocument>

namespace {

// Builds goods whose ids run upward from firstId, so a test can tell pages apart by good_id alone.
// For example, count 3 with firstId 500 gives 500, 501, 502. A count of 0 gives an empty list.
PMInfoList searchRulesGoods(int count, int firstId = 1)
{
    PMInfoList out;
    for (int i = 0; i < count; ++i) {
        auto info = std::make_shared<PMInfo>();
        info->good_id = firstId + i;
        out.append(info);
    }
    return out;
}

// Keeps each id as the QVariant it came in, so numbers, texts and an invalid value reach the rules
// unchanged. The invalid one yields a policy whose name is empty.
GoodsDetailSellPolicyModelList searchRulesPolicies(const QVariantList &ids)
{
    GoodsDetailSellPolicyModelList out;
    for (const QVariant &id : ids) {
        auto policy = std::make_shared<GoodsDetailSellPolicyModel>();
        policy->Id = id;
        policy->name = id.toString();
        out.append(policy);
    }
    return out;
}

} // namespace

// Qt Test finds the tests through the private slots and pairs them by name: a slot foo_data()
// fills the table that foo() then runs through once per row. Renaming one without the other cuts
// the test off from its rows, and its QFETCH calls then fail.
class tst_SearchRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test and again before each data row. The history rows
    // depend on that: they compare the complete stored list, so a keyword left from the row before
    // would make them fail.
    void init() { TestSupport::freshStores(); }

    void history_data();
    void history();
    void historyOfAnotherPageKeepsItsOwnRule();
    void hotWords_data();
    void hotWords();
    void hotWordRows_data();
    void hotWordRows();
    void requestParameters_data();
    void requestParameters();
    void sortTabs_data();
    void sortTabs();
    void pairing_data();
    void pairing();
    void pagingDropsStaleRepliesAndAsksAgain();
    void failedLoadsKeepTheRows();
    void filterConfirm_data();
    void filterConfirm();
    void priceInput_data();
    void priceInput();
    void marks_data();
    void marks();
    void prices_data();
    void prices();
    void labels_data();
    void labels();
};

void tst_SearchRules::history_data()
{
    // The searched keywords are added in order, stored is the list expected afterwards, and
    // lastAccepted is what the final add() alone returns.
    QTest::addColumn<QStringList>("searched");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("lastAccepted");

    QTest::newRow("oldest first") << QStringList { "a", "b", "c" } << QStringList { "a", "b", "c" } << true;
    // The repeated "b" still returns true although the list stays a, b, c. Acceptance means the
    // keyword may be searched for, not that the list grew.
    QTest::newRow("a repeat is neither added nor moved")
        << QStringList { "a", "b", "c", "b" } << QStringList { "a", "b", "c" } << true;
    QTest::newRow("case counts") << QStringList { "Tea", "tea" } << QStringList { "Tea", "tea" } << true;
    QTest::newRow("spaces are kept untrimmed")
        << QStringList { "  ", " tea" } << QStringList { "  ", " tea" } << true;
    // Only the empty text is turned away. The row above shows that a keyword made of spaces is
    // stored.
    QTest::newRow("the empty text is refused") << QStringList { "a", "" } << QStringList { "a" } << false;
    QStringList many;
    for (int i = 0; i < 60; ++i)
        many.append(QString::number(i));
    // Sixty different keywords go in and the same sixty must come back, so a cap on the list
    // length would fail here.
    QTest::newRow("no limit") << many << many << true;
}

void tst_SearchRules::history()
{
    QFETCH(QStringList, searched);
    QFETCH(QStringList, stored);
    QFETCH(bool, lastAccepted);

    // The object is const and still takes keywords, because add() and clear() are const members.
    // What they change is read back below through stored() and the user defaults.
    const SearchHistory history;
    bool accepted = true;
    for (const QString &keyword : searched)
        accepted = history.add(keyword);
    QCOMPARE(accepted, lastAccepted);
    QCOMPARE(history.stored(), stored);
    // The store runs oldest first while the page shows newest first, so shown() must be the exact
    // reverse: a, b, c is displayed as c, b, a.
    QStringList reversed(stored.crbegin(), stored.crend());
    QCOMPARE(history.shown(), reversed);
    QCOMPARE(SearchHistory::refusal(QString()), std::optional<QString>(QStringLiteral("请输入搜索关键字")));
    QVERIFY(!SearchHistory::refusal(QStringLiteral(" ")));

    history.clear();
    // Looks at the store directly to tell an emptied list from a removed key. After clear() the
    // key "SearchList" must still hold a valid value that is an empty list, and stored() alone
    // could not show that difference.
    const QVariant cleared = Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("SearchList"));
    QVERIFY(cleared.isValid());
    QVERIFY(cleared.toList().isEmpty());
    QVERIFY(history.stored().isEmpty());
}

void tst_SearchRules::historyOfAnotherPageKeepsItsOwnRule()
{
    // A page with a rule of its own (newest moved to the end) under another key.
    const SearchHistory other(QStringLiteral("SeaSearchList"), [](const QStringList &s, const QString &k) {
        QStringList out = s;
        out.removeAll(k);
        out.append(k);
        return out;
    });
    other.add(QStringLiteral("a"));
    other.add(QStringLiteral("b"));
    other.add(QStringLiteral("a"));
    // The steps are [a], then [a, b], then a is taken out and appended again, giving [b, a]. The
    // default rule would have left [a, b].
    QCOMPARE(other.stored(), (QStringList { "b", "a" }));
    // A default history works under its own key, so the keywords written under "SeaSearchList"
    // must not appear in it.
    QVERIFY(SearchHistory().stored().isEmpty());
}

void tst_SearchRules::hotWords_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("words");

    // The words come from name2; name1 is present in the first record and must be ignored. The
    // second record shows that name1 may be missing.
    QTest::newRow("usual form") << QByteArray(R"({"Code":"0000","Message":"","Data":[{"name1":"x","name2":"茶"},{"name2":"手机"}]})")
                                << QStringList { "茶", "手机" };
    QTest::newRow("a bare list") << QByteArray(R"([{"name1":"x","name2":"茶"}])") << QStringList { "茶" };
    // Here Data is an empty text where a list is expected. That has to read as no words, just like
    // the bare text and the list of texts below.
    QTest::newRow("no data") << QByteArray(R"({"Code":"0000","Message":"","Data":""})") << QStringList {};
    QTest::newRow("plain text") << QByteArray("\"热门\"") << QStringList {};
    QTest::newRow("a list of texts") << QByteArray(R"({"Data":["茶","手机"]})") << QStringList {};
}

void tst_SearchRules::hotWords()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, words);
    // The reply is wrapped in brackets so that a bare text such as the "plain text" row can be
    // parsed as an array element whatever its JSON type. Taking the first element then gives back
    // the reply itself as a QVariant.
    const QVariant value = QJsonDocument::fromJson("[" + reply + "]").array().first().toVariant();
    QStringList got;
    for (const auto &word : KeyWordModel::fromReply(value))
        got.append(word->name2);
    QCOMPARE(got, words);
    // A QVariant holding text that is not JSON must also give an empty list.
    QVERIFY(KeyWordModel::fromReply(QVariant(QStringLiteral("not json"))).isEmpty());
}

void tst_SearchRules::hotWordRows_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<double>>("textWidths");
    QTest::addColumn<QList<QRectF>>("frames");

    // A frame is its text width plus 20, is 20 high, and follows the previous one after a gap of
    // 10. With these widths the first three frames start at x 10, 80 and 170, and the fourth would
    // span 280 to 360. That is past 320, so it wraps to y 40, but it fits within 375.
    const QList<double> widths { 40, 60, 80, 60 };
    QTest::newRow("320: the fourth wraps to x 10")
        << 320.0 << widths
        << QList<QRectF> { { 10, 10, 60, 20 }, { 80, 10, 80, 20 }, { 170, 10, 100, 20 }, { 10, 40, 80, 20 } };
    QTest::newRow("375: the fourth still fits")
        << 375.0 << widths
        << QList<QRectF> { { 10, 10, 60, 20 }, { 80, 10, 80, 20 }, { 170, 10, 100, 20 }, { 280, 10, 80, 20 } };
    // The 400 text needs a frame 420 wide, which no row of 320 can hold. It is still placed, at y
    // 40 and not y 10, so the first row stays empty and the word is not cut.
    QTest::newRow("a word too wide for any row starts a new one")
        << 320.0 << QList<double> { 400 } << QList<QRectF> { { 10, 40, 420, 20 } };
    QTest::newRow("none") << 375.0 << QList<double> {} << QList<QRectF> {};
}

void tst_SearchRules::hotWordRows()
{
    QFETCH(double, width);
    QFETCH(QList<double>, textWidths);
    QFETCH(QList<QRectF>, frames);
    const QList<QRectF> got = HotWordLayout::frames(width, textWidths);
    QCOMPARE(got, frames);
    // The box ends 10 below the last frame. One row ends at 30 and gives 40, two rows end at 60
    // and give 70. With no words there is no last frame to ask, so the height is the top margin of
    // 10.
    QCOMPARE(HotWordLayout::boxHeight(got), frames.isEmpty() ? 10.0 : frames.last().bottom() + 10);
}

void tst_SearchRules::requestParameters_data()
{
    QTest::addColumn<bool>("brand");
    QTest::addColumn<QVariant>("brandId");
    QTest::addColumn<QVariantList>("policyIds");
    QTest::addColumn<QString>("minPrice");
    QTest::addColumn<QString>("maxPrice");
    QTest::addColumn<QVariantMap>("expected");

    // The parameters expected in every row. Each row adds just what its own inputs should
    // contribute, so an extra key in the query's result fails the comparison as surely as a
    // missing one.
    const QVariantMap base { { "goodAction", "get_goods_list_all" }, { "offset", 1 }, { "rows", "10" },
                             { "seller_id", 1001 }, { "sort", 0 } };
    // Returns a copy of base with the extra entries put in. A key that base already has would be
    // overwritten, not doubled.
    auto with = [&base](const QVariantMap &more) {
        QVariantMap m = base;
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    };
    QTest::newRow("keyword mode") << false << QVariant() << QVariantList {} << "" << ""
                                  << with({ { "keyword", "茶" } });
    // The test sets KeyWord in every row, so this row also proves that brand mode leaves the
    // keyword out.
    QTest::newRow("brand mode") << true << QVariant(25) << QVariantList {} << "" << ""
                                << with({ { "brand_id", 25 } });
    // Without an id the query falls back neither to an empty brand_id nor to the keyword; just the
    // base parameters remain.
    QTest::newRow("brand mode without an id leaves it out") << true << QVariant() << QVariantList {} << "" << "" << base;
    // Every id is followed by a comma, the last one included, so 12 and 15 become "12,15,". A join
    // with commas between the ids would drop the final one and fail here.
    QTest::newRow("two policies end with a comma")
        << false << QVariant() << QVariantList { 12, 15 } << "" << ""
        << with({ { "keyword", "茶" }, { "screen_id", "12,15," } });
    QTest::newRow("a policy id that is a text is sent as it is")
        << false << QVariant() << QVariantList { "x7" } << "" << ""
        << with({ { "keyword", "茶" }, { "screen_id", "x7," } });
    // The invalid id must leave no trace, not even its comma: the result is "3," and not ",3,".
    QTest::newRow("a policy without an id is skipped")
        << false << QVariant() << QVariantList { QVariant(), 3 } << "" << ""
        << with({ { "keyword", "茶" }, { "screen_id", "3," } });
    QTest::newRow("minimum only") << false << QVariant() << QVariantList {} << "100" << ""
                                  << with({ { "keyword", "茶" }, { "min_price", "100" } });
    // The maximum has twenty digits, more than a 64-bit integer can hold, so it reaches the
    // parameters unchanged only if it stays text.
    QTest::newRow("both prices") << true << QVariant(7) << QVariantList { 1 } << "10" << "99999999999999999999"
                                 << with({ { "brand_id", 7 }, { "screen_id", "1," }, { "min_price", "10" },
                                           { "max_price", "99999999999999999999" } });
}

void tst_SearchRules::requestParameters()
{
    QFETCH(bool, brand);
    QFETCH(QVariant, brandId);
    QFETCH(QVariantList, policyIds);
    QFETCH(QString, minPrice);
    QFETCH(QString, maxPrice);
    QFETCH(QVariantMap, expected);

    GoodsListQuery query;
    query.IsBrand = brand;
    query.KeyWord = QStringLiteral("茶");
    query.Brand_id = brandId;
    query.sellerId = 1001;
    query.filter.SellPolicyArr = searchRulesPolicies(policyIds);
    query.filter.Min_Price = minPrice;
    query.filter.Max_Price = maxPrice;
    const QVariantMap got = query.params();
    QCOMPARE(got, expected);
    // QVariant treats equal numbers of different numeric types as equal, so the map comparison
    // would let a wider integer pass for offset. These two checks fix the types: offset is an int,
    // while rows is the text "10".
    QCOMPARE(got.value("offset").typeId(), int(QMetaType::Int));
    QCOMPARE(got.value("rows").typeId(), int(QMetaType::QString));
}

void tst_SearchRules::sortTabs_data()
{
    // Taps: a tab tag, or "m<index>" for a drop-down entry.
    QTest::addColumn<QStringList>("taps");
    // Lists the sort value at each tap that asked for a load. Taps that load nothing leave no
    // entry, so this list can be shorter than the taps.
    QTest::addColumn<QList<int>>("sentSorts");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<int>("tickedEntry");
    QTest::addColumn<int>("sortInForce"); // what a next page is asked with

    // A first tap on price gives 3 and each further tap flips between 3 and 4. The tick of -1
    // shows that going to the price tab clears the drop-down's choice.
    QTest::newRow("price 3, 4, 3") << QStringList { "102", "102", "102" } << QList<int> { 3, 4, 3 } << "综合" << -1 << 3;
    // The overall tap loads nothing but does take over as the selected tab. The next price tap
    // therefore counts as a fresh arrival and gives 3, where two price taps in a row would give 4.
    QTest::newRow("overall between prices restarts at 3")
        << QStringList { "102", "100", "102" } << QList<int> { 3, 3 } << "综合" << -1 << 3;
    QTest::newRow("new goods then sales restores the title")
        << QStringList { "100", "m1", "101" } << QList<int> { 7, 1 } << "综合" << -1 << 1;
    QTest::newRow("promotion from the drop-down") << QStringList { "100", "m2" } << QList<int> { 8 } << "促销" << 2 << 8;
    // Sales and price were not touched, so the drop-down keeps its starting state: entry 0 ticked
    // and sort 0 in force.
    QTest::newRow("overall opens and closes without a load") << QStringList { "100", "100" } << QList<int> {} << "综合" << 0 << 0;
    QTest::newRow("filter tab loads nothing and keeps the order")
        << QStringList { "102", "103" } << QList<int> { 3 } << "综合" << -1 << 3;
    // The second m1 picks the entry that is already ticked and must still ask for a load, hence 7
    // twice.
    QTest::newRow("choosing the ticked entry again reloads")
        << QStringList { "100", "m1", "100", "m1" } << QList<int> { 7, 7 } << "新品" << 1 << 7;
    // Opening the drop-down must not change the order by itself. Until an entry is chosen, a next
    // page has to be asked for with the price order 3, or the list would mix two orders.
    QTest::newRow("overall closed without a choice keeps the price order")
        << QStringList { "102", "100", "100" } << QList<int> { 3 } << "综合" << -1 << 3;
    QTest::newRow("overall closed without a choice keeps the sales order")
        << QStringList { "101", "100", "100" } << QList<int> { 1 } << "综合" << -1 << 1;
}

void tst_SearchRules::sortTabs()
{
    QFETCH(QStringList, taps);
    QFETCH(QList<int>, sentSorts);
    QFETCH(QString, firstTitle);
    QFETCH(int, tickedEntry);

    const PullDownMenuModelList entries { PullDownMenuModel::make("综合", 0, true), PullDownMenuModel::make("新品", 7),
                                          PullDownMenuModel::make("促销", 8) };
    GoodsListSort sort;
    QList<int> sent;
    // Stands in for the page's drop-down: it resets the entries and hands the returned one to
    // chooseEntry(). That call must answer false, since the tab tap behind the reset decides about
    // loading itself. The QVERIFY returns from the lambda alone, but a failure is still recorded
    // for the test.
    sort.menuReset = [&] {
        if (const auto first = PullDownMenuModel::reset(entries))
            QVERIFY(!sort.chooseEntry(*first));
    };
    for (const QString &tap : taps) {
        if (tap.startsWith('m')) {
            // choose() may return no entry, so the pointer is tested before chooseEntry() sees it.
            // The sort is recorded only when chooseEntry() asks for a load.
            if (const auto entry = PullDownMenuModel::choose(entries, tap.mid(1).toInt()); entry && sort.chooseEntry(*entry))
                sent.append(sort.Sort);
            continue;
        }
        const int tag = tap.toInt();
        // Taken before the tap because the filter tab must leave the selection as it was, while
        // every other tab becomes the selected one.
        const int selectedBefore = sort.selectedTab;
        const GoodsListSort::Step step = sort.tapTab(tag);
        QCOMPARE(step.toggleMenu, tag == GoodsListSort::Overall);
        QCOMPARE(step.openFilter, tag == GoodsListSort::Filter);
        QCOMPARE(sort.selectedTab, tag == GoodsListSort::Filter ? selectedBefore : tag);
        if (step.reload)
            sent.append(sort.Sort);
    }
    QCOMPARE(sent, sentSorts);
    // QTEST compares with the named column of the current row, which is why sortInForce has no
    // QFETCH above. It catches a sort changed by a tap that caused no load, something the sent
    // list cannot show.
    QTEST(sort.Sort, "sortInForce");
    QCOMPARE(sort.firstTabTitle, firstTitle);
    // Stays at -1 when no entry is ticked, which is the expected state after moving to sales or
    // price.
    int ticked = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i]->isSelected)
            ticked = i;
    QCOMPARE(ticked, tickedEntry);
}

void tst_SearchRules::pairing_data()
{
    // Each number is the size of one page received in grid mode. gridRows and lastPairSize
    // describe the state before the list is switched to single rows and back.
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<int>("lastPairSize");

    QTest::newRow("7") << QList<int> { 7 } << 4 << 1;
    QTest::newRow("10 + 7") << QList<int> { 10, 7 } << 9 << 1;
    // Each page of 7 makes four rows, the last holding one item, so there are 8 rows in all.
    // Pairing across the page border would give 7.
    QTest::newRow("7 + 7 pairs each page alone") << QList<int> { 7, 7 } << 8 << 1;
    QTest::newRow("8") << QList<int> { 8 } << 4 << 2;
}

void tst_SearchRules::pairing()
{
    QFETCH(QList<int>, pages);
    QFETCH(int, gridRows);
    QFETCH(int, lastPairSize);

    GoodsListData data;
    data.setGrid(true);
    int total = 0;
    for (const int count : pages) {
        // The first page belongs to the ticket a new GoodsListData already holds; calling
        // loadMore() for it would skip ahead. Later pages need loadMore() to issue their ticket.
        const auto ticket = total == 0 ? data.current() : data.loadMore();
        // Starting at total + 1 keeps the ids unbroken over the pages, so the checks at the end
        // can expect id 1 first and the total last.
        QCOMPARE(data.receive(ticket, searchRulesGoods(count, total + 1)), GoodsListData::Outcome::Appended);
        total += count;
    }
    QCOMPARE(data.rowCount(), gridRows);
    QCOMPARE(data.DataSource.last().size(), lastPairSize);

    // Switching to list and back rebuilds the pairs from all the goods.
    data.setGrid(false);
    QCOMPARE(data.rowCount(), total);
    data.setGrid(true);
    // The rebuild ignores page borders, so this can differ from gridRows: 7 + 7 goes from 8 rows
    // to 7, while 10 + 7 stays at 9.
    QCOMPARE(data.rowCount(), (total + 1) / 2);
    QCOMPARE(data.DataSource.first().first()->good_id, 1);
    QCOMPARE(data.DataSource.last().last()->good_id, total);
}

void tst_SearchRules::pagingDropsStaleRepliesAndAsksAgain()
{
    GoodsListData data;
    QCOMPARE(data.receive(data.current(), searchRulesGoods(10)), GoodsListData::Outcome::Appended);
    // A ticket names the page asked for and is handed back with the reply, which lets receive()
    // tell an awaited answer from an outdated one.
    const auto second = data.loadMore();
    QCOMPARE(second.offset, 2);
    // The page fails: the next load-more asks for page 2 again.
    QCOMPARE(data.receive(second, {}), GoodsListData::Outcome::Empty);
    QCOMPARE(data.loadMore().offset, 2);
    QCOMPARE(data.rowCount(), 10);

    // A reload (another order) while page 2 is on its way: its reply is dropped, and the rows
    // shown stay until the reload's own first page answers.
    const auto late = data.current();
    const auto fresh = data.reload();
    QCOMPARE(fresh.offset, 1);
    QCOMPARE(data.receive(late, searchRulesGoods(10, 100)), GoodsListData::Outcome::Stale);
    QCOMPARE(data.rowCount(), 10);
    // Dropping the stale reply must not end the reload; the page still waits for the answer to
    // fresh.
    QVERIFY(data.isReloading());
    // The first page of a reload replaces the rows: 10 become 3, starting at id 500. On a later
    // page the same outcome, Appended, means the rows were added to.
    QCOMPARE(data.receive(fresh, searchRulesGoods(3, 500)), GoodsListData::Outcome::Appended);
    QCOMPARE(data.rowCount(), 3);
    QVERIFY(!data.isReloading());
    QCOMPARE(data.AllData.first()->good_id, 500);
    QCOMPARE(data.OffSet, 1);
    // An empty first page stays at page 1, and empties the list.
    data.reload();
    // An empty reply is treated by page: on page 2 it kept the 10 rows, but as the answer to a
    // reload it means there are no goods, so the rows go.
    QCOMPARE(data.receive(data.current(), {}), GoodsListData::Outcome::Empty);
    QCOMPARE(data.OffSet, 1);
    QCOMPARE(data.rowCount(), 0);
}

void tst_SearchRules::failedLoadsKeepTheRows()
{
    GoodsListData data;
    QCOMPARE(data.receive(data.current(), searchRulesGoods(10)), GoodsListData::Outcome::Appended);
    // A later page fails: the rows stay and the same page is asked for next.
    const auto second = data.loadMore();
    QCOMPARE(data.fail(second), GoodsListData::Outcome::Failed);
    QCOMPARE(data.rowCount(), 10);
    QCOMPARE(data.loadMore().offset, 2);
    // A reload fails: the rows stay, and load-more asks for the first page again, not page 2.
    const auto fresh = data.reload();
    QCOMPARE(data.fail(fresh), GoodsListData::Outcome::Failed);
    QCOMPARE(data.rowCount(), 10);
    // A failed reload is still owed its first page, so the state stays on. That is what makes the
    // following loadMore() ask for offset 1.
    QVERIFY(data.isReloading());
    const auto again = data.loadMore();
    QCOMPARE(again.offset, 1);
    // This second reload replaces the ticket held in again. A failure reported for that older
    // ticket must then count as Stale and change nothing.
    QCOMPARE(data.fail(data.reload()), GoodsListData::Outcome::Failed);
    QCOMPARE(data.fail(again), GoodsListData::Outcome::Stale);
    // The answer that finally comes replaces them.
    QCOMPARE(data.receive(data.current(), searchRulesGoods(4, 900)), GoodsListData::Outcome::Appended);
    QCOMPARE(data.rowCount(), 4);
    QCOMPARE(data.AllData.first()->good_id, 900);
}

void tst_SearchRules::filterConfirm_data()
{
    QTest::addColumn<QVariantList>("chosen");
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("minPrice");
    QTest::addColumn<QString>("maxPrice");
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<bool>("isEdit");

    // The ids 15, 12 are out of numeric order on purpose: sorting the chosen policies would fail
    // the comparison. A policy without a price is enough to set isEdit.
    QTest::newRow("order of choosing kept") << QVariantList { 15, 12 } << "" << "" << "" << "" << false << true;
    QTest::newRow("maximum below minimum swaps") << QVariantList {} << "500" << "100" << "100" << "500" << true << true;
    QTest::newRow("in order stays") << QVariantList {} << "100" << "500" << "100" << "500" << false << true;
    // An empty maximum means no limit and not zero, otherwise 100 would count as above it and the
    // two would be swapped.
    QTest::newRow("minimum only") << QVariantList {} << "100" << "" << "100" << "" << false << true;
    QTest::newRow("maximum only") << QVariantList {} << "" << "7" << "" << "7" << false << true;
    QTest::newRow("nothing") << QVariantList {} << "" << "" << "" << "" << false << false;
    // Both numbers exceed the 64-bit integer range and differ in the last digit only. As doubles
    // they would be equal and no swap would take place.
    QTest::newRow("twenty digits compare exactly")
        << QVariantList {} << "99999999999999999999" << "99999999999999999998"
        << "99999999999999999998" << "99999999999999999999" << true << true;
    // Guards against comparing as plain text, where "5" sorts after "1000..." and would cause a
    // swap that is not wanted.
    QTest::newRow("twenty digits against a small one")
        << QVariantList {} << "5" << "10000000000000000000" << "5" << "10000000000000000000" << false << true;
    // By value 100 is above 99, so they swap, though as text "0100" sorts before "99". The zero is
    // kept in the stored maximum, so the comparison must not rewrite what was typed.
    QTest::newRow("leading zeros") << QVariantList {} << "0100" << "99" << "99" << "0100" << true << true;
}

void tst_SearchRules::filterConfirm()
{
    QFETCH(QVariantList, chosen);
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    QFETCH(QString, minPrice);
    QFETCH(QString, maxPrice);
    QFETCH(bool, swapped);
    QFETCH(bool, isEdit);

    GoodsDetailFiltrateModel model;
    const auto policies = searchRulesPolicies(chosen);
    // confirm() writes the policies and prices into the model and returns whether it exchanged the
    // two prices. The model must therefore be checked after this call.
    QCOMPARE(FiltrateRules::confirm(model, policies, minText, maxText), swapped);
    QCOMPARE(model.Min_Price, minPrice);
    QCOMPARE(model.Max_Price, maxPrice);
    QCOMPARE(model.isEdit, isEdit);
    QVariantList ids;
    for (const auto &p : model.SellPolicyArr)
        ids.append(p->Id);
    QCOMPARE(ids, chosen);
}

void tst_SearchRules::priceInput_data()
{
    // The text being put into the field by one edit, not the field's whole content. A deletion
    // arrives as the empty text, so refusing that would leave the user unable to erase.
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("digit") << "7" << true;
    QTest::newRow("pasted number") << "1200" << true;
    QTest::newRow("deletion") << "" << true;
    QTest::newRow("lone minus") << "-" << false;
    QTest::newRow("decimal point") << "." << false;
    QTest::newRow("decimal") << "1.5" << false;
    QTest::newRow("letter") << "a" << false;
    QTest::newRow("space") << " " << false;
    QTest::newRow("twenty digits") << "12345678901234567890" << true;
}

void tst_SearchRules::priceInput()
{
    QFETCH(QString, replacement);
    QFETCH(bool, accepted);
    QCOMPARE(FiltrateRules::acceptsReplacement(replacement), accepted);
}

void tst_SearchRules::marks_data()
{
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<QVariant>("isNew");
    QTest::addColumn<QString>("mark");

    // Both conditions hold in this row, so it fixes the order of the checks: stock is looked at
    // before the new flag.
    QTest::newRow("sold out beats new") << QVariant(0) << QVariant(1) << "Goodspic_sold-out";
    QTest::newRow("absent stock is sold out") << QVariant() << QVariant(0) << "Goodspic_sold-out";
    // Text that is no number counts as zero stock, the same as an absent value, while the text "5"
    // further down is read as five.
    QTest::newRow("unreadable stock is sold out") << QVariant("many") << QVariant(1) << "Goodspic_sold-out";
    QTest::newRow("new") << QVariant(5) << QVariant(1) << "Goodspic_new-arrial";
    QTest::newRow("new as text") << QVariant("5") << QVariant("1") << "Goodspic_new-arrial";
    QTest::newRow("none") << QVariant(5) << QVariant(0) << "";
}

void tst_SearchRules::marks()
{
    QFETCH(QVariant, stock);
    QFETCH(QVariant, isNew);
    QFETCH(QString, mark);
    PMInfo info;
    info.store_nums = stock;
    info.is_new = isNew;
    QCOMPARE(GoodsRowRules::markImage(info), mark);
}

void tst_SearchRules::prices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("market");

    QTest::newRow("19.9") << "19.9" << "￥19.90" << "市场价￥19.90";
    QTest::newRow("29") << "29" << "￥29.00" << "市场价￥29.00";
    // Single precision holds whole numbers exactly up to 16777216, so this price would lose its
    // last unit and its cents if it passed through a float.
    QTest::newRow("exact, not single precision") << "16777217.01" << "￥16777217.01" << "市场价￥16777217.01";
    // Without a readable number the market text is empty as well; the prefix must not stand there
    // alone.
    QTest::newRow("absent") << "" << "" << "";
    QTest::newRow("junk") << "abc" << "" << "";
}

void tst_SearchRules::prices()
{
    QFETCH(QString, text);
    QFETCH(QString, price);
    QFETCH(QString, market);
    QCOMPARE(GoodsRowRules::priceText(text), price);
    QCOMPARE(GoodsRowRules::marketPriceText(text), market);
}

void tst_SearchRules::labels_data()
{
    // records is how many labels are read from imgStr, and gridShown how many of those fit a grid
    // holder of holderWidth.
    QTest::addColumn<QString>("imgStr");
    QTest::addColumn<int>("records");
    QTest::addColumn<double>("holderWidth");
    QTest::addColumn<int>("gridShown");

    // Just the first record has an order, so a record without one must still count.
    const QString three = R"([{"imgurl":"a","order":1},{"imgurl":"b"},{"imgurl":"c"}])";
    // The widths sit on both sides of each step: 61 to 62 brings the second label, 118 to 119 the
    // third. The third label's frame ends at 2 * 31 + 26 = 88, so the holder has to be wider than
    // the labels themselves.
    QTest::newRow("grid holder of 119 shows 3") << three << 3 << 119.0 << 3;
    QTest::newRow("grid holder of 118 shows 2") << three << 3 << 118.0 << 2;
    QTest::newRow("grid holder of 62 shows 2") << three << 3 << 62.0 << 2;
    QTest::newRow("grid holder of 61 shows 1") << three << 3 << 61.0 << 1;
    QTest::newRow("grid holder of 4 shows none") << three << 3 << 4.0 << 0;
    // Room for more labels than there are does not raise the count above the number of records.
    QTest::newRow("wide holder shows all") << three << 3 << 500.0 << 3;
    QTest::newRow("not json") << "{oops" << 0 << 500.0 << 0;
    QTest::newRow("not a list") << R"({"imgurl":"a"})" << 0 << 500.0 << 0;
    // The list itself is valid JSON, but its elements are not objects, so no label comes out of
    // it.
    QTest::newRow("a list of numbers") << "[1,2]" << 0 << 500.0 << 0;
    QTest::newRow("empty") << "" << 0 << 500.0 << 0;
}

void tst_SearchRules::labels()
{
    QFETCH(QString, imgStr);
    QFETCH(int, records);
    QFETCH(double, holderWidth);
    QFETCH(int, gridShown);
    const auto labels = Img_StrModel::fromImgStr(imgStr);
    QCOMPARE(labels.size(), records);
    QCOMPARE(GoodsRowRules::gridLabelCount(holderWidth, labels.size()), gridShown);
    for (int i = 0; i < labels.size(); ++i) {
        // Both layouts leave 5 between labels: 30 wide every 35 in the list, 26 wide every 31 in
        // the grid. The third label thus starts at x 70 in the list and at x 62 in the grid.
        QCOMPARE(GoodsRowRules::listLabelFrame(i), QRectF(35 * i, 0, 30, 15));
        QCOMPARE(GoodsRowRules::gridLabelFrame(i), QRectF(31 * i, 0, 26, 13));
    }
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output is included below, where the
// class definition is already visible.
MALL_TEST_GUILESS_MAIN(tst_SearchRules)
#include "tst_SearchRules.moc"
