// The address list, picker and editor as a user meets them, against the sandbox: a first
// address, a second, edit, delete, picks for an order and for a prize, the editor's checks and
// where it goes after a save.
#include "AddressSteps.h"
#include "TestMain.h"

#include "Cart/AddNewAddressRules.h"
#include "Cart/AddNewAddressView.h"
#include "Cart/ChooseAddressView.h"
#include "Cart/SelectAddressCell.h"
#include "Cart/SelectAddressView.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Switch.h"
#include "MineFixture.h"
#include "Waiting.h"
#include "sandbox/Store.h"

// Named, not anonymous: the test class below holds one of these.
namespace AddressPagesTest {

// Drives the address pages by taps and typed text, waits for the list's DataSource or a toast to
// change, then reads the addresses or prizes table to see what was stored. This fixture adds to
// MineFixture the lookups the tests share: an opened list, the newest editor, a row's cell and the
// logged-in account's stored rows. The seller account (user 1001) starts without addresses, while
// the merchant has two, of which 180001 is the default. Cells and editors are looked up again
// after each step, as a save or reload can replace them. The last two tests open no page and call
// the routing rules and the request maps directly.
struct AddressFixture : MineFixture
{
    Sandbox::Store &store() { return sandbox.server().store(); }

    // The mode flags are set before the page is presented and loaded. The answer of settle() is
    // dropped, so a test that needs rows still has to wait for DataSource to reach its size.
    SelectAddressView *openList(bool mine, bool prize = false, bool sea = false)
    {
        auto *page = new SelectAddressView(Kit::Screen::bounds(), sea);
        page->setIsFromMine(mine);
        page->setIsFromPrize(prize);
        page->present();
        page->loadAndRefreshData();
        settle();
        return page;
    }

    // Answers the last AddNewAddressView among the root's direct children: Qt appends new
    // children, so that is the one opened most recently. Null when none is there.
    AddNewAddressView *editor() const
    {
        const auto list = root()->findChildren<AddNewAddressView *>(QString(), Qt::FindDirectChildrenOnly);
        return list.isEmpty() ? nullptr : list.last();
    }

    // Looks in section 0. The cast is unchecked, so the row must exist and be shown by a
    // SelectAddressCell.
    static SelectAddressCell *cellAt(SelectAddressView *page, int row)
    {
        return static_cast<SelectAddressCell *>(page->TableView->cellForRowAtIndexPath({ 0, row }));
    }

    // The names run from the province down to the district, and each must exist under the one
    // before it.
    static void chooseRegion(AddNewAddressView *page, const QStringList &names)
    {
        AddressSteps::chooseRegion(page, names);
    }

    void fill(AddNewAddressView *page, const QString &name, const QString &phone, const QString &street)
    {
        AddressSteps::fill(page, name, phone, street);
    }

    // The condition is pasted into the SQL after the user id's test, so its arguments bind after
    // that id and a condition with OR needs its own brackets. The id comes from the login, so a
    // test must log in first.
    QVariantMap addressRow(const QString &where, const QVariantList &args = {})
    {
        return store().one(QStringLiteral("SELECT * FROM addresses WHERE user_id = ? AND ") + where,
                           QVariantList { Singleton::shareInstance()->sellerId() } + args);
    }
};

} // namespace AddressPagesTest
using namespace AddressPagesTest;

class tst_AddressPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void newUserAddsEditsAndDeletes();
    void pickForOrderMakesItDefault();
    void backTellsTheOpenerNothing();
    void rowActionsDuringAReloadActOnTheShownList();
    void secondSaveTapStoresNothing();
    void pickForPrizeClosesOnlyOnSuccess_data();
    void pickForPrizeClosesOnlyOnSuccess();
    void editorChecks_data();
    void editorChecks();
    void editKeepsStoredNumber_data();
    void editKeepsStoredNumber();
    void editKeepsTheRegion_data();
    void editKeepsTheRegion();
    void routeAfterSave_data();
    void routeAfterSave();
    void addressObjects();

private:
    std::unique_ptr<AddressFixture> f;
};

// No login here: each test picks its account, as some need the empty one and others the one with
// two addresses.
void tst_AddressPages::init()
{
    f = std::make_unique<AddressFixture>();
}

void tst_AddressPages::cleanup()
{
    f.reset();
}

