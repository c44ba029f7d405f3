// The cards and pages no list opens yet: the platform and account cards built in code (their
// content view replaced on a second filling, none for empty content), the two news pages with
// their built-in rows, and the plain notice page that loads only web addresses.
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/WebView.h"
#include "Messages/AccountInformCell.h"
#include "Messages/DerivativeNewView.h"
#include "Messages/MessageContentView.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/PlatformDetailView.h"
#include "Messages/PlatformNewsView.h"
#include "Messages/platformInformCell.h"

#include <QtTest>

namespace {

// Title, time and action are the same in each record, so two fillings of a card differ only in
// content and picture.
OrderMessageFromPush cardRecord(const QString &content, const QString &imgurl = QString())
{
    OrderMessageFromPush r;
    r.title = QStringLiteral("系统维护");
    r.timestamp = QStringLiteral("2016-03-05 10:00:00");
    r.content = content;
    r.imgurl = imgurl;
    r.action = QStringLiteral("查看详情");
    return r;
}

} // namespace

class tst_MessageCardsInCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void platformCardReplacesItsContent_data();
    void platformCardReplacesItsContent();
    void accountCardReplacesItsContent();
    void newsPages_data();
    void newsPages();
    void detailPageLoadsOnlyWebAddresses_data();
    void detailPageLoadsOnlyWebAddresses();

private:
    // Made by init() and dropped by cleanup() around each data row. The page tests hand their
    // pages to its root and never delete them.
    std::unique_ptr<MessagesFixture> f;
};

void tst_MessageCardsInCode::init()
{
    f = std::make_unique<MessagesFixture>();
}

void tst_MessageCardsInCode::cleanup()
{
    // Without this, the assignment in init() would build the new fixture while the old one was
    // still alive, since make_unique runs before the old object is released.
    f.reset();
}

void tst_MessageCardsInCode::platformCardReplacesItsContent_data()
{
    QTest::addColumn<QString>("imgurl");
    QTest::newRow("without picture") << QString();
    // The picture does not have to arrive: the test below only asks whether an address was given.
    QTest::newRow("with picture") << QStringLiteral("http://127.0.0.1:1/p.png");
}

void tst_MessageCardsInCode::platformCardReplacesItsContent()
{
    QFETCH(QString, imgurl);
    platformInformCell cell;
    cell.setPlatformCell(cardRecord(QStringLiteral("<p>第一次</p>"), imgurl));
    // The second filling stands for a reused cell. Its script checks that the code neither stays
    // nor turns up as text.
    cell.setPlatformCell(cardRecord(QStringLiteral("<p>第二次</p><script>alert(1)</script>"), imgurl));
    // The replaced view may still be a child until queued work has run, so counting earlier could
    // find two.
    TestSupport::runQueued();
    QList<MessageContentView *> views;
    // findChildren() searches all levels, so the parent is checked to count only views placed
    // directly in bgcontent.
    for (auto *v : cell.bgcontent->findChildren<MessageContentView *>())
        if (v->parentWidget() == cell.bgcontent && v->tag() == platformInformCell::kContentTag)
            views.append(v);
    QCOMPARE(views.size(), 1);
    // Loading ends later than the filling, so the text can be read only once isLoading() is false.
    QVERIFY(TestSupport::waitFor([&] { return !views.first()->isLoading(); }));
    QVERIFY(views.first()->plainText().contains(QStringLiteral("第二次")));
    QVERIFY(!views.first()->plainText().contains(QStringLiteral("alert")));
    QCOMPARE(cell.picture->isHidden(), imgurl.isEmpty());
    QCOMPARE(cell.title->text(), QStringLiteral("系统维护"));
    // Empty content: the view goes and none comes.
    cell.setPlatformCell(cardRecord(QString(), imgurl));
    TestSupport::runQueued();
    QVERIFY(!cell.bgcontent->viewWithTag(platformInformCell::kContentTag));
    QVERIFY(cell.bgcontent->isHidden());
    // Without content the card ends 20 below the action, whether or not there is a picture.
    QCOMPARE(cell.frame().height(), cell.action->frame().bottom() + 20);
}

