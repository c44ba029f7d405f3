/*
 * Opens the order confirmation page over the sandbox and checks what it shows, what it asks of the
 * server and what it writes into the shop records it was given. The helpers build lines, shops and
 * account replies; open() logs in, presents the page and waits for its first requests. Many tests
 * then hand in their own account reply with takeAccountReply(), which sets the deductions on
 * offer. The table has one section per shop, then the deductions, then the summary, so section
 * numbers move with the number of shops. Cells and fields are fetched again after a change,
 * because the rows are redrawn.
 */
#include "MineFixture.h"
#include "TestMain.h"

#include "Cart/AddNewAddressView.h"
#include "Checkout/MySubmitOrderGoddsView.h"
#include "Checkout/MySubmitOrderStageView.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "Checkout/MySubmitOrderView.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"
#include "Kit/TextField.h"
#include "Network/ReplyValue.h"
#include "Waiting.h"

#include <QFontMetricsF>
#include <QScopeGuard>
#include "sandbox/Fault.h"
#include "sandbox/Store.h"

namespace {

// Price and quantity are variants because tests pass them both as numbers and as texts such as
// 99.90. The product id also serves as goods id and ends the name, so 1201 gives 商品1201.
std::shared_ptr<MyShoppingCartModel> pageLine(const QVariant &price, const QVariant &quantity, const QVariant &productId)
{
    auto line = std::make_shared<MyShoppingCartModel>();
    line->products_id = productId;
    line->goods_id = productId;
    line->cost_price = price;
    line->number = quantity;
    line->name = QStringLiteral("商品%1").arg(productId.toString());
    line->spec_array = QStringLiteral(R"([{"value":"红色"},{"value":"XL"}])");
    return line;
}

// With the freight arguments left out the shop charges none, and the amount to pay is that of the
// goods alone.
std::shared_ptr<MyAllShopChatModel> pageShop(const QVariant &vendor, const MyShoppingCartModelList &lines,
                                             const QVariant &freePostage = QVariant(), const QVariant &postage = QVariant())
{
    auto group = std::make_shared<MyAllShopChatModel>();
    group->PostageInfo = std::make_shared<PostageModel>();
    group->PostageInfo->vendor_id = vendor;
    group->PostageInfo->vendor_name = QStringLiteral("店铺%1").arg(vendor.toString());
    group->PostageInfo->postage_desc = QStringLiteral("快递");
    group->PostageInfo->free_postage = freePostage;
    group->PostageInfo->vendor_postage = postage;
    group->ProductCartInfo = lines;
    return group;
}

// Wraps the data as a successful reply with code 0000, the form takeAccountReply() is given. A
// failed or malformed reply has to be built by hand.
QVariantMap pageAccount(const QVariantMap &data)
{
    return { { QStringLiteral("Code"), QStringLiteral("0000") }, { QStringLiteral("Message"), QStringLiteral("成功") },
             { QStringLiteral("Data"), data } };
}

// The visible label texts under a widget, in creation order.
QStringList pageTexts(QWidget *widget)
{
    QStringList texts;
    for (auto *label : widget->findChildren<Kit::Label *>()) {
        // Hidden and empty labels are left out, so callers can compare a whole row, or take
        // first() as its caption and last() as its value.
        if (label->isVisibleTo(widget) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

} // namespace

// The order confirmation as a shopper meets it: rows per edition and order type, the address
// strip, the invoice title of the shops that need one, deductions and their summary, the plan,
// the goods list, and the amount to pay.
class tst_SubmitOrderPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rowsPerEditionAndType_data();
    void rowsPerEditionAndType();
    void twoShopsOneNeedingAnInvoiceTitle();
    void longShopIdsKeepWhatIsTyped_data();
    void longShopIdsKeepWhatIsTyped();
    void noAddressInvitesAndRefuses();
    void firstAddressAddedThereIsChosen();
    void balanceSwitchDeductsUpToItsRoom();
    void typedAmountsFollowTheRules();
    void valuesBesideTheChevronShowWhole_data();
    void valuesBesideTheChevronShowWhole();
    void crossBorderTaxRow_data();
    void crossBorderTaxRow();
    void pointsOrderLabel_data();
    void pointsOrderLabel();
    void planChosenOnTheGoodsPage_data();
    void planChosenOnTheGoodsPage();
    void stageStripOpensTheDetailsPage();
    void goodsListOfSeveralLines();
    void badAccountRepliesKeepThePageUsable_data();
    void badAccountRepliesKeepThePageUsable();

private:
    // Returns null when the page's requests do not finish in time; callers verify the page before
    // using it.
    MySubmitOrderView *open(const MyAllShopChatModelList &groups, int type = 1,
                            const Sandbox::SeedAccount &account = Sandbox::Seed::merchant);
    Kit::TableViewCell *cell(MySubmitOrderView *page, int section, int row) const;
    std::unique_ptr<MineFixture> f;
};

void tst_SubmitOrderPage::init()
{
    f = std::make_unique<MineFixture>();
}

void tst_SubmitOrderPage::cleanup()
{
    f.reset();
}

MySubmitOrderView *tst_SubmitOrderPage::open(const MyAllShopChatModelList &groups, int type,
                                             const Sandbox::SeedAccount &account)
{
    // The login comes before the page, since the address and account it loads are those of the
    // logged-in user.
    f->storeLogin(account, 1);
    auto *page = new MySubmitOrderView(Kit::Screen::bounds(), groups, type);
    page->present(f->root());
    // The address and the account amounts have answered.
    if (!TestSupport::waitFor([] { return Singleton::shareInstance()->loadingCount() == 0; }) || !TestSupport::runQueued())
        return nullptr;
    return page;
}

Kit::TableViewCell *tst_SubmitOrderPage::cell(MySubmitOrderView *page, int section, int row) const
{
    // Scrolling first brings the row into view, so that its cell exists when the table is asked
    // for it. The table therefore moves with each call, and tests scroll back before taking a
    // picture.
    page->MainTableView->scrollToRowAtIndexPath({ section, row }, Kit::TableViewScrollPosition::Top, false);
    return page->MainTableView->cellForRowAtIndexPath({ section, row });
}

void tst_SubmitOrderPage::rowsPerEditionAndType_data()
{
    QTest::addColumn<QString>("bundleId");
    QTest::addColumn<int>("type");
    // Editions with the installment row have 5 deduction rows, the others 4, and the summary is
    // one row longer with them for the installment charge. Cross-border and points orders add one
    // more summary row at the end: 7 becomes 8, and 6 becomes 7.
    QTest::addColumn<int>("deductionRows");
    QTest::addColumn<int>("summaryRows");
    QTest::addColumn<QString>("lastCaption");

    QTest::newRow("Tovima ordinary") << "com.tvmmall.b2bappios" << 1 << 5 << 7 << "分期手续费";
    QTest::newRow("Tovima cross-border") << "com.tvmmall.b2bappios" << 2 << 5 << 8 << "税费";
    QTest::newRow("Tovima points") << "com.tvmmall.b2biapp" << 3 << 5 << 8 << "积分";
    QTest::newRow("Lunebra ordinary") << "com.corvanti.lunebra" << 1 << 4 << 6 << "金票";
    QTest::newRow("Q7R2 cross-border") << "com.q7r2.b2bapp" << 2 << 4 << 7 << "税费";
    QTest::newRow("Velhar points") << "com.velharbaby.b2bappios" << 3 << 4 << 7 << "积分";
}

void tst_SubmitOrderPage::rowsPerEditionAndType()
{
    QFETCH(QString, bundleId);
    QFETCH(int, type);
    QFETCH(int, deductionRows);
    QFETCH(int, summaryRows);
    QFETCH(QString, lastCaption);
    // The edition is read from the bundle identifier, so it has to be set before the page is
    // opened.
    Kit::Bundle::setBundleIdentifier(bundleId);
    auto *page = open({ pageShop(7, { pageLine(100, 1, 1201) }) }, type);
    QVERIFY(page);
    Kit::TableView *table = page->MainTableView;
    QCOMPARE(table->numberOfSections(), 3);
    // A shop takes five rows while it needs no invoice title. The goods are in row 1, the note to
    // the seller in row 3 and the shop's total in row 4.
    QCOMPARE(table->numberOfRowsInSection(0), 5);
    QCOMPARE(table->numberOfRowsInSection(1), deductionRows);
    QCOMPARE(table->numberOfRowsInSection(2), summaryRows);
    QCOMPARE(pageTexts(cell(page, 2, summaryRows - 1)).first(), lastCaption);
    // Only the first edition has the installment row.
    const QStringList deductions = pageTexts(cell(page, 1, deductionRows - 1));
    QCOMPARE(deductions.contains(QStringLiteral("Pavrel")), deductionRows == 5);
}

// Follows typed texts from the fields into the shared shop records and checks the totals over both
// shops. A shop's total row counts lines, not pieces: one line of two pieces at 99.90 reads as 1
// item and ￥199.80.
void tst_SubmitOrderPage::twoShopsOneNeedingAnInvoiceTitle()
{
    // A cart checkout: the records are the cart's own.
    const auto first = pageShop(7, { pageLine(QStringLiteral("99.90"), 2, 1201) }, 300, 8);
    const auto second = pageShop(9, { pageLine(QStringLiteral("12.34"), 1, 1301) });
    auto *page = open({ first, second });
    QVERIFY(page);
    page->setIsFromGouWuChe(true);
    // The reply's vendor_id is a comma-separated list of the shops that need an invoice title.
    // Shop 9 is in this order and gets the row; 15 is not in the order and 7 is not in the list,
    // so neither adds one.
    page->takeAccountReply(pageAccount({ { "vendor_id", "9,15" }, { "coupons_count", 2 }, { "new_balance", "30" } }));
    QCOMPARE(page->MainTableView->numberOfRowsInSection(0), 5);
    // The invoice title is inserted as row 3 and pushes that shop's note and total down by one.
    QCOMPARE(page->MainTableView->numberOfRowsInSection(1), 6);

    Kit::TableViewCell *invoiceRow = cell(page, 1, 3);
    auto *field = invoiceRow->findChild<Kit::TextField *>();
    QVERIFY(field);
    // A field's tag carries its shop: the id times 100 for the invoice title, plus 1 for the note.
    // So shop 9 gives 900 here, and shop 7 gives 701 below.
    QCOMPARE(field->tag(), 900);
    QCOMPARE(field->placeholder(), QStringLiteral("选填,可填写个人或公司名称"));
    MineFixture::typeInto(field, QStringLiteral("某某公司"));
    // The text is taken over when the field gives up the focus. The queued work is then run before
    // the record is read.
    field->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(second->PostageInfo->InvoiceTitle, QStringLiteral("某某公司"));
    // The first shop's record must stay empty: a title stored under the wrong shop would show up
    // here.
    QVERIFY(first->PostageInfo->InvoiceTitle.isEmpty());

    auto *note = cell(page, 0, 3)->findChild<Kit::TextField *>();
    QCOMPARE(note->tag(), 701);
    MineFixture::typeInto(note, QStringLiteral("周末送"));
    note->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(first->PostageInfo->SellerMessage, QStringLiteral("周末送"));

    // Totals: goods 212.14, freight 8 for the first shop below its threshold.
    QCOMPARE(pageTexts(cell(page, 0, 4)), QStringList { QStringLiteral("共1商品，合计：￥199.80") });
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥220.14"));
    // Back to the top, because the checks above left the table scrolled to the rows they read.
    page->MainTableView->setContentOffset(QPointF(0, 0));
    TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-two-shops"));

    // The typed texts stay on the records after the page has gone.
    page->back();
    // Runs the page's pending removal. The records are shared pointers that the test still holds,
    // so they can be read afterwards.
    f->flush();
    QCOMPARE(second->PostageInfo->InvoiceTitle, QStringLiteral("某某公司"));
}

void tst_SubmitOrderPage::longShopIdsKeepWhatIsTyped_data()
{
    QTest::addColumn<QVariant>("vendor");
    // The tag is an int, at most 2147483647, and holds the shop id times 100. 12345678 becomes
    // 1234567800 and fits; 98765432 would become 9876543200 and does not. The 20-digit id exceeds
    // even a signed 64-bit number, so it is handed over as text.
    QTest::addColumn<int>("invoiceTag"); // 0: the tag cannot hold it
    QTest::newRow("7 digits") << QVariant(1234567) << 123456700;
    QTest::newRow("8 digits that fit") << QVariant(12345678) << 1234567800;
    QTest::newRow("8 digits") << QVariant(98765432) << 0;
    QTest::newRow("12 digits") << QVariant(qint64(123456789012)) << 0;
    QTest::newRow("20 digits as text") << QVariant(QStringLiteral("12345678901234567890")) << 0;
}

void tst_SubmitOrderPage::longShopIdsKeepWhatIsTyped()
{
    QFETCH(QVariant, vendor);
    QFETCH(int, invoiceTag);
    // The other shop's id begins the same way: what is typed goes to the right shop only.
    const auto other = pageShop(7, { pageLine(10, 1, 1201) });
    const auto shop = pageShop(vendor, { pageLine(QStringLiteral("12.34"), 1, 1301) });
    auto *page = open({ other, shop });
    QVERIFY(page);
    // The reply lists the id as text, so even the longest one arrives with all its digits.
    page->takeAccountReply(pageAccount({ { "vendor_id", ReplyValue::text(vendor) } }));
    // The sixth row shows that the page matched the full id with its shop, whether or not a tag
    // can hold it.
    QCOMPARE(page->MainTableView->numberOfRowsInSection(1), 6);
    auto *invoice = cell(page, 1, 3)->findChild<Kit::TextField *>();
    QVERIFY(invoice);
    // With a tag of 0 the field no longer says which shop it belongs to, yet the checks below
    // still expect the text in the right record.
    QCOMPARE(invoice->tag(), invoiceTag);
    MineFixture::typeInto(invoice, QStringLiteral("某某公司"));
    invoice->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    // The note is in row 4 here, below the invoice title.
    auto *note = cell(page, 1, 4)->findChild<Kit::TextField *>();
    QVERIFY(note);
    MineFixture::typeInto(note, QStringLiteral("周末送"));
    note->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(shop->PostageInfo->InvoiceTitle, QStringLiteral("某某公司"));
    QCOMPARE(shop->PostageInfo->SellerMessage, QStringLiteral("周末送"));
    // Shop 7 took part in the same order and must have received neither text.
    QVERIFY(other->PostageInfo->InvoiceTitle.isEmpty());
    QVERIFY(other->PostageInfo->SellerMessage.isEmpty());
    // Redrawn, the rows show what was typed.
    QCOMPARE(cell(page, 1, 3)->findChild<Kit::TextField *>()->text(), QStringLiteral("某某公司"));
    QCOMPARE(cell(page, 1, 4)->findChild<Kit::TextField *>()->text(), QStringLiteral("周末送"));
}

void tst_SubmitOrderPage::noAddressInvitesAndRefuses()
{
    auto *page = open({ pageShop(7, { pageLine(100, 1, 1201) }) }, 1, Sandbox::Seed::seller);
    QVERIFY(page);
    // This account has no address in the sandbox, which is what turns the address strip into an
    // invitation to choose one.
    QVERIFY(!page->chooseAddressInfo);
    QVERIFY(pageTexts(page->BGView).contains(QStringLiteral("选择地址")));
    // An unchanged request count proves that the refusal happens in the page, before anything is
    // sent.
    const qint64 before = f->sandbox.server().requestCount();
    TestSupport::click(page->SubmitBtn);
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("请选择收货地址"));
    QCOMPARE(f->sandbox.server().requestCount(), before);
}

void tst_SubmitOrderPage::firstAddressAddedThereIsChosen()
{
    auto *page = open({ pageShop(7, { pageLine(100, 1, 1201) }) }, 1, Sandbox::Seed::seller);
    QVERIFY(page);
    // With no address to choose from, tapping the strip goes straight to the editor. Its two flags
    // tell it that this is the user's first address and that the order page opened it.
    page->clickedStatusBar();
    const auto editors = f->pages<AddNewAddressView>();
    QCOMPARE(editors.size(), 1);
    QVERIFY(editors.first()->isFirstAddress);
    QVERIFY(editors.first()->isFromSubmitOrder);
    // The editor hands back the new address's id: the page reloads and shows that one.
    const QVariant id = f->sandbox.server().store().insert(
        QStringLiteral("INSERT INTO addresses (user_id, accept_name, zip, telphone, province, city, area, address, mobile,"
                       " is_default, card_no) VALUES (1001, '赵六', '100000', '', 110000, 110100, 110101, '长安街 1 号',"
                       " '13900000009', 1, '')"));
    // The address has to be in the store before this call, since the page fetches it from the
    // server again.
    editors.first()->callback(id);
    QVERIFY(TestSupport::waitFor([page] { return page->chooseAddressInfo != nullptr; }));
    QCOMPARE(page->chooseAddressInfo->accept_name, QStringLiteral("赵六"));
    QCOMPARE(page->NameLab->text(), QStringLiteral("赵六"));
}

void tst_SubmitOrderPage::balanceSwitchDeductsUpToItsRoom()
{
    // This edition has no installment row; its deductions are coupon, balance, pocket money and
    // gold tickets, in rows 0 to 3.
    Kit::Bundle::setBundleIdentifier(QStringLiteral("com.corvanti.lunebra"));
    auto line = pageLine(100, 1, 1201);
    // The goods allow 5 of pocket money and the account holds 12.34. Its switch would thus be
    // offered, if the coupon and the balance did not cover the whole price.
    line->virtual_amount = 5;
    auto *page = open({ pageShop(7, { line }) });
    QVERIFY(page);
    QCOMPARE(page->chooseAddressInfo->accept_name, QStringLiteral("李四"));
    page->takeAccountReply(pageAccount({ { "new_balance", "30" }, { "virtual_amount", "12.34" }, { "coupons_count", 1 },
                                         { "gold_count", 0 } }));
    // The coupon is taken before the balance is switched on, because the balance may cover only
    // what the coupon leaves.
    page->takeCoupon(180001, 80);
    auto *balance = qobject_cast<Kit::Switch *>(cell(page, 1, 1)->contentView()->viewWithTag(MySubmitOrderView::BalanceSwitchTag));
    QVERIFY(balance);
    TestSupport::click(balance);
    // The switch reports its change some time after the click, and the rows are redrawn after
    // that. Reading the field earlier could find the old row.
    QVERIFY(TestSupport::waitFor([page] { return page->Amounts.balanceOn(); }));
    QVERIFY(TestSupport::runQueued());
    // A coupon of 80 on 100 leaves 20 of the balance of 30.
    auto *field = qobject_cast<Kit::TextField *>(cell(page, 1, 1)->contentView()->viewWithTag(MySubmitOrderView::BalanceFieldTag));
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("20.00"));
    QCOMPARE(pageTexts(cell(page, 2, 2)), QStringList({ QStringLiteral("优惠劵"), QStringLiteral("-￥80.00") }));
    QCOMPARE(pageTexts(cell(page, 2, 3)), QStringList({ QStringLiteral("余额"), QStringLiteral("-￥20.00") }));
    // 100.00 less 80.00 by coupon and 20.00 from the balance leaves nothing to pay; the other
    // 10.00 of the balance stay unused.
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥0.00"));
    // Nothing left for pocket money: no switch.
    QVERIFY(!cell(page, 1, 2)->contentView()->viewWithTag(MySubmitOrderView::PocketSwitchTag));
    page->MainTableView->setContentOffset(QPointF(0, 0));
    TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-deductions"));
}

