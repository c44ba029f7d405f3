// The goods search page as a user meets it, against the sandbox: the keyword history, the empty
// keyword, the result list with pull-down and load-more, late replies, a row opening its goods,
// the cart button, the rows of each kind of seller, and its requests under the fault matrix.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Common/ShareButton.h"
#include "Common/UITextFieldSBar.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Search/HouseVCCell.h"
#include "Search/SearchView.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Works the goods search page through its field, buttons and tables and checks the rows shown, the
// saved keywords and the queries the sandbox stored. The fixture logs an account in, opens the
// page, and waits with a running total of queries, so each step in a test names the next number.
// The reply tests slow down one request to change the order of events, while the fault tests
// describe a request as a FaultStep and let the matrix fail and repeat it. One test needs no page
// at all and fills a single row twice.
const QString goodsSearchNoGoods = QStringLiteral("抱歉，没有找到符合条件的商品！");

struct GoodsSearchFixture : MineFixture
{
    // The login is stored in the constructor, so it is in place before open creates a page; the
    // account and isPass decide which kind of rows the page shows.
    explicit GoodsSearchFixture(const Sandbox::SeedAccount &who = Sandbox::Seed::seller, int isPass = 0)
    {
        storeLogin(who, isPass);
    }

    SearchView *open(qint64 type = 1)
    {
        auto *page = new SearchView(Kit::Screen::bounds(), type);
        page->present(root());
        return page;
    }
    // Types the keyword into the field as a user would and taps "搜索".
    static void search(SearchView *page, const QString &keyword)
    {
        // The field is cleared first so that the search holds this keyword alone, whatever stood
        // there before. Typing must come before the tap, because the button takes no taps until
        // the field is edited.
        page->m_textField->setText(QString());
        AccountPageFixture::typeInto(page->m_textField, keyword);
        TestSupport::click(page->SBtn);
    }
    // Ordered by id, so first() is the oldest query and last() the one sent by the latest step.
    QList<QJsonObject> queries() const
    {
        QList<QJsonObject> out;
        for (const QVariantMap &row :
             sandbox.server().store().all(QStringLiteral("SELECT params FROM class_goods_queries ORDER BY id")))
            out.append(QJsonDocument::fromJson(row.value("params").toString().toUtf8()).object());
        return out;
    }
    // Waits until the page has answered `count` queries in all.
    bool answered(int count) const
    {
        // The count covers the whole life of the fixture, not the time since the last call, and
        // must match exactly. The log shows only that the server has the query; settling, the
        // round trip and the queued calls then let the reply reach the page.
        return TestSupport::waitFor([&] { return queries().size() == count; }) && AccountPageFixture::settle()
            && TestSupport::roundTrip() && TestSupport::runQueued();
    }
    // Reads the saved keywords as stored, oldest first. The page shows them the other way round.
    static QStringList stored()
    {
        QStringList out;
        for (const QVariant &word : Kit::UserDefaults::standardUserDefaults().arrayForKey(QStringLiteral("SearchList")))
            out << word.toString();
        return out;
    }
};

} // namespace

class tst_GoodsSearchPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensFromEitherSide_data();
    void opensFromEitherSide();
    void historyWhileEditing();
    void emptyKeywordSendsNoKeyword();
    void pagesPullDownAndLoadMore();
    void fieldEmptiedBeforeTheReply();
    void earlierSearchAnsweredLateIsDropped();
    void rowTapWaitsForTheTemplate_data();
    void rowTapWaitsForTheTemplate();
    void cartButtonOpensTheBuyPanel();
    void rowsOfEachSeller_data();
    void rowsOfEachSeller();
    void reusedRowForgetsItsTags();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
    void failedReloadKeepsTheGoods_data() { TestSupport::FaultMatrix::addRows(); }
    void failedReloadKeepsTheGoods();
};

void tst_GoodsSearchPage::opensFromEitherSide_data()
{
    QTest::addColumn<qint64>("type");
    QTest::newRow("from the right") << qint64(1);
    QTest::newRow("from the top") << qint64(2);
}

