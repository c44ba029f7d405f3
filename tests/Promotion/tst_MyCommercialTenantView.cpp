// My merchants as promoter 1003 meets them against the sandbox's down-line: two pages by the last
// seller id, the search by name and by phone and the way back, the row texts and hearts across
// reused rows, what each state opens, a late page overtaken by a search, the reading of odd
// replies, and every request under every fault.
#include "MerchantsFixture.h"
#include "SeedMonths.h"
#include "TestMain.h"

#include "DeviceZone.h"
#include "FaultMatrix.h"
#include "Kit/ImageView.h"
#include "Promotion/BusinessInformationView.h"
#include "Promotion/MyCommercialTenantCell.h"
#include "Promotion/MyCommercialTenantRules.h"
#include "Promotion/RemarksInformationView.h"
#include "Shop/Setup/ShoperRenZhen.h"

#include <QJsonDocument>
#include <limits>

namespace {

// The cast is unchecked, so row must be 1 or higher: row 0 is the count row with a different cell.
// Entry i of dataMutArray is shown in row i + 1.
MyCommercialTenantCell *rowCell(MyCommercialTenantView *page, int row)
{
    return static_cast<MyCommercialTenantCell *>(PromotionFixture::cellAt(page->tableView, row));
}

// Describes the hearts a cell holds now as "tag@x" texts, so that one left over from another
// merchant shows up as an extra entry.
QStringList heartsOf(MyCommercialTenantCell *cell)
{
    QStringList out;
    // Visits 3001, jumps to 4000 and goes on to 4004. 3001 is the mark for level 0, and 4000 to
    // 4004 are the hearts of levels 1 to 5.
    for (int tag = 3001; tag <= 4004; tag = tag == 3001 ? 4000 : tag + 1) {
        Kit::View *view = cell->levelLabel->viewWithTag(tag);
        // QString::number writes a whole double without decimals, so x 25.0 gives "4000@25".
        if (view)
            out << QString::number(tag) + QStringLiteral("@") + QString::number(view->frame().x());
    }
    return out;
}

// Text that doesn't parse gives an invalid QVariant, the same value as the "no reply" row, so a
// typing slip in a literal would quietly change what its row tests.
QVariant jsonOf(const char *text)
{
    return QJsonDocument::fromJson(text).toVariant();
}

} // namespace

// Checks the date and reply rules without a page first, then drives the merchants page against the
// sandbox. The down-line has six merchants, sent three at a time in order of seller id. The page
// keeps its rows in dataMutArray, records the ids and search keys it sent, and counts requests and
// replies. Tests compare those counters to know when it has settled, and must do so before reading
// rows.
class tst_MyCommercialTenantView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { AccountPageFixture::settle(); }
    void registrationDay_data();
    void registrationDay();
    void oddReplies_data();
    void oddReplies();
    void twoPagesByLastId();
    void searchThenPullDown_data();
    void searchThenPullDown();
    void loadMoreAfterSearchContinuesTheFullList();
    void rowsOpenByState_data();
    void rowsOpenByState();
    void rowTextsAndHeartsAcrossReuse();
    void remarkNameOpensRemarks();
    void delayedPageOvertakenBySearchNeverShows();
    void shopPositions();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

void tst_MyCommercialTenantView::registrationDay_data()
{
    QTest::addColumn<QString>("regTime");
    QTest::addColumn<QString>("shown");
    // Beijing's day on a device in New York: 2016-03-01 00:00:00 UTC is already 08:00 of
    // 1 March in Beijing (and still 29 February in New York); Beijing's midnight is 16:00 UTC.
    QTest::newRow("midnight UTC") << "/Date(1456790400000)/" << "注册时间:2016.03.01";
    // 1456761599999 ms is 15:59:59.999 UTC on 29 February, one millisecond before Beijing's
    // midnight. Dropping the fraction keeps the 29th, while rounding up would give 1 March. The
    // +0800 suffix doesn't shift the time.
    QTest::newRow("fraction dropped, the second before") << "/Date(1456761599999+0800)/" << "注册时间:2016.02.29";
    QTest::newRow("the next whole second") << "/Date(1456761600000)/" << "注册时间:2016.03.01";
    // Without a number the label stays and no date follows, rather than the day of time zero.
    QTest::newRow("no number") << "/Date()/" << "注册时间:";
    QTest::newRow("null") << QString() << "注册时间:";
}