void tst_SubmitOrderPage::valuesBesideTheChevronShowWhole_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<bool>("couponChosen");
    // Both screen widths are tried with the count of usable coupons and with the amount taken off,
    // since the two texts differ in length.
    QTest::newRow("375x667") << QSizeF(375, 667) << false;
    QTest::newRow("375x667, coupon chosen") << QSizeF(375, 667) << true;
    QTest::newRow("320x480") << QSizeF(320, 480) << false;
    QTest::newRow("320x480, coupon chosen") << QSizeF(320, 480) << true;
}

void tst_SubmitOrderPage::valuesBesideTheChevronShowWhole()
{
    QFETCH(QSizeF, screen);
    QFETCH(bool, couponChosen);
    // The fixture made by init() has its window at the old size, so it is dropped before the
    // screen changes and built anew afterwards.
    f.reset();
    // A failing QVERIFY returns from the function at once. The guard still puts the size back
    // then, so later tests do not run on the small screen.
    const auto restore = qScopeGuard([] { Kit::Screen::setSize(QSizeF(375, 667)); });
    QVERIFY(Kit::Screen::setSize(screen));
    f = std::make_unique<MineFixture>();
    auto *page = open({ pageShop(7, { pageLine(100, 1, 1201) }) });
    QVERIFY(page);
    page->takeAccountReply(pageAccount({ { "new_balance", "0" }, { "coupons_count", 2 }, { "gold_count", 3 } }));
    if (couponChosen)
        page->takeCoupon(180001, 9.9);
    const QString coupon = couponChosen ? QStringLiteral("已抵扣9.90") : QStringLiteral("2张优惠券可用");
    // Row 0 is the coupon, row 3 the gold tickets. Three tickets are available but none is chosen,
    // so that row reads 未使用 in both cases.
    for (const auto &[row, value] : { std::pair { 0, coupon }, std::pair { 3, QStringLiteral("未使用") } }) {
        Kit::TableViewCell *row_ = cell(page, 1, row);
        Kit::Label *label = nullptr;
        for (auto *candidate : row_->contentView()->findChildren<Kit::Label *>()) {
            if (candidate->text() == value)
                label = candidate;
        }
        QVERIFY2(label, qPrintable(value));
        // The value ends inside the row's content, left of the disclosure mark, and its text fits.
        QVERIFY(label->frame().right() <= row_->contentView()->frame().width());
        // The text is measured in the label's own font: a label inside the row could still cut its
        // text short.
        QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(value) <= label->frame().width());
    }
    page->MainTableView->scrollToRowAtIndexPath({ 1, 0 }, Kit::TableViewScrollPosition::Top, false);
    TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-values-%1x%2%3")
                                                    .arg(QString::number(screen.width()), QString::number(screen.height()),
                                                         couponChosen ? QStringLiteral("-coupon") : QString()));
}

