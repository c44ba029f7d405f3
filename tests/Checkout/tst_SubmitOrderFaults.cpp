// The confirmation page's requests against every way the exchange can fail: the addresses, the
// account amounts and the order itself.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Checkout/MySubmitOrderView.h"
#include "Checkout/SubmitOrderView.h"
#include "Kit/Button.h"
#include "sandbox/Store.h"

#include <QTimeZone>
#include "Kit/Screen.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

namespace {

// Freight is left unset, so the one line at 100 with quantity 1 makes ￥100.00 to pay, the amount
// accountAmounts() expects. New records are built on each call, so orderCreation() can rewrite its
// line without touching another test's data.
MyAllShopChatModelList faultGroups()
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->products_id = 120101;
    line->goods_id = 1201;
    line->cost_price = 100;
    line->number = 1;
    auto group = std::make_shared<MyAllShopChatModel>();
    group->PostageInfo = std::make_shared<PostageModel>();
    group->PostageInfo->vendor_id = 1;
    group->ProductCartInfo = { line };
    return { group };
}

} // namespace

// Each test describes one request as a FaultStep (which request, what triggers it, how success
// shows) and runs it against the fault kind of the current row. FaultMatrix::addRows() supplies
// the rows for all three, so they meet the same faults.
class tst_SubmitOrderFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void addresses_data() { FaultMatrix::addRows(); }
    void addresses();
    void accountAmounts_data() { FaultMatrix::addRows(); }
    void accountAmounts();
    void orderCreation_data() { FaultMatrix::addRows(); }
    void orderCreation();

private:
    void openAgain(const MyAllShopChatModelList &groups = faultGroups());
    std::unique_ptr<MineFixture> f;
    // The pointer turns null when the page is destroyed, which is why the success checks test it
    // before reading the page.
    QPointer<MySubmitOrderView> page;
};

void tst_SubmitOrderFaults::init()
{
    f = std::make_unique<MineFixture>();
    f->storeLogin(Sandbox::Seed::merchant, 1);
}

void tst_SubmitOrderFaults::cleanup()
{
    f.reset();
}

// Serves as the act of a step, so it can run while an earlier page is still up. That page is taken
// down first, and the success check then looks at the newest one only.
void tst_SubmitOrderFaults::openAgain(const MyAllShopChatModelList &groups)
{
    if (page)
        page->removeFromSuperview();
    page = new MySubmitOrderView(Kit::Screen::bounds(), groups, 1);
    page->present(f->root());
}

void tst_SubmitOrderFaults::addresses()
{
    QFETCH(FaultKind, fault);
    FaultStep step;
    step.service = QStringLiteral("AddressService");
    step.action = QStringLiteral("getuser_address");
    step.act = [this] { openAgain(); };
    step.succeeded = [this] { return page && page->chooseAddressInfo != nullptr; };
    // A refused address request is expected to pass without a notice; the other two steps leave
    // this setting at its default.
    step.refusal = RefusalNotice::Nothing;
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
}

void tst_SubmitOrderFaults::accountAmounts()
{
    QFETCH(FaultKind, fault);
    FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.action = QStringLiteral("get_order_account");
    step.act = [this] { openAgain(); };
    // An open page proves nothing about the account, so success is read from the amounts
    // themselves.
    step.succeeded = [this] { return page && page->Amounts.accountArrived(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The page stays usable: the amount to pay is there without the account.
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥100.00"));
}

void tst_SubmitOrderFaults::orderCreation()
{
    QFETCH(FaultKind, fault);
    // Seller 1001 with an address buys two of a product the sandbox sells at 12.50.
    f->storeLogin(Sandbox::Seed::seller, 0);
    // The server's clock is pinned, so the order is made at the same moment whatever day the test
    // runs.
    f->sandbox.server().setNow(QDateTime(QDate(2026, 12, 17), QTime(4, 0), QTimeZone::utc()));
    f->sandbox.server().store().exec(
        QStringLiteral("INSERT INTO addresses (id, user_id, accept_name, zip, province, city, area, address, mobile,"
                       " is_default, card_no) VALUES (210002, 1001, '李四', '310000', 330000, 330100, 330106,"
                       " '文一路 1 号', '13800000001', 1, '')"));
    auto groups = faultGroups();
    auto &line = groups.first()->ProductCartInfo.first();
    line->products_id = 170001;
    line->goods_id = 170001;
    line->cost_price = QStringLiteral("12.50");
    line->number = 2;
    // Two pieces at 12.50 make 25.00, below the 99 that frees the shop's freight, so 10 is charged
    // on top.
    groups.first()->PostageInfo->free_postage = 99;
    groups.first()->PostageInfo->vendor_postage = 10;
    openAgain(groups);
    // The step only clicks the button, so the page must be loaded and hold an address before the
    // fault is armed. Without an address the page refuses the order and sends nothing.
    QVERIFY(f->settle());
    QVERIFY(TestSupport::waitFor([this] { return page->chooseAddressInfo != nullptr; }));
    const auto ordersNow = [this] {
        return f->sandbox.server().store().value(QStringLiteral("SELECT COUNT(*) FROM orders WHERE seller_id = 1001")).toInt();
    };
    // Orders are compared as a difference, because the sandbox may already hold some for this
    // seller.
    const int before = ordersNow();
    FaultStep step;
    step.service = QStringLiteral("OrderService");
    step.method = QStringLiteral("InsertOrderInfo");
    // The same page is clicked on each try, so a failed order has to leave its button working.
    step.act = [this] { TestSupport::click(page->SubmitBtn); };
    step.succeeded = [this] { return !f->pages<SubmitOrderView>().isEmpty(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The second try made the one order.
    QCOMPARE(ordersNow() - before, 1);
}

MALL_TEST_MAIN(tst_SubmitOrderFaults)
#include "tst_SubmitOrderFaults.moc"
