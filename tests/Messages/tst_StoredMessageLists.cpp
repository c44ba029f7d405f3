// The stored-message lists opened as the older message centre opens them, over a sandbox and
// messages in the local table: paging, the refresh ended on the clock, row heights before and
// after a card has fitted, what a tap opens (account pages by flag, a seeded order's detail, a
// goods page, a web page), unreadable messages, and the order look-up through the fault matrix.
#include "FaultMatrix.h"
#include "Clocks.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Activities/Lottery/MyEarnView.h"
#include "Activities/Lottery/OneIndianaPayOrderView.h"
#include "Activities/PlayEarn/HBListViewController.h"
#include "Cart/YHJViewController.h"
#include "GoodsDetail/GoodsManageView.h"
#include "Home/ActivitiesView.h"
#include "Home/Models/DiscoveryItem.h"
#include "Kit/Clock.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Messages/AccountInform.h"
#include "Messages/ContentCell.h"
#include "Messages/DiscoveryWebView.h"
#include "Messages/MessageContentView.h"
#include "Messages/OrderDetailCell.h"
#include "Messages/OrderDetaillView.h"
#include "Messages/PlatformInformView.h"
#include "Messages/newProductView.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/OrderDetailView.h"
#include "Wallet/MyCase_DoughListView.h"
#include "Wallet/RevenueView.h"
#include "Wallet/SubsidyView.h"

#include <QTimeZone>
#include <QtTest>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// Saves one message in the local table, without a push or a request. Days are padded to two
// digits, so day 7 gives "2016-03-07 10:00:00" and the texts sort in date order. QVERIFY returns
// from this helper alone: a failed save marks the test as failed, but the caller runs on to its
// next line.
void storeStored(const QString &id, int type, const QString &json, int day = 1,
                 const QString &account = QString())
{
    MessageBaseInfo r;
    r.messgeID = id;
    // Tests for null, not for empty: the default argument stands for the logged-in seller, while
    // an empty string passed on purpose would be stored as the account.
    r.account = account.isNull() ? Singleton::shareInstance()->sellerIdText() : account;
    r.type = type;
    r.title = QStringLiteral("消息 ") + id;
    r.timestamp = QStringLiteral("2016-03-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0'));
    r.message = json;
    QVERIFY(MessageBaseInfo::saveMessage(r));
}

// Extra arguments reach the page's constructor after the frame and the 1, which is how
// newProductView is told which of its two lists to show. Messages meant for the first page have to
// be stored before this call. The tests use the returned pointer without deleting it.
template<class Page, class... Args> Page *openList(MessagesFixture &f, const QString &title, Args... args)
{
    auto *page = new Page(Kit::Screen::bounds(), qint64(1), args...);
    page->setTitleName(title);
    page->present(f.root());
    return page;
}

// Speaks for the cards on screen only, since it walks the visible cells. A list with no visible
// cell counts as loaded, and so does a ContentCell without a lableContent, which has nothing to
// wait for.
bool cardsLoaded(StoredMessageListView *page)
{
    for (Kit::TableViewCell *cell : page->remotePushListTabView->visibleCells()) {
        auto *content = qobject_cast<ContentCell *>(cell);
        if (content && content->lableContent && content->lableContent->isLoading())
            return false;
        auto *order = qobject_cast<OrderDetailCell *>(cell);
        if (order && order->vie->isLoading())
            return false;
    }
    return true;
}

// Scrolls first, because cardsLoaded() looks at visible cells alone and would otherwise say
// nothing about this section. The cell is fetched after the wait, so it is the one the table holds
// once loading is over. A wait that runs out gives null, which callers check before they use the
// card.
Kit::TableViewCell *cardOf(StoredMessageListView *page, int section)
{
    page->remotePushListTabView->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, section),
                                                        Kit::TableViewScrollPosition::Top, false);
    if (!TestSupport::waitFor([page] { return cardsLoaded(page); }))
        return nullptr;
    return page->remotePushListTabView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, section));
}

// Reads the table's own layout instead of a cell, so a section can be measured without scrolling
// its card into view.
double rowHeight(StoredMessageListView *page, int section)
{
    return page->remotePushListTabView->rectForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, section)).height();
}

