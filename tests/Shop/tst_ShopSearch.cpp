// Searching the shop's own goods as a merchant does: the history ("ShopSearhList": oldest
// first, each text once, kept as typed), a search from the history, the results with their
// keyword, the search bar leading back to the entry, cancel, clear, and the list request
// through the fault matrix.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Kit/Button.h"
#include "Kit/Screen.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Shop/Shelf/ShopGoodsListPart.h"
#include "Shop/Shelf/ShopManageSearchView.h"
#include "Shop/Shelf/ShopManageView.h"
#include "Shop/Shelf/ShopSearchResultView.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

namespace {

// Walks a merchant through a goods search, from the entry page with its history to the results
// page and back, and compares what the pages show with what is stored. The history is read here
// straight from the defaults, apart from the entry's own HistoryData, so the two can be checked
// against each other. Most tests seed that list, open an entry with openEntry(), type with
// search() and then wait until results() finds a page under the root view. The seed has to be
// written before the entry opens.
QStringList searchStoredHistory()
{
    return Kit::defaults().objectForKey(QStringLiteral("ShopSearhList")).toStringList();
}

} // namespace

class tst_ShopSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void history_data();
    void history();
    void searchFromHistory();
    void searchBarLeadsBackToTheEntry();
    void emptyFieldAndClear();
    void resultsSurviveFaults_data() { FaultMatrix::addRows(); }
    void resultsSurviveFaults();

private:
    ShopManageSearchView *openEntry();
    void search(ShopManageSearchView *entry, const QString &text);
    // Looks the page up afresh on each call, so null means that no results page is left. With two
    // of them in the tree it would return just one, which is why history() removes each page
    // before the next search.
    ShopSearchResultView *results() const { return f->root()->findChild<ShopSearchResultView *>(); }

    std::unique_ptr<MineFixture> f;
};

void tst_ShopSearch::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_ShopSearch::cleanup()
{
    // Asked while the fixture still exists; if it reports false, the test that just ran fails.
    QVERIFY(f->quiet());
    f.reset();
}

ShopManageSearchView *tst_ShopSearch::openEntry()
{
    return ShareView::open<ShopManageSearchView>(Kit::Screen::bounds(), qint64(1));
}

// Types into the field and sends Return to the editor widget inside it, as QTest::keyClick needs a
// real widget. It does not wait for the results; the callers do.
void tst_ShopSearch::search(ShopManageSearchView *entry, const QString &text)
{
    entry->searchBar->becomeFirstResponder();
    entry->searchBar->textField()->insertText(text);
    QTest::keyClick(entry->searchBar->textField()->editor(), Qt::Key_Return);
}

// What the history holds after searching each keyword in turn.
void tst_ShopSearch::history_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("searched");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("new keywords at the end") << QStringList { "红茶" } << QStringList { "绿茶", "白茶" }
                                              << QStringList { "红茶", "绿茶", "白茶" };
    // Searching a known keyword neither adds it again nor moves it to the end. Keywords are
    // compared exactly, so in the next row the same word with a trailing space counts as new.
    QTest::newRow("a known keyword keeps its place") << QStringList { "红茶", "绿茶" } << QStringList { "红茶" }
                                                      << QStringList { "红茶", "绿茶" };
    QTest::newRow("a trailing space is another keyword") << QStringList { "红茶" } << QStringList { "红茶 " }
                                                          << QStringList { "红茶", "红茶 " };
    // Two spaces are a keyword like any other; only a field with nothing in it is refused, see
    // emptyFieldAndClear().
    QTest::newRow("spaces only, kept as typed") << QStringList {} << QStringList { "  " } << QStringList { "  " };
    QTest::newRow("emoji") << QStringList {} << QStringList { "🍵" } << QStringList { "🍵" };
}

void tst_ShopSearch::history()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, searched);
    QFETCH(QStringList, after);
    Kit::defaults().setObject(stored, QStringLiteral("ShopSearhList"));
    for (const QString &keyword : searched) {
        auto *entry = openEntry();
        // Each round opens a new entry, which must already show the keywords of the rounds before:
        // in the first row the second entry starts with 红茶 and 绿茶.
        QCOMPARE(entry->HistoryData, searchStoredHistory());
        search(entry, keyword);
        // The keyword is compared too, so that only the page of this round ends the wait.
        QVERIFY(TestSupport::waitFor([this, keyword] { return results() && results()->KeyWord == keyword; }));
        // The results ask for the keyword as typed and show what the server found.
        QVERIFY(results()->list->requestCount > 0);
        QVERIFY(f->quiet());
        // The results take the place of the entry rather than lie on top of it.
        QVERIFY(!f->root()->findChild<ShopManageSearchView *>());
        results()->removeFromSuperview();
        QVERIFY(TestSupport::runQueued());
    }
    QCOMPARE(searchStoredHistory(), after);
}

