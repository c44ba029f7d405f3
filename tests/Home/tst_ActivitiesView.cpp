// The discovery page as a user meets it against the sandbox: the feed and the price report,
// likes and shares as guest and as seller, taps on entries, tiles and notices, the report strip
// on the test clock, the refreshed feed, the wealth-task shortcuts and every request's faults.
#include "FaultMatrix.h"
#include "HomeFixture.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Activities/Lottery/ShakeActivity.h"
#include "Activities/Lottery/SpringPartyWebView.h"
#include "Activities/PlayEarn/BigPassList.h"
#include "Common/Models/ShareInfo.h"
#include "Common/SharePanelSlide.h"
#include "Common/ShopAndGoodsShareView.h"
#include "Common/TextFlowView.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Home/ActivitiesView.h"
#include "Home/DiscoveryFeedCell.h"
#include "Home/Models/NoticeModel.h"
#include "Home/TopicWebView.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/ScrollView.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Kit/WebView.h"
#include "Messages/DiscoveryWebView.h"
#include "Points/ScoreGoodsInfo.h"
#include "Promotion/NoviceTaskView.h"
#include "Promotion/PartnerInvitationPlanView.h"
#include "Promotion/QDDView.h"
#include "Wallet/CaseDoughView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

namespace {

// The seeded feed: listed rows in reply order, and the entries the tests use.
constexpr int kListedRows = 7;
// Ids of seeded entries the tests look up by rowOf or cellOf. The sold-out entry has a row without
// a like control. The two articles have one, enabled for the first and disabled for the one seller
// 1001 already likes.
constexpr int kSoldOut = 980004;
constexpr int kArticle = 980007;
constexpr int kLikedBy1001 = 980010;

// Keeps order and repeats, so comparing the result with an expected list checks which events were
// recorded, in what order and how often. A record without an "event" key shows up as an empty
// string instead of dropping out.
QStringList eventIds(const QList<QVariantMap> &events)
{
    QStringList ids;
    for (const QVariantMap &event : events)
        ids << event.value(QStringLiteral("event")).toString();
    return ids;
}

// Raw UTF-8 JSON with Chinese text, which is why its users pass it through QString::fromUtf8. It
// has no imgUrl, so the page shows the text strip and no picture notice.
const char *textNotice = R"({"show_time":10,"show_notice":"今天也要加油","typeid":0})";

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of a data-driven
// one, so a row starts with its own sandbox, login and page. A slot ending in _data supplies the
// rows for the slot of the same name.
class tst_ActivitiesView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void variantBySellerType_data();
    void variantBySellerType();
    void feedShowsEntriesTilesAndTextNotice();
    void guestLikeLogsInAndKeepsTheLike();
    void guestShareLogsInFirst();
    void secondLikeIsRefused();
    void shareAcceptedAndRefused_data();
    void shareAcceptedAndRefused();
    void entriesOpenByKind_data();
    void entriesOpenByKind();
    void tilesOpenTheirFirstEntry();
    void noticeTaps_data();
    void noticeTaps();
    void guestNoticeTapLogsInFirst();
    void seasonalNoticeKeptAfterOtherKind();
    void pullEndsAfterFailedFeed();
    void panesAndNoticeRemoval();
    void refreshAppliesChanges_data();
    void refreshAppliesChanges();
    void reportStripOnTheClock_data();
    void reportStripOnTheClock();
    void wealthTasks_data();
    void wealthTasks();
    void requestsSurviveFaults_data();
    void requestsSurviveFaults();
    void screenshots();

private:
    ActivitiesView *openPage();
    bool waitFeed(ActivitiesView *page, int rows = kListedRows) const;
    void setNotice(qint64 sellerId, const QString &json);
    int rowOf(ActivitiesView *page, int id) const;
    DiscoveryFeedCell *cellOf(ActivitiesView *page, int id) const;
    void logInOnLoginPage();
    QString topName() const;
    // Made in init and dropped in cleanup. The helpers and tests dereference it unchecked, so they
    // can run only between those two calls.
    std::unique_ptr<HomeFixture> f;
};

// Starts from a logged-in seller of type 0, which gives the feed variant. Tests that need a guest,
// the report or a notice change this before they call openPage.
void tst_ActivitiesView::init()
{
    f = std::make_unique<HomeFixture>();
    f->storeLogin(Sandbox::Seed::seller, 0);
    Kit::defaults().setObject(0, QStringLiteral("seller_type"));
    // The singleton outlives the fixture, and a seasonal notice is kept there even after the
    // page's own notice has changed. Without this reset one test's notice would still be there in
    // the next.
    Singleton::shareInstance()->noticeShowInfo = nullptr;
}

void tst_ActivitiesView::cleanup()
{
    // Pages opened over this one (the goods page) ask for more on their own; let those end
    // against this test's sandbox.
    f->quiet();
    // Settling comes before the reset because the work it waits for still needs the fixture. The
    // fixture goes last.
    AccountPageFixture::settle();
    f.reset();
}

// Adds a full-screen page to the root view and returns without waiting for a reply. Set
// seller_type and the notice beforehand, then wait with waitFeed, or for webView in the report
// variant.
ActivitiesView *tst_ActivitiesView::openPage()
{
    auto *page = new ActivitiesView(Kit::Screen::bounds());
    f->root()->addSubview(page);
    return page;
}

// Wants the entries and the table's row count to agree, so a test does not go on between the
// arrival of the data and the table's update. It dereferences discoveryView, which the report
// variant does not have. When a refresh leaves the number of rows unchanged, the condition can
// hold before the reply is in, so such tests also wait for f->quiet().
bool tst_ActivitiesView::waitFeed(ActivitiesView *page, int rows) const
{
    return TestSupport::waitFor([page, rows] {
        return page->getTableViewData().size() == rows && page->discoveryView->numberOfRowsInSection(0) == rows;
    });
}

// Stores the notice JSON for one seller. The REPLACE lets a later call take the place of the
// earlier one, as seasonalNoticeKeptAfterOtherKind needs. An open page sees the change only when
// it asks for the feed again.
void tst_ActivitiesView::setNotice(qint64 sellerId, const QString &json)
{
    f->sandbox.server().store().exec(QStringLiteral("INSERT OR REPLACE INTO discovery_notices (seller_id, notice) VALUES (?, ?)"),
                                     { sellerId, json });
}

// The index in the page's entries doubles as the table row in section 0. An unknown id gives -1,
// so callers that index with the result straight away need the entry to be in the feed.
int tst_ActivitiesView::rowOf(ActivitiesView *page, int id) const
{
    const auto rows = page->getTableViewData();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->Id == id)
            return i;
    }
    return -1;
}

