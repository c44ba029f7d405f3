// The marketing list against the sandbox: cards of each shape with their heights, the empty
// section of an unreadable message, pull-up replacing the list, a tap opening the discovery
// page, and the request through the fault matrix.
#include "FaultMatrix.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/ContentCell.h"
#include "Messages/DiscoveryWebView.h"
#include "Messages/MessageContentView.h"
#include "Messages/ShopMarketCenterView.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// The section of the message of that id, or -1.
int marketingSection(ShopMarketCenterView *page, const QString &gid)
{
    // The index in DataSource is also the section number. An unreadable message keeps its place as
    // a null entry, which must be skipped before its id is read. The result holds until the list
    // is loaded again.
    for (int i = 0; i < page->DataSource.size(); ++i)
        if (page->DataSource.at(i) && page->DataSource.at(i)->messgeID == gid)
            return i;
    return -1;
}

double marketingRowHeight(ShopMarketCenterView *page, int section)
{
    // Each message has a section of its own with its card in row 0. The height is taken from the
    // table's layout, so the card need not be in sight.
    return page->remotePushListTabView->rectForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, section)).height();
}

// Every card with content in sight has loaded.
bool marketingCardsLoaded(ShopMarketCenterView *page)
{
    // Cells that are no cards and cards without content count as loaded. With no visible cells the
    // answer is true as well, so callers first wait for the list itself.
    for (Kit::TableViewCell *cell : page->remotePushListTabView->visibleCells()) {
        auto *card = qobject_cast<ContentCell *>(cell);
        if (card && card->lableContent && card->lableContent->isLoading())
            return false;
    }
    return true;
}

// The card of a section, scrolled into sight and loaded (reaching the end of the list loads it
// again, as a pull-up does).
ContentCell *marketingCardShown(MessagesFixture &f, ShopMarketCenterView *page, int section)
{
    page->remotePushListTabView->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, section),
                                                        Kit::TableViewScrollPosition::Top, false);
    // The order matters: scrolling may start another load that replaces the cards, so the card is
    // looked up only after the requests and the visible content have settled. A pointer taken
    // earlier could belong to a card no longer in use.
    if (!f.quiet() || !TestSupport::waitFor([page] { return marketingCardsLoaded(page); }))
        return nullptr;
    return ContentCell::cardInTable(page->remotePushListTabView, section);
}

} // namespace

class tst_ShopMarketCenterView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cardsOfEachShape();
    void pullUpReplacesTheList();
    void aCardWithALinkOpensIt();
    void onlyWebLinksOpen_data();
    void onlyWebLinksOpen();
    void backTellsTheMarksToRecount();
    void loadSurvivesFaults_data() { FaultMatrix::addRows(); }
    void loadSurvivesFaults();

private:
    ShopMarketCenterView *openMarketing();
    std::unique_ptr<MessagesFixture> f;
};

void tst_ShopMarketCenterView::init()
{
    f = std::make_unique<MessagesFixture>();
}

void tst_ShopMarketCenterView::cleanup()
{
    f.reset();
}

// Gives a page whose first load is complete, or null on a timeout. QVERIFY returns without a value
// and can't be used in a function like this one, so each caller has to check the pointer itself.
ShopMarketCenterView *tst_ShopMarketCenterView::openMarketing()
{
    auto *page = new ShopMarketCenterView(Kit::Screen::bounds(), 1);
    page->setTitleName(QStringLiteral("营销学院"));
    page->present(f->root());
    // First the rows must arrive, then the remaining requests must end, and only then is it worth
    // asking whether the visible cards have loaded.
    if (!TestSupport::waitFor([page] { return !page->DataSource.isEmpty(); }) || !f->quiet())
        return nullptr;
    if (!TestSupport::waitFor([page] { return marketingCardsLoaded(page); }))
        return nullptr;
    return page;
}