// Each message has a section of its own with a single row 0, so the index in messages() is also
// the section number. An id that is not loaded gives -1.
int sectionOf(StoredMessageListView *page, const QString &id)
{
    for (int i = 0; i < page->messages().size(); ++i)
        if (page->messages().at(i).messgeID == id)
            return i;
    return -1;
}

// The pages laid on the root view besides the list itself.
int pagesOver(MessagesFixture &f, StoredMessageListView *list)
{
    int n = 0;
    // Direct children only: a ShareView nested inside another page is part of that page and must
    // not raise the count.
    for (ShareView *page : f.root()->findChildren<ShareView *>(QString(), Qt::FindDirectChildrenOnly))
        if (page != list)
            ++n;
    return n;
}

} // namespace

// The tests share one pattern: store messages, open a list over the fixture's root view, let the
// fixture go quiet, tap a card, then look at which pages lie on the root. The order matters, as a
// message stored after the list is open does not show until a refresh. The fixture is the only
// state held between the methods of a test.
class tst_StoredMessageLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pagesOfSixAndTheRefreshEndsAfterASecond();
    void rowHeightsFollowTheCards();
    void accountFlagOpensItsPage_data();
    void accountFlagOpensItsPage();
    void orderMessageOpensItsOrder_data();
    void orderMessageOpensItsOrder();
    void newGoodsAndMarketTaps_data();
    void newGoodsAndMarketTaps();
    void aPayLinkOpensOnePayPage_data();
    void aPayLinkOpensOnePayPage();
    void backPostsTheRecountOnce_data();
    void backPostsTheRecountOnce();
    // The rows come from the shared fault matrix, which also supplies the "fault" column fetched
    // by the test.
    void orderLookupSurvivesFaults_data() { FaultMatrix::addRows(); }
    void orderLookupSurvivesFaults();

private:
    // Lives from init() to cleanup(), so it is null while a _data function runs; data rows cannot
    // use the sandbox's address.
    std::unique_ptr<MessagesFixture> f;
};

// Qt Test calls this before every test function and again for every data row, so rows that store
// the same message id each work on a fixture of their own.
void tst_StoredMessageLists::init()
{
    f = std::make_unique<MessagesFixture>(Sandbox::Seed::merchant);
}

void tst_StoredMessageLists::cleanup()
{
    // Destroys the fixture before the next init() builds another. Without this, the assignment
    // there would construct the new one while the old one was still alive.
    f.reset();
}

void tst_StoredMessageLists::pagesOfSixAndTheRefreshEndsAfterASecond()
{
    // The end of a refresh is timed on this clock, so the test can step up to and past the one
    // second with advance() instead of sleeping.
    TestSupport::setClocks(QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));
    // Seven messages make one full page of six and one left over. The newest, 1040307 of 7 March,
    // has to come first.
    for (int day = 1; day <= 7; ++day)
        storeStored(QString::number(1040300 + day), 2,
                    QStringLiteral(R"({"title":"公告 %1","content":"","action":""})").arg(day), day);
    // Belongs to account 1003 and is newer than the seven others, so it would stand at the top if
    // the list did not select by account.
    storeStored("1040399", 2, R"({"title":"别人的"})", 9, QStringLiteral("1003"));
    auto *page = openList<PlatformInformView>(*f, QStringLiteral("平台消息"));
    Kit::TableView *table = page->remotePushListTabView;
    QCOMPARE(table->numberOfSections(), 6);
    QCOMPARE(page->messages().first().messgeID, QStringLiteral("1040307"));

    // The footer reads page 2 and adds its single message to the six already there, giving seven
    // sections. The rows arrive before the spinner stops, which is why it is still turning at this
    // point.
    table->refreshFooter()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([table] { return table->numberOfSections() == 7; }));
    QCOMPARE(page->currentPage(), 2);
    QVERIFY(table->refreshFooter()->isRefreshing());
    // At 999 ms the spinner must still turn; the 2 ms added below make 1001, just past the second.
    // Queued work runs in between, so an end that came too early would be noticed.
    Kit::Clock::advance(999);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(table->refreshFooter()->isRefreshing());
    Kit::Clock::advance(2);
    QVERIFY(TestSupport::waitFor([table] { return !table->refreshFooter()->isRefreshing(); }));

    // Page 3 is empty: the seven sections stay, yet the page number still goes up from 2 to 3. The
    // pull-down below must therefore set it back to 1.
    page->refreshViewBeginRefreshing(false);
    QCOMPARE(table->numberOfSections(), 7);
    QCOMPARE(page->currentPage(), 3);

    // A message pushed meanwhile shows after a pull-down, which reads page 1 again.
    storeStored("1040310", 2, R"({"title":"新公告"})", 10);
    table->refreshHeader()->beginRefreshing();
    QVERIFY(TestSupport::waitFor([page] { return page->currentPage() == 1; }));
    // The seller now has eight messages, but a pull-down replaces the loaded rows with page 1
    // instead of adding to them, so six are left.
    QCOMPARE(table->numberOfSections(), 6);
    QCOMPARE(page->messages().first().messgeID, QStringLiteral("1040310"));
    Kit::Clock::advance(1001);
    QVERIFY(TestSupport::waitFor([table] { return !table->refreshHeader()->isRefreshing(); }));
    // The section header shows the timestamp as stored, in full, unlike the order card in the next
    // test, which shortens it to month and day.
    QWidget *header = table->headerViewForSection(0);
    QVERIFY(header && header->findChild<Kit::Label *>());
    QCOMPARE(header->findChild<Kit::Label *>()->text(), QStringLiteral("2016-03-10 10:00:00"));
}

