// The address management list as a user meets it: leaving with and without addresses, a pick
// (the default made on the server, the opener told, the identity number kept), a prize pick
// (the change, then the prize; a refusal leaves the page), the editor in managing mode, and
// failed requests.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "App/CodeAwareNet.h"
#include "Cart/AddNewAddressView.h"
#include "Cart/UserAddressView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "sandbox/Fault.h"
#include "sandbox/Server.h"
#include "sandbox/Store.h"

namespace {

// Meant for polling inside waitFor: true once the page has no CodeAwareNet child left and
// settle(1) agrees. The page is dereferenced, so a caller whose page may already be gone has to
// test for null first.
bool addressPageIdle(QObject *page)
{
    return page->findChildren<CodeAwareNet *>().isEmpty() && AccountPageFixture::settle(1);
}

} // namespace

class tst_UserAddressPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void leaving_data();
    void leaving();
    void pickMakesTheDefaultAndKeepsTheCardNumber();
    void prizePick_data();
    void prizePick();
    void editorRunsInManagingMode();
    // The rows come from FaultMatrix and fill the "fault" column that the test fetches.
    void pickSurvivesFaults_data() { TestSupport::FaultMatrix::addRows(); }
    void pickSurvivesFaults();
    void screenshot();

private:
    UserAddressView *openList();
    // Must name the account that init logs in, since the tests use it to find that user's
    // addresses in the sandbox store.
    qint64 seller() const { return Sandbox::Seed::merchant.sellerId; }
    // Holds the sandbox server and the root view, and is rebuilt for each test and data row, so
    // changed addresses and added faults do not carry over.
    std::unique_ptr<MineFixture> f;
};

void tst_UserAddressPage::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_UserAddressPage::cleanup()
{
    // Settles while the fixture still exists; after the reset there is no sandbox left to answer.
    AccountPageFixture::settle();
    f.reset();
}

// Returns while the addresses may still be loading, so callers wait for addressPageIdle before
// reading them. Tests that close the page hold it in a QPointer because it may be deleted under
// them.
UserAddressView *tst_UserAddressPage::openList()
{
    auto *page = new UserAddressView(Kit::Screen::bounds(), 1);
    page->present(f->root());
    page->loadAndRefreshData();
    return page;
}

void tst_UserAddressPage::leaving_data()
{
    QTest::addColumn<bool>("withAddresses");
    QTest::newRow("with addresses") << true;
    QTest::newRow("without addresses") << false;
}

void tst_UserAddressPage::leaving()
{
    QFETCH(bool, withAddresses);
    if (!withAddresses)
        f->sandbox.server().store().exec(QStringLiteral("DELETE FROM addresses WHERE user_id = ?"), { seller() });
    // Opened after the delete above, because openList starts the load at once.
    QPointer<UserAddressView> page = openList();
    QVERIFY(TestSupport::waitFor([&] { return addressPageIdle(page); }));
    QCOMPARE(page->addresses.isEmpty(), !withAddresses);
    QList<QVariant> heard;
    page->callback = [&heard](const QVariant &value) { heard << value; };
    // The click waits until the page stands at its final place, x 0.
    QVERIFY(TestSupport::waitFor([&] { return page->pos().x() == 0; }));
    TestSupport::click(page->topImageView->findChild<Kit::Button *>());
    // Deleted and detached from its parent both count as closed. The null test comes first because
    // parentWidget needs a living page.
    QVERIFY(TestSupport::waitFor([&] { return page.isNull() || !page->parentWidget(); }));
    // With addresses left the opener hears nothing; with none it hears exactly one null value.
    QCOMPARE(heard.size(), withAddresses ? 0 : 1);
    if (!withAddresses)
        QVERIFY(heard.first().isNull());
}