void tst_AddressPages::newUserAddsEditsAndDeletes()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    SelectAddressView *list = f->openList(true);
    // The empty list is the precondition for everything below: it is what makes the next address
    // the first one.
    QCOMPARE(list->DataSource.size(), 0);
    TestSupport::screenshot(f->window->window(), QStringLiteral("address-list-empty"));

    QVariantList announced;
    // Declared after the list the handler writes to, so it is destroyed before that list.
    QObject listener;
    Kit::NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("GetAddressInfo"),
                                                         [&announced](const Kit::Notification &note) {
                                                             announced << note.userInfo.value(QStringLiteral("Data"));
                                                         });
    // A first address is the default even with the switch off.
    auto *footer = qobject_cast<Kit::View *>(list->TableView->footerViewForSection(0));
    // The add button sits in the section's footer and is found by its tag, so the tag has to match
    // the one the list page sets.
    QVERIFY(footer && footer->viewWithTag(21000));
    TestSupport::click(footer->viewWithTag(21000));
    AddNewAddressView *editor = f->editor();
    QVERIFY(editor);
    QVERIFY(editor->isFirstAddress);
    QCOMPARE(editor->titleName, QStringLiteral("新增收货人地址"));
    QCOMPARE(editor->addbtn->titleLabel()->text(), QStringLiteral("保存"));
    QVERIFY(!editor->mSwitch->isOn());
    f->fill(editor, QStringLiteral("张三"), QStringLiteral("13912345678"), QStringLiteral("中央大街 1 号"));
    f->chooseRegion(editor, { QStringLiteral("黑龙江省"), QStringLiteral("哈尔滨市"), QStringLiteral("道里区") });
    QCOMPARE(editor->szdqText->text(), QStringLiteral("黑龙江省哈尔滨市道里区"));
    TestSupport::screenshot(f->window->window(), QStringLiteral("address-editor-ordinary"));
    TestSupport::click(editor->addbtn);
    // Waiting for the list rather than the toast proves that the page under the editor loaded its
    // data again after the save.
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 1; }));
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("添加成功"));
    // Closing may hide the editor, detach it or destroy it, and destruction can come later, so
    // each of these counts as closed.
    QVERIFY(f->editor() == nullptr || f->editor()->isHidden() || !f->editor()->parentWidget());
    // The condition is true for every row, which is enough while the account has a single address.
    QVariantMap first = f->addressRow(QStringLiteral("1 = 1"));
    // The new address is announced with its id.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().toLongLong(), first.value(QStringLiteral("id")).toLongLong());
    QCOMPARE(first.value(QStringLiteral("is_default")).toInt(), 1);
    // Nobody typed a postcode: a new address without one is stored with 150000.
    QCOMPARE(first.value(QStringLiteral("zip")).toString(), QStringLiteral("150000"));
    // The ordinary form has no identity field, so the number is stored empty.
    QCOMPARE(first.value(QStringLiteral("card_no")).toString(), QString());
    // The district was chosen by its name; the stored value is its code.
    QCOMPARE(first.value(QStringLiteral("area")).toInt(), 230102);
    QCOMPARE(list->DataSource.first()->oneLineAddress(), QStringLiteral("黑龙江省哈尔滨市道里区中央大街 1 号"));

    // A second address keeps the switch's answer (off).
    list->AddAddress();
    editor = f->editor();
    QVERIFY(!editor->isFirstAddress);
    // An eight-digit phone and an empty street are both accepted here.
    f->fill(editor, QStringLiteral("李四"), QStringLiteral("87654321"), QString());
    f->chooseRegion(editor, { QStringLiteral("浙江省"), QStringLiteral("杭州市"), QStringLiteral("西湖区") });
    TestSupport::click(editor->addbtn);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    QCOMPARE(f->addressRow(QStringLiteral("accept_name = '李四'")).value(QStringLiteral("is_default")).toInt(), 0);
    // The image names read the other way round from what one expects: ico_ensure marks the default
    // address and ico_default marks one that is not the default.
    QCOMPARE(f->cellAt(list, 0)->defaultImageName, QStringLiteral("ico_ensure"));
    QCOMPARE(f->cellAt(list, 1)->defaultImageName, QStringLiteral("ico_default"));
    QVERIFY(f->cellAt(list, 0)->IdCardlab->isHidden());
    TestSupport::screenshot(f->window->window(), QStringLiteral("address-list"));

    // Edit the second: the default row shows, and switching it on moves the default mark.
    TestSupport::click(f->cellAt(list, 1)->EditBtn);
    editor = f->editor();
    QCOMPARE(editor->titleName, QStringLiteral("修改收货人地址"));
    QVERIFY(!editor->defaultView->isHidden());
    QCOMPARE(editor->sjrText->text(), QStringLiteral("李四"));
    editor->sjrText->setText(QString());
    f->typeInto(editor->sjrText, QStringLiteral("李四二"));
    TestSupport::click(editor->mSwitch);
    QVERIFY(editor->mSwitch->isOn());
    TestSupport::click(editor->addbtn);
    // The previous save left "添加成功" as the last toast, so this text can only come from the change.
    QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == u"修改成功"; }));
    // The toast alone does not show that the list has been loaded again, and the rows used below
    // must be the new ones.
    QVERIFY(TestSupport::waitFor([&] {
        return list->DataSource.size() == 2 && list->DataSource.at(1)->accept_name == u"李四二";
    }));
    QCOMPARE(f->addressRow(QStringLiteral("accept_name = '李四二'")).value(QStringLiteral("is_default")).toInt(), 1);
    // The default mark moves rather than being added: setting it on one address clears it on the
    // other.
    QCOMPARE(f->addressRow(QStringLiteral("accept_name = '张三'")).value(QStringLiteral("is_default")).toInt(), 0);

    // Delete the first after the question; "取消" sends nothing.
    TestSupport::click(f->cellAt(list, 0)->DeleteBtn);
    Kit::AlertView *question = Kit::AlertView::visibleAlerts().value(0);
    QVERIFY(question);
    QCOMPARE(question->title(), QStringLiteral("确定删除该地址吗？"));
    TestSupport::click(question->buttonAtIndex(0));
    // A wrongly sent delete would need time to reach the server. The round trip gives it that
    // time, so the count of 2 means something.
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(f->store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE user_id = 1001")).toInt(), 2);
    // The same row again, this time confirmed with button 1. Row 0 is "张三", so "李四二" is the
    // address that must be left.
    TestSupport::click(f->cellAt(list, 0)->DeleteBtn);
    TestSupport::click(Kit::AlertView::visibleAlerts().value(0)->buttonAtIndex(1));
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 1; }));
    QCOMPARE(list->DataSource.first()->accept_name, QStringLiteral("李四二"));

    // Tapping a row in managing mode sends nothing and closes nothing.
    TestSupport::click(f->cellAt(list, 0)->NameLab);
    // Again a round trip before the check, so that a request sent by mistake would have had its
    // effect on the page.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(list->parentWidget());
}