void tst_GoodsSearchPage::opensFromEitherSide()
{
    QFETCH(qint64, type);
    GoodsSearchFixture f;
    SearchView *page = f.open(type);
    QCOMPARE(page->type, type);
    QCOMPARE(page->showType, type);
    QVERIFY(page->SVTableview->isHidden());
    QVERIFY(page->SRTableView->isHidden());
    // Before the field is edited the button is both faded and deaf to taps; the history test
    // checks that editing changes the two together.
    QVERIFY(!page->SBtn->isUserInteractionEnabled());
    QCOMPARE(page->SBtn->alpha(), 0.4);
    // The field ends at 50 + 275 = 325 and the button begins 5 further on, at 330.
    QCOMPARE(page->m_textField->frame(), QRectF(50, 5, 275, 30));
    QCOMPARE(page->SBtn->frame(), QRectF(330, 5, 40, 30));
    QCOMPARE(Kit::UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("IsFromScore")).toInt(), 0);
    QCOMPARE(page->offset, 1);
}

void tst_GoodsSearchPage::historyWhileEditing()
{
    GoodsSearchFixture f;
    // Saved oldest first, so "绿茶" is the newer keyword and must head the page's own list.
    Kit::UserDefaults::standardUserDefaults().setObject(QVariantList { "红茶", "绿茶" }, QStringLiteral("SearchList"));
    SearchView *page = f.open();
    QCOMPARE(page->SearchHistoryData, (QStringList { "绿茶", "红茶" }));
    // Editing the field brings up the history table and wakes the button; the search below swaps
    // the history for the results.
    page->m_textField->becomeFirstResponder();
    QVERIFY(!page->SVTableview->isHidden());
    QVERIFY(page->SRTableView->isHidden());
    QVERIFY(page->SBtn->isUserInteractionEnabled());
    QCOMPARE(page->SBtn->alpha(), 1.0);

    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    QVERIFY(page->SVTableview->isHidden());
    QVERIFY(!page->SRTableView->isHidden());
    QCOMPARE(GoodsSearchFixture::stored(), (QStringList { "红茶", "绿茶", "竹韵" }));
    QCOMPARE(page->SearchHistoryData, (QStringList { "竹韵", "绿茶", "红茶" }));
    QVERIFY(f.answered(1));
    QCOMPARE(page->SRData.size(), 10);

    // A keyword already listed keeps its place; a history row searches its keyword.
    page->m_textField->becomeFirstResponder();
    // Row 2 is the last of the three shown, "竹韵", "绿茶", "红茶", and so the oldest keyword saved.
    TestSupport::click(page->SVTableview->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(2, 0)));
    QCOMPARE(page->m_textField->text(), QStringLiteral("红茶"));
    QCOMPARE(GoodsSearchFixture::stored(), (QStringList { "红茶", "绿茶", "竹韵" }));
    QVERIFY(f.answered(2));
    QCOMPARE(f.queries().last().value("keyword").toString(), QStringLiteral("红茶"));

    page->m_textField->becomeFirstResponder();
    // The button in the history's footer clears the saved keywords, the page's copy and the
    // table's rows together.
    TestSupport::click(page->SVTableview->tableFooterView()->findChild<Kit::Button *>());
    QCOMPARE(GoodsSearchFixture::stored(), QStringList());
    QVERIFY(page->SearchHistoryData.isEmpty());
    QCOMPARE(page->SVTableview->numberOfRowsInSection(0), 0);
}

void tst_GoodsSearchPage::emptyKeywordSendsNoKeyword()
{
    GoodsSearchFixture f;
    SearchView *page = f.open();
    // Starting to edit is enough to wake the button, so it can be tapped with nothing typed.
    page->m_textField->becomeFirstResponder();
    TestSupport::click(page->SBtn);
    QVERIFY(f.answered(1));
    const QJsonObject query = f.queries().first();
    // The key is left out altogether, which is not the same as sending it with an empty text.
    QVERIFY(!query.contains("keyword"));
    QCOMPARE(query.value("offset").toInt(), 1);
    QCOMPARE(query.value("rows").toString(), QStringLiteral("10"));
    QCOMPARE(query.value("goodAction").toString(), QStringLiteral("get_classgoods"));
    QVERIFY(page->SRData.isEmpty());
    // A search without a keyword leaves no entry in the history.
    QVERIFY(GoodsSearchFixture::stored().isEmpty());
}