void tst_StoredMessageLists::rowHeightsFollowTheCards()
{
    const double W = Kit::Screen::width();
    // The four messages get days 4 to 1, so they fall into sections 0 to 3 in the order they are
    // stored here. They stand for a picture, a title alone, a text body and a message that is not
    // JSON.
    storeStored("1040401", 2, R"({"title":"图","imgurl":"http://127.0.0.1:1/p.png","content":""})", 4);
    storeStored("1040402", 2, R"({"title":"空"})", 3);
    // The body mixes two visible paragraphs with a script and an image at a local file. The checks
    // below want the second paragraph in the card's plain text and the script's source absent from
    // it.
    storeStored("1040403", 2, R"({"title":"文","content":"<p>第一行</p><p>第二行</p><script>document.title='x'</script><img src='file:///etc/passwd'>","action":"查看"})", 2);
    storeStored("1040404", 2, "正文不是 JSON {", 1);
    auto *page = openList<PlatformInformView>(*f, QStringLiteral("平台消息"));
    QVERIFY(TestSupport::waitFor([page] { return cardsLoaded(page); }));
    // The picture's part is worked out from the screen width alone: with W at 375 the row is 66 +
    // 370 / 2 + 2.5 at most by rounding no further, that is 66 + 182.5 = 248.5. No size of the
    // picture itself enters.
    QCOMPARE(rowHeight(page, sectionOf(page, "1040401")), 66 + (W - 10) / 2);
    QCOMPARE(rowHeight(page, sectionOf(page, "1040402")), 66.0);
    QCOMPARE(rowHeight(page, sectionOf(page, "1040404")), 66.0);
    const int text = sectionOf(page, "1040403");
    // cardOf() has to come before the height checks: it brings the card on screen and waits for
    // its content, and the row has its final height only after the content was fitted.
    auto *card = qobject_cast<ContentCell *>(cardOf(page, text));
    QVERIFY(card && card->lableContent);
    // The tag is the base plus the section, here kTagBase + 2, as the text message is third from
    // the top.
    QCOMPARE(card->tag(), ContentCell::kTagBase + text);
    QVERIFY(card->getWebViewHeight() > 10);
    QCOMPARE(rowHeight(page, text), 66 + card->getWebViewHeight());
    QVERIFY(card->lableContent->plainText().contains(QStringLiteral("第二行")));
    QVERIFY(!card->lableContent->plainText().contains(QStringLiteral("document.title")));

    // The order card: 66 before its content is fitted, then 66 plus the fitted height.
    storeStored("1040405", 4, R"({"id":"201603040001","title":"已发货","content":"<p>您的订单已发货</p><p>请留意物流</p>","action":""})", 5);
    // This list reads type 4 while the platform list reads type 2, so the message just stored is
    // its only one and sits in section 0.
    auto *orders = openList<OrderDetaillView>(*f, QStringLiteral("订单消息列表"));
    auto *orderCard = qobject_cast<OrderDetailCell *>(cardOf(orders, 0));
    QVERIFY(orderCard);
    QVERIFY(orderCard->getWebViewHeight() > 10);
    QCOMPARE(rowHeight(orders, 0), 66 + orderCard->getWebViewHeight());
    // Made from "2016-03-05 10:00:00": the year, the time and the leading zeros are dropped.
    QCOMPARE(orderCard->lableTime->text(), QStringLiteral("3月5日"));
    QVERIFY(orderCard->lableAction && orderCard->imageButton);
    TestSupport::screenshot(page, QStringLiteral("stored-platform-list"));
}

// The flag is put into the JSON unquoted, so a row that wants a JSON string brings its own quotes:
// "\"2\"" becomes "flag":"2", is read as 2 and opens the coupons. Text that is no number opens
// nothing, like 0 and 7. An empty second column means that no page may open.
void tst_StoredMessageLists::accountFlagOpensItsPage_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("opens");
    QTest::newRow("1 red packets") << "1" << "HBListViewController";
    QTest::newRow("2 coupons") << "2" << "YHJViewController";
    QTest::newRow("3 subsidy") << "3" << "SubsidyView";
    QTest::newRow("4 revenue") << "4" << "RevenueView";
    QTest::newRow("5 prizes") << "5" << "MyEarnView";
    QTest::newRow("9 pocket money") << "9" << "MyCase_DoughListView";
    QTest::newRow("0 nothing") << "0" << "";
    QTest::newRow("7 nothing") << "7" << "";
    QTest::newRow("flag as text") << "\"红包\"" << "";
    QTest::newRow("flag as a number text") << "\"2\"" << "YHJViewController";
}