void tst_MyCommercialTenantView::registrationDay()
{
    QFETCH(QString, regTime);
    QFETCH(QString, shown);
    // With the device in New York, a conversion by local time would show 29 February for the first
    // row and fail.
    DeviceZone zone("America/New_York");
    MyCommercialTenantModel model;
    model.reg_time = regTime;
    QCOMPARE(MyCommercialTenantRules::dateText(model), shown);
}

void tst_MyCommercialTenantView::oddReplies_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("remark");
    using Kind = MyCommercialTenantRules::ListReply::Kind;
    QTest::newRow("no reply") << QVariant() << int(Kind::Unread) << 0 << 0 << "";
    QTest::newRow("a text") << QVariant(QStringLiteral("oops")) << int(Kind::Unread) << 0 << 0 << "";
    // A success code with null Data still counts as unread, because there is no page to take rows
    // from.
    QTest::newRow("null Data") << jsonOf(R"({"Code":"0000","Data":null})") << int(Kind::Unread) << 0 << 0 << "";
    // A code other than success is a refusal, kept apart from a reply that couldn't be read.
    QTest::newRow("refused") << jsonOf(R"({"Code":"1004","Message":"不行"})") << int(Kind::Refused) << 0 << 0 << "";
    // Data is an object here, so the reply counts as a page; the unusable downList merely leaves
    // it without rows.
    QTest::newRow("downList not a list") << jsonOf(R"({"Code":"0000","Data":{"downCount":3,"downList":"x"}})")
                                         << int(Kind::Page) << 0 << 0 << "";
    // The text "4" is read as level 4, and a null remark shows the placeholder title.
    QTest::newRow("level as text, null remark")
        << jsonOf(R"({"Code":"0000","Data":{"downList":[{"seller_id":7,"level":"4","remarks_name":null}]}})")
        << int(Kind::Page) << 1 << 4 << "设置备注信息";
    // The entry 5 is skipped, so two entries give one row. 1e300 doesn't fit an int, and
    // converting it directly would be undefined in C++, so the level stops at the largest int.
    QTest::newRow("huge level, entry not an object")
        << jsonOf(R"({"Code":"0000","Data":{"downList":[5,{"seller_id":8,"level":1e300,"remarks_name":"阿😀"}]}})")
        << int(Kind::Page) << 1 << std::numeric_limits<int>::max() << "阿😀";
}

void tst_MyCommercialTenantView::oddReplies()
{
    QFETCH(QVariant, reply);
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(int, level);
    QFETCH(QString, remark);
    const auto list = MyCommercialTenantRules::readList(reply, false);
    QCOMPARE(int(list.kind), kind);
    QCOMPARE(list.rows.size(), rows);
    // The other replies have no rows, and first() may not be called on an empty list.
    if (rows > 0) {
        QCOMPARE(list.rows.first()->level, level);
        QCOMPARE(MyCommercialTenantRules::remarkTitle(*list.rows.first()), remark);
        // The limit matters for the huge level, which would otherwise ask for over two thousand
        // million hearts.
        QVERIFY(MyCommercialTenantRules::heartCount(level) <= MyCommercialTenantRules::kMaxHearts);
    }
}

// Loads the list to its end. Each request carries the id of the last row already held, and the
// reply goes on from there.
void tst_MyCommercialTenantView::twoPagesByLastId()
{
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    QCOMPARE(page->titleLabel->text(), QStringLiteral("我的商户"));
    // The count is the server's total, already 6 while the first page holds three merchants.
    QCOMPARE(page->downCount, 6);
    auto *countCell = PromotionFixture::cellAt(page->tableView, 0);
    QCOMPARE(countCell->findChild<Kit::Label *>(QStringLiteral("countLabel"))->text(), QStringLiteral("我的商户数量:6"));
    f.screenshot(QStringLiteral("merchants"));
    auto *footer = page->tableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 6); }));
    // The second page was full, so it takes a third request, answered without rows, to learn that
    // the list has ended.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(MerchantsFixture::idsOf(page), (QList<qint64> { 1013, 1095, 1096, 1097, 1098, 1099 }));
    // 0 asks for the start, 1096 ends the first page and 1099 the second.
    QCOMPARE(page->sentDownIds, (QList<qint64> { 0, 1096, 1099 }));
    // Six merchants and the count row.
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 7);
}

