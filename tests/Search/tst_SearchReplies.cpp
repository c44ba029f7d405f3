// The search page and the goods list with replies as a server may send them: hot words in
// odd forms, goods without prices, stock or names, label texts that are no list, prices of
// twenty digits, policies without a numeric id. Rows draw with empty fields, the filter keeps
// working, nothing crashes.
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Search/FiltrateView.h"
#include "Search/GoodsListVC.h"
#include "Search/ListTableViewCell.h"
#include "Search/SearchTableView.h"
#include "Search/SudokuTableViewCell.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The goods of the odd reply, in order: nothing but the id; a price of twenty digits with a
// label text that is no JSON; a null name, an unreadable stock and labels as an object; a new
// goods whose labels are a list of no records.
const char *const searchRepliesOddGoods =
    "{\"Code\":\"0000\",\"Message\":\"成功\",\"Data\":["
    "{\"good_id\":9001,\"sku_nums\":1},"
    "{\"good_id\":9002,\"sku_nums\":1,\"good_name\":\"长价\",\"sell_price\":\"12345678901234567890\","
    "\"market_price\":\"99999999999999999999\",\"store_nums\":3,\"img_str\":\"不是JSON\"},"
    "{\"good_id\":9003,\"sku_nums\":1,\"good_name\":null,\"sell_price\":\"9.9\",\"store_nums\":\"很多\","
    "\"img_str\":\"{\\\"imgurl\\\":\\\"a.png\\\"}\"},"
    "{\"good_id\":9004,\"sku_nums\":1,\"good_name\":\"标签\",\"sell_price\":\"1\",\"market_price\":\"2\","
    "\"store_nums\":1,\"is_new\":1,\"img_str\":\"[3,\\\"x\\\",null]\"}]}";

} // namespace

// Each test first puts the body of one action into the store with answer() and then opens the page
// that asks for it. After that it compares what the page shows, or the next request it sends, with
// what can be made of that body.
class tst_SearchReplies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void hotWordReplies_data();
    void hotWordReplies();
    void oddGoodsDrawWithEmptyFields();
    void filterWithOddPoliciesAndLongPrices();

private:
    void answer(const QString &action, const QString &body);
    QList<QJsonObject> queries() const;
    GoodsListVC *openList();
    std::unique_ptr<MineFixture> f;
};

void tst_SearchReplies::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
}

void tst_SearchReplies::cleanup()
{
    AccountPageFixture::settle();
    f.reset();
}

// Has to be called before the page that sends the action is opened. The body is stored as plain
// text and need not be JSON, which is what lets hotWordReplies send a bare word or a number.
void tst_SearchReplies::answer(const QString &action, const QString &body)
{
    f->sandbox.server().store().insert(QStringLiteral("INSERT OR REPLACE INTO search_replies (action, body) VALUES (?, ?)"),
                                       { action, body });
}

QList<QJsonObject> tst_SearchReplies::queries() const
{
    QList<QJsonObject> out;
    for (const QVariantMap &row :
         f->sandbox.server().store().all(QStringLiteral("SELECT params FROM goods_list_queries ORDER BY id")))
        out.append(QJsonDocument::fromJson(row.value("params").toString().toUtf8()).object());
    return out;
}

// Opens the list without a keyword and does not wait, because the callers expect different row
// counts: four for the odd goods, ten for the usual ones.
GoodsListVC *tst_SearchReplies::openList()
{
    auto *list = new GoodsListVC(Kit::Screen::bounds(), false, QString(), QVariant(), false);
    list->present(f->root());
    return list;
}

// The words are accepted as a bare list or as a list under Data. An empty expectation means that
// the whole reply is dropped.
void tst_SearchReplies::hotWordReplies_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain text") << "热门搜索" << QStringList();
    QTest::newRow("a number") << "42" << QStringList();
    QTest::newRow("the list itself") << R"([{"name1":"1","name2":"红茶"},{"name1":"2","name2":"绿茶"}])"
                                     << QStringList { "红茶", "绿茶" };
    QTest::newRow("usual form") << R"({"Code":"0000","Message":"成功","Data":[{"name1":"1","name2":"普洱"}]})"
                                << QStringList { "普洱" };
    // One entry that is no record spoils the list: 白茶 stands before the 5 and is well formed, yet
    // nothing is shown.
    QTest::newRow("a list with a number") << R"({"Code":"0000","Data":[{"name2":"白茶"},5]})" << QStringList();
    QTest::newRow("Data a text") << R"({"Code":"0000","Data":"红茶"})" << QStringList();
    // A record without name2 is different from an entry that is no record. It keeps its place as
    // an empty word and the words after it stay.
    QTest::newRow("a word without text") << R"([{"name1":"1"},{"name2":"白茶"}])" << QStringList { "", "白茶" };
}

