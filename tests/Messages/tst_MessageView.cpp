// The older message centre opened directly over a sandbox and seeded local stores: counts and
// latest messages per row (also after reloads that move rows between cells), a category row
// marking its messages read and sliding its list in over the centre, the recount after the
// list closes, and the customer-service row's request through the fault matrix.
#include "FaultMatrix.h"
#include "MessagesFixture.h"
#include "TestMain.h"
#include "TestSupport.h"
#include "Waiting.h"

#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Messages/AccountInform.h"
#include "Messages/BaiChuanViewController.h"
#include "Messages/MessageView.h"
#include "Messages/OrderDetaillView.h"
#include "Messages/PlatformInformView.h"
#include "Messages/ReceiveMessage.h"

#include <QtTest>

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;

namespace {

// Stores a message for the current seller, so the fixture must exist already. The row's title
// differs from the one in the JSON, which shows that the page takes its summary from the body.
// QVERIFY leaves only this helper: after a failed save the test is marked failed, but the caller
// runs on.
void storeCentreMessage(const QString &id, int type, const QString &json, int day, int isread = 0)
{
    MessageBaseInfo r;
    r.messgeID = id;
    r.account = Singleton::shareInstance()->sellerIdText();
    r.type = type;
    r.title = QStringLiteral("推送 ") + id;
    r.timestamp = QStringLiteral("2016-03-%1 10:00:00").arg(day, 2, 10, QLatin1Char('0'));
    r.message = json;
    r.isread = isread;
    QVERIFY(MessageBaseInfo::saveMessage(r));
}

struct RowLook
{
    QString name;
    QString summary;
    QString time;
    QString count; // "" when the circle is hidden
};

// Reads a row as the user would see it, finding the labels by tag in the cell that shows it now. A
// missing cell or label gives a marker text, so the comparison fails with a readable value instead
// of a null pointer being used.
RowLook lookOf(MessageView *page, int row)
{
    Kit::TableViewCell *cell = page->MGTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0));
    if (!cell)
        return { QStringLiteral("<no cell>"), {}, {}, {} };
    auto label = [cell](int tag) {
        auto *l = qobject_cast<Kit::Label *>(cell->viewWithTag(tag));
        return l ? l->text() : QStringLiteral("<none>");
    };
    auto *circle = cell->viewWithTag(MessageView::kCircleTag);
    auto *count = cell->viewWithTag(MessageView::kCountTag);
    RowLook look { label(MessageView::kNameTag), label(MessageView::kSummaryTag), label(MessageView::kTimeTag), QString() };
    // The number counts as shown only if both it and its circle exist and neither is hidden.
    // Otherwise count stays null, which QCOMPARE treats as equal to "".
    const bool shown = circle && !circle->isHidden() && count && !count->isHidden();
    if (shown)
        look.count = label(MessageView::kCountTag);
    return look;
}

} // namespace

class tst_MessageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsShowCountsAndLatest();
    void categoryRowOpensItsList_data();
    void categoryRowOpensItsList();
    // The rows come from the shared matrix and supply the fault column that the test fetches.
    void serviceRowSurvivesFaults_data() { FaultMatrix::addRows(); }
    void serviceRowSurvivesFaults();

private:
    MessageView *openCentre();
    std::unique_ptr<MessagesFixture> f;
};

void tst_MessageView::init()
{
    f = std::make_unique<MessagesFixture>(Sandbox::Seed::merchant);
}

void tst_MessageView::cleanup()
{
    // Qt Test calls this after a failed test too, so the next one starts without the old fixture.
    f.reset();
}

// The page is shown on the fixture's root, and the tests use the pointer without deleting it. They
// store their first messages beforehand; a row added later is followed by a recount notice.
MessageView *tst_MessageView::openCentre()
{
    auto *page = new MessageView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    return page;
}