void tst_AddressPages::pickForOrderMakesItDefault()
{
    f->storeLogin(Sandbox::Seed::merchant, 1);
    // The stored numbers differ: the pick must keep the mobile that orders use.
    f->store().exec(QStringLiteral("UPDATE addresses SET telphone = '045112345678', zip = '310000' WHERE id = 180002"));
    // The arguments open the list for picking, not for a prize, in its cross-border form.
    SelectAddressView *list = f->openList(false, false, true);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    std::shared_ptr<AddressInfo> picked;
    int pickedRow = -1;
    // A failing QCOMPARE in here leaves only the lambda, before picked is set, so the wait after
    // the tap would fail as well.
    list->callbackm = [&](const std::shared_ptr<AddressInfo> &address, int row) {
        // The change is stored before the opener hears of the pick.
        QCOMPARE(f->addressRow(QStringLiteral("id = 180002")).value(QStringLiteral("is_default")).toInt(), 1);
        picked = address;
        pickedRow = row;
    };
    // A successful pick closes the list and may destroy it, so the last check must not rely on the
    // plain pointer.
    QPointer<SelectAddressView> guard(list);
    TestSupport::click(f->cellAt(list, 1)->NameLab);
    QVERIFY(TestSupport::waitFor([&] { return bool(picked); }));
    QCOMPARE(pickedRow, 1);
    QCOMPARE(picked->accept_name, QStringLiteral("王五"));
    const QVariantMap row = f->addressRow(QStringLiteral("id = 180002"));
    // The pick sends the whole address back to the server, so mobile, telphone and zip are each
    // checked for surviving it. With the two phone numbers different, a mix-up between them would
    // show.
    QCOMPARE(row.value(QStringLiteral("mobile")).toString(), QStringLiteral("87654321"));
    QCOMPARE(row.value(QStringLiteral("telphone")).toString(), QStringLiteral("045112345678"));
    QCOMPARE(row.value(QStringLiteral("zip")).toString(), QStringLiteral("310000"));
    QCOMPARE(f->addressRow(QStringLiteral("id = 180001")).value(QStringLiteral("is_default")).toInt(), 0);
    // Lets the closing that the pick started finish before the page is looked at.
    f->flush();
    QVERIFY(!guard || !guard->parentWidget());
}

