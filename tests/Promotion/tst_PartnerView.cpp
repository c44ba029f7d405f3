// My partners as a seller meets them against the sandbox's partner tree: the summary and three
// pages of close partners by last id to the end, a late next page overtaken by a pull-down, a
// partner's own page, rows that open nothing, the rows' texts and icons, the invitation prompt of
// a seller without partners, and the two requests under every fault.
#include "PromotionFixture.h"
#include "SeedMonths.h"
#include "TestMain.h"
#include "Waiting.h"

#include "FaultMatrix.h"
#include "Kit/ImageView.h"
#include "Promotion/PartnerView.h"
#include "Promotion/PartnerViewCell.h"
#include "Promotion/QDDView.h"

namespace {

// Keeps the order of the list and any repeated row, so a comparison with the expected ids also
// catches a page that was appended twice or out of turn.
QList<int> partnerIdsOf(const PartnerView *page)
{
    QList<int> ids;
    for (const auto &info : page->partners)
        ids << info->seller_id;
    return ids;
}

// The row count alone would hold too early: after a pull-down the list can have its three rows
// back while another request is still out. Comparing the two counters as well makes the wait last
// until nothing sent is left unanswered.
bool partnersSettled(const PartnerView *page, int rows)
{
    return page->partners.size() == rows && page->replies >= page->requests;
}

} // namespace

// The tests share no state of their own: each builds its own fixture, so a test that changes the
// store or delays a reply does so for its own sandbox.
class tst_PartnerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this after each test function and, for the data-driven ones, after each row.
    void cleanup() { AccountPageFixture::settle(); }
    void ownPagesByLastId();
    void lateNextPageAfterPullDownNeverShows();
    void partnerPages_data();
    void partnerPages();
    void rowWithoutPartnersOpensNothing();
    void rowTexts();
    void withoutPartnersInvites();
    void loadMoreOnAnEmptyListSendsNothing();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
};

// Seven partners come in pages of three, so the list grows 3, 6, 7, and a fourth load brings
// nothing and ends it. Each step waits for the one before, because the next request takes its
// starting id from the last row then loaded.
void tst_PartnerView::ownPagesByLastId()
{
    PromotionFixture f;
    auto *page = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    QCOMPARE(page->titleLabel->text(), QStringLiteral("我的伙伴"));
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 3); }));
    QCOMPARE(page->label2->text(), QStringLiteral("我的亲密伙伴:7人"));
    QCOMPARE(page->label3->text(), QStringLiteral("我的普通伙伴:7人"));
    QCOMPARE(page->label5->text(), QStringLiteral("补贴:12.50元,积分:50分"));
    QCOMPARE(page->label6->text(), QStringLiteral("补贴:2.00元,积分:10分"));
    f.screenshot(QStringLiteral("partners"));
    auto *footer = page->PNTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 6); }));
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 7); }));
    footer->beginRefreshing();
    // The row count stays at seven through this load, so it cannot tell that the reply came. The
    // footer's state can.
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(partnerIdsOf(page), (QList<int> { 1025, 1026, 1027, 1028, 1029, 1030, 1031 }));
    // 0 asks for the first page. After it come the last ids of the pages 1025 to 1027, 1028 to
    // 1030 and 1031 alone; the request with 1031 is the one answered by an empty page.
    QCOMPARE(page->sentDownIds, (QList<qint64> { 0, 1027, 1030, 1031 }));
    // The table's own count is checked beside the page's list, since a missing reload would leave
    // the two apart.
    QCOMPARE(page->PNTableView->numberOfRowsInSection(0), 7);
}