void tst_MyCommercialTenantView::searchThenPullDown_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("by name") << "明明" << QList<qint64> { 1099 };
    // The key is the start of the numbers 13800001095 to 13800001099. Merchant 1013 has
    // 13800000013 and doesn't match.
    QTest::newRow("by mobile") << "1380000109" << QList<qint64> { 1095, 1096, 1097, 1098, 1099 };
    // The characters are searched for as plain text and match no merchant, which leaves an empty
    // list and not an error.
    QTest::newRow("quotes and emoji find nothing") << "阿'\"😀; --" << QList<qint64> {};
}

void tst_MyCommercialTenantView::searchThenPullDown()
{
    QFETCH(QString, key);
    QFETCH(QList<qint64>, ids);
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    // Loads all six first, so that the pull down at the end has to shrink the list to three and
    // can't pass on rows that were there from the start.
    page->tableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 6); }));
    MerchantsFixture::search(page, key);
    // The counters are equal before the search is sent as well, so the number of sent keys is
    // needed to tell that it went out.
    QVERIFY(TestSupport::waitFor([&] { return page->replies == page->requests && page->sentSearchKeys.size() == 1; }));
    QCOMPARE(page->sentSearchKeys, QStringList { key });
    // The footer request before this one sent 1096, so the 0 comes from the search, which starts
    // from the beginning.
    QCOMPARE(page->sentDownIds.last(), 0);
    QCOMPARE(MerchantsFixture::idsOf(page), ids);
    QCOMPARE(page->downCount, 6); // the count row keeps the list's total
    if (!ids.isEmpty()) {
        // Search rows carry no remark and count as certified pages to open.
        QCOMPARE(rowCell(page, 1)->remarkLabel->text(), QStringLiteral("设置备注信息"));
        if (ids.size() == 1)
            f.screenshot(QStringLiteral("merchants-search"));
    }
    // Pulling down leaves the search and loads the first page of the full list again.
    page->tableView->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 3); }));
    QCOMPARE(MerchantsFixture::idsOf(page), (QList<qint64> { 1013, 1095, 1096 }));
}

void tst_MyCommercialTenantView::loadMoreAfterSearchContinuesTheFullList()
{
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    MerchantsFixture::search(page, QStringLiteral("阿强"));
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 1); }));
    page->tableView->refreshFooter()->beginRefreshing();
    // One search row and the three merchants of the next page.
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 4); }));
    // The footer continues from the last row shown, which is the search result 1096. The new rows
    // are added below it, and 1013 and 1095, which come before that id, are missing.
    QCOMPARE(page->sentDownIds.last(), 1096);
    QCOMPARE(MerchantsFixture::idsOf(page), (QList<qint64> { 1096, 1097, 1098, 1099 }));
}

void tst_MyCommercialTenantView::rowsOpenByState_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("certification");
    // States -1 and 3 lead to the certification page, and states 0, 1 and 2 to the merchant's
    // details. Row numbers count the count row, so row 1 is the first merchant.
    QTest::newRow("-1: no application") << "" << 1 << -1 << true;
    QTest::newRow("2: certified") << "" << 2 << 2 << false;
    QTest::newRow("0: uploaded") << "" << 3 << 0 << false;
    QTest::newRow("1: under review") << "" << 4 << 1 << false;
    QTest::newRow("3: rejected") << "" << 5 << 3 << true;
    QTest::newRow("a search row") << "果园" << 1 << 0 << false;
}

void tst_MyCommercialTenantView::rowsOpenByState()
{
    QFETCH(QString, search);
    QFETCH(int, row);
    QFETCH(int, state);
    QFETCH(bool, certification);
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    if (search.isEmpty()) {
        page->tableView->refreshFooter()->beginRefreshing();
        QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 6); }));
    } else {
        MerchantsFixture::search(page, search);
        // Waiting for one row isn't enough by itself; the sent key shows that the row belongs to
        // the search.
        QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 1) && page->sentSearchKeys.size() == 1; }));
    }
    const auto model = page->dataMutArray.value(row - 1);
    QCOMPARE(model->state, state);
    QVERIFY(PromotionFixture::tapRow(page->tableView, row));
    if (certification) {
        QVERIFY(TestSupport::waitFor([&] { return f.lastPage<ShoperRenZhen>() != nullptr; }));
        QCOMPARE(f.lastPage<ShoperRenZhen>()->ShopID, model->seller_id.toLongLong());
    } else {
        QVERIFY(TestSupport::waitFor([&] { return f.lastPage<BusinessInformationView>() != nullptr; }));
        // Compares pointers: the details page must hold the list's own model and not a copy.
        QCOMPARE(f.lastPage<BusinessInformationView>()->model, model);
        QVERIFY(!f.lastPage<ShoperRenZhen>());
    }
}