void tst_SubmitOrderPage::typedAmountsFollowTheRules()
{
    auto line = pageLine(100, 1, 1201);
    // The goods allow 40 of pocket money and the account holds 50, so the field starts at the
    // smaller amount, 40.00.
    line->virtual_amount = 40;
    auto *page = open({ pageShop(7, { line }) });
    QVERIFY(page);
    page->takeAccountReply(pageAccount({ { "new_balance", "30" }, { "virtual_amount", "50" }, { "gold_count", 0 } }));
    auto *pocket = qobject_cast<Kit::Switch *>(cell(page, 1, 2)->contentView()->viewWithTag(MySubmitOrderView::PocketSwitchTag));
    QVERIFY(pocket);
    TestSupport::click(pocket);
    QVERIFY(TestSupport::waitFor([page] { return page->Amounts.pocketMoneyOn(); }));
    QVERIFY(TestSupport::runQueued());
    auto *field = qobject_cast<Kit::TextField *>(cell(page, 1, 2)->contentView()->viewWithTag(MySubmitOrderView::PocketFieldTag));
    QVERIFY(field);
    QCOMPARE(field->text(), QStringLiteral("40.00"));
    field->becomeFirstResponder();
    // Selecting all makes the first key replace the 40.00 instead of adding to it.
    field->editor()->selectAll();
    // Real key presses are sent to the inner editor, so each one passes the field's check. The a
    // is dropped and 12.5 remains.
    QTest::keyClicks(field->editor(), QStringLiteral("12a.5"));
    // Letters are refused keystroke by keystroke; digits and the point are taken.
    QCOMPARE(field->text(), QStringLiteral("12.5"));
    field->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    // Amounts are compared in fen, a hundredth of a yuan: 12.5 is 1250 fen, and 100.00 - 12.50
    // leaves 87.50 to pay.
    QCOMPARE(page->Amounts.pocketMoneyUsed(), Money::fromFen(1250));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥87.50"));
    // Above the goods' allowance: the cap.
    field = qobject_cast<Kit::TextField *>(cell(page, 1, 2)->contentView()->viewWithTag(MySubmitOrderView::PocketFieldTag));
    field->becomeFirstResponder();
    field->editor()->selectAll();
    QTest::keyClicks(field->editor(), QStringLiteral("99"));
    field->resignFirstResponder();
    QVERIFY(TestSupport::runQueued());
    // 99 is more than the 40 the goods allow, so 4000 fen are used. The amount is cut to the
    // limit, not refused.
    QCOMPARE(page->Amounts.pocketMoneyUsed(), Money::fromFen(4000));
}