// Finds the entry's row, brings it to the top of the list and returns the cell built for it, or
// nullptr when the entry is not listed or the cell is of another type. The call moves the list, so
// a cell fetched earlier may have been rebuilt afterwards.
DiscoveryFeedCell *tst_ActivitiesView::cellOf(ActivitiesView *page, int id) const
{
    const int row = rowOf(page, id);
    if (row < 0)
        return nullptr;
    const Kit::IndexPath path { 0, row };
    // A table has cells only for the rows near the screen, so the row is scrolled into view before
    // its cell is asked for.
    page->discoveryView->scrollToRowAtIndexPath(path, Kit::TableViewScrollPosition::Top, false);
    return qobject_cast<DiscoveryFeedCell *>(page->discoveryView->cellForRowAtIndexPath(path));
}

// Waits for the login page, logs in as the seeded seller and waits until the page is gone. What
// the guest had started may still be under way at that point, so callers wait for its result
// separately. A failing QVERIFY leaves this helper and marks the test failed, but the caller still
// runs on.
void tst_ActivitiesView::logInOnLoginPage()
{
    QVERIFY(TestSupport::waitFor([&] { return !f->pages<LoginView>().isEmpty(); }));
    LoginView *login = f->pages<LoginView>().first();
    AccountPageFixture::typeInto(login->userNameField, QString(Sandbox::Seed::seller.mobile));
    AccountPageFixture::typeInto(login->passWordField, QString(Sandbox::Seed::seller.password));
    TestSupport::click(login->loginButton());
    QVERIFY(TestSupport::waitFor([&] { return f->pages<LoginView>().isEmpty(); }));
}

QString tst_ActivitiesView::topName() const
{
    // The discovery page itself is the page under test: nothing opened over it reads as "".
    const QString name = MineFixture::className(f->topPage(nullptr));
    return name == u"ActivitiesView" ? QString() : name;
}

// The report is expected for types 1 and 3, and the feed for 0, 2, 4 and no type at all. The
// invalid QVariant of the "none" row stands for the missing setting.
void tst_ActivitiesView::variantBySellerType_data()
{
    QTest::addColumn<QVariant>("sellerType");
    QTest::addColumn<bool>("report");
    QTest::newRow("none") << QVariant() << false;
    for (int type = 0; type <= 4; ++type)
        QTest::newRow(qPrintable(QString::number(type))) << QVariant(type) << (type == 1 || type == 3);
}

void tst_ActivitiesView::variantBySellerType()
{
    QFETCH(QVariant, sellerType);
    QFETCH(bool, report);
    // init has stored type 0, so the "none" row has to remove the key. Leaving it alone would test
    // type 0 a second time.
    if (sellerType.isValid())
        Kit::defaults().setObject(sellerType, QStringLiteral("seller_type"));
    else
        Kit::defaults().removeObjectForKey(QStringLiteral("seller_type"));
    setNotice(0, QString::fromUtf8(textNotice));
    auto *page = openPage();
    QCOMPARE(page->isReport(), report);
    QCOMPARE(page->titleName, report ? QString("每日报价") : QString("发现"));
    // A tab page: it ends above the tab bar.
    QCOMPARE(page->frame(), QRectF(0, 0, 375, 600));
    // The two variants build different views: the feed has discoveryView and mainScorllView but no
    // webView, the report the other way round. Code shared by both has to check before it uses one
    // of them.
    QCOMPARE(page->discoveryView != nullptr, !report);
    QCOMPARE(page->mainScorllView != nullptr, !report);
    if (report) {
        QVERIFY(TestSupport::waitFor([page] { return page->webView && !page->_alertLabel->isHidden(); }));
        // The web view reaches from 90 to the page's end at 90 + 510 = 600. Once the notice strip
        // is hidden it starts at 60 and is 540 high, so the strip takes up 30.
        QCOMPARE(page->webView->frame(), QRectF(0, 90, 375, 510));
        QVERIFY(TestSupport::waitFor([page] { return page->webView->url().toString().endsWith(QStringLiteral("/price_report.html")); }));
        QCOMPARE(page->_alertLabel->text(), QString("今天也要加油"));
        QVERIFY(!page->viewWithTag(ActivitiesView::AlertIconTag)->isHidden());
        // Both requests went out: the report and the feed.
        QVERIFY(TestSupport::waitFor([&] { return f->sent(QStringLiteral("get_seller_giftshow")) == 2; }));
    } else {
        QVERIFY(waitFeed(page));
        QVERIFY(!page->webView);
        // The label exists in this variant too. It has to stay hidden although a text notice is
        // set, because the feed shows such a notice in flowView.
        QVERIFY(page->_alertLabel->isHidden());
        QCOMPARE(f->sent(QStringLiteral("get_seller_giftshow")), 1);
    }
}