void tst_GoodsSearchPage::pagesPullDownAndLoadMore()
{
    GoodsSearchFixture f;
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    QVERIFY(f.answered(1));
    QCOMPARE(page->SRData.size(), 10);
    TestSupport::screenshot(f.window->window(), QStringLiteral("goods-search-buyer"));

    page->SRTableView->refreshFooter()->beginRefreshing();
    QVERIFY(f.answered(2));
    QCOMPARE(f.queries().last().value("offset").toInt(), 2);
    // The second page is added to the first: 10 + 2 = 12 goods match in all.
    QCOMPARE(page->SRData.size(), 12);
    QCOMPARE(page->offset, 2);

    // Past the end: the toast, the rows stay, and the next load-more asks the same page again.
    Kit::Toast::clearLastText();
    page->SRTableView->refreshFooter()->beginRefreshing();
    QVERIFY(f.answered(3));
    // Page 3 was asked for, but offset stays 2 because it moves on only when a page brings goods.
    // That is why the next load-more asks for page 3 again and not page 4.
    QCOMPARE(f.queries().last().value("offset").toInt(), 3);
    QCOMPARE(Kit::Toast::lastText(), goodsSearchNoGoods);
    QCOMPARE(page->SRData.size(), 12);
    QCOMPARE(page->offset, 2);
    page->SRTableView->refreshFooter()->beginRefreshing();
    QVERIFY(f.answered(4));
    QCOMPARE(f.queries().last().value("offset").toInt(), 3);

    // A new search starts again at page 1; the load-more after it asks for page 2.
    page->m_textField->becomeFirstResponder();
    TestSupport::click(page->SBtn);
    QVERIFY(f.answered(5));
    QCOMPARE(f.queries().last().value("offset").toInt(), 1);
    page->SRTableView->refreshFooter()->beginRefreshing();
    QVERIFY(f.answered(6));
    QCOMPARE(f.queries().last().value("offset").toInt(), 2);

    // A pull-down keeps the goods shown until page 1 answers, then shows that page alone.
    const qsizetype shown = page->SRData.size();
    // More than one page must be on show, or the drop to 10 rows after the pull-down could not be
    // seen.
    QVERIFY(shown > 10);
    page->refreshViewBeginRefreshing(true);
    // Compared right after the call, with no wait between, so it proves that starting a pull-down
    // does not empty the list.
    QCOMPARE(page->SRData.size(), shown);
    QVERIFY(f.answered(7));
    QCOMPARE(f.queries().last().value("offset").toInt(), 1);
    QCOMPARE(page->SRData.size(), 10);
}

void tst_GoodsSearchPage::fieldEmptiedBeforeTheReply()
{
    GoodsSearchFixture f;
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_classgoods");
    // The delay leaves time to empty the field while the request is still under way; without it
    // the reply could arrive first.
    slow.delayMs = 800;
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    page->m_textField->setText(QString());
    QVERIFY(f.answered(1));
    // The request carries the keyword as it was when sent, although the field was emptied
    // afterwards.
    QCOMPARE(f.queries().first().value("keyword").toString(), QStringLiteral("竹韵"));
    // The reply does hold goods, but the page shows none of them once the field is empty.
    QVERIFY(page->SRData.isEmpty());
    QCOMPARE(page->SRTableView->numberOfRowsInSection(0), 0);
}

void tst_GoodsSearchPage::earlierSearchAnsweredLateIsDropped()
{
    GoodsSearchFixture f;
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_classgoods");
    slow.delayMs = 1500;
    // Only the first search is slow; the second is answered at once and so comes in before it.
    slow.times = 1;
    f.sandbox.server().addFault(slow);
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵茶杯")); // two goods, answered late
    // The loading indicator takes the taps; the return key of the field searches anew.
    page->m_textField->setText(QStringLiteral("竹韵茶巾")); // eight goods
    // The return key handler is called directly, since a tap on the button would not get through.
    page->textFieldShouldReturn(page->m_textField);
    QVERIFY(f.answered(2));
    // Both queries being logged is not enough: the late reply must have had its chance to reach
    // the page before the rows are counted.
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().faults().isEmpty(); }));
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    // Eight goods belong to the second search. Two would mean the late reply replaced them, ten
    // that it was added to them.
    QCOMPARE(page->SRData.size(), 8);
    for (const auto &goods : page->SRData)
        QVERIFY(goods->good_name.startsWith(QStringLiteral("竹韵茶巾")));
}