void tst_StoredMessageLists::accountFlagOpensItsPage()
{
    QFETCH(QString, flag);
    QFETCH(QString, opens);
    storeStored("1040501", 5, QStringLiteral(R"({"flag":%1,"title":"账户变动","content":"<p>到账 12.50 元</p>","action":"查看详情"})").arg(flag));
    auto *page = openList<AccountInform>(*f, QStringLiteral("账户消息"));
    QVERIFY(f->quiet());
    Kit::TableViewCell *card = cardOf(page, 0);
    QVERIFY(card);
    QCOMPARE(card->reuseIdentifier(), QStringLiteral("accountinfo"));
    // Taken after the list has settled, so the difference is due to the tap alone. The count must
    // rise by one even for the flags that open nothing, as it is checked before those rows return.
    const int badges = f->badges;
    TestSupport::click(card);
    QVERIFY(f->quiet());
    QCOMPARE(f->badges, badges + 1);
    QCOMPARE(f->pages<ShareView>().contains(page), true);
    if (opens.isEmpty()) {
        QCOMPARE(pagesOver(*f, page), 0);
        return;
    }
    // Exactly one page besides the list must be there, so the loop below, which keeps the last
    // match, has only one to find.
    QCOMPARE(pagesOver(*f, page), 1);
    ShareView *opened = nullptr;
    for (ShareView *p : f->root()->findChildren<ShareView *>(QString(), Qt::FindDirectChildrenOnly))
        if (p != page)
            opened = p;
    QVERIFY(opened);
    // The page's type is compared through its meta-object's class name, which lets the data rows
    // name the expected page as plain text.
    QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), opens);
    // Every account page covers the whole screen; the coupons are laid without a slide.
    QCOMPARE(opened->frame(), Kit::Screen::bounds());
    if (opens == u"YHJViewController") {
        QCOMPARE(opened->showType, qint64(-1));
        TestSupport::screenshot(page, QStringLiteral("stored-account-list"));
    } else {
        QCOMPARE(opened->showType, qint64(1));
    }
}