void tst_AddressPages::backTellsTheOpenerNothing()
{
    f->storeLogin(Sandbox::Seed::merchant, 1);
    // A QPointer, because the test ends by waiting for the page to be destroyed.
    QPointer<SelectAddressView> list = f->openList(false);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    QVariantList heard;
    int picks = 0;
    // The page has two ways to answer: callback is called on closing, callbackm only for a pick.
    list->callback = [&heard](const QVariant &value) { heard << value; };
    list->callbackm = [&picks](const std::shared_ptr<AddressInfo> &, int) { ++picks; };
    // The top bar's back button.
    Kit::Button *backButton = list->topImageView->findChild<Kit::Button *>();
    QVERIFY(backButton);
    TestSupport::click(backButton);
    QCOMPARE(heard.size(), 1);
    // Going back does call the opener, exactly once, but with a null value, so an opener has to be
    // ready for one.
    QVERIFY(heard.first().isNull());
    // The flush is part of the condition, since the page may need several turns before it is
    // really gone.
    QVERIFY(TestSupport::waitFor([&] { f->flush(); return !list; }));
    QCOMPARE(picks, 0);
    // Nothing was made the default on the way out.
    QCOMPARE(f->addressRow(QStringLiteral("id = 180001")).value(QStringLiteral("is_default")).toInt(), 1);
}

void tst_AddressPages::rowActionsDuringAReloadActOnTheShownList()
{
    f->storeLogin(Sandbox::Seed::merchant, 1);
    SelectAddressView *list = f->openList(true);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    // A reload is under way (another page saved an address) when a row's "编辑" acts (the
    // loading indicator keeps a finger off the row meanwhile, so the row's action is taken
    // directly).
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("refreshData"));
    // Nothing waits between the notification and this call, so the action meets the page with its
    // reload still unanswered. An implementation that emptied its list at the start of a reload
    // would have no address to edit here.
    f->cellAt(list, 0)->EditAddress();
    AddNewAddressView *editor = f->editor();
    QVERIFY(editor);
    QVERIFY(editor->Address);
    QCOMPARE(editor->titleName, QStringLiteral("修改收货人地址"));
    QCOMPARE(editor->sjrText->text(), QStringLiteral("李四"));
    // Closed by hand, so that the next editor looked up is the one AddAddress() opens.
    editor->removeFromSuperview();
    // The add button during a reload: the user has addresses, so a new one is not the first.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("refreshData"));
    // "First address" must not be decided from a list that is empty only because it is loading;
    // that would make the new address the default.
    list->AddAddress();
    QVERIFY(!f->editor()->isFirstAddress);
    f->editor()->removeFromSuperview();
    // A delete asked for during a reload removes the row the user asked about.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("refreshData"));
    // The question is raised for row 1, "王五", while the reload is still running.
    f->cellAt(list, 1)->DeleteAddress();
    // The reload is allowed to end before the question is answered. The delete therefore has to
    // remember the address itself, not a cell or row that the reload may have replaced.
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    QVERIFY(TestSupport::roundTrip());
    TestSupport::click(Kit::AlertView::visibleAlerts().value(0)->buttonAtIndex(1));
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 1; }));
    QCOMPARE(list->DataSource.first()->accept_name, QStringLiteral("李四"));
}

void tst_AddressPages::secondSaveTapStoresNothing()
{
    f->storeLogin(Sandbox::Seed::seller, 0);
    SelectAddressView *list = f->openList(true);
    list->AddAddress();
    AddNewAddressView *editor = f->editor();
    QVERIFY(editor);
    f->fill(editor, QStringLiteral("张三"), QStringLiteral("13912345678"), QStringLiteral("中央大街 1 号"));
    f->chooseRegion(editor, { QStringLiteral("黑龙江省"), QStringLiteral("哈尔滨市"), QStringLiteral("道里区") });
    // "保存" twice before the answer (the loading indicator may keep the finger off the button,
    // so the second tap's action is taken directly).
    TestSupport::click(editor->addbtn);
    // Comes right after the first tap, with no wait in between, so the first save has not been
    // answered yet. The editor has to ignore it by itself.
    editor->BtnClicked();
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"添加成功"; }));
    // Time for a second request, had one been sent, to be stored before the rows are counted.
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(f->store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE user_id = 1001")).toInt(), 1);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 1; }));
}