void tst_UserAddressPage::pickMakesTheDefaultAndKeepsTheCardNumber()
{
    Sandbox::Store &store = f->sandbox.server().store();
    // Written to all of the seller's addresses, so the picked one has a number to lose if the
    // update request leaves it out.
    store.exec(QStringLiteral("UPDATE addresses SET card_no = '110101199001011234' WHERE user_id = ?"), { seller() });
    QPointer<UserAddressView> page = openList();
    QVERIFY(TestSupport::waitFor([&] { return !page->addresses.isEmpty() && addressPageIdle(page); }));
    // The last row, so with several addresses a wrongly reported row 0 would show. The id is
    // copied now because the page may be gone after the click.
    const int row = int(page->addresses.size()) - 1;
    const int id = page->addresses.at(row)->address_id.toInt();
    QList<int> picked;
    // Id and row go into one flat list, so a second call would make four entries and fail the
    // comparison with { id, row }.
    page->callbackm = [&picked](const std::shared_ptr<AddressInfo> &address, int r) {
        picked << address->address_id.toInt() << r;
    };
    QVERIFY(TestSupport::waitFor([&] { return page->pos().x() == 0; }));
    // The row is scrolled into view and events are processed before its cell is asked for, as a
    // row out of view may have no cell to click.
    page->UATableView->scrollToRowAtIndexPath({ 0, row }, Kit::TableViewScrollPosition::None, false);
    QCoreApplication::processEvents();
    Kit::TableViewCell *cell = page->UATableView->cellForRowAtIndexPath({ 0, row });
    QVERIFY(cell);
    TestSupport::click(cell->contentView());
    QVERIFY(TestSupport::waitFor([&] { return page.isNull() || !page->parentWidget(); }));
    QCOMPARE(picked, (QList<int> { id, row }));
    const QVariantMap stored = store.one(QStringLiteral("SELECT is_default, card_no FROM addresses WHERE id = ?"), { id });
    QCOMPARE(stored.value(QStringLiteral("is_default")).toInt(), 1);
    QCOMPARE(stored.value(QStringLiteral("card_no")).toString(), QStringLiteral("110101199001011234"));
    // Exactly one default: the pick must also clear the former one, not just set its own.
    QCOMPARE(store.value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE user_id = ? AND is_default = 1"), { seller() })
                 .toInt(),
             1);
}

void tst_UserAddressPage::prizePick_data()
{
    QTest::addColumn<bool>("prizeRefused");
    QTest::newRow("prize taken") << false;
    QTest::newRow("prize refused") << true;
}

void tst_UserAddressPage::prizePick()
{
    QFETCH(bool, prizeRefused);
    if (prizeRefused) {
        Sandbox::Fault refusal;
        // Only the prize request is refused; the address update before it is still answered
        // normally.
        refusal.action = QStringLiteral("set_prize_address");
        refusal.mode = Sandbox::Fault::Mode::Code;
        f->sandbox.server().addFault(refusal);
    }
    // A won goods prize of this test's own, waiting for its address.
    f->sandbox.server().store().exec(QStringLiteral("INSERT INTO prizes (draw_id, user_id, activity_id, type, state)"
                                                    " VALUES (1020200, ?, 1020201, 1, 1)"),
                                     { seller() });
    QPointer<UserAddressView> page = openList();
    // These three are set before the pick; the two ids match the prize row inserted above.
    page->isFromMine = true;
    page->draw_id = 1020200;
    page->activity_id = 1020201;
    QVERIFY(TestSupport::waitFor([&] { return !page->addresses.isEmpty() && addressPageIdle(page); }));
    int calls = 0;
    page->callbackm = [&calls](const std::shared_ptr<AddressInfo> &, int) { ++calls; };
    // Read once the page is idle, so the next two requests belong to the pick: from a count of 10,
    // the wait ends at 12 or more.
    const qint64 before = f->sandbox.server().requestCount();
    QCoreApplication::processEvents();
    TestSupport::click(page->UATableView->cellForRowAtIndexPath({ 0, 0 })->contentView());
    QVERIFY(TestSupport::waitFor([&] {
        // A successful pick may already have deleted the page, so idleness is asked only while it
        // exists.
        return f->sandbox.server().requestCount() >= before + 2 && (page.isNull() || addressPageIdle(page));
    }));
    const QStringList log = f->sandbox.server().recentLog();
    // The two newest log entries are joined into one text, where the earlier position means the
    // earlier request.
    const QString tail = log.mid(log.size() - 2).join(u'\n');
    QVERIFY2(tail.indexOf(QStringLiteral("updateuser_address")) < tail.indexOf(QStringLiteral("set_prize_address")),
             qPrintable(tail));
    const int state = f->sandbox.server().store().value(QStringLiteral("SELECT state FROM prizes WHERE draw_id = 1020200")).toInt();
    // The prize starts in state 1 and moves to 2 only when the address is taken.
    QCOMPARE(state, prizeRefused ? 1 : 2);
    if (prizeRefused) {
        QVERIFY(page && page->parentWidget());
        QCOMPARE(calls, 0);
    } else {
        QVERIFY(TestSupport::waitFor([&] { return page.isNull() || !page->parentWidget(); }));
        QCOMPARE(calls, 1);
    }
}