void tst_ActivitiesView::feedShowsEntriesTilesAndTextNotice()
{
    setNotice(0, QString::fromUtf8(textNotice));
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // The feed request shows no loading indicator.
    QCOMPARE(Singleton::shareInstance()->loadingCount(), quint64(0));
    // Text notice: the strip above the tiles, the header 30 higher.
    QVERIFY(page->TopTextView && page->flowView);
    QCOMPARE(page->flowView->text(), QString("今天也要加油"));
    // Without a notice the tiles start at 0 and the header is 375 high, as panesAndNoticeRemoval
    // checks. The strip moves the tiles to 30 and the header grows by the same amount: 375 + 30 =
    // 405.
    QCOMPARE(page->headView->frame().y(), 30.0);
    QCOMPARE(page->BGHeadView->frame().height(), 405.0);
    // Tiles: the pictures of the tile entries.
    for (int tag = 10001; tag <= 10003; ++tag) {
        auto *tile = qobject_cast<Kit::ImageView *>(page->headView->viewWithTag(tag));
        QVERIFY(tile);
        // Tile pictures arrive on their own after the feed, so a filled table does not mean that
        // they are loaded.
        QVERIFY(TestSupport::waitFor([tile] { return !tile->image().isNull(); }));
    }
    // Rows: goods rows and articles with their own heights; a sold-out goods shows its
    // sold-out picture.
    DiscoveryFeedCell *soldOut = cellOf(page, kSoldOut);
    QVERIFY(soldOut);
    QVERIFY(soldOut->picture->imageURL().toString().endsWith(QStringLiteral("home-banner-3.png")));
    // A goods row has no like control at all, whereas an article the seller already likes has one
    // that is disabled. Code that handles likes therefore needs a null check for goods rows.
    QVERIFY(!soldOut->likeControl);
    QCOMPARE(page->discoveryView->rectForRowAtIndexPath({ 0, rowOf(page, kSoldOut) }).height(), 195.5);
    // Fetching this cell scrolls the list, which may rebuild the sold-out row, so the checks on
    // the soldOut cell are finished before this line.
    DiscoveryFeedCell *article = cellOf(page, kArticle);
    QVERIFY(article && article->likeControl);
    QCOMPARE(page->discoveryView->rectForRowAtIndexPath({ 0, rowOf(page, kArticle) }).height(), 247.5);
    QCOMPARE(qobject_cast<Kit::Label *>(article->viewWithTag(DiscoveryFeedCell::DescTag))->text(),
             QString("三步学会把好货分享给朋友"));
    QCOMPARE(qobject_cast<Kit::Label *>(article->viewWithTag(DiscoveryFeedCell::DateTag))->text(),
             QString("2026-12-05 20:15:00"));
    // An article this seller liked shows the red count and takes no second like.
    DiscoveryFeedCell *liked = cellOf(page, kLikedBy1001);
    QVERIFY(liked);
    QCOMPARE(liked->countLabel->text(), QString("1"));
    QCOMPARE(liked->countLabel->textColor(), Kit::RGBColor(255, 61, 0));
    QVERIFY(!liked->likeControl->isEnabled());
    // The text notice's tap: its alert.
    page->discoveryView->setContentOffset(QPointF(0, 0));
    TestSupport::click(page->flowView);
    QVERIFY(TestSupport::waitFor([] { return !Kit::AlertView::visibleAlerts().isEmpty(); }));
    Kit::AlertView *alert = Kit::AlertView::visibleAlerts().last();
    QCOMPARE(alert->title(), QString("提示"));
    QCOMPARE(alert->message(), QString("今天也要加油"));
}

void tst_ActivitiesView::guestShareLogsInFirst()
{
    f->asGuest();
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    TestSupport::click(cellOf(page, kArticle)->shareControl);
    // Checked before the login: a guest's tap must not bring up the cover, because the share has
    // not been sent yet.
    QVERIFY(!page->_SubmitView);
    logInOnLoginPage();
    // The same row's share went out once the login succeeded, and the panel came up.
    QVERIFY(TestSupport::waitFor([page] { return page->_SubmitView != nullptr; }));
    // The stored share belongs to seller 1001, so the request went out with the new login and not
    // with the guest's identity.
    QCOMPARE(f->sandbox.server().store().value(
                 QStringLiteral("SELECT seller_id FROM discovery_shares WHERE gift_id = ?"), { kArticle }).toInt(), 1001);
}

void tst_ActivitiesView::guestLikeLogsInAndKeepsTheLike()
{
    f->asGuest();
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    DiscoveryFeedCell *cell = cellOf(page, kArticle);
    QVERIFY(cell);
    QCOMPARE(cell->countLabel->text(), QString("0"));
    TestSupport::click(cell->likeControl);
    // The cell fetched before the login is used again below. This relies on the login leaving the
    // list as it is, without a reload that would build the row anew.
    logInOnLoginPage();
    // The same row's like went out for the logged-in seller.
    QVERIFY(TestSupport::waitFor([&] { return cell->countLabel->text() == u"1"; }));
    QVERIFY(!cell->likeControl->isEnabled());
    QCOMPARE(cell->countLabel->textColor(), Kit::RGBColor(255, 61, 0));
    QCOMPARE(f->sandbox.server().store().value(
                 QStringLiteral("SELECT COUNT(*) FROM discovery_likes WHERE gift_id = ? AND seller_id = 1001"), { kArticle }).toInt(),
             1);
    // Scrolled away and back, the row is built anew and still shows the like.
    page->discoveryView->scrollToRowAtIndexPath({ 0, kListedRows - 1 }, Kit::TableViewScrollPosition::Bottom, false);
    // Lets the scroll to the last row take effect before cellOf scrolls back. The test is about a
    // row that has left the screen in between.
    AccountPageFixture::flush();
    DiscoveryFeedCell *again = cellOf(page, kArticle);
    QVERIFY(again);
    // The new cell can know of the like only through the entry behind it, so the page has to store
    // the accepted like there as well as in the label.
    QCOMPARE(again->countLabel->text(), QString("1"));
    QVERIFY(!again->likeControl->isEnabled());
}

void tst_ActivitiesView::secondLikeIsRefused()
{
    // The feed has to be in before the like is inserted. Loaded afterwards, the article would come
    // back as already liked, with its control disabled, and the tap would send no request to
    // refuse.
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // Liked meanwhile elsewhere: the server refuses the second like with its message.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO discovery_likes (gift_id, seller_id) VALUES (?, 1001)"),
                                     { kArticle });
    DiscoveryFeedCell *cell = cellOf(page, kArticle);
    QVERIFY(cell);
    TestSupport::click(cell->likeControl);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"您已经点过赞了"; }));
    // The refusal must leave label, control and entry as they were: count 0, control enabled,
    // isLike 0. A page that counted the like before the reply would fail here.
    QCOMPARE(cell->countLabel->text(), QString("0"));
    QVERIFY(cell->likeControl->isEnabled());
    QCOMPARE(page->getTableViewData()[rowOf(page, kArticle)]->isLike, 0);
}

void tst_ActivitiesView::shareAcceptedAndRefused_data()
{
    QTest::addColumn<bool>("entryGone");
    QTest::newRow("accepted") << false;
    QTest::newRow("refused") << true;
}