void tst_AddressPages::pickForPrizeClosesOnlyOnSuccess_data()
{
    QTest::addColumn<int>("drawId");
    QTest::addColumn<bool>("closes");
    // The drawId selects the prize and closes says whether the server accepts this account for it.
    // On a refusal the picker must stay open so that the user is not left without an answer.
    QTest::newRow("own prize") << 180002 << true;
    QTest::newRow("someone else's prize") << 180001 << false;
}

void tst_AddressPages::pickForPrizeClosesOnlyOnSuccess()
{
    QFETCH(int, drawId);
    QFETCH(bool, closes);
    f->storeLogin(Sandbox::Seed::merchant, 1);
    QPointer<SelectAddressView> list = f->openList(false, true);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    // The prize ids are set after the page is open, which is early enough because they are needed
    // only when a row is tapped.
    list->draw_id = drawId;
    list->activity_id = 180001;
    int calls = 0;
    list->callbackm = [&](const std::shared_ptr<AddressInfo> &, int) { ++calls; };
    TestSupport::click(f->cellAt(list, 0)->NameLab);
    // There is no visible change to wait for when the server refuses, so the test lets the
    // exchange run out instead.
    QVERIFY(f->settle());
    QVERIFY(TestSupport::roundTrip());
    QCOMPARE(calls, closes ? 1 : 0);
    f->flush();
    QCOMPARE(bool(list && list->parentWidget()), !closes);
    const QVariantMap prize = f->store().one(QStringLiteral("SELECT * FROM prizes WHERE draw_id = ?"), { drawId });
    // Row 0 is "李四", so that name reaches the prize on success; a refused pick must leave the
    // prize's name empty.
    QCOMPARE(prize.value(QStringLiteral("name")).toString(), closes ? QStringLiteral("李四") : QString());
    if (closes)
        QCOMPARE(prize.value(QStringLiteral("card_no")).toString(), QStringLiteral("230103199001011234"));
}

void tst_AddressPages::editorChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("region");
    QTest::addColumn<QString>("cardNo");
    QTest::addColumn<QString>("toast"); // empty: saved
    QTest::newRow("name of spaces") << "   " << "13912345678" << true << "" << "请填写收件人!";
    QTest::newRow("no phone") << "张三" << "" << true << "" << "手机号码不能为空";
    QTest::newRow("8 digits") << "张三" << "87654321" << true << "" << "";
    // Nine digits fall between the two accepted lengths, 8 and 11.
    QTest::newRow("9 digits") << "张三" << "876543210" << true << "" << "请输入正确的手机号码";
    QTest::newRow("11 digits") << "张三" << "13912345678" << true << "" << "";
    QTest::newRow("no region") << "张三" << "13912345678" << false << "" << "请选择所在地区!";
    // The test body reads the "sea" at the start of the row's name to open the cross-border form,
    // so renaming such a row changes what it tests.
    QTest::newRow("sea: no number") << "张三" << "13912345678" << true << "" << "请输入身份证号";
    // One character short of 18; the next two rows are the accepted lengths, 15 digits and 18 with
    // a closing X.
    QTest::newRow("sea: 17 characters") << "张三" << "13912345678" << true << "23010319900101123" << "身份证号码错误";
    QTest::newRow("sea: 15 digits") << "张三" << "13912345678" << true << "230103900101123" << "";
    QTest::newRow("sea: 18 with X") << "张三" << "13912345678" << true << "23010319900101123X" << "";
}