void tst_GoodsSearchPage::rowTapWaitsForTheTemplate_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("opens");
    QTest::newRow("empty value") << QString() << false;
    QTest::newRow("seeded template") << QStringLiteral("{base}/goods.html?pid={pid}#from=app") << true;
    // A template needs no {pid} for the goods to open; only the row without a value keeps the
    // detail page shut.
    QTest::newRow("template without pid") << QStringLiteral("{base}/goods.html") << true;
}

void tst_GoodsSearchPage::rowTapWaitsForTheTemplate()
{
    QFETCH(QString, value);
    QFETCH(bool, opens);
    GoodsSearchFixture f;
    // The value is changed before the page is opened, so it is in force whenever the page asks for
    // it.
    f.sandbox.server().store().exec(QStringLiteral("UPDATE config SET value = ? WHERE key = 'produbasecturl'"),
                                    { value });
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    QVERIFY(f.answered(1));
    const int goodsId = page->SRData.at(1)->good_id;
    TestSupport::click(page->SRTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(1, 0))->contentView());
    // These waits matter most when nothing should open: without them the count of 0 would hold
    // simply because the answer had not come yet.
    QVERIFY(AccountPageFixture::settle());
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    const auto detail = f.pages<GoodsDetailView>();
    QCOMPARE(detail.size(), opens ? 1 : 0);
    // A detail page without its goods counts as -1, which fails the comparison instead of reading
    // through a null pointer.
    if (opens)
        QCOMPARE(detail.first()->info ? detail.first()->info->good_id : -1, goodsId);
    QCOMPARE(f.pages<SearchView>().size(), 1);
}

void tst_GoodsSearchPage::cartButtonOpensTheBuyPanel()
{
    GoodsSearchFixture f;
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    QVERIFY(f.answered(1));
    auto *row = qobject_cast<HouseVCCell *>(
        page->SRTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(2, 0)));
    QVERIFY(row);
    QVERIFY(row->SJBtn->isHidden());
    QVERIFY(!row->BuyBtn->isHidden());
    // The button carries its row number as tag, so the tap on row 2 must open the panel for the
    // goods at index 2.
    QCOMPARE(row->BuyBtn->m_tag, 2);
    TestSupport::click(row->BuyBtn);
    // Compared without a wait: the panel is opened within the tap itself.
    QCOMPARE(f.pages<BuyView>().size(), 1);
    BuyView *panel = f.pages<BuyView>().first();
    QCOMPARE(panel->Type, 0);
    QVERIFY(panel->loadRequested);
    QCOMPARE(panel->Info->good_id, page->SRData.at(2)->good_id);
}

void tst_GoodsSearchPage::rowsOfEachSeller_data()
{
    QTest::addColumn<int>("account"); // 0 seller, 1 certified merchant, 2 promoter (type 3), 3 uncertified
    QTest::addColumn<bool>("merchantRows");
    QTest::addColumn<bool>("cartShown");
    QTest::addColumn<QString>("firstPrice");
    QTest::addColumn<QString>("shot");
    QTest::newRow("buyer") << 0 << false << true << QStringLiteral("¥39.00") << QString();
    QTest::newRow("certified merchant") << 1 << false << true << QStringLiteral("¥32.00")
                                        << QStringLiteral("goods-search-merchant");
    // The price is empty because these rows are of the shop kind, whose price is compared with the
    // goods' own sell_price.
    QTest::newRow("seller type 3") << 2 << true << true << QString() << QStringLiteral("goods-search-type3");
    QTest::newRow("uncertified merchant") << 3 << false << false << QStringLiteral("¥32.00")
                                          << QStringLiteral("goods-search-uncertified");
}