void tst_SubmitOrderPage::crossBorderTaxRow_data()
{
    QTest::addColumn<QVariant>("tax");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("toPay");
    // Tax up to and including 50 is waived. Above that the whole tax is charged, not just the part
    // over 50: 200 + 60 = 260.
    QTest::newRow("30 free") << QVariant(30) << "关税≤50，免征" << "￥200.00";
    QTest::newRow("50.00 free") << QVariant(QStringLiteral("50.00")) << "关税≤50，免征" << "￥200.00";
    QTest::newRow("60 counted") << QVariant(60) << "+￥60.00" << "￥260.00";
}

void tst_SubmitOrderPage::crossBorderTaxRow()
{
    QFETCH(QVariant, tax);
    QFETCH(QString, row);
    QFETCH(QString, toPay);
    auto line = pageLine(200, 1, 1201);
    line->Rate_Amount = tax;
    auto *page = open({ pageShop(7, { line }) }, 2);
    QVERIFY(page);
    page->takeAccountReply(pageAccount({ { "coupons_count", 0 } }));
    // The tax is the last summary row, and the number of rows differs between editions, so the
    // index is taken from the page.
    const int last = page->summaryRowCount() - 1;
    QCOMPARE(pageTexts(cell(page, 2, last)), QStringList({ QStringLiteral("税费"), row }));
    QCOMPARE(page->PayPriceLab->text(), toPay);
    if (tax.toInt() == 60)
        TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-cross-border"));
}