void tst_AddressPages::editorChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(bool, region);
    QFETCH(QString, cardNo);
    QFETCH(QString, toast);
    f->storeLogin(Sandbox::Seed::seller, 0);
    // The form is chosen by the row's name, not by a column.
    const bool sea = QString::fromLatin1(QTest::currentDataTag()).startsWith(u"sea");
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, sea);
    editor->isFromMine = true;
    editor->isFromUserAddress = true;
    editor->loadAndRefreshData();
    editor->present();
    f->typeInto(editor->sjrText, name);
    f->typeInto(editor->sjhText, phone);
    if (sea) {
        f->typeInto(editor->IdCardText, cardNo);
        // The field must take each character as typed. Otherwise a refusal below could come from
        // dropped characters and not from the check on saving.
        QCOMPARE(editor->IdCardText->text(), cardNo);
        if (cardNo == u"23010319900101123X")
            TestSupport::screenshot(f->window->window(), QStringLiteral("address-editor-cross-border"));
    }
    if (region)
        f->chooseRegion(editor, { QStringLiteral("北京市"), QStringLiteral("市辖区"), QStringLiteral("朝阳区") });
    // The last toast outlives a row, so an old text could otherwise pass for this row's answer.
    Kit::Toast::clearLastText();
    TestSupport::click(editor->addbtn);
    if (toast.isEmpty()) {
        QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"添加成功"; }));
        // On the ordinary form the number column stays empty, even though the data row has a
        // cardNo column.
        QCOMPARE(f->store().value(QStringLiteral("SELECT card_no FROM addresses WHERE user_id = 1001")).toString(),
                 sea ? cardNo : QString());
    } else {
        // Compared without waiting: the editor refuses during the tap, before anything is sent.
        QCOMPARE(Kit::Toast::lastText(), toast);
        // After a round trip the account must still have no address, which shows that the refusal
        // also kept the request back.
        QVERIFY(TestSupport::roundTrip());
        QCOMPARE(f->store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE user_id = 1001")).toInt(), 0);
    }
}

void tst_AddressPages::editKeepsStoredNumber_data()
{
    QTest::addColumn<bool>("sea");
    QTest::addColumn<QString>("typed"); // null: the field is not touched
    QTest::addColumn<QString>("stored");
    // The field shows only the masked number. Saving it untouched must store the full number
    // again, not the text with the stars.
    QTest::newRow("cross-border, masked kept") << true << QString() << "230103199001011234";
    QTest::newRow("cross-border, retyped") << true << "11010119800101002X" << "11010119800101002X";
    // The personal centre's list opens the ordinary form, which has no identity field.
    QTest::newRow("ordinary form keeps it") << false << QString() << "230103199001011234";
}

void tst_AddressPages::editKeepsStoredNumber()
{
    QFETCH(bool, sea);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    f->storeLogin(Sandbox::Seed::merchant, 1);
    SelectAddressView *list = f->openList(true, false, sea);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 2; }));
    QVERIFY(f->cellAt(list, 0));
    TestSupport::click(f->cellAt(list, 0)->EditBtn);
    AddNewAddressView *editor = f->editor();
    QVERIFY(editor);
    // The default address hides its default row and stays the default.
    QVERIFY(editor->defaultView->isHidden());
    if (!sea) {
        // The ordinary form leaves both pointers null. The block below that types a number is kept
        // away from them because this row's typed is null.
        QVERIFY(!editor->IdCardText);
        QVERIFY(!editor->noticeLabel);
        editor->sjrText->setText(QString());
        f->typeInto(editor->sjrText, QStringLiteral("李四改"));
    } else {
        QVERIFY(editor->IdCardText);
        // The first four and last four of the 18 characters stay and the ten between them become
        // stars: 230103199001011234 shows as 2301, ten stars, 1234.
        QCOMPARE(editor->IdCardText->text(), QStringLiteral("2301**********1234"));
        QVERIFY(editor->noticeLabel);
        QVERIFY(editor->noticeLabel->text().contains(QStringLiteral("“Tovima”海淘商品")));
    }
    // Tests for null, not empty, since null is how the data rows say that the field is left alone.
    if (!typed.isNull()) {
        // Letters and a masked text mixed with digits are refused; clearing is taken.
        editor->IdCardText->becomeFirstResponder();
        QTest::keyClick(editor->IdCardText->editor(), Qt::Key_End);
        // A digit added to the masked text would give a mix that is neither the mask nor a number,
        // so the field must stay as it was.
        QTest::keyClicks(editor->IdCardText->editor(), QStringLiteral("7"));
        QCOMPARE(editor->IdCardText->text(), QStringLiteral("2301**********1234"));
        editor->IdCardText->setText(QString());
        // The leading "A" must be dropped while the closing X is kept, so the field ends up equal
        // to typed.
        f->typeInto(editor->IdCardText, QStringLiteral("A") + typed);
        QCOMPARE(editor->IdCardText->text(), typed);
    }
    TestSupport::click(editor->addbtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"修改成功"; }));
    const QVariantMap row = f->addressRow(QStringLiteral("id = 180001"));
    QCOMPARE(row.value(QStringLiteral("card_no")).toString(), stored);
    QCOMPARE(row.value(QStringLiteral("is_default")).toInt(), 1);
    // A change keeps the postcode already stored; the 150000 given to addresses without one must
    // not replace it.
    QCOMPARE(row.value(QStringLiteral("zip")).toString(), QStringLiteral("150001"));
    if (!sea)
        QCOMPARE(row.value(QStringLiteral("accept_name")).toString(), QStringLiteral("李四改"));
}