void tst_UserAddressPage::editorRunsInManagingMode()
{
    QPointer<UserAddressView> page = openList();
    // No draw_id is set here, unlike in prizePick, so this is plain managing of addresses.
    page->isFromMine = true;
    QVERIFY(TestSupport::waitFor([&] { return !page->addresses.isEmpty() && addressPageIdle(page); }));
    QList<QVariant> heard;
    page->callback = [&heard](const QVariant &value) { heard << value; };
    QCoreApplication::processEvents();
    auto *row = page->UATableView->cellForRowAtIndexPath({ 0, 0 });
    // The change button is found by its tag, 10000; the cast gives null if that view is missing or
    // is no button.
    auto *change = qobject_cast<Kit::Button *>(row->contentView()->viewWithTag(10000));
    QVERIFY(change);
    TestSupport::click(change);
    AddNewAddressView *editor = nullptr;
    QVERIFY(TestSupport::waitFor([&] {
        // Polled until the page on top is the editor; the lambda leaves the pointer in the local
        // variable for the checks below.
        editor = qobject_cast<AddNewAddressView *>(f->topPage(page));
        return editor != nullptr;
    }));
    QVERIFY(editor->isFromMine);
    QVERIFY(editor->isFromUserAddress);
    // False because the list already holds addresses.
    QVERIFY(!editor->isFirstAddress);
    QCOMPARE(editor->Address->address_id, page->addresses.first()->address_id);
    // The editor's back button: this page's callback hears nothing.
    editor->BackBlock(QVariant());
    // The callback does run, once, and its null value is what tells the opener that nothing was
    // chosen.
    QCOMPARE(heard.size(), 1);
    QVERIFY(heard.first().isNull());
}

void tst_UserAddressPage::pickSurvivesFaults()
{
    QFETCH(TestSupport::FaultKind, fault);
    QPointer<UserAddressView> page = openList();
    // The list must be loaded before the matrix runs, so that the fault meets the update request
    // and not the loading.
    QVERIFY(TestSupport::waitFor([&] { return !page->addresses.isEmpty() && addressPageIdle(page); }));
    int calls = 0;
    page->callbackm = [&calls](const std::shared_ptr<AddressInfo> &, int) { ++calls; };
    TestSupport::FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("updateuser_address");
    step.noReplyNotice = QStringLiteral("网络异常");
    // The cell is looked up inside the step, so each run of it taps the cell the table holds at
    // that moment.
    step.act = [&] {
        QCoreApplication::processEvents();
        TestSupport::click(page->UATableView->cellForRowAtIndexPath({ 0, 0 })->contentView());
    };
    // callbackm stands for success: the opener is told only after the pick has gone through.
    step.succeeded = [&] { return calls > 0; };
    FAULT_MATRIX_VERIFY(TestSupport::FaultMatrix(f->sandbox).run(step, fault));
}

void tst_UserAddressPage::screenshot()
{
    UserAddressView *page = openList();
    QVERIFY(TestSupport::waitFor([&] { return !page->addresses.isEmpty() && addressPageIdle(page); }));
    // Waits for the page to reach x 0, so the picture shows it in place; an empty result from
    // screenshot counts as failure.
    QVERIFY(TestSupport::waitFor([&] { return page->pos().x() == 0; }));
    QVERIFY(!TestSupport::screenshot(page, QStringLiteral("UserAddressView")).isEmpty());
}

MALL_TEST_MAIN(tst_UserAddressPage)
#include "tst_UserAddressPage.moc"