void tst_MessageCardsInCode::accountCardReplacesItsContent()
{
    AccountInformCell cell;
    cell.setAccountCell(cardRecord(QStringLiteral("<p>红包到账</p>")), 1);
    cell.setAccountCell(cardRecord(QStringLiteral("<p>优惠券到账</p>")), 2);
    TestSupport::runQueued();
    int views = 0;
    // Unlike in the platform card test the tag is not checked here, so any second content view
    // counts, whatever its tag.
    for (auto *v : cell.bgcontent->findChildren<MessageContentView *>())
        if (v->parentWidget() == cell.bgcontent)
            ++views;
    QCOMPARE(views, 1);
    QCOMPARE(cell.title->text(), QStringLiteral("系统维护"));
    // The line hengxian lies 10 below the content after a filling with content, and 5 below
    // creattime after one without, so it must be placed anew on each filling.
    QCOMPARE(cell.hengxian->frame().y(), cell.bgcontent->frame().bottom() + 10);
    cell.setAccountCell(cardRecord(QString()), 0);
    QCOMPARE(cell.hengxian->frame().y(), cell.creattime->frame().bottom() + 5);
}

void tst_MessageCardsInCode::newsPages_data()
{
    QTest::addColumn<bool>("derivative");
    QTest::newRow("platform news") << false;
    QTest::newRow("derivative news") << true;
}

void tst_MessageCardsInCode::newsPages()
{
    QFETCH(bool, derivative);
    // Both pages are used through one base type, so the same checks serve both; title and reuse
    // identifier are what differ.
    PlatformNewsListView *page = nullptr;
    if (derivative)
        page = new DerivativeNewView(Kit::Screen::bounds(), 1);
    else
        page = new PlatformNewsView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    QCOMPARE(page->titleName, derivative ? QStringLiteral("微商新闻") : QStringLiteral("平台消息"));
    QCOMPARE(page->tableView->numberOfRowsInSection(0), 2);
    for (int row = 0; row < 2; ++row) {
        const Kit::IndexPath path = Kit::IndexPath::indexPathForRow(row, 0);
        QCOMPARE(page->tableView->rectForRowAtIndexPath(path).height(), 300.0);
        Kit::TableViewCell *cell = page->tableView->cellForRowAtIndexPath(path);
        QVERIFY(cell);
        QCOMPARE(cell->reuseIdentifier(), derivative ? QStringLiteral("DerivativeNewsView") : QStringLiteral("indentify"));
        // The label is found by its tag, so 1101 must stay the tag of the title in both kinds of
        // cell.
        auto *title = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(1101));
        QVERIFY(title);
        QCOMPARE(title->text(), page->rows.at(row).title);
        // The built-in rows carry a filler of 36 times "x" as their text.
        QCOMPARE(page->rows.at(row).des, QString(36, u'x'));
    }
}

void tst_MessageCardsInCode::detailPageLoadsOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loads");
    QTest::newRow("web page") << "http://127.0.0.1:1/notice.html" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("not an address") << "公告" << false;
}

void tst_MessageCardsInCode::detailPageLoadsOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, loads);
    auto *page = new PlatformDetailView(Kit::Screen::bounds(), address);
    f->root()->addSubview(page);
    // A refused address is left empty, so the check needs no network and no finished load.
    QCOMPARE(page->address.isEmpty(), !loads);
    if (loads)
        QCOMPARE(page->address, QUrl(address));
    // The title label is missing and the top bar has the same frame in each row, loaded or
    // refused.
    QVERIFY(!page->titleLabel);
    QCOMPARE(page->topImageView->frame(), QRectF(0, 20, Kit::Screen::width(), 40));
}

MALL_TEST_MAIN(tst_MessageCardsInCode)
#include "tst_MessageCardsInCode.moc"