void tst_SubmitOrderPage::pointsOrderLabel_data()
{
    QTest::addColumn<int>("payKind");
    QTest::addColumn<QVariant>("cash");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("price");
    // The three kinds are points only, cash with points, and cash only. The amount to pay and the
    // price in the goods row are written differently: 积分:500 against 积分500, and the mixed price
    // shows its points with two decimals.
    QTest::newRow("points only") << 1 << QVariant(0) << "积分:500" << "积分500";
    QTest::newRow("cash and points") << 2 << QVariant(10) << "￥10.00，积分:500" << "￥10.00，积分:500.00";
    QTest::newRow("cash") << 3 << QVariant(10) << "￥10.00" << "￥10.00";
}

void tst_SubmitOrderPage::pointsOrderLabel()
{
    QFETCH(int, payKind);
    QFETCH(QVariant, cash);
    QFETCH(QString, label);
    QFETCH(QString, price);
    // The cash part of a points order travels in the ordinary price; the points have a field of
    // their own.
    auto line = pageLine(cash, 1, 1201);
    line->PayType = payKind;
    line->Integral_Amount = 500;
    auto *page = open({ pageShop(7, { line }) }, 3);
    QVERIFY(page);
    QCOMPARE(page->PayPriceLab->text(), label);
    QVERIFY(pageTexts(cell(page, 0, 1)).contains(price));
    // The summary lists the 500 points for every kind, even for cash only, where the amount to pay
    // leaves them out.
    QCOMPARE(pageTexts(cell(page, 2, page->summaryRowCount() - 1)), QStringList({ QStringLiteral("积分"), QStringLiteral("500") }));
    if (payKind == 2) {
        page->MainTableView->setContentOffset(QPointF(0, 0));
        TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-points"));
    }
}