void tst_AddressPages::editKeepsTheRegion_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("city");
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("shown");
    // The codes nest: 230103 lies in city 230100, which lies in province 230000. The shown text is
    // the three names joined.
    QTest::newRow("Harbin") << 230000 << 230100 << 230103 << "黑龙江省哈尔滨市南岗区";
    // The second level here is "市辖区", which has its own code, 110100, and also appears in the
    // shown text.
    QTest::newRow("Beijing, Haidian") << 110000 << 110100 << 110108 << "北京市市辖区海淀区";
    QTest::newRow("Shijiazhuang") << 130000 << 130100 << 130102 << "河北省石家庄市长安区";
}

void tst_AddressPages::editKeepsTheRegion()
{
    QFETCH(int, province);
    QFETCH(int, city);
    QFETCH(int, area);
    QFETCH(QString, shown);
    f->storeLogin(Sandbox::Seed::seller, 0);
    // Only the codes are inserted, no region names, so the names seen on the pages have to be
    // found from the codes. The row must be there before the list opens, as the first load is what
    // shows it.
    f->store().exec(QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area, address,"
                                   " mobile, is_default) VALUES (190950, 1001, '赵六', '100080', ?, ?, ?, '中山路8号',"
                                   " '13800000001', 1)"),
                    { province, city, area });
    SelectAddressView *list = f->openList(true);
    QVERIFY(TestSupport::waitFor([&] { return list->DataSource.size() == 1; }));
    QCOMPARE(f->cellAt(list, 0)->AddressLab->text(), shown + QStringLiteral("中山路8号"));
    TestSupport::click(f->cellAt(list, 0)->EditBtn);
    AddNewAddressView *editor = f->editor();
    QVERIFY(editor);
    // The saved region shows, and a save that leaves it alone keeps it.
    QCOMPARE(editor->szdqText->text(), shown);
    editor->sjrText->setText(QString());
    f->typeInto(editor->sjrText, QStringLiteral("赵六改"));
    TestSupport::click(editor->addbtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == u"修改成功"; }));
    const QVariantMap row = f->addressRow(QStringLiteral("id = 190950"));
    QCOMPARE(row.value(QStringLiteral("accept_name")).toString(), QStringLiteral("赵六改"));
    // The region chooser was never opened, so the editor has to send back the three codes it
    // loaded; an empty or zero region would show here.
    QCOMPARE(row.value(QStringLiteral("province")).toInt(), province);
    QCOMPARE(row.value(QStringLiteral("city")).toInt(), city);
    QCOMPARE(row.value(QStringLiteral("area")).toInt(), area);
}

void tst_AddressPages::routeAfterSave_data()
{
    using AddNewAddressRules::AfterSave;
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("submitOrder");
    QTest::addColumn<bool>("mine");
    QTest::addColumn<bool>("hasData");
    // True as well when there is no data at all, so hasData is what separates an absent value from
    // a null one.
    QTest::addColumn<bool>("dataNull");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("posts");
    // A change never posts the address, even with data in the answer. Where it goes depends on the
    // mine flag: managing closes the editor alone, picking closes all.
    QTest::newRow("edit, managing") << true << false << true << true << false << int(AfterSave::CloseSelf) << false;
    QTest::newRow("edit, picking") << true << false << false << true << false << int(AfterSave::CloseAll) << false;
    QTest::newRow("order, id") << false << true << false << true << false << int(AfterSave::BackToOrder) << false;
    // Absent and null differ for an order: without data the route still goes back to the order,
    // but with an explicit null it stays on the editor.
    QTest::newRow("order, absent") << false << true << false << false << true << int(AfterSave::BackToOrder) << false;
    QTest::newRow("order, null") << false << true << false << true << true << int(AfterSave::Stay) << false;
    QTest::newRow("managing, id") << false << false << true << true << false << int(AfterSave::CloseSelf) << true;
    // Managing closes the editor whether or not an id came back; the id only decides if the
    // address is posted.
    QTest::newRow("managing, null") << false << false << true << true << true << int(AfterSave::CloseSelf) << false;
    QTest::newRow("picking, id") << false << false << false << true << false << int(AfterSave::CloseAll) << true;
    QTest::newRow("picking, null") << false << false << false << true << true << int(AfterSave::Stay) << false;
    // For a pick without an id there is nothing to hand over, so the editor stays open, for an
    // absent value just as for a null one.
    QTest::newRow("picking, absent") << false << false << false << false << true << int(AfterSave::Stay) << false;
}