void tst_ShopMarketCenterView::cardsOfEachShape()
{
    ShopMarketCenterView *page = openMarketing();
    QVERIFY(page);
    const double W = Kit::Screen::width();
    // The seven entries include the unreadable message, which takes up a section though it has no
    // card.
    QCOMPARE(page->DataSource.size(), 7);
    QCOMPARE(page->remotePushListTabView->numberOfSections(), 7);

    // An unreadable message: an empty section, its row 0 high.
    int unreadable = -1;
    for (int i = 0; i < page->DataSource.size(); ++i)
        if (!page->DataSource.at(i))
            unreadable = i;
    QVERIFY(unreadable >= 0);
    QCOMPARE(marketingRowHeight(page, unreadable), 0.0);
    QWidget *strip = page->remotePushListTabView->headerViewForSection(unreadable);
    QVERIFY(strip);
    // The header strip of such a section is still there, 25 high, but it has no label since there
    // is no time to show.
    QVERIFY(!strip->findChild<Kit::Label *>());
    QCOMPARE(page->remotePushListTabView->rectForHeaderInSection(unreadable).height(), 25.0);

    // Picture only, neither, and content whose height is fitted once it has loaded.
    QCOMPARE(marketingRowHeight(page, marketingSection(page, "710203")), 66 + (W - 10) / 2);
    // 66 is the height common to all cards. A picture adds half of the width less 10: at a width
    // of 320 that is 155, so the card above would be 221 high. This one adds nothing.
    QCOMPARE(marketingRowHeight(page, marketingSection(page, "710204")), 66.0);
    const int contentOnly = marketingSection(page, "710202");
    // The card has to be shown before its row is measured, as its content gets a height only by
    // loading.
    auto *card = marketingCardShown(*f, page, contentOnly);
    QVERIFY(card);
    QVERIFY(card->getWebViewHeight() > 10);
    // The table must have taken over the fitted height: content 120 high makes a row of 186.
    QCOMPARE(marketingRowHeight(page, contentOnly), 66 + card->getWebViewHeight());
    // The tag carries the section, so a reused card must be given a new one whenever it is filled
    // for another message.
    QCOMPARE(card->tag(), ContentCell::kTagBase + contentOnly);
    QVERIFY(card->lableAction && card->imageButton);

    // The header shows the time in Beijing time; another form of time shows none.
    auto *time = page->remotePushListTabView->headerViewForSection(contentOnly)->findChild<Kit::Label *>();
    QVERIFY(time);
    QCOMPARE(time->text(), page->DataSource.at(contentOnly)->timestamp);
    QVERIFY(!time->text().isEmpty());
    // A time in another form is already emptied in the data, not just left out when the header is
    // drawn.
    QVERIFY(page->DataSource.at(marketingSection(page, "710206"))->timestamp.isEmpty());

    // The card whose HTML carries a script and broken pictures shows its text and runs nothing.
    auto *risky = marketingCardShown(*f, page, marketingSection(page, "710207"));
    QVERIFY(risky && risky->lableContent);
    QVERIFY(TestSupport::waitFor([risky] { return !risky->lableContent->isLoading(); }));
    // The wanted text is checked first. Otherwise a card that showed nothing at all would pass the
    // check that the script's text is absent.
    QVERIFY(risky->lableContent->plainText().contains(QStringLiteral("请勿轻信陌生链接")));
    QVERIFY2(!risky->lableContent->plainText().contains(QStringLiteral("document.title")),
             qPrintable(risky->message.content + QStringLiteral(" => ") + risky->lableContent->plainText()));
    // Scrolling back may bring other cards into sight that have to load, so the picture waits for
    // them.
    page->remotePushListTabView->setContentOffset(QPointF(0, 0));
    QVERIFY(TestSupport::waitFor([page] { return marketingCardsLoaded(page); }));
    TestSupport::screenshot(page, QStringLiteral("marketing-cards"));
}

void tst_ShopMarketCenterView::pullUpReplacesTheList()
{
    ShopMarketCenterView *page = openMarketing();
    QVERIFY(page);
    QCOMPARE(page->DataSource.size(), 7);
    // Five of the seven messages go and two stay. If the next load appended its rows there would
    // be 9, and if it merged them there would still be 7, so 2 proves that the list was replaced.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM marketing_messages WHERE gid > 710202"));
    page->refreshViewBeginRefreshing(false);
    QVERIFY(f->quiet());
    QCOMPARE(page->DataSource.size(), 2);
    QCOMPARE(page->remotePushListTabView->numberOfSections(), 2);
    // An empty list leaves the rows as they were.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM marketing_messages"));
    // The server now answers with no messages at all. The two rows from the load before must
    // survive that.
    page->refreshViewBeginRefreshing(true);
    QVERIFY(f->quiet());
    QCOMPARE(page->DataSource.size(), 2);
}

void tst_ShopMarketCenterView::aCardWithALinkOpensIt()
{
    ShopMarketCenterView *page = openMarketing();
    QVERIFY(page);
    // Without a link nothing opens.
    const int plain = marketingSection(page, "710203");
    // The selection is handed to the page directly, so this card needn't be scrolled into sight.
    // The linked card below gets a real click instead.
    page->didSelectRowAtIndexPath(page->remotePushListTabView, Kit::IndexPath::indexPathForRow(0, plain));
    // Opening a page may be queued, so the queue is emptied before the test concludes that nothing
    // opened.
    QVERIFY(TestSupport::runQueued());
    QVERIFY(f->pages<DiscoveryWebView>().isEmpty());
    const int linked = marketingSection(page, "710202");
    ContentCell *card = marketingCardShown(*f, page, linked);
    QVERIFY(card);
    TestSupport::click(card);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<DiscoveryWebView>().isEmpty(); }));
    DiscoveryWebView *web = f->pages<DiscoveryWebView>().first();
    QCOMPARE(web->url, f->sandbox.server().baseUrl() + QStringLiteral("/topic.html"));
    // The web page takes its title from the message and its address from the link in the card.
    QCOMPARE(web->titleName, QStringLiteral("一元夺宝上线"));
    QVERIFY(!web->shareButton);
}