// Reads the texts of two contrasting merchants first, then goes through all rows twice, so that
// cells which showed one merchant have to show another without leftovers.
void tst_MyCommercialTenantView::rowTextsAndHeartsAcrossReuse()
{
    // Set before the page is built, so the date labels are made while the device is in New York.
    DeviceZone zone("America/New_York");
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    page->tableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return MerchantsFixture::settled(page, 6); }));
    // 1013: no remark, no shop row (the phone stands for the nickname), level 1, no shop type.
    auto *cell = rowCell(page, 1);
    QCOMPARE(cell->remarkLabel->text(), QStringLiteral("设置备注信息"));
    QCOMPARE(cell->remarkLabel->tag(), 1001);
    // The underline under the placeholder has a fixed width; under a real remark it follows the
    // text.
    QCOMPARE(cell->underline->frame().width(), 85.0);
    QCOMPARE(cell->nicknameLabel->text(), QStringLiteral("昵称:13800000013"));
    QCOMPARE(cell->shopTypeView->objectName(), QStringLiteral("ico_store_red"));
    QCOMPARE(cell->badgeView->objectName(), QStringLiteral("ico_not-verified"));
    QCOMPARE(cell->numberLabel->text(), QStringLiteral("No:1013"));
    QCOMPARE(cell->phoneLabel->text(), QStringLiteral("电话号码:13800000013"));
    // 10:00 Beijing: the evening before in New York, but the day shown is Beijing's.
    QCOMPARE(cell->dateLabel->text(), QStringLiteral("注册时间:") + TestSupport::seededMonth(f.sandbox.server().store(), 20, QStringLiteral("yyyy.MM")) + QStringLiteral(".13"));
    QCOMPARE(heartsOf(cell), QStringList { "4000@25" });
    // 1095: its remark with an underline as wide as the name, online shop, certified, five hearts.
    cell = rowCell(page, 2);
    QCOMPARE(cell->remarkLabel->text(), QStringLiteral("老陈"));
    // The exact width depends on the font, so a range is checked: wider than 10 and narrower than
    // the placeholder's 85.
    QVERIFY(cell->underline->frame().width() > 10 && cell->underline->frame().width() < 85);
    QCOMPARE(cell->shopTypeView->objectName(), QStringLiteral("ico_estore_red"));
    QCOMPARE(cell->badgeView->objectName(), QStringLiteral("ico-renzhen"));
    QCOMPARE(heartsOf(cell).size(), 5);
    // The rows seen so far go back for reuse: every level from 5 to 0 draws only its own.
    const QList<int> levels { 1, 5, 0, 3, 4, 2 };
    // Scrolling down and returning to the top makes the second pass meet cells that have already
    // drawn other levels.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 1; row <= 6; ++row) {
            cell = rowCell(page, row);
            const QStringList hearts = heartsOf(cell);
            const int level = levels.at(row - 1);
            if (level == 0) {
                // Level 0 draws its own mark at x 30 and none of the numbered hearts.
                QCOMPARE(hearts, QStringList { "3001@30" });
            } else {
                QCOMPARE(hearts.size(), level);
                // Hearts start at x 25 and stand 15 apart. For level 3 the last one is 4002 at 25
                // + 15 * 2 = 55.
                QCOMPARE(hearts.last(), QStringLiteral("%1@%2").arg(4000 + level - 1).arg(25 + 15 * (level - 1)));
            }
        }
        page->tableView->setContentOffset(QPointF(0, 0));
        // Lets the table lay out its rows at the top before the cells are read again.
        QCoreApplication::processEvents();
    }
    // 1097's remark is empty: the placeholder.
    QCOMPARE(rowCell(page, 4)->remarkLabel->text(), QStringLiteral("设置备注信息"));
}

void tst_MyCommercialTenantView::remarkNameOpensRemarks()
{
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    auto *cell = rowCell(page, 2);
    // The remark area lies inside the row but opens a page of its own; the last check makes sure
    // the tap didn't select the row as well.
    TestSupport::click(cell->remarkArea);
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<RemarksInformationView>() != nullptr; }));
    QCOMPARE(f.lastPage<RemarksInformationView>()->model, page->dataMutArray.at(1));
    QVERIFY(!f.lastPage<BusinessInformationView>());
}