void tst_AddressPages::routeAfterSave()
{
    QFETCH(bool, edit);
    QFETCH(bool, submitOrder);
    QFETCH(bool, mine);
    QFETCH(bool, hasData);
    QFETCH(bool, dataNull);
    QFETCH(int, next);
    QFETCH(bool, posts);
    AddNewAddressRules::SaveFlags flags;
    flags.edit = edit;
    flags.isFromSubmitOrder = submitOrder;
    flags.isFromMine = mine;
    // Derived, not a column: in these rows an editor is opened either from an order or from the
    // address pages.
    flags.isFromUserAddress = !submitOrder;
    // Set for every row, so the expected routes hold for an editor that has a callback.
    flags.hasCallback = true;
    const auto route = AddNewAddressRules::routeAfterSave(flags, hasData, dataNull);
    QCOMPARE(int(route.next), next);
    QCOMPARE(route.postAddressInfo, posts);
}

void tst_AddressPages::addressObjects()
{
    AddressInfo record;
    // The record's fields take text as well as numbers. The mix here checks that the maps turn
    // both into the right type.
    record.address_id = QStringLiteral("77");
    record.accept_name = QStringLiteral("王五");
    record.telphone = QStringLiteral("045112345678");
    record.mobile = QStringLiteral("13900000000");
    record.province = QStringLiteral("230000");
    record.city = 230100;
    // Not a number on purpose: it must come out as 0 in the map, not as an error.
    record.area = QStringLiteral("x");
    record.card_no = QStringLiteral("230103199001011234");
    const QVariantMap pick = AddressObject::forPick(QStringLiteral("1001"), record);
    QCOMPARE(pick.value(QStringLiteral("mobile")).toString(), record.mobile);
    QCOMPARE(pick.value(QStringLiteral("telphone")).toString(), record.telphone);
    // The record has no zip, so the map fills in 150000.
    QCOMPARE(pick.value(QStringLiteral("zip")).toString(), QStringLiteral("150000"));
    QCOMPARE(pick.value(QStringLiteral("province")).toInt(), 230000);
    QCOMPARE(pick.value(QStringLiteral("area")).toInt(), 0);
    // A pick always asks for the default mark, whatever the record says.
    QCOMPARE(pick.value(QStringLiteral("default")).toInt(), 1);
    QCOMPARE(pick.value(QStringLiteral("card_no")).toString(), record.card_no);
    QVERIFY(!AddressObject::forManagementPick(QStringLiteral("1001"), record).contains(QStringLiteral("card_no")));
    AddressObject::Form form;
    // The form holds the masked text, as it does when the user leaves the field alone; the change
    // map must recognise it and put the record's full number back.
    form.cardNo = record.maskedCardNo();
    QCOMPARE(AddressObject::forChangedAddress(QStringLiteral("1001"), record, form, false).value(QStringLiteral("card_no")).toString(),
             record.card_no);
    QCOMPARE(AddressObject::forChangedAddress(QStringLiteral("1001"), record, form, false).value(QStringLiteral("default")).toInt(), 0);
    AddressObject::Form ordinary;
    // Without an identity field the form's number is empty, and that must not be read as a wish to
    // clear the stored one.
    ordinary.noCardField = true;
    QCOMPARE(AddressObject::forChangedAddress(QStringLiteral("1001"), record, ordinary, false).value(QStringLiteral("card_no")).toString(),
             record.card_no);
    // One of the two flags is set and the other is not, and that is already enough to make the new
    // address the default.
    QCOMPARE(AddressObject::forNewAddress(QStringLiteral("1001"), form, true, false).value(QStringLiteral("default")).toInt(), 1);
    const QVariantMap prize = AddressObject::prizeParameters(1001, record, 5, 6, false);
    // The key itself must be missing, not merely empty, when the last argument is false.
    QVERIFY(!prize.contains(QStringLiteral("card_no")));
    // Passes for an absent key as well as an empty value. Unlike the pick's zip, the prize's
    // postcode is not filled with 150000.
    QCOMPARE(prize.value(QStringLiteral("postcode")).toString(), QString());
}

MALL_TEST_MAIN(tst_AddressPages)
#include "tst_AddressPages.moc"