// The "asks" column tells two failures apart that look alike on screen: an unknown order number is
// looked up and finds nothing, while a missing or empty number must not send a request at all.
void tst_StoredMessageLists::orderMessageOpensItsOrder_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("opens"); // the order number of the detail page, "" for none
    QTest::addColumn<bool>("asks");
    QTest::newRow("a seeded order") << R"({"id":"201603040001","title":"已发货","content":"c"})" << "201603040001" << true;
    QTest::newRow("an order the server does not know") << R"({"id":"209912310001","title":"已发货"})" << "" << true;
    // Without a number, no look-up: it would answer the seller's orders and open another.
    QTest::newRow("no order number") << R"({"title":"已发货"})" << "" << false;
    QTest::newRow("an empty order number") << R"({"id":"","title":"已发货"})" << "" << false;
    QTest::newRow("not JSON") << "订单 201603040001" << "" << false;
}

void tst_StoredMessageLists::orderMessageOpensItsOrder()
{
    QFETCH(QString, json);
    QFETCH(QString, opens);
    QFETCH(bool, asks);
    storeStored("1040601", 4, json);
    auto *page = openList<OrderDetaillView>(*f, QStringLiteral("订单消息列表"));
    QVERIFY(f->quiet());
    Kit::TableViewCell *card = cardOf(page, 0);
    QVERIFY(card);
    // Counted after the list went quiet, so requests made while opening it are left out. The check
    // below asks only whether the number grew, not by how much.
    const qint64 before = f->pageRequests();
    TestSupport::click(card);
    QVERIFY(f->quiet());
    QCOMPARE(f->pageRequests() > before, asks);
    const QList<OrderDetailView *> details = f->pages<OrderDetailView>();
    if (opens.isEmpty()) {
        QVERIFY(details.isEmpty());
        return;
    }
    QCOMPARE(details.size(), 1);
    QVERIFY(details.first()->orderInfo);
    QCOMPARE(details.first()->orderInfo->order_no, opens);
    // The tap marks nothing read.
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType(Singleton::shareInstance()->sellerIdText(), 4), 1);
}

// The first word of "opens" names the kind of page and the rest is the exact address. "entity" is
// a JSON text inside a JSON string, hence the escaped quotes. A goods link ends in "?pid", and "="
// with the good_id is added, so "goods.html?pid" and 120001 give "goods.html?pid=120001".
void tst_StoredMessageLists::newGoodsAndMarketTaps_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("opens"); // "goods <url>", "web <url>" or ""
    const int goods = newProductView::NewGoods;
    const int market = newProductView::MarketCentre;
    QTest::newRow("goods with its summary") << goods
        << R"({"flag":1,"link":"http://127.0.0.1/goods.html?pid","title":"绿茶上新","entity":"{\"good_id\":120001,\"good_no\":\"120001\",\"good_name\":\"绿茶\",\"sku_nums\":1}"})"
        << "goods http://127.0.0.1/goods.html?pid=120001";
    // Escapes in the server's link stay as sent: the goods id goes only after the "=".
    QTest::newRow("goods link holding %2F") << goods
        << R"({"flag":1,"link":"http://127.0.0.1/goods%2Fshow.html?pid","entity":"{\"good_id\":120001,\"good_no\":\"120001\",\"good_name\":\"绿茶\",\"sku_nums\":1}"})"
        << "goods http://127.0.0.1/goods%2Fshow.html?pid=120001";
    // QString::arg() would take the "%1" of "%1A" for a place marker, and likewise the "%2" of
    // "%2F" above. These rows fail if the address is built with the server's link as an arg()
    // pattern.
    QTest::newRow("goods link holding %1A") << goods
        << R"({"flag":1,"link":"http://127.0.0.1/goods.html?k=%1A&pid","entity":"{\"good_id\":120001,\"good_no\":\"120001\",\"good_name\":\"绿茶\",\"sku_nums\":1}"})"
        << "goods http://127.0.0.1/goods.html?k=%1A&pid=120001";
    // The link is a web address, but the flag asks for a goods page and the entity holds no goods.
    // The tap must open nothing, not fall back to the web page.
    QTest::newRow("goods flag, entity no goods") << goods
        << R"({"flag":1,"link":"http://127.0.0.1/x.html","entity":"绿茶"})" << "";
    QTest::newRow("flag 0 with a link") << goods << R"({"flag":0,"link":"http://127.0.0.1/new.html","title":"上新"})"
                                        << "web http://127.0.0.1/new.html";
    QTest::newRow("flag as text, no link") << goods << R"({"flag":"abc","title":"上新"})" << "";
    QTest::newRow("market with a link") << market << R"({"link":"http://127.0.0.1/m.html","title":"活动"})"
                                        << "web http://127.0.0.1/m.html";
    QTest::newRow("market without a link") << market << R"({"title":"活动"})" << "";
    // Only web addresses open.
    QTest::newRow("market at a local file") << market << R"({"link":"file:///etc/hostname","title":"活动"})" << "";
    // The delimiter x is needed because the text holds a closing bracket followed by a quote,
    // after alert(1), which would end a plain R"( literal there.
    QTest::newRow("market as a script") << market << R"x({"link":"javascript:alert(1)","title":"活动"})x" << "";
    QTest::newRow("new goods at a local file") << goods << R"({"flag":0,"link":"file:///etc/hostname","title":"上新"})" << "";
    QTest::newRow("goods page at a local file") << goods
        << R"({"flag":1,"link":"file:///etc/hostname?pid","entity":"{\"good_id\":120001,\"good_no\":\"120001\",\"good_name\":\"绿茶\",\"sku_nums\":1}"})"
        << "";
    QTest::newRow("market, not JSON") << market << "活动 http://127.0.0.1/m.html" << "";
}