void tst_MyCommercialTenantView::delayedPageOvertakenBySearchNeverShows()
{
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    // Set after the first page has arrived, so the delay falls on the footer's request below.
    f.delayNext(QStringLiteral("seller_get_1downsellers"), 1500);
    const qint64 arrived = f.sandbox.server().requestCount();
    page->tableView->refreshFooter()->beginRefreshing();
    // The search may start once the server has the list request. Without this wait the search
    // could be sent first and nothing would be overtaken.
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().requestCount() > arrived; }));
    MerchantsFixture::search(page, QStringLiteral("明明"));
    // The three requests are the first page, the delayed page and the search. The late reply is
    // counted even though its rows are dropped, so equal counts show that it did arrive.
    QVERIFY(TestSupport::waitFor([&] { return page->requests == 3 && page->replies == 3; }));
    QVERIFY(TestSupport::runQueued());
    // Rows from the late page would add 1097, 1098 and a second 1099 here.
    QCOMPARE(MerchantsFixture::idsOf(page), (QList<qint64> { 1099 }));
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 2);
}

void tst_MyCommercialTenantView::shopPositions()
{
    MerchantsFixture f;
    auto *page = f.openMerchants();
    QVERIFY(page);
    (void)PromotionFixture::cellAt(page->tableView, 0);
    // The map button belongs to the count row, so that cell is fetched first to have it built.
    QVERIFY(page->mapButton);
    TestSupport::click(page->mapButton);
    QVERIFY(TestSupport::waitFor([&] { return page->replies == page->requests && !page->positions.isEmpty(); }));
    // Five positions for six merchants: 1013 has no shop, so the first position is that of 1095.
    QCOMPARE(page->positions.size(), 5);
    QCOMPARE(page->positions.first().name, QStringLiteral("茶香小铺"));
    QCOMPARE(page->positions.first().address, QStringLiteral("文三路90号"));
    QCOMPARE(page->positions.first().mobile, QStringLiteral("13800001095"));
    // Nothing else shows: the page is the list still.
    QCOMPARE(f.lastPage<MyCommercialTenantView>(), page);
    QVERIFY(Kit::Toast::lastText().isEmpty());
}

void tst_MyCommercialTenantView::requestsSurviveFaults_data()
{
    // The rows combine the three requests with the faults, and the test reads both columns.
    TestSupport::FaultMatrix::addRows(
        { QStringLiteral("seller_get_1downsellers"), QStringLiteral("search_down_machs"), QStringLiteral("get_shops_address") });
}

void tst_MyCommercialTenantView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    MerchantsFixture f;
    MyCommercialTenantView *page = nullptr;
    TestSupport::FaultStep step;
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"seller_get_1downsellers") {
        step.service = QStringLiteral("LoginService");
        // The list request goes out when the page opens, so opening is the step under fault. The
        // other two requests need a page that has loaded already, which is why they open it before
        // the run.
        step.act = [&] { page = f.open<MyCommercialTenantView>(Kit::Screen::bounds(), qint64(1)); };
        step.retry = [&] { page->tableView->refreshHeader()->beginRefreshing(); };
        // Three rows are the first page, loaded in full.
        step.succeeded = [&] { return page && page->dataMutArray.size() == 3; };
    } else if (request == u"search_down_machs") {
        page = f.openMerchants();
        QVERIFY(page);
        step.service = QStringLiteral("LoginService");
        step.act = [&] { MerchantsFixture::search(page, QStringLiteral("明明")); };
        // The first page has three rows, so a single one can come only from the search; equal
        // counters add that no reply is outstanding.
        step.succeeded = [&] { return page->dataMutArray.size() == 1 && page->replies == page->requests; };
    } else {
        page = f.openMerchants();
        QVERIFY(page);
        (void)PromotionFixture::cellAt(page->tableView, 0);
        // The shop positions come from a different service than the other two requests.
        step.service = QStringLiteral("AddressService");
        step.act = [&] { TestSupport::click(page->mapButton); };
        step.succeeded = [&] { return !page->positions.isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page stays usable: its count row and its table are there.
    QVERIFY(page->tableView->numberOfRowsInSection(0) >= 1);
}

MALL_TEST_MAIN(tst_MyCommercialTenantView)
#include "tst_MyCommercialTenantView.moc"
