// The address pages' requests against every way the exchange can fail: the list load, a
// change, an add and a prize's address.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"

#include "Cart/AddNewAddressView.h"
#include "Cart/SelectAddressCell.h"
#include "Cart/SelectAddressView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "sandbox/Store.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

// Puts each address request through a table of fault kinds: the _data slots fill the table from
// FaultMatrix::addRows, and Qt Test then runs the matching body once per row. A body brings a page
// or editor to the point just before its request, then describes that request in a FaultStep:
// service and action, the act that sends it, and the condition that counts as success.
// FaultMatrix::run drives the step under the fetched fault. The bodies that change addresses then
// read the sandbox's table, since a page can look right while the stored rows are not. Every row
// gets its own fixture, so no row sees the addresses another one changed.
class tst_AddressFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listLoad_data() { FaultMatrix::addRows(); }
    void listLoad();
    void change_data() { FaultMatrix::addRows(); }
    void change();
    void add_data() { FaultMatrix::addRows(); }
    void add();
    void prizeAddress_data() { FaultMatrix::addRows(); }
    void prizeAddress();
    void deleteFromList_data() { FaultMatrix::addRows(); }
    void deleteFromList();
    void deleteFromEditor_data() { FaultMatrix::addRows(); }
    void deleteFromEditor();
    void pickForOrder_data() { FaultMatrix::addRows(); }
    void pickForOrder();

private:
    AddNewAddressView *editorFor(std::shared_ptr<AddressInfo> address);
    SelectAddressView *openList(bool mine);
    static SelectAddressCell *firstCell(SelectAddressView *page);
    // Counts stored rows, not rows on the page. The user id is written out, so it has to stay the
    // account that init() logs in.
    int addressCount() const
    {
        return f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE user_id = 1002")).toInt();
    }
    std::unique_ptr<MineFixture> f;
};

void tst_AddressFaults::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

// Qt Test calls this even after a failed check, so the next row does not start on a half-used
// sandbox.
void tst_AddressFaults::cleanup()
{
    f.reset();
}

// A record opens the editor for a change (updateuser_address), null opens it for a new address
// (adduser_address). The record and both flags are set before loadAndRefreshData(), so the load
// already finds them.
AddNewAddressView *tst_AddressFaults::editorFor(std::shared_ptr<AddressInfo> address)
{
    auto *editor = new AddNewAddressView(Kit::Screen::bounds(), QVariantList { 1, 1 }, false);
    editor->Address = std::move(address);
    editor->isFromMine = true;
    editor->isFromUserAddress = true;
    editor->loadAndRefreshData();
    editor->present();
    return editor;
}

void tst_AddressFaults::listLoad()
{
    QFETCH(FaultKind, fault);
    // Shared by the act and the success check. A QPointer turns null if the page is destroyed, so
    // neither of them touches a dead page.
    QPointer<SelectAddressView> page;
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("getuser_address");
    // Opening the page is what sends the request, so every call builds a new page and first takes
    // the previous one off the screen.
    step.act = [&page] {
        if (page)
            page->removeFromSuperview();
        page = new SelectAddressView(Kit::Screen::bounds(), false);
        page->setIsFromMine(true);
        page->present();
    };
    // Two is the number of addresses the merchant account starts with, 180001 and 180002.
    step.succeeded = [&page] { return page && page->DataSource.size() == 2; };
    step.refusal = RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_AddressFaults::change()
{
    QFETCH(FaultKind, fault);
    auto record = std::make_shared<AddressInfo>();
    // Has to be the id of a stored address of this account, as the last check reads that same row
    // back.
    record->address_id = 180002;
    record->accept_name = QStringLiteral("王五");
    record->mobile = QStringLiteral("87654321");
    record->province = 330000;
    record->province_name = QStringLiteral("浙江省");
    record->city = 330100;
    record->city_name = QStringLiteral("杭州市");
    record->area = 330106;
    record->area_name = QStringLiteral("西湖区");
    record->address_default = 0;
    AddNewAddressView *editor = editorFor(record);
    // Differs from the name the record starts with, so the final query can tell a stored change
    // from an untouched row.
    editor->sjrText->setText(QStringLiteral("王五改"));
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("updateuser_address");
    step.act = [editor] { TestSupport::click(editor->addbtn); };
    step.succeeded = [] { return Kit::Toast::lastText() == u"修改成功"; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT accept_name FROM addresses WHERE id = 180002")).toString(),
             QStringLiteral("王五改"));
}

void tst_AddressFaults::add()
{
    QFETCH(FaultKind, fault);
    AddNewAddressView *editor = editorFor(nullptr);
    editor->sjrText->setText(QStringLiteral("赵六"));
    editor->sjhText->setText(QStringLiteral("13912345678"));
    editor->szdqText->setText(QStringLiteral("浙江省杭州市西湖区"));
    // The region is set without the chooser. The three pointers need objects before the ids are
    // written through them, and the ids nest: district 330106 lies in city 330100 of province
    // 330000.
    for (auto *level : { &editor->provinceInfo, &editor->cityInfo, &editor->districtInfo })
        *level = std::make_shared<AreaInfo>();
    editor->provinceInfo->area_id = 330000;
    editor->cityInfo->area_id = 330100;
    editor->districtInfo->area_id = 330106;
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("adduser_address");
    step.act = [editor] { TestSupport::click(editor->addbtn); };
    step.succeeded = [] { return Kit::Toast::lastText() == u"添加成功"; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Stored once: the failed try left nothing behind.
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM addresses WHERE accept_name = '赵六'")).toInt(),
             1);
}

void tst_AddressFaults::prizeAddress()
{
    QFETCH(FaultKind, fault);
    auto *page = new SelectAddressView(Kit::Screen::bounds(), false);
    page->setIsFromPrize(true);
    page->draw_id = 180002;
    page->activity_id = 180001;
    bool picked = false;
    page->callbackm = [&picked](const std::shared_ptr<AddressInfo> &, int) { picked = true; };
    page->present();
    // The list's own request has to be over first: the step is about set_prize_address, and its
    // act needs a row to tap.
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 2; }));
    QPointer<SelectAddressView> guard(page);
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("set_prize_address");
    step.act = [page] {
        // The cell is looked up inside the act, not kept from outside, so a repeated act taps the
        // cell the table shows at that moment.
        page->TableView->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Top, false);
        TestSupport::click(static_cast<SelectAddressCell *>(page->TableView->cellForRowAtIndexPath({ 0, 0 }))->NameLab);
    };
    step.succeeded = [&picked] { return picked; };
    step.refusal = RefusalNotice::Nothing;
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