void tst_StoredMessageLists::newGoodsAndMarketTaps()
{
    QFETCH(int, list);
    QFETCH(QString, json);
    QFETCH(QString, opens);
    // New goods are stored as type 3 and market messages as type 1. The second message below takes
    // the other type, so the check for one section proves that each list leaves out the other's
    // messages.
    const int type = list == newProductView::NewGoods ? 3 : 1;
    storeStored("1040701", type, json);
    storeStored("1040702", type == 3 ? 1 : 3, R"({"link":"http://127.0.0.1/other.html"})");
    auto *page = openList<newProductView>(*f, QString(), newProductView::List(list));
    QVERIFY(f->quiet());
    QCOMPARE(page->remotePushListTabView->numberOfSections(), 1);
    Kit::TableViewCell *card = cardOf(page, 0);
    QVERIFY(card);
    TestSupport::click(card);
    QVERIFY(f->quiet());
    const QList<GoodsManageView *> goods = f->pages<GoodsManageView>();
    const QList<DiscoveryWebView *> webs = f->pages<DiscoveryWebView>();
    // mid(6) cuts off "goods " and mid(4) below cuts off "web ". The addresses are compared as
    // text, so an escape that was decoded or encoded again on the way would show.
    if (opens.startsWith(u"goods ")) {
        QCOMPARE(goods.size(), 1);
        QCOMPARE(goods.first()->Url, opens.mid(6));
        QVERIFY(webs.isEmpty());
    } else if (opens.startsWith(u"web ")) {
        QCOMPARE(webs.size(), 1);
        QCOMPARE(webs.first()->url, opens.mid(4));
        QVERIFY(goods.isEmpty());
    } else {
        // The rows that expect nothing rule out both kinds of page, so a refused goods link cannot
        // pass by opening as a web page.
        QVERIFY(goods.isEmpty());
        QVERIFY(webs.isEmpty());
    }
}

// The web page a message opens loads its link once: a pay link opens one pay page for its order.
void tst_StoredMessageLists::aPayLinkOpensOnePayPage_data()
{
    QTest::addColumn<bool>("fromDiscovery"); // a discovery entry's link, not a stored message's
    QTest::newRow("a stored message") << false;
    QTest::newRow("a discovery entry") << true;
}

void tst_StoredMessageLists::aPayLinkOpensOnePayPage()
{
    QFETCH(bool, fromDiscovery);
    const QString base = f->sandbox.server().baseUrl();
    // Built here and not in the data rows, since the address comes from the running sandbox. The
    // payId of 12 must come back as the OrderId of the pay page.
    const QString link = QStringLiteral("%1/rules.html?payId=12").arg(base);
    if (fromDiscovery) {
        auto *discovery = new ActivitiesView(Kit::Screen::bounds());
        f->root()->addSubview(discovery);
        QVERIFY(f->quiet());
        auto item = std::make_shared<DiscoveryItem>();
        item->type_id = 0;
        item->link_url = link;
        item->name = QStringLiteral("夺宝");
        // The discovery entry is opened by calling the view's method directly; the stored message
        // below goes through a tap on its card. From the wait onward both ways share the same
        // checks.
        discovery->IMGGoView(item);
    } else {
        storeStored("1040901", 1, QStringLiteral(R"({"link":"%1","title":"夺宝"})").arg(link));
        auto *page = openList<newProductView>(*f, QString(), newProductView::MarketCentre);
        QVERIFY(f->quiet());
        Kit::TableViewCell *card = cardOf(page, 0);
        QVERIFY(card);
        TestSupport::click(card);
    }
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<OneIndianaPayOrderView>().isEmpty(); }));
    QCOMPARE(f->pages<DiscoveryWebView>().size(), 1);
    Kit::WebView *web = f->pages<DiscoveryWebView>().first()->webView;
    // The page loads its link once. The browser drops the first of two loads asked in one turn,
    // so one pay page alone would not tell a second load.
    QCOMPARE(web->requestCount(), 1);
    // The marker: a later load of the same web view ends after every load asked for before it.
    const QString plain = base + QStringLiteral("/rules.html");
    // This address has no payId, so the marker load asks for no pay page of its own and the count
    // below still speaks for the first link.
    web->loadRequest(QUrl(plain));
    // Both conditions are needed: the address alone could already match while the page was still
    // loading.
    QVERIFY(TestSupport::waitFor([web, &plain] { return web->url().toString() == plain && !web->isLoading(); }));
    QVERIFY(f->quiet());
    const QList<OneIndianaPayOrderView *> pays = f->pages<OneIndianaPayOrderView>();
    QCOMPARE(pays.size(), 1);
    QCOMPARE(pays.first()->OrderId, 12);
}