void tst_SubmitOrderPage::planChosenOnTheGoodsPage_data()
{
    QTest::addColumn<QVariant>("price");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<bool>("installments");
    QTest::addColumn<QString>("reason");
    // Installments need a single piece of at least 600.00. Two pieces at 600 fail although they
    // come to 1200, and 599.99 misses the limit by one fen.
    QTest::newRow("eligible") << QVariant(1200) << 1 << true << "(最高可分12期)";
    QTest::newRow("two pieces") << QVariant(600) << 2 << false << "购买多件商品不支持分期";
    QTest::newRow("below 600") << QVariant(QStringLiteral("599.99")) << 1 << false << "商品金额≥600.00元才能使用分期";
}

void tst_SubmitOrderPage::planChosenOnTheGoodsPage()
{
    QFETCH(QVariant, price);
    QFETCH(int, quantity);
    QFETCH(bool, installments);
    QFETCH(QString, reason);
    auto group = pageShop(7, { pageLine(price, quantity, 1201) });
    // Every row brings a plan of 6 stages along, as if chosen on the goods page. An order that may
    // not use installments has to ignore it.
    group->StageModel = std::make_shared<GoodsStageModel>();
    group->StageModel->stage_num = 6;
    group->StageModel->allcharge = 36;
    group->StageModel->funshareid = 77;
    auto *page = open({ group });
    QVERIFY(page);
    QCOMPARE(page->Amounts.installmentsOn(), installments);
    const QStringList row = pageTexts(cell(page, 1, 4));
    QVERIFY2(row.contains(reason), qPrintable(row.join(u'|')));
    // Where installments are refused the row gives the reason and has no switch, so they cannot be
    // turned on.
    QCOMPARE(cell(page, 1, 4)->contentView()->viewWithTag(MySubmitOrderView::StageSwitchTag) != nullptr, installments);
    QCOMPARE(page->SubmitBtn->title(), installments ? QStringLiteral("提交分期订单") : QStringLiteral("确认"));
    // The charge is in the total only for an order paid in installments.
    QCOMPARE(pageTexts(cell(page, 2, 6)).last(), installments ? QStringLiteral("+￥36.00") : QStringLiteral("+￥0.00"));
    if (installments) {
        QVERIFY(row.contains(QStringLiteral("分期金额￥1200.00，手续费：￥36.00")));
        // 1200.00 for the goods plus the plan's charge of 36.00.
        QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥1236.00"));
        page->MainTableView->setContentOffset(QPointF(0, 100));
        TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-installments"));
        // Switching installments off drops the plan and its charge.
        auto *control = qobject_cast<Kit::Switch *>(cell(page, 1, 4)->contentView()->viewWithTag(MySubmitOrderView::StageSwitchTag));
        TestSupport::click(control);
        QVERIFY(TestSupport::waitFor([page] { return !page->Amounts.installmentsOn(); }));
        // The page keeps a plan record with 0 stages rather than none, so StageModel can still be
        // read after switching off.
        QCOMPARE(page->StageModel->stage_num.toInt(), 0);
        QVERIFY(TestSupport::runQueued());
        QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥1200.00"));
    }
}

