// The confirmation page's requests against every way the exchange can fail: the addresses, the
// account amounts and the order itself.
#include "FaultMatrix.h"
#include "MineFixture.h"
#include "TestMain.h"
#include "Waiting.h"

#include "Checkout/MySubmitOrderView.h"
#include "Kit/Screen.h"

using TestSupport::FaultKind;
using TestSupport::FaultMatrix;
using TestSupport::FaultStep;
using TestSupport::RefusalNotice;

namespace {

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

private:
    void openAgain();
    std::unique_ptr<MineFixture> f;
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

void tst_SubmitOrderFaults::openAgain()
{
    if (page)
        page->removeFromSuperview();
    page = new MySubmitOrderView(Kit::Screen::bounds(), faultGroups(), 1);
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
    step.succeeded = [this] { return page && page->Amounts.accountArrived(); };
    step.mayChangeTables = { QStringLiteral("tb_userbehavior") };
    FAULT_MATRIX_VERIFY(FaultMatrix(f->sandbox).run(step, fault));
    // The page stays usable: the amount to pay is there without the account.
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥100.00"));
}

MALL_TEST_MAIN(tst_SubmitOrderFaults)
#include "tst_SubmitOrderFaults.moc"