// The request for ids after 1027 is held back and a pull-down is sent meanwhile. The late reply
// must be counted but its rows dropped; appended, they would make the list 1025 to 1030 instead of
// three rows.
void tst_PartnerView::lateNextPageAfterPullDownNeverShows()
{
    PromotionFixture f;
    auto *page = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 3); }));
    // Both the next page and the pull-down use this action, so the delay has to be set before the
    // footer starts and be used up before the header does. Otherwise it could fall on the wrong
    // request.
    f.delayNext(QStringLiteral("seller_get_1downsellers"), 1500);
    // Read before the load starts, so that a higher count later means that a new request has
    // arrived.
    const qint64 arrived = f.sandbox.server().requestCount();
    page->PNTableView->refreshFooter()->beginRefreshing();
    // The next page has reached the services (and met the delay) before the pull-down.
    QVERIFY(TestSupport::waitFor([&] { return f.sandbox.server().requestCount() > arrived; }));
    page->PNTableView->refreshHeader()->beginRefreshing();
    // The three are the opening, the held next page and the pull-down. Waiting for the third reply
    // matters: the rows are right as soon as the pull-down is answered, and a check made then
    // would miss a late append.
    QVERIFY(TestSupport::waitFor([&] { return page->requests == 3 && page->replies == 3; }));
    // Work queued by the last reply gets its turn before the rows are read.
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(partnerIdsOf(page), (QList<int> { 1025, 1026, 1027 }));
    QCOMPARE(page->PNTableView->numberOfRowsInSection(0), 3);
    // The list goes on from the first page again.
    page->PNTableView->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 6); }));
    // Paging resumes from the last row shown. An id of 1030 here would mean that the dropped page
    // had still moved the position.
    QCOMPARE(page->sentDownIds.last(), 1027);
}

// The rows are positions on the seller's own page. Four ids need a second page of one row, while
// two ids fit in the first, so both the longer and the shorter path through the test are taken.
void tst_PartnerView::partnerPages_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("阿晴: two pages") << 0 << "阿晴的伙伴" << QList<int> { 1032, 1033, 1034, 1035 };
    QTest::newRow("no name: the mobile") << 1 << "13800001026的伙伴" << QList<int> { 1036, 1037 };
}

// The same class shows both pages: the own page is opened without a parameter, and the tap opens a
// second one that carries the partner's record in partnerInfo.
void tst_PartnerView::partnerPages()
{
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QList<int>, ids);
    PromotionFixture f;
    auto *own = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(own, 3); }));
    QVERIFY(PromotionFixture::tapRow(own->PNTableView, row));
    // Until the new page is there, the last page of this class is the own one, so the wait is for
    // a different pointer and not merely for one that is set.
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<PartnerView>() != own; }));
    auto *nested = f.lastPage<PartnerView>();
    QVERIFY(nested->partnerInfo);
    QCOMPARE(nested->titleLabel->text(), title);
    QVERIFY(!nested->view); // no summary on a partner's page
    // A first page holds at most three rows: min(3, 4) is 3 and min(3, 2) is 2.
    const int first = int(qMin<qsizetype>(3, ids.size()));
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(nested, first); }));
    auto *footer = nested->PNTableView->refreshFooter();
    // With two ids there is no second page to wait for, and the next load already meets the empty
    // one.
    if (ids.size() > 3) {
        footer->beginRefreshing();
        QVERIFY(TestSupport::waitFor([&] { return partnersSettled(nested, int(ids.size())); }));
    }
    // The empty page after the last ends the list.
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return footer->state() == Kit::RefreshState::NoMoreData; }));
    QCOMPARE(partnerIdsOf(nested), ids);
    // The partner count is the user's own page's column only.
    auto *cell = static_cast<PartnerViewCell *>(PromotionFixture::cellAt(nested->PNTableView, 0));
    QVERIFY(cell->countLabel->isHidden());
    // A pull-down whose reply ends the list still leaves the first page and stops the spinner.
    nested->PNTableView->refreshHeader()->beginRefreshing();
    // The list's end was reached before this pull-down, so the spinner is checked on its own as
    // well as the reply.
    QVERIFY(TestSupport::waitFor([&] { return nested->replies == nested->requests && !nested->PNTableView->refreshHeader()->isRefreshing(); }));
    // The pull-down replaces the list instead of adding to it: four ids shrink to the first three,
    // and two stay two.
    QCOMPARE(partnerIdsOf(nested), ids.mid(0, first));
}