void tst_ActivitiesView::shareAcceptedAndRefused()
{
    QFETCH(bool, entryGone);
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // Deleted after the feed has loaded, so the row can still be tapped while the server no longer
    // knows the entry. That mismatch is what makes it refuse the share.
    if (entryGone)
        f->sandbox.server().store().exec(QStringLiteral("DELETE FROM discovery_entries WHERE Id = ?"), { kArticle });
    DiscoveryFeedCell *cell = cellOf(page, kArticle);
    QVERIFY(cell);
    // The panel exists from the start and waits below the screen, its centre under the lower edge
    // at 667. Remembering this point lets the refused row check that the panel did not move.
    const QPointF parked = page->_ShareView->center();
    QVERIFY(parked.y() > 667);
    TestSupport::click(cell->shareControl);
    if (entryGone) {
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"该内容不存在"; }));
        QVERIFY(!page->_SubmitView);
        QCOMPARE(page->_ShareView->center(), parked);
        return;
    }
    QVERIFY(TestSupport::waitFor([page] { return page->_SubmitView != nullptr; }));
    QCOMPARE(page->_ShareView->center(), SharePanelSlide::shownCentre());
    QCOMPARE(page->_ShareView->url, f->sandbox.servicesUrl() + QStringLiteral("share.html?gift=980007"));
    QCOMPARE(page->_ShareView->title, QString("开店第一课"));
    // The cover runs from 20 to 437, as 667 - 230 - 20 = 417 is its height, and so leaves the
    // lowest 230 of the screen free for the panel.
    QCOMPARE(page->_SubmitView->frame(), QRectF(0, 20, 375, 667 - 230 - 20));
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM discovery_shares WHERE gift_id = ?"), { kArticle }).toInt(), 1);
    // A tap on the cover takes panel and cover away.
    TestSupport::click(page->_SubmitView);
    QVERIFY(TestSupport::waitFor([page] { return !page->_SubmitView; }));
    QCOMPARE(page->_ShareView->center(), SharePanelSlide::hiddenCentre());
    // Panel and cover lie on the root view; they go with the page.
    TestSupport::click(cellOf(page, kArticle)->shareControl);
    QVERIFY(TestSupport::waitFor([page] { return page->_SubmitView != nullptr; }));
    // Held in QPointers, which turn null when their object is destroyed. Neither view is a child
    // of the page, so the page has to remove them itself, and the check waits because that need
    // not happen within the delete.
    QPointer<Kit::View> cover = page->_SubmitView.data();
    QPointer<ShopAndGoodsShareView> panel = page->_ShareView.data();
    delete page;
    QVERIFY(TestSupport::waitFor([&] { return !cover && !panel; }));
}

// An empty "opens" means that the discovery page stays on top. The two event columns belong to two
// separate recorders, f->first and f->second: opening a goods reports to both, a points goods to
// the second one only.
void tst_ActivitiesView::entriesOpenByKind_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("hasStore");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("address"); // after the sandbox's own address
    QTest::addColumn<QStringList>("firstEvents");
    QTest::addColumn<QStringList>("secondEvents");
    QTest::newRow("0 web") << 0 << 1 << "DiscoveryWebView" << "rules.html" << QStringList() << QStringList();
    // The address comes from the template goods.html?pid={pid}#from=app. Its "#" becomes "&" and
    // {pid} becomes the goods id, so 100100#x gives pid=100100#x&from=app. Replacing "#" after the
    // id is filled in would also change the id, to 100100&x.
    QTest::newRow("1 goods") << 1 << 1 << "GoodsManageView" << "goods.html?pid=100100#x&from=app"
                             << QStringList { "GoodsDetail-Discovery" } << QStringList { "GoodsDetail-Discovery" };
    QTest::newRow("1 sold out") << 1 << 0 << "" << "" << QStringList() << QStringList();
    QTest::newRow("2 challenge") << 2 << 1 << "BigPassList" << "" << QStringList() << QStringList();
    // The points mall is no page of its own here. The tap posts two notifications and leaves the
    // discovery page on top.
    QTest::newRow("3 points mall") << 3 << 1 << "" << "" << QStringList() << QStringList();
    QTest::newRow("4 points goods") << 4 << 1 << "ScoreGoodsInfo" << "goods.html?pid=100100#x&from=app"
                                    << QStringList() << QStringList { "GoodsDetail-Discovery" };
    // The topic page is handed the template as it is, with {pid} and "#" unreplaced, and gets the
    // entry's own link separately in webUrl.
    QTest::newRow("5 topic") << 5 << 1 << "TopicWebView" << "goods.html?pid={pid}#from=app" << QStringList() << QStringList();
    QTest::newRow("7 nothing") << 7 << 1 << "" << "" << QStringList() << QStringList();
}

void tst_ActivitiesView::entriesOpenByKind()
{
    QFETCH(int, typeId);
    QFETCH(int, hasStore);
    QFETCH(QString, opens);
    QFETCH(QString, address);
    QFETCH(QStringList, firstEvents);
    QFETCH(QStringList, secondEvents);
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // Works on a copy, so the changed kind, stock and link do not alter the entry that the page's
    // list holds.
    auto item = std::make_shared<DiscoveryItem>(*page->getTableViewData()[rowOf(page, kArticle)]);
    item->type_id = typeId;
    item->has_store = hasStore;
    // A "#" of the goods id itself stays: only the template's own are made "&".
    item->good_id = QStringLiteral("100100#x");
    item->link_url = f->sandbox.servicesUrl() + QStringLiteral("rules.html");
    QStringList posted;
    auto *observer = new QObject(page);
    // The name is captured by value, so each observer adds its own. Both add to one list, which
    // lets the test check that chooseView is posted before ShowScoremall.
    for (const char *name : { "chooseView", "ShowScoremall" }) {
        Kit::NotificationCenter::defaultCenter().addObserver(
            observer, QString::fromLatin1(name), [&posted, name](const Kit::Notification &) { posted << QString::fromLatin1(name); });
    }
    // The last toast text is kept outside the fixture and could come from an earlier row. Rows
    // that expect no toast compare with an empty string, so it is cleared first.
    Kit::Toast::clearLastText();
    page->IMGGoView(item);
    // Waiting for quiet matters most for the rows that open nothing: it gives a wrong page or a
    // late request time to show up before the checks.
    QVERIFY(f->quiet());
    QCOMPARE(topName(), opens);
    const QString base = f->sandbox.servicesUrl();
    if (opens == u"DiscoveryWebView")
        QCOMPARE(f->pages<DiscoveryWebView>().first()->url, base + address);
    if (opens == u"GoodsManageView")
        QCOMPARE(f->pages<GoodsManageView>().first()->Url, base + address);
    if (opens == u"ScoreGoodsInfo")
        QCOMPARE(f->pages<ScoreGoodsInfo>().first()->url, base + address);
    if (opens == u"TopicWebView") {
        QCOMPARE(f->pages<TopicWebView>().first()->strUrl, base + address);
        QCOMPARE(f->pages<TopicWebView>().first()->webUrl, base + QStringLiteral("rules.html"));
        QCOMPARE(f->pages<TopicWebView>().first()->titleString, item->desc);
    }
    QCOMPARE(Kit::Toast::lastText(), hasStore == 0 ? QString("该产品已售罄") : QString());
    QCOMPARE(posted, typeId == 3 ? QStringList({ "chooseView", "ShowScoremall" }) : QStringList());
    QCOMPARE(eventIds(f->first->events()), firstEvents);
    QCOMPARE(eventIds(f->second->events()), secondEvents);
    // The events carry the goods id unchanged, with its "#x", and not a form adapted for the
    // address.
    for (const QVariantMap &event : f->first->events() + f->second->events())
        QCOMPARE(event.value(QStringLiteral("attributes")).toMap().value(QStringLiteral("good_id")).toString(), QString("100100#x"));
    // The recorders also differ in form: events in the first have no label key, while those in the
    // second are labelled "Discovery".
    for (const QVariantMap &event : f->first->events())
        QVERIFY(!event.contains(QStringLiteral("label")));
    for (const QVariantMap &event : f->second->events())
        QCOMPARE(event.value(QStringLiteral("label")).toString(), QString("Discovery"));
    // A sold-out goods asks for nothing.
    if (hasStore == 0)
        QCOMPARE(f->sent(QStringLiteral("produbasecturl")), 0);
}