void tst_MessageView::rowsShowCountsAndLatest()
{
    // One chat message is stored below, yet the row is expected to show 3: its number comes from
    // this setting and not from the stored chats.
    Kit::defaults().setObject(3, QStringLiteral("LiXianCount"));
    ReceiveMessage chat;
    chat.messageId = QStringLiteral("1040901");
    chat.sender = QStringLiteral("kf");
    chat.receiver = Singleton::shareInstance()->sellerIdText();
    chat.content = QStringLiteral("您好，请问有什么可以帮您");
    chat.time = QStringLiteral("2016-03-06 09:00:00");
    QVERIFY(ReceiveMessage::save(chat));
    storeCentreMessage("1040902", 4, R"({"id":"201603040001","title":"订单已发货"})", 4);
    storeCentreMessage("1040903", 4, R"({"id":"201603040001","title":"订单已签收"})", 5);
    // Already read, so the platform row has a summary and a time but no circle.
    storeCentreMessage("1040904", 2, R"({"title":"系统维护"})", 3, 1);

    MessageView *page = openCentre();
    QCOMPARE(page->titleName, QStringLiteral("消息"));
    QCOMPARE(page->MGTableView->numberOfRowsInSection(0), 4);
    QCOMPARE(page->MGTableView->rectForRowAtIndexPath(Kit::IndexPath::indexPathForRow(2, 0)).height(), 60.0);
    // QCOMPARE inside the lambda returns from the lambda only, so the remaining rows are still
    // checked after a mismatch.
    auto check = [page](int row, const QString &name, const QString &summary, const QString &time, const QString &count) {
        const RowLook look = lookOf(page, row);
        QCOMPARE(look.name, name);
        QCOMPARE(look.summary, summary);
        QCOMPARE(look.time, time);
        QCOMPARE(look.count, count);
    };
    for (int pass = 0; pass < 3; ++pass) {
        check(0, "客服喵", "您好，请问有什么可以帮您", "2016-03-06 09:00:00", "3");
        check(1, "平台消息", "系统维护", "2016-03-03 10:00:00", "");
        check(2, "订单消息", "订单已签收", "2016-03-05 10:00:00", "2");
        check(3, "账户消息", "", "", "");
        if (pass == 0)
            TestSupport::screenshot(page, QStringLiteral("older-message-centre"));
        // Reloads hand the rows other cells; nothing of a row may stay with its old cell.
        page->MGTableView->reloadData();
        // Rows are 60 high, so the three passes scroll by 0, 1 and 2 rows before returning to the
        // top.
        page->MGTableView->setContentOffset(QPointF(0, 60 * pass));
        page->MGTableView->setContentOffset(QPointF(0, 0));
    }
    // A new account message shows after the recount the whole system posts.
    storeCentreMessage("1040905", 5, R"({"flag":2,"title":"优惠券到账"})", 7);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
    // Queued work is run before the row is read, because the cells need not be up to date as soon
    // as the notice is posted.
    QVERIFY(TestSupport::runQueued());
    check(3, "账户消息", "优惠券到账", "2016-03-07 10:00:00", "1");
    check(2, "订单消息", "订单已签收", "2016-03-05 10:00:00", "2");
}

void tst_MessageView::categoryRowOpensItsList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    // Rows and types do not run in step: rows 1, 2 and 3 show types 2, 4 and 5, and row 0 is
    // customer service. The order list also has a title of its own, unlike the row's name.
    QTest::newRow("platform") << 1 << 2 << "平台消息";
    QTest::newRow("order") << 2 << 4 << "订单消息列表";
    QTest::newRow("account") << 3 << 5 << "账户消息";
}

void tst_MessageView::categoryRowOpensItsList()
{
    QFETCH(int, row);
    QFETCH(int, type);
    QFETCH(QString, title);
    // One JSON text serves all three kinds, with id for the order message and flag for the account
    // message.
    storeCentreMessage("1041001", type, R"({"title":"一","id":"201603040001","flag":0})", 4);
    storeCentreMessage("1041002", type, R"({"title":"二","id":"201603040001","flag":0})", 5);
    const QString seller = Singleton::shareInstance()->sellerIdText();
    MessageView *page = openCentre();
    QCOMPARE(lookOf(page, row).count, QStringLiteral("2"));
    // Taken after the centre is open, so only the change caused by the click is measured.
    const int badges = f->badges;
    TestSupport::click(page->MGTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
    QVERIFY(f->quiet());
    QCOMPARE(MessageBaseInfo::getUnreadMessageCountByType(seller, type), 0);
    QCOMPARE(f->badges, badges + 1);
    // The list lies over the centre, inside its view, and came in from the right.
    const QList<StoredMessageListView *> lists = page->findChildren<StoredMessageListView *>();
    QCOMPARE(lists.size(), 1);
    StoredMessageListView *list = lists.first();
    QCOMPARE(list->parentWidget(), page);
    QCOMPARE(list->showType, qint64(1));
    QCOMPARE(list->titleName, title);
    QCOMPARE(list->remotePushListTabView->numberOfSections(), 2);
    if (type == 4)
        TestSupport::screenshot(page, QStringLiteral("older-order-list"));

    // Back: the recount reloads the centre, whose row has lost its circle.
    list->back();
    // The list pointer must not be used from here on, since the wait ends when the list is no
    // longer a child of the page.
    QVERIFY(TestSupport::waitFor([page] { return page->findChildren<StoredMessageListView *>().isEmpty(); }));
    QCOMPARE(lookOf(page, row).count, QString());
    // Reading takes away the circle but not the message: the newer of the two is still the
    // summary.
    QCOMPARE(lookOf(page, row).summary, QStringLiteral("二"));
}

void tst_MessageView::serviceRowSurvivesFaults()
{
    QFETCH(FaultKind, fault);
    Kit::defaults().setObject(1, QStringLiteral("KeFuStats"));
    MessageView *page = openCentre();
    QVERIFY(f->quiet());
    FaultStep step;
    step.service = QStringLiteral("LoginService");
    step.method = QStringLiteral("GetConfigKey");
    step.action.clear();
    step.refusal = TestSupport::RefusalNotice::Fixed;
    step.refusalText = QStringLiteral("客服忙，请稍候再试");
    step.noReplyNotice = step.refusalText;
    step.act = [&] {
        // Chat pages from an earlier attempt are removed first. If one stayed, the success check
        // below would find it and pass without a new page having opened. findChildren returns its
        // own list, so deleting inside the loop does not disturb it.
        for (auto *chat : f->root()->findChildren<BaiChuanViewController *>())
            delete chat;
        TestSupport::click(page->MGTableView->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(0, 0)));
    };
    // The request counts as successful once a chat page exists under the root, whatever the row
    // itself shows.
    step.succeeded = [&] { return !f->root()->findChildren<BaiChuanViewController *>().isEmpty(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

MALL_TEST_MAIN(tst_MessageView)
#include "tst_MessageView.moc"