void tst_ShopMarketCenterView::onlyWebLinksOpen_data()
{
    // Links may hold {base} in place of the server's address. QtTest runs this data function
    // before init, when the fixture and its server don't exist yet.
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");
    QTest::newRow("web page") << "{base}/topic.html" << true;
    // This row and the two after it use the file, javascript and data schemes, none of which may
    // open a page when the card is tapped.
    QTest::newRow("local file") << "file:///etc/hostname" << false;
    QTest::newRow("script") << "javascript:alert(document.cookie)" << false;
    QTest::newRow("data text") << "data:text/html,<p>x</p>" << false;
}

void tst_ShopMarketCenterView::onlyWebLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    link.replace(QStringLiteral("{base}"), f->sandbox.server().baseUrl());
    // The card is JSON kept as text in the body's message field, and the body is again stored as
    // text in the content column. Both layers must be readable, or the page would show an empty
    // section.
    const QJsonObject card { { "title", "链接卡片" }, { "link", link } };
    const QJsonObject body { { "title", "链接卡片" },
                             { "type", 1 },
                             { "desc", "链接卡片" },
                             { "timestamp", "2026-12-09 09:00:00" },
                             { "message", QString::fromUtf8(QJsonDocument(card).toJson(QJsonDocument::Compact)) } };
    // Inserted before the page is opened, so the first load already brings the card. The JSON is
    // passed as a bound value, so its quotes need no escaping in the SQL.
    f->sandbox.server().store().exec(
        QStringLiteral("INSERT INTO marketing_messages (gid, receiver, createTime, content) VALUES (719901, 0, '', ?)"),
        { QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)) });
    ShopMarketCenterView *page = openMarketing();
    QVERIFY(page);
    const int section = marketingSection(page, "719901");
    // Confirms that the message was read and has a section. Without this a link that didn't open
    // might only mean that there was no card to tap.
    QVERIFY(section >= 0);
    ContentCell *shown = marketingCardShown(*f, page, section);
    QVERIFY(shown);
    TestSupport::click(shown);
    // An opening page can be waited for, but there is no event that says none will open. The other
    // branch therefore lets queued calls and requests run out before it looks.
    if (opens) {
        QVERIFY(TestSupport::waitFor([this] { return !f->pages<DiscoveryWebView>().isEmpty(); }));
        QCOMPARE(f->pages<DiscoveryWebView>().first()->url, link);
    } else {
        QVERIFY(TestSupport::runQueued() && f->quiet());
        QVERIFY(f->pages<DiscoveryWebView>().isEmpty());
    }
}

void tst_ShopMarketCenterView::backTellsTheMarksToRecount()
{
    ShopMarketCenterView *page = openMarketing();
    QVERIFY(page);
    QObject observer;
    int recounts = 0;
    // Registered after the page has been opened, so only a notice sent by going back is counted.
    // The count is checked right after the call, so the notice must be sent within back itself and
    // exactly once.
    Kit::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("forshowPushNotice"),
                                                         [&recounts](const Kit::Notification &) { ++recounts; });
    page->back();
    QCOMPARE(recounts, 1);
}

void tst_ShopMarketCenterView::loadSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    // Declared outside the step because act sets it while retry and succeeded read it, all through
    // references.
    ShopMarketCenterView *page = nullptr;
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("get_marketing_mess");
    // A failed load keeps the rows and says nothing of its own.
    step.refusal = TestSupport::RefusalNotice::Nothing;
    // The page is created inside act, as presenting it starts the load that the fault is meant to
    // hit.
    step.act = [&] {
        page = new ShopMarketCenterView(Kit::Screen::bounds(), 1);
        page->present(f->root());
    };
    // The second attempt reloads the same page, which shows that a page whose first load failed
    // can still recover.
    step.retry = [&] { page->refreshViewBeginRefreshing(true); };
    // The pointer is tested as well, since it is null until act has run.
    step.succeeded = [&] { return page && !page->DataSource.isEmpty(); };
    // This table may change during the run without counting as an effect of the failed load.
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_ShopMarketCenterView)
#include "tst_ShopMarketCenterView.moc"