void tst_ActivitiesView::tilesOpenTheirFirstEntry()
{
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // Tile B holds the points-mall entry, tile C the level challenge.
    QStringList posted;
    auto *observer = new QObject(page);
    Kit::NotificationCenter::defaultCenter().addObserver(observer, QStringLiteral("ShowScoremall"),
                                                         [&posted](const Kit::Notification &) { posted << "ShowScoremall"; });
    TestSupport::click(page->headView->viewWithTag(10002));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(posted, QStringList { "ShowScoremall" });
    TestSupport::click(page->headView->viewWithTag(10003));
    QVERIFY(TestSupport::waitFor([&] { return topName() == u"BigPassList"; }));
    // With no entry of its kind a tile does nothing.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM discovery_entries WHERE img_type = 1"));
    // Closes the challenge page opened by tile C. Otherwise it would still be on top, and the
    // final check for an empty topName would fail.
    f->closePagesBut(page);
    page->refreshData();
    // The tile follows the entry the page holds, so the tap has to wait until the refresh has
    // dropped it. Earlier, the tap would still open the old entry.
    QVERIFY(TestSupport::waitFor([page] { return !page->getItemBYTypeID(1); }));
    TestSupport::click(page->headView->viewWithTag(10001));
    QVERIFY(f->quiet());
    QCOMPARE(f->sent(QStringLiteral("produbasecturl")), 0);
    QCOMPARE(topName(), QString());
}

void tst_ActivitiesView::noticeTaps_data()
{
    // What "data" is compared with depends on the page: the end of the link for the seasonal page,
    // the seller's name for pocket money, and the title for the web page.
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("data"); // what the opened page carries
    QTest::newRow("4 seasonal") << R"({"show_time":3,"typeid":4,"imgUrl":"{base}/images/home-notice.png","linkUrl":"{base}/wanzhuan.html","shareInfo":{"shareUrl":"{base}/share.html"}})"
                                << "SpringPartyWebView" << "wanzhuan.html";
    QTest::newRow("3 pocket money") << R"({"show_time":3,"typeid":3,"imgUrl":"{base}/images/home-notice.png"})"
                                    << "CaseDoughView" << "店主小王";
    // With share data the title is the one in shareInfo, here 年终活动, and not the show_notice text.
    // The page also gets a share button.
    QTest::newRow("2 with share") << R"({"show_time":3,"typeid":2,"show_notice":"公告","imgUrl":"{base}/images/home-notice.png","linkUrl":"{base}/rules.html","shareInfo":{"shareUrl":"{base}/share.html","title":"年终活动"}})"
                                  << "DiscoveryWebView" << "年终活动";
    // shareInfo is a string here instead of an object. It has to count as no share data: the title
    // falls back to show_notice and there is no share button.
    QTest::newRow("2 without share") << R"({"show_time":3,"typeid":2,"show_notice":"公告","imgUrl":"{base}/images/home-notice.png","linkUrl":"{base}/rules.html","shareInfo":"x"})"
                                     << "DiscoveryWebView" << "公告";
    QTest::newRow("9 nothing") << R"({"show_time":3,"typeid":9,"imgUrl":"{base}/images/home-notice.png"})" << "" << "";
}

void tst_ActivitiesView::noticeTaps()
{
    QFETCH(QString, notice);
    QFETCH(QString, opens);
    QFETCH(QString, data);
    // Gives the pocket-money row a known name to look for, since the page it opens receives the
    // seller's name.
    Singleton::shareInstance()->sellerInfo->seller_name = QStringLiteral("店主小王");
    setNotice(1001, notice);
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // The notice picture is loaded separately from the entries, and its size is needed below, so a
    // filled list is not enough.
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && !page->TopIMGView->isHidden(); }));
    QCOMPARE(page->TopIMGView->tag(), ActivitiesView::TopIMGTag);
    // The picture (home-notice.png) sets the header's height at the screen's width.
    const QSizeF picture = page->TopIMGView->image().deviceIndependentSize();
    // The height follows the picture's proportions at a width of 375. A picture of 750 by 200, for
    // instance, would give 375 * 200 / 750 = 100, with the tiles at 100 and a header of 475.
    const double height = 375 * picture.height() / picture.width();
    QCOMPARE(page->headView->frame().y(), height);
    QCOMPARE(page->BGHeadView->frame().height(), 375 + height);
    TestSupport::click(page->TopIMGView);
    QVERIFY(f->quiet());
    QCOMPARE(topName(), opens);
    if (opens == u"SpringPartyWebView")
        QVERIFY(f->pages<SpringPartyWebView>().first()->webUrl.endsWith(data));
    if (opens == u"CaseDoughView")
        QCOMPARE(f->pages<CaseDoughView>().first()->sellerName, data);
    if (opens == u"DiscoveryWebView") {
        DiscoveryWebView *web = f->pages<DiscoveryWebView>().first();
        QCOMPARE(web->titleName, data);
        QCOMPARE(web->shareButton != nullptr, data == u"年终活动");
    }
}

void tst_ActivitiesView::guestNoticeTapLogsInFirst()
{
    f->asGuest();
    // The guest's feed request must find this notice, which is stored under seller 10 instead of
    // the 1001 used for the logged-in seller.
    setNotice(10, QStringLiteral(R"({"show_time":3,"typeid":3,"imgUrl":"{base}/images/home-notice.png"})"));
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && !page->TopIMGView->isHidden(); }));
    TestSupport::click(page->TopIMGView);
    QCOMPARE(f->pages<CaseDoughView>().size(), 0);
    logInOnLoginPage();
    // Exactly one page: the tap is carried on once after the login, without a second tap and
    // without opening the page twice.
    QVERIFY(TestSupport::waitFor([&] { return f->pages<CaseDoughView>().size() == 1; }));
}