void tst_SearchReplies::hotWordReplies()
{
    QFETCH(QString, body);
    QFETCH(QStringList, words);
    answer(QStringLiteral("get_key_words"), body);
    // The history comes from the stored defaults and not from the reply, so it must look the same
    // in every row.
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList { "红茶" }, QStringLiteral("SearchList"));
    auto *search = new SearchTableView(Kit::Screen::bounds(), 1);
    search->present(f->root());
    QVERIFY(TestSupport::waitFor([&] { return search->SearchBar != nullptr; }));
    QStringList shown;
    for (const auto &word : search->HotData)
        shown << word->name2;
    QCOMPARE(shown, words);
    // One button for each word, the empty ones included, so { "", 白茶 } gives two.
    QCOMPARE(search->HotView->findChildren<Kit::Button *>().size(), words.size());
    // The page is whole: history, clearing and cancel.
    QCOMPARE(search->HistoryData, QStringList { "红茶" });
    QVERIFY(search->clearButton && search->cancelButton);
    if (!words.isEmpty()) {
        // A word without text searches nothing; one with text opens its list.
        auto *button = search->HotView->findChildren<Kit::Button *>().constLast();
        TestSupport::click(button);
        QVERIFY(TestSupport::waitFor([&] { return !f->pages<GoodsListVC>().isEmpty(); }));
        QCOMPARE(f->pages<GoodsListVC>().first()->KeyWord, words.last());
    }
}

// Shows the same four goods first as a list and then as a grid, since the two kinds of cell fill
// their fields separately.
void tst_SearchReplies::oddGoodsDrawWithEmptyFields()
{
    answer(QStringLiteral("get_goods_list_all"), QString::fromUtf8(searchRepliesOddGoods));
    GoodsListVC *list = openList();
    QVERIFY(TestSupport::waitFor([&] { return list->data.rowCount() == 4 && AccountPageFixture::settle(1); }));
    QCoreApplication::processEvents();

    struct Row
    {
        QString name, price, market;
        int labels;
    };
    // In the order of the reply. Good 9001 has nothing but its id and stays blank. The
    // twenty-digit prices of 9002 are left out instead of being shown wrong. For 9003 the null
    // name is blank while "9.9" becomes ￥9.90. For 9004, "1" and "2" become ￥1.00 and 市场价￥2.00.
    // None of the label texts holds a usable record, so no row has a label picture.
    const QList<Row> expected { { "", "", "", 0 },
                                { "长价", "", "", 0 },
                                { "", "￥9.90", "", 0 },
                                { "标签", "￥1.00", "市场价￥2.00", 0 } };
    list->MainTableView->setContentOffset(QPointF(0, 0));
    for (int i = 0; i < 4; ++i) {
        // Brings the row into view before its cell is asked for.
        list->MainTableView->scrollToRowAtIndexPath({ 0, i }, Kit::TableViewScrollPosition::None, false);
        QCoreApplication::processEvents();
        auto *cell = qobject_cast<ListTableViewCell *>(list->MainTableView->cellForRowAtIndexPath({ 0, i }));
        // The cast gives nullptr for a missing cell and for one of another class. The row number
        // is printed because the loop would otherwise hide which one failed.
        QVERIFY2(cell, qPrintable(QString::number(i)));
        QCOMPARE(cell->Titlelab->text(), expected[i].name);
        QCOMPARE(cell->PriceLab->text(), expected[i].price);
        QCOMPARE(cell->MarketLab->text(), expected[i].market);
        QCOMPARE(cell->IMG_StrView->findChildren<Kit::ImageView *>().size(), expected[i].labels);
    }
    list->MainTableView->setContentOffset(QPointF(0, 0));
    TestSupport::screenshot(f->window->window(), QStringLiteral("goods-list-odd-replies"));

    TestSupport::click(list->edit);
    QCoreApplication::processEvents();
    // The grid puts two goods into a row, so the four goods make two rows.
    QCOMPARE(list->data.rowCount(), 2);
    // Row 0 holds goods 9001 and 9002, row 1 holds 9003 and 9004. Fields with a 1 at the end of
    // their name show the second good of the pair.
    auto *first = qobject_cast<SudokuTableViewCell *>(list->MainTableView->cellForRowAtIndexPath({ 0, 0 }));
    auto *second = qobject_cast<SudokuTableViewCell *>(list->MainTableView->cellForRowAtIndexPath({ 0, 1 }));
    QVERIFY(first && second);
    QCOMPARE(first->Titlelab->text(), QString());
    QCOMPARE(first->PriceLab->text(), QString());
    QCOMPARE(first->Titlelab1->text(), QStringLiteral("长价"));
    QCOMPARE(first->PriceLab1->text(), QString());
    QCOMPARE(second->PriceLab->text(), QStringLiteral("￥9.90"));
    QCOMPARE(second->Titlelab1->text(), QStringLiteral("标签"));
    QCOMPARE(second->IMG_StrView->findChildren<Kit::ImageView *>().size(), 0);
    QCOMPARE(second->IMG_StrView1->findChildren<Kit::ImageView *>().size(), 0);
    TestSupport::screenshot(f->window->window(), QStringLiteral("goods-grid-odd-replies"));
}