// The partner concerned is the fourth, at index 3, so the second page has to be loaded before its
// row exists.
void tst_PartnerView::rowWithoutPartnersOpensNothing()
{
    PromotionFixture f;
    auto *own = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(own, 3); }));
    auto *footer = own->PNTableView->refreshFooter();
    footer->beginRefreshing();
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(own, 6); }));
    // 1028 has no partners of its own.
    auto *cell = static_cast<PartnerViewCell *>(PromotionFixture::cellAt(own->PNTableView, 3));
    QCOMPARE(cell->nameLabel->text(), QStringLiteral("林木木"));
    QCOMPARE(cell->accessoryType(), Kit::TableViewCellAccessoryType::None);
    // Taken after both loads, so the comparison at the end sees just what the tap itself sends.
    const int sent = own->requests;
    // A true result means that the row was tapped, not that a page opened.
    QVERIFY(PromotionFixture::tapRow(own->PNTableView, 3));
    // What follows proves that something did not happen, so the page has to come to rest first.
    QVERIFY(f.quiet());
    QCOMPARE(f.lastPage<PartnerView>(), own);
    QCOMPARE(own->requests, sent);
}

// Row 0 has a name, a shop and level 0, row 1 has neither name nor shop but has level icons, and
// row 2 shows that a cell's icons are rebuilt.
void tst_PartnerView::rowTexts()
{
    PromotionFixture f;
    // Every partner of the mall has a shop; the second row's has none, for the row's fallback.
    f.sandbox.server().store().exec(QStringLiteral("DELETE FROM shops WHERE seller_id = 1026"));
    // Opened after the shop is deleted, because the rows are filled from the reply to this page's
    // request.
    auto *own = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(own, 3); }));
    auto *first = static_cast<PartnerViewCell *>(PromotionFixture::cellAt(own->PNTableView, 0));
    QCOMPARE(first->nameLabel->text(), QStringLiteral("阿晴"));
    QVERIFY(!first->noLevelLabel->isHidden()); // level 0: " --"
    QVERIFY(!first->levelView);
    QCOMPARE(first->rankLabel->text(), QStringLiteral("排名:125"));
    QCOMPARE(first->shopLabel->text(), QStringLiteral("店铺名:阿晴的茶铺"));
    QCOMPARE(first->phoneLabel->text(), QStringLiteral("手机号:13800001025"));
    // The month is asked of the seeded store, while the day and the time are fixed text.
    QCOMPARE(first->registeredLabel->text(), TestSupport::seededMonth(f.sandbox.server().store(), 13, QStringLiteral("yyyy-MM")) + QStringLiteral("-01 08:25:00注册"));
    // Agrees with the four ids that this partner's own page lists in partnerPages.
    QCOMPARE(first->countLabel->text(), QStringLiteral("4"));
    QVERIFY(!first->countLabel->isHidden());
    QCOMPARE(first->withdrawalLabel->text(), QStringLiteral("已提现"));
    QCOMPARE(first->accessoryType(), Kit::TableViewCellAccessoryType::DisclosureIndicator);
    auto *second = static_cast<PartnerViewCell *>(PromotionFixture::cellAt(own->PNTableView, 1));
    // The mobile number stands in for the missing name here and for the missing shop name in the
    // next check.
    QCOMPARE(second->nameLabel->text(), QStringLiteral("13800001026"));
    QCOMPARE(second->shopLabel->text(), QStringLiteral("店铺名:13800001026"));
    QCOMPARE(second->withdrawalLabel->text(), QStringLiteral("待提现"));
    QVERIFY(second->noLevelLabel->isHidden());
    QVERIFY(second->levelView);
    QStringList icons;
    for (auto *icon : second->levelView->findChildren<Kit::ImageView *>())
        icons << icon->objectName();
    // The names are compared as a list with repeats, so the number of icons counts as much as the
    // picture.
    QCOMPARE(icons, (QStringList { "xx_dj1", "xx_dj1", "xx_dj1" }));
    // A reused cell shows the next partner's icons only.
    auto *third = static_cast<PartnerViewCell *>(PromotionFixture::cellAt(own->PNTableView, 2));
    QCOMPARE(third->levelView->findChildren<Kit::ImageView *>().size(), 1);
}