void tst_GoodsSearchPage::rowsOfEachSeller()
{
    QFETCH(int, account);
    QFETCH(bool, merchantRows);
    QFETCH(bool, cartShown);
    QFETCH(QString, firstPrice);
    QFETCH(QString, shot);
    // The order must match the account numbers of the data rows, since account is used as the
    // index.
    const Sandbox::SeedAccount who[] = { Sandbox::Seed::seller, Sandbox::Seed::merchant, Sandbox::Seed::promoter,
                                         Sandbox::Seed::pendingMerchant };
    // Only account 3, the uncertified merchant, logs in with isPass 0. It sees the merchant's
    // price of ¥32.00 but no cart button.
    GoodsSearchFixture f(who[account], account == 3 ? 0 : 1);
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    QVERIFY(f.answered(1));
    QVERIFY(AccountPageFixture::settle());
    if (!shot.isEmpty())
        TestSupport::screenshot(f.window->window(), shot);
    for (int i = 0; i < 4; ++i) {
        auto *cell = page->SRTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(i, 0));
        QVERIFY(cell);
        if (merchantRows) {
            // The cast yields null for any other kind of cell, so it checks the row type as well
            // as giving access to its fields.
            auto *shop = qobject_cast<HouseVCShopCell *>(cell);
            QVERIFY(shop);
            QCOMPARE(shop->SellerPrize->text(), QStringLiteral("¥") + page->SRData.at(i)->sell_price);
            QVERIFY(!shop->BuyBtn->isHidden());
            continue;
        }
        auto *row = qobject_cast<HouseVCCell *>(cell);
        QVERIFY(row);
        QCOMPARE(!row->BuyBtn->isHidden(), cartShown);
        QVERIFY(!row->PJLabel->isHidden());
        // The expected price is that of the first goods alone; the other rows are checked only for
        // their buttons and labels.
        if (i == 0)
            QCOMPARE(row->JYJLabel->text(), firstPrice);
    }
}

void tst_GoodsSearchPage::reusedRowForgetsItsTags()
{
    GoodsSearchFixture f;
    // Switches on the tags the row can show, so that the second fill has something to take away.
    auto full = std::make_shared<PMInfo>();
    full->zis_special_price = 2;
    full->zend_date = QStringLiteral("2026-12-25 12:00:00");
    full->is_xg = 1;
    full->is_virtual = 1;
    full->cash_back = 12;
    full->is_gold = 1;
    full->good_store = QStringLiteral("无库存");
    full->sell_price = QStringLiteral("5.00");
    HouseVCCell row(Kit::TableViewCellStyle::Default, QStringLiteral("HouseVC"));
    const auto choices = HouseVCRules::PageChoices::goodsSearchPage();
    row.fill(*full, 0, choices, { 0, 0 });
    QVERIFY(!row.SpecialTextlab->isHidden());
    // The end date is cut to month and day: "2026-12-25 12:00:00" becomes "12-25", followed by
    // "截止".
    QCOMPARE(row.TJLabel->text(), QStringLiteral("12-25截止"));
    QVERIFY(!row.cash_backLab->isHidden());
    QVERIFY(!row.glodLabel->isHidden());
    QCOMPARE(row.tjImageName, QStringLiteral("mark-sold out"));

    PMInfo plain;
    plain.good_store = QStringLiteral("有库存");
    plain.sell_price = QStringLiteral("abc"); // no amount: the price stays empty
    // The same cell is filled again, as a table does when it reuses a row, now with goods that
    // have none of the tags.
    row.fill(plain, 3, choices, { 0, 0 });
    for (Kit::Label *tag : { row.SpecialTextlab, row.TJLabel, row.SpecialPriceLbl, row.CashDoughlab,
                             row.cash_backTitle, row.cash_backLab, row.glodLabel }) {
        QVERIFY(tag->isHidden());
        // Hidden is not enough: a label that kept its width would still push along what is placed
        // after it. The x of 5 checked below shows the line starts at the left again.
        QCOMPARE(tag->frame().width(), 0.0);
    }
    QVERIFY(row.tjImage->isHidden());
    QCOMPARE(row.SpecialPriceLbl->frame().x(), 5.0);
    QVERIFY(row.JYJLabel->text().isEmpty());
    // The tag follows the new row number; the old 0 would make the button act on the wrong goods.
    QCOMPARE(row.BuyBtn->m_tag, 3);
}