// The four policies have a text, no id at all, "12.5" and null as their Id. First the three
// without a numeric id are chosen, then the numeric one alone.
void tst_SearchReplies::filterWithOddPoliciesAndLongPrices()
{
    answer(QStringLiteral("get_screen_list"),
           QStringLiteral(R"({"Code":"0000","Message":"成功","Data":[{"Id":"甲","name":"文字号"},)"
                          R"({"name":"无号"},{"Id":"12.5","name":"小数号"},{"Id":null,"name":"空号"}]})"));
    GoodsListVC *list = openList();
    QVERIFY(TestSupport::waitFor([&] { return list->data.rowCount() == 10 && AccountPageFixture::settle(1); }));
    auto *panel = list->filtrateView;
    // A policy without a usable id still gets its button; the id matters only when the request is
    // built.
    QCOMPARE(panel->policyButtons.size(), 4);
    TestSupport::click(list->FilterBtn);
    // The mask is there as long as the panel is open, so its pointer tells both the opening and,
    // further down, the closing.
    QVERIFY(TestSupport::waitFor([&] { return !list->ListMaskView.isNull(); }));
    TestSupport::click(panel->policyButtons[1]);
    TestSupport::click(panel->policyButtons[0]);
    TestSupport::click(panel->policyButtons[3]);
    // The bounds are typed the wrong way round. Twenty digits lie beyond a 64-bit integer, which
    // ends near 9.2e18; QString::toLongLong() would read them as 0, find 0 below 5 and leave the
    // pair unswapped.
    AccountPageFixture::typeInto(panel->MinTextFiled, QStringLiteral("99999999999999999999"));
    AccountPageFixture::typeInto(panel->MaxTextFiled, QStringLiteral("5"));
    TestSupport::click(panel->sureButton);
    // The first request came from opening the list, the second from the confirmed filter.
    QVERIFY(TestSupport::waitFor([&] { return queries().size() == 2 && AccountPageFixture::settle(1); }));
    // A policy without a numeric id is chosen but sends no id; the twenty digits are compared
    // as integers and swapped.
    const QJsonObject q = queries().last();
    QCOMPARE(list->ListFiltrateModel->SellPolicyArr.size(), 3);
    QVERIFY(!q.contains("screen_id"));
    QCOMPARE(q.value("min_price").toString(), QStringLiteral("5"));
    QCOMPARE(q.value("max_price").toString(), QStringLiteral("99999999999999999999"));
    // The fields show the swapped bounds as well, so the panel agrees with what was sent.
    QCOMPARE(panel->MinTextFiled->text(), QStringLiteral("5"));
    QCOMPARE(panel->MaxTextFiled->text(), QStringLiteral("99999999999999999999"));
    QVERIFY(list->FilterBtn->isSelected());
    QVERIFY(TestSupport::waitFor([&] { return list->ListMaskView.isNull(); }));

    // The panel shows the filter in force again, and a numeric policy still filters.
    TestSupport::click(list->FilterBtn);
    QVERIFY(TestSupport::waitFor([&] { return !list->ListMaskView.isNull(); }));
    // The choice is kept by button and not by id, so policies that sent nothing are still marked
    // when the panel opens again.
    QVERIFY(panel->policyButtons[0]->isSelected() && panel->policyButtons[1]->isSelected());
    QVERIFY(!panel->policyButtons[2]->isSelected());
    // Without the reset the three earlier policies and both prices would stay in force and mix
    // with the new choice.
    TestSupport::click(panel->resetButton);
    TestSupport::click(panel->policyButtons[2]);
    TestSupport::click(panel->sureButton);
    QVERIFY(TestSupport::waitFor([&] { return queries().size() == 3 && AccountPageFixture::settle(1); }));
    // Each id sent is followed by a comma, even a single one. "12.5" counts as numeric although it
    // is no whole number, and it goes out just as the reply had it.
    QCOMPARE(queries().last().value("screen_id").toString(), QStringLiteral("12.5,"));
    // The reset has cleared the price bounds too.
    QVERIFY(!queries().last().contains("min_price"));
}

MALL_TEST_MAIN(tst_SearchReplies)
#include "tst_SearchReplies.moc"