void tst_ActivitiesView::seasonalNoticeKeptAfterOtherKind()
{
    setNotice(1001, QStringLiteral(R"({"show_time":3,"typeid":4,"linkUrl":"{base}/wanzhuan.html"})"));
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // Holds on to the notice object itself, so the comparison after the second notice shows that
    // the global one was neither replaced nor cleared.
    const auto seasonal = Singleton::shareInstance()->noticeShowInfo;
    QVERIFY(seasonal);
    QCOMPARE(seasonal->TypeID.toInt(), 4);
    // A later notice of another kind replaces the page's notice, not the global one.
    setNotice(1001, QString::fromUtf8(textNotice));
    page->discoveryView->refreshHeader()->beginRefreshing();
    // The text strip comes from the second notice, so its appearance shows that the new reply has
    // been applied. Checking the global notice earlier would prove nothing.
    QVERIFY(TestSupport::waitFor([page] { return page->TopTextView != nullptr; }));
    QCOMPARE(Singleton::shareInstance()->noticeShowInfo, seasonal);
    QVERIFY(!page->discoveryView->refreshHeader()->isRefreshing());
}

void tst_ActivitiesView::pullEndsAfterFailedFeed()
{
    auto *page = openPage();
    // The feed has to be loaded before the fault is added, so that there are seven rows for the
    // failed refresh to leave in place.
    QVERIFY(waitFeed(page));
    Sandbox::Fault fault;
    fault.action = QStringLiteral("get_seller_giftshow");
    fault.mode = Sandbox::Fault::Mode::Close;
    f->sandbox.server().addFault(fault);
    page->discoveryView->refreshHeader()->beginRefreshing();
    // The refresh header must stop on failure too. The connection is closed without a reply, so
    // ending the refresh only where data arrives would leave it turning.
    QVERIFY(TestSupport::waitFor([page] { return !page->discoveryView->refreshHeader()->isRefreshing(); }));
    // Nothing of the feed changed.
    QCOMPARE(page->getTableViewData().size(), kListedRows);
}

void tst_ActivitiesView::panesAndNoticeRemoval()
{
    setNotice(1001, QStringLiteral(R"({"show_time":3,"typeid":2,"imgUrl":"{base}/images/home-notice.png"})"));
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && !page->TopIMGView->isHidden(); }));
    // The activity strip is pane 2, one screen to the right.
    QCOMPARE(page->activityScroll->frame().x(), 375.0);
    // The argument is not the number of the pane: 1 scrolls to the activity strip at 375, and 2
    // scrolls back to the feed at 0.
    page->segmentAction(1);
    QVERIFY(TestSupport::waitFor([page] { return page->mainScorllView->contentOffset() == QPointF(375, 0); }));
    page->segmentAction(2);
    QVERIFY(TestSupport::waitFor([page] { return page->mainScorllView->contentOffset() == QPointF(0, 0); }));
    page->ShakeBack();
    QVERIFY(TestSupport::waitFor([page] { return page->mainScorllView->contentOffset() == QPointF(375, 0); }));
    // A refresh also returns to the feed pane, so it is started from the activity pane, where
    // ShakeBack has just put the page.
    page->refreshData();
    QVERIFY(TestSupport::waitFor([page] { return page->mainScorllView->contentOffset() == QPointF(0, 0); }));
    // The refresh above has asked for the notice again. A reply that came in after HideNoticeView
    // would put the picture back, so the page must be quiet first.
    QVERIFY(f->quiet());
    // Removing the picture notice moves the tiles back up.
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && !page->TopIMGView->isHidden(); }));
    page->HideNoticeView();
    QVERIFY(TestSupport::waitFor([page] { return !page->TopIMGView; }));
    // The picture view may still be in the header, as long as it is hidden. The page's own
    // TopIMGView pointer, however, must be cleared.
    QVERIFY(!page->BGHeadView->viewWithTag(ActivitiesView::TopIMGTag) || page->BGHeadView->viewWithTag(ActivitiesView::TopIMGTag)->isHidden());
    QCOMPARE(page->headView->frame().y(), 0.0);
    QCOMPARE(page->BGHeadView->frame().height(), 375.0);
}

void tst_ActivitiesView::refreshAppliesChanges_data()
{
    // The statement changes the server's data behind the open page. The other two columns give the
    // row count after the refresh and whether the list's cells are built anew.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("listReloaded");
    QTest::newRow("new entry: all again") << "INSERT INTO discovery_entries (Id, list, position, img_type, typeid, imgurl) VALUES (980011, 'goods', 9, 4, '5', '{base}/images/home-banner-1.png')"
                                          << kListedRows + 1 << true;
    QTest::newRow("liked elsewhere: list") << "INSERT INTO discovery_likes (gift_id, seller_id) VALUES (980007, 1002)" << kListedRows << true;
    QTest::newRow("tile picture: tile only") << "UPDATE discovery_entries SET imgurl = '{base}/images/home-banner-2.png' WHERE Id = 980001"
                                             << kListedRows << false;
    QTest::newRow("entry gone: list") << "DELETE FROM discovery_entries WHERE Id = 980008" << kListedRows - 1 << true;
    // An unchanged reply must leave the list alone. The empty statement is skipped below, so the
    // refresh gets the same data as before.
    QTest::newRow("nothing") << "" << kListedRows << false;
}

void tst_ActivitiesView::refreshAppliesChanges()
{
    QFETCH(QString, sql);
    QFETCH(int, rows);
    QFETCH(bool, listReloaded);
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    auto *tileA = qobject_cast<Kit::ImageView *>(page->headView->viewWithTag(10001));
    QVERIFY(TestSupport::waitFor([tileA] { return !tileA->image().isNull(); }));
    const QUrl tileBefore = tileA->imageURL();
    DiscoveryFeedCell *before = cellOf(page, kArticle);
    QVERIFY(before);
    // A reload may delete the cell, so it is watched through a QPointer. The row counts as rebuilt
    // when the cell is gone, hidden, or no longer the one the table returns for the article. The
    // null test comes first so that a deleted cell is not touched.
    QPointer<DiscoveryFeedCell> guard(before);
    if (!sql.isEmpty())
        f->sandbox.server().store().exec(sql);
    page->refreshData();
    QVERIFY(waitFeed(page, rows));
    // In the rows that keep seven entries waitFeed can succeed before the reply has come. Only
    // after this wait does the comparison see the refreshed page.
    QVERIFY(f->quiet());
    // A reloaded list builds its rows anew; otherwise the row stays as it was.
    QCOMPARE(!guard || guard->isHidden() || guard != page->discoveryView->cellForRowAtIndexPath({ 0, rowOf(page, kArticle) }),
             listReloaded);
    QCOMPARE(tileA->imageURL() != tileBefore, sql.contains(QStringLiteral("980001")));
    // The like came from seller 1002, so the count rises from 0 to 1 without the logged-in seller
    // having liked anything. The cell is fetched again because the reload has replaced the old
    // one.
    if (sql.contains(QStringLiteral("discovery_likes")))
        QCOMPARE(cellOf(page, kArticle)->countLabel->text(), QString("1"));
}