void tst_SubmitOrderPage::stageStripOpensTheDetailsPage()
{
    auto group = pageShop(7, { pageLine(1200, 1, 1201) });
    group->StageModel = std::make_shared<GoodsStageModel>();
    group->StageModel->stage_num = 6;
    group->StageModel->allcharge = 36;
    auto *page = open({ group });
    QVERIFY(page);
    // The strip under the switch: its tap opens the details page with the plan and the amount
    // without the charge.
    Kit::Button *strip = nullptr;
    // The row holds several buttons; the strip is the one exactly as wide as the screen. If more
    // than one matched, the last would be taken.
    for (auto *button : cell(page, 1, 4)->contentView()->findChildren<Kit::Button *>())
        strip = button->width() == Kit::Screen::width() ? button : strip;
    QVERIFY(strip);
    TestSupport::click(strip);
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<MySubmitOrderStageView>().isEmpty(); }));
    auto *details = f->pages<MySubmitOrderStageView>().first();
    // The plan page adds the charge itself, so handing it 1236 would count the 36 twice.
    QCOMPARE(details->Money.toDouble(), 1200.0);
    // Compares the pointers: the details page starts from the very record the order page holds,
    // not from an equal copy.
    QCOMPARE(details->Model, page->StageModel);
    QVERIFY(TestSupport::waitFor([details] { return details->StageView->DataSource.size() > 1; }));
    // "不分期": installments stay on without a plan and without its charge.
    details->StageView->didSelectRowAtIndexPath(details->StageView->MainTableView, { 0, 0 });
    TestSupport::click(details->SureBtn);
    // This differs from turning the switch off: installments stay on with a stage number of 0. The
    // button still goes back to 确认, because there is no plan to submit.
    QVERIFY(page->Amounts.installmentsOn());
    QCOMPARE(page->StageModel->stageNumber(), 0);
    QCOMPARE(page->SubmitBtn->title(), QStringLiteral("确认"));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥1200.00"));
    QVERIFY(pageTexts(cell(page, 1, 4)).contains(QStringLiteral("不分期")));
}