// Rows 0 to 2 each have a page class of their own. Rows 3 and 4 share newProductView, where "which
// - 3" is cast to its List value: 3 gives 0 and 4 gives 1.
void tst_StoredMessageLists::backPostsTheRecountOnce_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("platform") << 0;
    QTest::newRow("order") << 1;
    QTest::newRow("account") << 2;
    QTest::newRow("new goods") << 3;
    QTest::newRow("market centre") << 4;
}

void tst_StoredMessageLists::backPostsTheRecountOnce()
{
    QFETCH(int, which);
    StoredMessageListView *page = nullptr;
    switch (which) {
    case 0:
        page = openList<PlatformInformView>(*f, QStringLiteral("平台消息"));
        break;
    case 1:
        page = openList<OrderDetaillView>(*f, QStringLiteral("订单消息列表"));
        break;
    case 2:
        page = openList<AccountInform>(*f, QStringLiteral("账户消息"));
        break;
    default:
        page = openList<newProductView>(*f, QString(), newProductView::List(which - 3));
        break;
    }
    QObject observer;
    int recounts = 0;
    // Registered once the page is open, so notices posted while opening it are not counted.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("forshowPushNotice"),
                                                         [&recounts](const Kit::Notification &) { ++recounts; });
    page->back();
    // Runs the queued work before counting, so a second notice posted late would make the count 2.
    // The page pointer is not used again after back().
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(recounts, 1);
}

void tst_StoredMessageLists::orderLookupSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    storeStored("1040801", 4, R"({"id":"201603040001","title":"已发货","content":"c"})");
    auto *page = openList<OrderDetaillView>(*f, QStringLiteral("订单消息列表"));
    QVERIFY(f->quiet());
    FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("GetOrderInfo");
    // An order that cannot be looked up opens nothing; the list stays as it was.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // Calls the list's selection method for section 0 directly, so the step needs no card to be
    // scrolled to or loaded. Success is judged by a detail page lying open, not by the reply.
    step.act = [page] { page->didSelectRowAtIndexPath(page->remotePushListTabView, Kit::IndexPath::indexPathForRow(0, 0)); };
    step.succeeded = [this] { return !f->pages<OrderDetailView>().isEmpty(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Whatever the fault was, the one stored message must still be listed afterwards.
    QCOMPARE(page->remotePushListTabView->numberOfSections(), 1);
}

MALL_TEST_MAIN(tst_StoredMessageLists)
#include "tst_StoredMessageLists.moc"