void tst_ShopSearch::searchFromHistory()
{
    Kit::defaults().setObject(QStringList { "龙井", "红茶" }, QStringLiteral("ShopSearhList"));
    // Starts from the shelf, not from openEntry(), so that going back at the end has a page to
    // return to.
    auto *shelf = ShareView::open<ShopManageView>(Kit::Screen::bounds(), qint64(1));
    shelf->loadAndRefreshData();
    QVERIFY(f->quiet());
    TestSupport::click(shelf->SearchBtn);
    auto *entry = f->root()->findChild<ShopManageSearchView *>();
    QVERIFY(entry);
    // Section 0, row 1 is the second stored keyword, 红茶. The cell may not exist right after
    // opening, so the test waits for it.
    QVERIFY(TestSupport::waitFor([entry] { return entry->historyTable->cellForRowAtIndexPath({ 0, 1 }); }));
    QCOMPARE(entry->searchBar->text(), QString());
    TestSupport::screenshot(entry->window(), QStringLiteral("shop-search-history"));
    TestSupport::click(entry->historyTable->cellForRowAtIndexPath({ 0, 1 }));
    // Waits for goods and not just for the page, since the loop below would pass on an empty list
    // without checking anything.
    QVERIFY(TestSupport::waitFor([this] { return results() && !results()->list->data.m_dataArray.isEmpty(); }));
    QCOMPARE(results()->KeyWord, QStringLiteral("红茶"));
    QCOMPARE(results()->searchBar->text(), QStringLiteral("红茶"));
    for (const auto &goods : results()->list->data.m_dataArray)
        QVERIFY2(goods->name.contains(QStringLiteral("红茶")), qPrintable(goods->name));
    QCOMPARE(searchStoredHistory(), (QStringList { "龙井", "红茶" }));
    // The results page has no edit mode and no title; back posts nothing and leaves the shelf.
    QVERIFY(!results()->list->editTap);
    results()->back();
    QVERIFY(TestSupport::waitFor([this] { return !results(); }));
    QVERIFY(f->root()->findChild<ShopManageView *>());
}

void tst_ShopSearch::searchBarLeadsBackToTheEntry()
{
    auto *entry = openEntry();
    search(entry, QStringLiteral("绿茶"));
    QVERIFY(TestSupport::waitFor([this] { return results() != nullptr; }));
    auto *page = results();
    // A touch on the bar: the entry comes at once with the keyword, the results go.
    QVERIFY(!page->searchBarShouldBeginEditing(page->searchBar));
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!results());
    auto *again = f->root()->findChild<ShopManageSearchView *>();
    QVERIFY(again);
    QCOMPARE(again->searchBar->text(), QStringLiteral("绿茶"));
    QCOMPARE(again->KeyWord, QStringLiteral("绿茶"));
    // Cancel shows what lay beneath.
    TestSupport::click(again->cancelButton);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(!f->root()->findChild<ShopManageSearchView *>());
}

void tst_ShopSearch::emptyFieldAndClear()
{
    // One stored keyword shows that the refused search leaves the history alone, and gives the
    // clear button something to remove.
    Kit::defaults().setObject(QStringList { "红茶" }, QStringLiteral("ShopSearhList"));
    auto *entry = openEntry();
    entry->searchBar->becomeFirstResponder();
    QTest::keyClick(entry->searchBar->textField()->editor(), Qt::Key_Return);
    // Compared without waiting, so the refusal has to come within the key press itself.
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请输入搜索关键字"));
    QVERIFY(!results());
    QCOMPARE(searchStoredHistory(), QStringList { "红茶" });
    TestSupport::click(entry->clearButton);
    // Clearing has to reach the page's list, the table rows and the stored history alike; the
    // button stays visible even with nothing left to clear.
    QVERIFY(entry->HistoryData.isEmpty());
    QCOMPARE(entry->historyTable->numberOfRowsInSection(0), 0);
    QCOMPARE(searchStoredHistory(), QStringList());
    QVERIFY(entry->clearButton->isVisible());
}

void tst_ShopSearch::resultsSurviveFaults()
{
    QFETCH(FaultKind, fault);
    QPointer<ShopSearchResultView> page;
    FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.action = QStringLiteral("getgood_seller");
    step.refusal = RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    step.act = [this, &page] {
        // An earlier page goes first, so that success is judged on the page of this attempt alone.
        if (page)
            page->removeFromSuperview();
        page = new ShopSearchResultView(Kit::Screen::bounds(), QStringLiteral("茶"));
        page->present(f->root());
    };
    // An empty list counts as failure, so the keyword must be one that finds goods.
    step.succeeded = [&page] { return page && !page->list->data.m_dataArray.isEmpty(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ShopSearch)
#include "tst_ShopSearch.moc"