void tst_GoodsSearchPage::requestsSurviveFaults_data()
{
    QTest::addColumn<bool>("rowTap");
    QTest::addColumn<TestSupport::FaultKind>("fault");
    for (bool tap : { false, true }) {
        // Walks the fault kinds by number from TimeOut to FailureCode, so a kind placed between
        // these two gets its rows without a change here.
        for (int kind = int(TestSupport::FaultKind::TimeOut); kind <= int(TestSupport::FaultKind::FailureCode); ++kind) {
            const auto fault = TestSupport::FaultKind(kind);
            // The configuration value is plain text: a result that is no JSON is a value.
            if (tap && fault == TestSupport::FaultKind::NotJson)
                continue;
            QTest::addRow("%s %s", tap ? "row tap" : "search", qPrintable(TestSupport::FaultMatrix::name(fault)))
                << tap << fault;
        }
    }
}

void tst_GoodsSearchPage::requestsSurviveFaults()
{
    QFETCH(bool, rowTap);
    QFETCH(TestSupport::FaultKind, fault);
    GoodsSearchFixture f;
    SearchView *page = f.open();
    TestSupport::FaultStep step;
    // Both requests may leave a trace in tb_userbehavior; the pull-down test further down grants
    // no such exception.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (!rowTap) {
        step.service = QStringLiteral("GoodsWebService");
        step.method = QStringLiteral("getMainShowGoods");
        step.action = QStringLiteral("get_classgoods");
        // A failed search is no search without goods: the server's message, or "网络异常".
        step.noReplyNotice = QStringLiteral("网络异常");
        step.mayChange = { QStringLiteral("SearchList") }; // the keyword is kept as it is sent
        step.act = [&] { GoodsSearchFixture::search(page, QStringLiteral("竹韵")); };
        step.succeeded = [&] { return !page->SRData.isEmpty(); };
    } else {
        // A row has to be on show before it can be tapped, so a search without a fault runs first
        // and is not part of the step.
        GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
        QVERIFY(f.answered(1));
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        // A refused configuration request is expected to stay silent, unlike a failed search,
        // which has to tell the user.
        step.refusal = TestSupport::RefusalNotice::Nothing;
        step.act = [&] {
            TestSupport::click(
                page->SRTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0))->contentView());
        };
        step.succeeded = [&] { return !f.pages<GoodsDetailView>().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
}

// Two pages shown, then a pull-down that fails: the goods shown stay, with no "nothing found";
// the pull-down tried again shows the first page alone.
void tst_GoodsSearchPage::failedReloadKeepsTheGoods()
{
    QFETCH(TestSupport::FaultKind, fault);
    GoodsSearchFixture f;
    SearchView *page = f.open();
    GoodsSearchFixture::search(page, QStringLiteral("竹韵"));
    QVERIFY(f.answered(1));
    // The second page brings the list above ten goods. Only then does "exactly 10" further down
    // mean that page 1 was loaded anew and not that nothing happened.
    page->SRTableView->refreshFooter()->beginRefreshing();
    QVERIFY(f.answered(2));
    const PMInfoList shown = page->SRData;
    QVERIFY(shown.size() > 10);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("GoodsWebService");
    step.method = QStringLiteral("getMainShowGoods");
    step.action = QStringLiteral("get_classgoods");
    step.noReplyNotice = QStringLiteral("网络异常");
    step.act = [page] { page->refreshViewBeginRefreshing(true); };
    PMInfoList afterFailure;
    QString toastAfterFailure;
    // Called after the failure and before the second try. Goods and toast are copied first,
    // because act starts the load that replaces them.
    step.retry = [&] {
        afterFailure = page->SRData;
        toastAfterFailure = Kit::Toast::lastText();
        step.act();
    };
    step.succeeded = [page] { return page->SRData.size() == 10; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The lists hold pointers, so they are equal only if the very same goods objects are still
    // there in the same order; goods loaded again would not match.
    QVERIFY(afterFailure == shown);
    QVERIFY(toastAfterFailure != goodsSearchNoGoods);
}

MALL_TEST_MAIN(tst_GoodsSearchPage)
#include "tst_GoodsSearchPage.moc"