void tst_PartnerView::withoutPartnersInvites()
{
    PromotionFixture f(Sandbox::Seed::hongKong);
    auto *page = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    // A list without rows is also what the page starts from, so the empty view is the sign that
    // the reply was read.
    QVERIFY(TestSupport::waitFor([&] { return page->emptyView != nullptr; }));
    QVERIFY(page->PNTableView->isHidden());
    // The summary exists here and is hidden, whereas on a partner's page it is not created.
    QVERIFY(page->view->isHidden());
    QCOMPARE(page->inviteButton->title(), QStringLiteral("点击!!去推荐伙伴 一起赚钱"));
    f.screenshot(QStringLiteral("partners-empty"));
    TestSupport::click(page->inviteButton);
    QVERIFY(TestSupport::waitFor([&] { return f.lastPage<QDDView>() != nullptr; }));
}

// A next page needs the last row's id. Between a pull-down and its reply there is no last row, so
// load-more has to return without sending.
void tst_PartnerView::loadMoreOnAnEmptyListSendsNothing()
{
    PromotionFixture f;
    auto *page = f.open<PartnerView>(Kit::Screen::bounds(), QVariant());
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 3); }));
    // A pull-down empties the list; a load-more before its reply has no row to go on from.
    f.delayNext(QStringLiteral("seller_get_1downsellers"), 1000);
    page->PNTableView->refreshHeader()->beginRefreshing();
    // Checked without a wait in between: the list is emptied as the pull-down starts, not when its
    // reply comes.
    QVERIFY(page->partners.isEmpty());
    // Called directly, with false for load-more, so that the case does not depend on the footer
    // accepting a pull while the header is busy.
    page->refreshViewBeginRefreshing(false);
    // The two are the opening and the pull-down.
    QCOMPARE(page->requests, 2);
    QVERIFY(TestSupport::waitFor([&] { return partnersSettled(page, 3); }));
    QCOMPARE(page->sentDownIds, (QList<qint64> { 0, 0 }));
}

// The first action belongs to the seller's own page, the second to a partner's page. The request
// and fault columns that the test fetches are set up by addRows.
void tst_PartnerView::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("seller_get_1downsellers"), QStringLiteral("seller_get_2downsellers") });
}

void tst_PartnerView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    PromotionFixture f;
    // Filled by act and read by retry and succeeded through references, so the step may run only
    // while this function does. succeeded tests the pointer first because it starts out null.
    PartnerView *page = nullptr;
    TestSupport::FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.action = request;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    if (request == u"seller_get_1downsellers") {
        step.act = [&] { page = f.open<PartnerView>(Kit::Screen::bounds(), QVariant()); };
        step.retry = [&] { page->PNTableView->refreshHeader()->beginRefreshing(); };
        step.succeeded = [&] { return page && !page->partners.isEmpty(); };
    } else {
        // Built by hand so that the partner's page opens directly. Going through the own page
        // would send the other action first and mix the two requests.
        auto partner = std::make_shared<PartnerInfo>();
        partner->seller_id = 1025;
        partner->seller_name = QStringLiteral("阿晴");
        partner->downNums = 4;
        // The record is captured by value: it is local to this block, which has ended by the time
        // the matrix calls act. The shared pointer's copy keeps it alive.
        step.act = [&f, &page, partner] { page = f.open<PartnerView>(Kit::Screen::bounds(), QVariant::fromValue(partner)); };
        step.retry = [&] { page->PNTableView->refreshHeader()->beginRefreshing(); };
        step.succeeded = [&] { return page && !page->partners.isEmpty(); };
        // A partner's page reads any failure as the end of its list and says nothing.
        step.refusal = TestSupport::RefusalNotice::Nothing;
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f.sandbox).run(step, fault));
    // The page stays usable: the empty state never stands for a failure.
    QVERIFY(!page->emptyView);
}

MALL_TEST_MAIN(tst_PartnerView)
#include "tst_PartnerView.moc"