void tst_ActivitiesView::reportStripOnTheClock_data()
{
    QTest::addColumn<QString>("showTime");
    QTest::addColumn<qint64>("hiddenAfterMs"); // -1: not within a day
    QTest::newRow("5 s") << "5" << qint64(5000);
    QTest::newRow("0: at once") << "0" << qint64(0);
    // This number does not fit in 32 bits even as seconds, and in milliseconds it would be
    // 99999999999000. The strip must still be up after a day, with its timer running, instead of
    // vanishing through an overflow.
    QTest::newRow("huge: capped") << "99999999999" << qint64(-1);
    // The quotes are part of the value, so the JSON holds the string "2" instead of a number. It
    // has to be read as two seconds all the same.
    QTest::newRow("text") << "\"2\"" << qint64(2000);
}

void tst_ActivitiesView::reportStripOnTheClock()
{
    QFETCH(QString, showTime);
    QFETCH(qint64, hiddenAfterMs);
    Kit::defaults().setObject(3, QStringLiteral("seller_type"));
    setNotice(1001, QStringLiteral(R"({"show_time":%1,"show_notice":"今日报价已更新","typeid":0})").arg(showTime));
    auto *page = openPage();
    QVERIFY(TestSupport::waitFor([page] { return page->webView != nullptr; }));
    QVERIFY(TestSupport::runQueued());
    if (hiddenAfterMs > 0) {
        QVERIFY(!page->_alertLabel->isHidden());
        // Checks both sides of the limit. With 5 s the strip is still up at 4999 ms and _flag is
        // 0; the last millisecond then hides it and sets _flag to 1.
        Kit::Clock::advance(hiddenAfterMs - 1);
        QVERIFY(!page->_alertLabel->isHidden());
        QCOMPARE(page->_flag, qint64(0));
        Kit::Clock::advance(1);
    } else if (hiddenAfterMs == 0) {
        // Advancing by zero lets a timer that is already due run without moving the clock, so a
        // show time of 0 needs no waiting.
        Kit::Clock::advance(0);
    } else {
        Kit::Clock::advance(qint64(24) * 3600 * 1000);
        QVERIFY(!page->_alertLabel->isHidden());
        QVERIFY(page->timer && page->timer->isActive());
        return;
    }
    QVERIFY(TestSupport::waitFor([page] { return page->_alertLabel->isHidden(); }));
    QVERIFY(page->viewWithTag(ActivitiesView::AlertIconTag)->isHidden());
    QCOMPARE(page->_flag, qint64(1));
    // The web view takes over the strip's space: it starts at 60 instead of 90 and grows from 510
    // to 540, so it still ends at 600.
    QCOMPARE(page->webView->frame(), QRectF(0, 60, 375, 540));
}

void tst_ActivitiesView::wealthTasks_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("toast");
    QTest::newRow("1 partners") << 1 << "QDDView" << "";
    QTest::newRow("2 novice") << 2 << "NoviceTaskView" << "";
    // Type 3 appears twice because its outcome depends on the task's state on the server: closed
    // it shows a toast, open it leads to the plan's page.
    QTest::newRow("3 closed plan") << 3 << "" << "活动暂未开放，敬请期待";
    QTest::newRow("3 open plan") << 3 << "PartnerInvitationPlanView" << "";
    QTest::newRow("5 shake") << 5 << "ShakeActivity" << "";
    QTest::newRow("6 challenge") << 6 << "BigPassList" << "";
}

void tst_ActivitiesView::wealthTasks()
{
    QFETCH(int, typeId);
    QFETCH(QString, opens);
    QFETCH(QString, toast);
    // Both plan rows have type 3, so the row's name has to tell them apart. The state is changed
    // before the page is opened and asks for the tasks.
    if (QString::fromLatin1(QTest::currentDataTag()) == u"3 open plan")
        f->sandbox.server().store().exec(QStringLiteral("UPDATE wealth_tasks SET state = 1 WHERE type_id = 3"));
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    page->loadActivityView();
    QVERIFY(TestSupport::waitFor([page] { return page->activityData.size() == 5; }));
    // Also guards the search below. A tag that leads to no task yields an empty value, which would
    // match if the task looked for were missing as well.
    QVERIFY(page->getActivityData(typeId));
    Kit::Button *shortcut = nullptr;
    // A button's tag is the key of its task in activityData, so the shortcut is found by comparing
    // the tasks and not by its position. The buttons can appear after the data, hence the wait
    // around the search.
    QVERIFY(TestSupport::waitFor([&] {
        for (auto *button : page->activityScroll->findChildren<Kit::Button *>()) {
            if (page->activityData.value(button->tag()) == page->getActivityData(typeId))
                shortcut = button;
        }
        return shortcut != nullptr;
    }));
    QCOMPARE(shortcut->frame().width(), 365.0);
    Kit::Toast::clearLastText();
    page->GoTask(shortcut);
    QVERIFY(f->quiet());
    // The shake activity is looked for as a view under the root view or in the window instead of
    // by topName.
    if (opens == u"ShakeActivity")
        QVERIFY(TestSupport::waitFor([&] { return !f->root()->findChildren<ShakeActivity *>().isEmpty()
                                                  || !f->window->window()->findChildren<ShakeActivity *>().isEmpty(); }));
    else
        QCOMPARE(topName(), opens);
    // An opened page may say things of its own.
    if (opens.isEmpty())
        QCOMPARE(Kit::Toast::lastText(), toast);
}

void tst_ActivitiesView::requestsSurviveFaults_data()
{
    TestSupport::FaultMatrix::addRows({ QStringLiteral("feed"), QStringLiteral("like"), QStringLiteral("share"),
                                        QStringLiteral("goods address"), QStringLiteral("report"),
                                        QStringLiteral("wealth task") });
}