void tst_SubmitOrderPage::goodsListOfSeveralLines()
{
    MyShoppingCartModelList lines;
    for (int i = 0; i < 5; ++i)
        lines << pageLine(10 + i, 1, 1201 + i);
    auto *page = open({ pageShop(7, lines), pageShop(9, { pageLine(5, 1, 1301) }) });
    QVERIFY(page);
    // A shop with several lines shows them side by side in one row, whose height follows the
    // screen: at a width of 375 it is 375 / 5 + 10 = 85.
    QCOMPARE(page->MainTableView->rectForRowAtIndexPath({ 0, 1 }).height(), Kit::Screen::width() / 5 + 10);
    QVERIFY(pageTexts(cell(page, 0, 1)).contains(QStringLiteral("共5件")));
    // A one-line shop's goods row opens nothing.
    page->didSelectRowAtIndexPath(page->MainTableView, { 1, 1 });
    QVERIFY(f->pages<MySubmitOrderGoddsView>().isEmpty());
    // The first shop has five lines, so its row opens the list with one row of 110 for each line.
    TestSupport::click(cell(page, 0, 1));
    QVERIFY(TestSupport::waitFor([this] { return !f->pages<MySubmitOrderGoddsView>().isEmpty(); }));
    auto *list = f->pages<MySubmitOrderGoddsView>().first();
    QCOMPARE(list->titleName, QStringLiteral("共5个商品"));
    QCOMPARE(list->MainTableView->numberOfRowsInSection(0), 5);
    QCOMPARE(list->MainTableView->rectForRowAtIndexPath({ 0, 0 }).height(), 110.0);
    QVERIFY(TestSupport::runQueued());
    TestSupport::screenshot(f->window->window(), QStringLiteral("submit-order-goods-list"));
}

void tst_SubmitOrderPage::badAccountRepliesKeepThePageUsable_data()
{
    QTest::addColumn<QVariant>("reply");
    QTest::addColumn<QString>("toast");
    // Covers numbers that cannot be read, a reply without its data, data of the wrong type, a
    // refusal and no reply at all. Only the refusal carries a message for the user, so only that
    // row expects a toast.
    QTest::newRow("texts for numbers") << QVariant(pageAccount({ { "new_balance", "abc" }, { "coupons_count", "x" },
                                                                 { "gold_count", "many" }, { "virtual_amount", "" } }))
                                       << "";
    QTest::newRow("no Data") << QVariant(QVariantMap { { "Code", "0000" }, { "Message", "成功" } }) << "";
    QTest::newRow("Data a text") << QVariant(QVariantMap { { "Code", "0000" }, { "Data", "oops" } }) << "";
    QTest::newRow("refused") << QVariant(QVariantMap { { "Code", "1001" }, { "Message", "账户异常" } }) << "账户异常";
    QTest::newRow("empty") << QVariant() << "";
}

void tst_SubmitOrderPage::badAccountRepliesKeepThePageUsable()
{
    QFETCH(QVariant, reply);
    QFETCH(QString, toast);
    // The account's own reply never comes; this one does.
    Sandbox::Fault lost;
    lost.action = QStringLiteral("get_order_account");
    lost.mode = Sandbox::Fault::Mode::Close;
    // The fault has to be in place before open(), which sends the account request while the page
    // is loading.
    f->sandbox.server().addFault(lost);
    auto *page = open({ pageShop(7, { pageLine(100, 1, 1201) }) });
    QVERIFY(page);
    // The lost request may have left a toast of its own, which would be mistaken for one from this
    // reply.
    Kit::Toast::clearLastText();
    page->takeAccountReply(reply);
    QCOMPARE(Kit::Toast::lastText(), toast);
    // With no readable balance the page offers none and its row has no switch. The amount to pay
    // comes from the goods alone and stays right.
    QVERIFY(!page->Amounts.balanceOffered());
    QVERIFY(!cell(page, 1, 1)->contentView()->viewWithTag(MySubmitOrderView::BalanceSwitchTag));
    QCOMPARE(page->PayPriceLab->text(), QStringLiteral("￥100.00"));
}

MALL_TEST_MAIN(tst_SubmitOrderPage)
#include "tst_SubmitOrderPage.moc"