SelectAddressView *tst_AddressFaults::openList(bool mine)
{
    auto *page = new SelectAddressView(Kit::Screen::bounds(), false);
    page->setIsFromMine(mine);
    page->present();
    return page;
}

// Expects at least one row in the list. The cast is unchecked, so the table's cells must be
// SelectAddressCell.
SelectAddressCell *tst_AddressFaults::firstCell(SelectAddressView *page)
{
    page->TableView->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Top, false);
    return static_cast<SelectAddressCell *>(page->TableView->cellForRowAtIndexPath({ 0, 0 }));
}

void tst_AddressFaults::deleteFromList()
{
    QFETCH(FaultKind, fault);
    SelectAddressView *page = openList(true);
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 2; }));
    const int before = addressCount();
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("deluser_address");
    // The first tap only raises the question; button 1 confirms it and button 0 would cancel. Both
    // taps belong to the act, because the request goes out after the second.
    step.act = [page] {
        TestSupport::click(firstCell(page)->DeleteBtn);
        TestSupport::click(Kit::AlertView::visibleAlerts().value(0)->buttonAtIndex(1));
    };
    step.succeeded = [page] { return page->DataSource.size() == 1; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    QCOMPARE(addressCount(), before - 1);
}

void tst_AddressFaults::deleteFromEditor()
{
    QFETCH(FaultKind, fault);
    auto record = std::make_shared<AddressInfo>();
    record->address_id = 180002;
    record->accept_name = QStringLiteral("王五");
    // A QPointer, since a successful delete closes the editor and may destroy it before the
    // success check looks at it.
    QPointer<AddNewAddressView> editor = editorFor(record);
    const int before = addressCount();
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("deluser_address");
    step.act = [editor] {
        TestSupport::click(editor->btnDelete);
        TestSupport::click(Kit::AlertView::visibleAlerts().value(0)->buttonAtIndex(1));
    };
    // The editor closes once the address is gone.
    step.succeeded = [editor] { return !editor || !editor->parentWidget(); };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Exactly one row fewer: the chosen address is gone and the account's other one is still
    // there.
    QCOMPARE(addressCount(), before - 1);
}

void tst_AddressFaults::pickForOrder()
{
    QFETCH(FaultKind, fault);
    // 180001 is the default from the start. Clearing the mark first means the final is_default of
    // 1 can only come from the pick.
    f->sandbox.server().store().exec(QStringLiteral("UPDATE addresses SET is_default = 0 WHERE id = 180001"));
    // Opened for picking, not managing; in managing mode a tap on a row sends nothing.
    SelectAddressView *page = openList(false);
    QVERIFY(TestSupport::waitFor([page] { return page->DataSource.size() == 2; }));
    QPointer<SelectAddressView> guard(page);
    int picks = 0;
    page->callbackm = [&picks](const std::shared_ptr<AddressInfo> &, int) { ++picks; };
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("updateuser_address");
    step.act = [page] { TestSupport::click(firstCell(page)->NameLab); };
    // The opener hears of the pick only once the server has made it the default.
    step.succeeded = [&picks] { return picks == 1; };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // Checked again after the run, so a late second call to the opener would show up as 2.
    QCOMPARE(picks, 1);
    QCOMPARE(f->sandbox.server().store().value(QStringLiteral("SELECT is_default FROM addresses WHERE id = 180001")).toInt(), 1);
}

MALL_TEST_MAIN(tst_AddressFaults)
#include "tst_AddressFaults.moc"