void tst_ActivitiesView::requestsSurviveFaults()
{
    QFETCH(QString, request);
    QFETCH(TestSupport::FaultKind, fault);
    TestSupport::FaultStep step;
    step.service = QStringLiteral("ActivityService");
    step.method = QStringLiteral("ActivityMain");
    step.mayChangeTables = { QStringLiteral("tb_pageview") };
    // The report's retry deletes the page and opens another. The step's lambdas capture this
    // pointer by reference, so they see the new page, and a deleted one reads as null.
    QPointer<ActivitiesView> page;
    if (request == u"report") {
        Kit::defaults().setObject(3, QStringLiteral("seller_type"));
        step.action = QStringLiteral("get_seller_giftshow");
        step.act = [&] { page = openPage(); };
        // The report variant asks for its data as it opens, so trying again means replacing the
        // page.
        step.retry = [&] {
            delete page.data();
            page = openPage();
        };
        step.succeeded = [&] { return page && page->webView && !page->_alertLabel->isHidden(); };
        FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
        return;
    }
    // For the other requests the page opens and loads its feed before the fault is run, so that
    // the fault meets the request under test and not the page's start.
    page = openPage();
    QVERIFY(waitFeed(page));
    if (request == u"feed") {
        // A refusal comes as an empty feed without its message.
        step.action = QStringLiteral("get_seller_giftshow");
        step.refusal = TestSupport::RefusalNotice::Nothing;
        // The extra entry makes success visible. Seven rows are already listed, and only a refresh
        // that really got through brings them to eight.
        f->sandbox.server().store().exec(QStringLiteral("INSERT INTO discovery_entries (Id, list, position, img_type, typeid) VALUES (980011, 'goods', 9, 4, '5')"));
        step.act = [&] { page->discoveryView->refreshHeader()->beginRefreshing(); };
        step.succeeded = [&] { return page->getTableViewData().size() == kListedRows + 1; };
    } else if (request == u"like") {
        step.action = QStringLiteral("seller_gift_like");
        // Fetches the cell afresh on each call, since the row may have been rebuilt since an
        // earlier attempt.
        step.act = [&] { TestSupport::click(cellOf(page, kArticle)->likeControl); };
        step.succeeded = [&] { return cellOf(page, kArticle)->countLabel->text() == u"1"; };
    } else if (request == u"share") {
        step.action = QStringLiteral("seller_gift_share");
        step.act = [&] { TestSupport::click(cellOf(page, kArticle)->shareControl); };
        step.succeeded = [&] { return page->_SubmitView != nullptr; };
    } else if (request == u"wealth task") {
        // The novice task opens once its detail says it is running.
        step.action = QStringLiteral("get_wealth_detail_task");
        page->loadActivityView();
        QVERIFY(TestSupport::waitFor([&] { return page->getActivityData(2) != nullptr; }));
        // The act below does nothing when it finds no matching button, and then no request would
        // meet the fault. So the five shortcuts have to be there first.
        QVERIFY(TestSupport::waitFor([&] { return page->activityScroll->findChildren<Kit::Button *>().size() == 5; }));
        step.act = [&] {
            for (auto *button : page->activityScroll->findChildren<Kit::Button *>()) {
                if (page->activityData.value(button->tag()) == page->getActivityData(2))
                    page->GoTask(button);
            }
        };
        step.succeeded = [&] { return !f->pages<NoviceTaskView>().isEmpty(); };
    } else {
        // The address of a goods comes from another service, so the defaults set above are
        // replaced, including the action, which is left empty.
        step.service = QStringLiteral("LoginService");
        step.method = QStringLiteral("GetConfigKey");
        step.action = QString();
        step.refusal = TestSupport::RefusalNotice::Nothing;
        auto item = page->getTableViewData()[rowOf(page, kSoldOut)];
        // This changes the entry in the page's own list. As a sold-out goods it would only show a
        // toast and send no request for the address.
        item->has_store = 1;
        // The entry is captured by value because the step runs after this block has ended, when a
        // reference to the local variable would no longer be valid.
        step.act = [&, item] { page->IMGGoView(item); };
        step.succeeded = [&] { return !f->pages<GoodsManageView>().isEmpty(); };
    }
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_ActivitiesView::screenshots()
{
    setNotice(1001, QString::fromUtf8(textNotice));
    auto *page = openPage();
    QVERIFY(waitFeed(page));
    // The third tile's picture is awaited by name, and the quiet wait after it covers the
    // remaining requests, so the image is not taken half loaded.
    QVERIFY(TestSupport::waitFor([page] {
        auto *tile = qobject_cast<Kit::ImageView *>(page->headView->viewWithTag(10003));
        return !tile->image().isNull();
    }));
    QVERIFY(f->quiet());
    TestSupport::screenshot(f->window->window(), QStringLiteral("discovery-text-notice"));

    // Share panel up.
    TestSupport::click(cellOf(page, kArticle)->shareControl);
    QVERIFY(TestSupport::waitFor([page] { return page->_SubmitView != nullptr; }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("discovery-share-panel"));
    page->HideShare();
    // Panel and cover go away over time, so the page is deleted only after the cover is gone. The
    // next page then starts on a clear root view.
    QVERIFY(TestSupport::waitFor([page] { return !page->_SubmitView; }));
    delete page;

    setNotice(1001, QStringLiteral(R"({"show_time":3,"typeid":2,"imgUrl":"{base}/images/home-notice.png","linkUrl":"{base}/rules.html"})"));
    page = openPage();
    QVERIFY(waitFeed(page));
    QVERIFY(TestSupport::waitFor([page] { return page->TopIMGView && !page->TopIMGView->isHidden(); }));
    QVERIFY(f->quiet());
    TestSupport::screenshot(f->window->window(), QStringLiteral("discovery-image-notice"));
    delete page;

    Kit::defaults().setObject(3, QStringLiteral("seller_type"));
    setNotice(1001, QString::fromUtf8(textNotice));
    page = openPage();
    // The address alone is not enough, as it can be set while the report is still loading. The
    // picture waits for both.
    QVERIFY(TestSupport::waitFor([page] { return page->webView && !page->webView->isLoading()
                                                && page->webView->url().toString().contains(QStringLiteral("price_report")); }));
    QVERIFY(f->quiet());
    TestSupport::screenshot(f->window->window(), QStringLiteral("discovery-report"));
}

MALL_TEST_MAIN(tst_ActivitiesView)
#include "tst_ActivitiesView.moc"
