/*
 * Drives a live MyShoppingCartView in a fixture window and compares what the page shows, what its
 * DataSource holds and which requests reached the sandbox server. A test opens the page through
 * openCart(), waits for the data it needs, because the load is answered later, and then acts by
 * clicks, typing, direct calls or notifications. Server state is prepared with SQL or a Fault
 * before the request it is meant for. That something was not sent can only be judged once the
 * event loop has run and earlier requests have arrived, hence the roundTrip() and runQueued()
 * calls before such checks. The tests share the fixture f, which init() rebuilds for each test or
 * data row.
 */
#include "MineFixture.h"
#include "Clocks.h"
#include "ClosedWhileAsked.h"
#include "TestMain.h"

#include "Account/LoginView.h"
#include "Cart/MyShoppingCartView.h"
#include "Cart/MyShoppingCartRules.h"
#include "Cart/MyShoppingCell.h"
#include "Checkout/MySubmitOrderView.h"
#include "GoodsDetail/BuyView.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "Platform/TestAnalyticsClient.h"
#include "Points/ScoreGoodsBuy.h"
#include "Points/ScoreGoodsInfo.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Kit/Button.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Waiting.h"
#include "sandbox/Store.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

// The cart page as a user meets it, against the sandbox's cart: the guest's form, selection by
// line, shop and all with exact totals, quantities within stock and limit, deletion in edit mode
// and by swipe down to the empty cart, and the checkout with its checks.
class tst_CartPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void guestSeesTheLoginStripAndTheGrid();
    void selectionAndTotals();
    void quantityWithinStockAndLimit();
    void refusedStepKeepsTheAcceptedQuantity();
    void deleteInEditModeAndBySwipe();
    void pushedFormGoesBackOnce();
    void bottomBarShowsWhole_data();
    void bottomBarShowsWhole();
    void checkout_data();
    void checkout();
    void secondTapWhileCheckingOutIsIgnored();
    void closedWhileTheCountsAreAsked();
    void badCartRepliesKeepThePageUsable_data();
    void badCartRepliesKeepThePageUsable();
    void gridGoodsOpen_data();
    void gridGoodsOpen();
    void typingEndsWithATapOnThePage();
    void refreshNotificationReloads();

private:
    MyShoppingCartView *openCart(const Sandbox::SeedAccount &account, bool tab = true);
    int sent(const QString &action) const;
    MyShoppingCell *cellOf(MyShoppingCartView *cart, int section, int row) const;
    // Owns the sandbox, its store and log, and the window that the carts are placed in. The cart
    // pointers held by the tests are not owned by them, so none may be used after f is reset.
    std::unique_ptr<MineFixture> f;
};

void tst_CartPage::init()
{
    f = std::make_unique<MineFixture>();
    // Inside the seeded purchase-limit window (to the end of 2027, Beijing time).
    TestSupport::setClocks(TestSupport::seededWindowMoment());
}

void tst_CartPage::cleanup()
{
    // Runs after a failed check too, so a test that returned early leaves no page or sandbox
    // behind for the next one.
    f.reset();
}

// Stores the login first, because the page is built for a guest or for a logged-in seller and its
// constructor is told which. It returns before the cart has loaded: callers wait on DataSource, or
// on the grid for a guest, before they touch lines or cells.
MyShoppingCartView *tst_CartPage::openCart(const Sandbox::SeedAccount &account, bool tab)
{
    f->storeLogin(account, 0);
    const bool guest = account.sellerId == Sandbox::Seed::guest.sellerId;
    MyShoppingCartView *cart = nullptr;
    if (tab) {
        cart = new MyShoppingCartView(Kit::Screen::bounds(), 1, guest ? 0 : 1);
        // As the root controller lays a tab page: no slide.
        f->root()->addSubview(cart);
        // The cast runs QWidget's own show(), which is not virtual, so a show() declared by the
        // view itself would not be used here.
        static_cast<QWidget *>(cart)->show();
    } else {
        // The explicit qint64 and the two bools choose a different constructor from the tab form
        // above. This form is put up with present() and can be closed with back().
        cart = new MyShoppingCartView(Kit::Screen::bounds(), qint64(1), false, !guest);
        cart->present(f->root());
    }
    return cart;
}

// Counts requests that have arrived at the server, whether or not they have been answered. The
// count runs from the start of the fixture, so a test that cares about one act compares before and
// after. The space added after the action keeps a longer action name with the same beginning from
// being counted.
int tst_CartPage::sent(const QString &action) const
{
    int count = 0;
    for (const QString &line : f->sandbox.server().recentLog())
        count += line.contains(QStringLiteral("action=") + action + QLatin1Char(' ')) ? 1 : 0;
    return count;
}

// Scrolls the row into view before asking for its cell, as a table need not hold a cell for a row
// out of sight. The result is null when the row has no cell of this class. Tests fetch the cell
// again after a change instead of keeping an old pointer, since the table may have replaced it.
MyShoppingCell *tst_CartPage::cellOf(MyShoppingCartView *cart, int section, int row) const
{
    cart->TableView->scrollToRowAtIndexPath({ section, row }, Kit::TableViewScrollPosition::Middle, false);
    return qobject_cast<MyShoppingCell *>(cart->TableView->cellForRowAtIndexPath({ section, row }));
}

void tst_CartPage::guestSeesTheLoginStripAndTheGrid()
{
    MyShoppingCartView *cart = openCart(Sandbox::Seed::guest);
    QVERIFY(cart->LoginStrip && !cart->LoginStrip->isHidden());
    // For a guest the list, the bottom bar and the edit button are not built at all, so code that
    // touches them must allow for null and not just for hidden.
    QVERIFY(!cart->TableView);
    QVERIFY(!cart->BottomView);
    QVERIFY(!cart->EditBtn);
    QVERIFY(cart->collectView && cart->collectView->parentWidget() == cart);
    QVERIFY(TestSupport::waitFor([cart] { return cart->collectView->IsHaveData(); }));
    // Checked once the grid has its data, so the page has had time to send its requests and a cart
    // request would show in the log.
    QCOMPARE(sent(QStringLiteral("getcart_prostage_info")), 0);
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-guest"));

    TestSupport::click(cart->LoginBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->root()->findChildren<LoginView *>().isEmpty(); }));
    // The first login page is removed so that the wait after the customer service tap can only be
    // met by a new one.
    qDeleteAll(f->root()->findChildren<LoginView *>());
    // Customer service asks the guest to log in first, without asking the server.
    TestSupport::click(cart->KFBtn);
    QVERIFY(TestSupport::waitFor([this] { return !f->root()->findChildren<LoginView *>().isEmpty(); }));
    // A request sent by the tap would have reached the log by now, which makes its absence below
    // mean something.
    QVERIFY(TestSupport::roundTrip());
    for (const QString &line : f->sandbox.server().recentLog())
        QVERIFY2(!line.contains(QStringLiteral("GetConfigKey")), qPrintable(line));
}

void tst_CartPage::selectionAndTotals()
{
    // A second group of vendor 1 (other postage terms).
    f->sandbox.server().store().insert(
        QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number) VALUES (1001, 170005, 170005, 1)"));
    // The seeded cart has two groups, one with two lines and one with a single line. The inserted
    // line makes a third group, which lands between them at index 1.
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 3; }));
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("0.00"));
    QCOMPARE(cart->BalanceBtn->currentTitle(), QStringLiteral("去结算(0)"));

    // 12.50 × 2 and 3.33 × 1 by hand.
    TestSupport::click(cellOf(cart, 0, 0)->SelectBtn);
    TestSupport::click(cellOf(cart, 0, 1)->SelectBtn);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("28.33"));
    // The number in brackets counts pieces, not lines: 2 + 1 = 3 from two selected lines.
    QCOMPARE(cart->BalanceBtn->currentTitle(), QStringLiteral("去结算(3)"));
    QVERIFY(!cart->SelectAllBtn->isSelected());

    // The shop mark of the first group takes both groups of vendor 1.
    auto marks = [cart] {
        // Collects the marks of the headers that exist at this moment; sections without a header
        // view are skipped. The list index therefore equals the section number only when the table
        // stands at the top, which is why it is scrolled there before use.
        QList<Kit::Button *> out;
        for (int s = 0; s < cart->TableView->numberOfSections(); ++s) {
            if (auto *header = cart->TableView->headerViewForSection(s))
                out << header->findChild<Kit::Button *>(QStringLiteral("shopMark"));
        }
        return out;
    };
    cart->TableView->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Top, false);
    TestSupport::click(marks().value(0)); // selected already: deselects vendor 1
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("0.00"));
    // Scrolled and collected again, since the tap before may have rebuilt the headers and left the
    // old button pointers stale.
    cart->TableView->scrollToRowAtIndexPath({ 0, 0 }, Kit::TableViewScrollPosition::Top, false);
    TestSupport::click(marks().value(0));
    QVERIFY(TestSupport::runQueued());
    // The tap was on group 0, yet group 1 is selected with it because both belong to vendor 1.
    // Group 2 is another shop and stays as it was.
    QVERIFY(cart->DataSource[1]->ProductCartInfo[0]->isSelected());
    QVERIFY(!cart->DataSource[2]->ProductCartInfo[0]->isSelected());
    // 28.33 for the two lines of group 0 plus 66.00 for the added line of group 1.
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("94.33"));
    // The last line by hand: everything is selected, and so is the select-all control.
    TestSupport::click(cellOf(cart, 2, 0)->SelectBtn);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(cart->SelectAllBtn->isSelected());
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-two-shops"));

    // With everything selected the control works the other way and clears the whole selection, so
    // the total drops to zero.
    TestSupport::click(cart->SelectAllBtn);
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("0.00"));
    QCOMPARE(cart->BalanceBtn->currentTitle(), QStringLiteral("去结算(0)"));
    TestSupport::click(cellOf(cart, 2, 0)->SelectBtn); // 19.90 × 3
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("59.70"));
    QCOMPARE(cart->BalanceBtn->currentTitle(), QStringLiteral("去结算(3)"));
}

void tst_CartPage::quantityWithinStockAndLimit()
{
    // Seller 1002: one piece of a goods limited to 5, 2 already bought; stock 100.
    MyShoppingCartView *cart = openCart(Sandbox::Seed::merchant);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 1; }));
    auto line = cart->DataSource[0]->ProductCartInfo[0];
    // Selected in the model and not by a tap, so the total has a price to show in the later
    // checks; reloadData() then brings the cells in line with the model.
    line->Selected = true;
    cart->TableView->reloadData();

    // Above the stock: refused here, no request.
    line->store_nums = 3;
    MyShoppingCell *cell = cellOf(cart, 0, 0);
    QVERIFY(cell->NumFiled->becomeFirstResponder());
    // Selects the single digit so that the typed one replaces it. Without this the field would
    // hold two digits instead of 4.
    cell->NumFiled->setSelectedRange(0, 1);
    QVERIFY(cell->NumFiled->insertText(QStringLiteral("4")));
    // Ending the edit is what submits the typed quantity. Here 4 is above the lowered stock of 3,
    // so the page itself refuses it.
    cart->HideKeyBoard();
    QCOMPARE(Kit::Toast::lastText(), QStringLiteral("超出购买数量"));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(line->number.toInt(), 1);
    QCOMPARE(cellOf(cart, 0, 0)->NumFiled->text(), QStringLiteral("1"));
    QVERIFY(TestSupport::roundTrip()); // anything sent before has arrived
    QCOMPARE(sent(QStringLiteral("update_cart")), 0);
    // Only the page's copy of the stock was lowered. It is raised again so that the next 4 passes
    // the page's check and the refusal comes from the server.
    line->store_nums = 100;

    // Above the server's limit (2 + 4 > 5): the old quantity comes back after the reply.
    cell = cellOf(cart, 0, 0);
    QVERIFY(cell->NumFiled->becomeFirstResponder());
    cell->NumFiled->setSelectedRange(0, 1);
    QVERIFY(cell->NumFiled->insertText(QStringLiteral("4")));
    cart->HideKeyBoard();
    // The refused entry above sent nothing, so this is the first update_cart of the test and the
    // count must be exactly 1.
    QVERIFY(TestSupport::waitFor([this] { return sent(QStringLiteral("update_cart")) == 1; }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText().startsWith(QStringLiteral("超出限购数量")); }));
    QCOMPARE(line->number.toInt(), 1);
    QCOMPARE(cellOf(cart, 0, 0)->NumFiled->text(), QStringLiteral("1"));
    // One piece costs 58.00. The total must still be that of the accepted quantity and not 4 ×
    // 58.00 = 232.00.
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("58.00"));

    // Within it: "+" twice, and the quantity stays after a reload.
    TestSupport::click(cellOf(cart, 0, 0)->AddBtn);
    // Waits for the first step to take effect before the second tap, so the steps do not overlap.
    // Overlapping steps are the subject of refusedStepKeepsTheAcceptedQuantity().
    QVERIFY(TestSupport::waitFor([line] { return line->number.toInt() == 2; }));
    TestSupport::click(cellOf(cart, 0, 0)->AddBtn);
    QVERIFY(TestSupport::waitFor([line] { return line->number.toInt() == 3; }));
    // 3 × 58.00, and 2 bought + 3 in the cart = 5, which just meets the limit.
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("174.00"));
    cart->searchGouWuChe();
    // A reload builds new line objects, so a different pointer in the same place shows that the
    // answer has been taken in. The group count is 1 before and after and would prove nothing.
    // From here on the test reads through DataSource, because line is the old object.
    QVERIFY(TestSupport::waitFor([cart, line] { return cart->DataSource[0]->ProductCartInfo[0] != line; }));
    QCOMPARE(cart->DataSource[0]->ProductCartInfo[0]->number.toInt(), 3);
    // A reload clears the selection.
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("0.00"));
}

void tst_CartPage::refusedStepKeepsTheAcceptedQuantity()
{
    // Seller 1002: one piece of a goods limited to 5, 2 already bought: 3 in the cart at most.
    MyShoppingCartView *cart = openCart(Sandbox::Seed::merchant);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 1; }));
    auto line = cart->DataSource[0]->ProductCartInfo[0];
    QCOMPARE(line->number.toInt(), 1);
    // Three "+" steps before any answer (the loading indicator keeps a finger off the button
    // meanwhile, so the cell's step is taken directly): 2 and 3 are accepted, 4 is refused.
    MyShoppingCell *cell = cellOf(cart, 0, 0);
    for (int step = 0; step < 3; ++step)
        cell->AddNum();
    // The field runs ahead of the server: it shows 1 + 3 = 4 while no step has been confirmed yet.
    QCOMPARE(cell->NumFiled->text(), QStringLiteral("4"));
    // All three requests must have arrived before the stored quantity is read, or a late one could
    // still change it.
    QVERIFY(TestSupport::waitFor([this] { return sent(QStringLiteral("update_cart")) == 3; }));
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText().startsWith(QStringLiteral("超出限购数量")); }));
    QVERIFY(TestSupport::roundTrip());
    // The line holds what the server holds (3 when the steps arrive in order), never the 1 the
    // refused step started from.
    const int held = f->sandbox.server().store().value(QStringLiteral("SELECT number FROM cart_lines WHERE seller_id = 1002")).toInt();
    // Requests may arrive out of order. With 3 handled before 2 the server ends at 2, so either
    // value is right, while 1 would mean that no step was accepted.
    QVERIFY(held >= 2);
    // Three places must agree after the refusal: the stored row, the model line and the visible
    // field.
    QCOMPARE(line->number.toInt(), held);
    QCOMPARE(cellOf(cart, 0, 0)->NumFiled->text(), QString::number(held));
}

// Three rows for each screen size: as a tab, as a tab in edit mode, and pushed. The row name also
// becomes part of the screenshot's name.
void tst_CartPage::bottomBarShowsWhole_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<bool>("editing");
    for (const QSizeF &screen : { QSizeF(375, 667), QSizeF(320, 480) }) {
        const QString size = QStringLiteral("%1x%2").arg(QString::number(screen.width()), QString::number(screen.height()));
        QTest::newRow(qPrintable(size + QStringLiteral(" tab"))) << screen << true << false;
        QTest::newRow(qPrintable(size + QStringLiteral(" tab, editing"))) << screen << true << true;
        QTest::newRow(qPrintable(size + QStringLiteral(" pushed"))) << screen << false << false;
    }
}

void tst_CartPage::bottomBarShowsWhole()
{
    QFETCH(QSizeF, screen);
    QFETCH(bool, tab);
    QFETCH(bool, editing);
    // init() has already built a fixture at the default size. It is dropped before the size
    // changes and a new one is built afterwards, so the window is laid out at the tested size from
    // the start.
    f.reset();
    // QVERIFY and QCOMPARE return from the function when they fail, so the size is put back by a
    // guard. Otherwise a failed row would leave the next fixtures at its own size.
    const auto restore = qScopeGuard([] { Kit::Screen::setSize(QSizeF(375, 667)); });
    QVERIFY(Kit::Screen::setSize(screen));
    f = std::make_unique<MineFixture>();
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller, tab);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    if (editing)
        TestSupport::click(cart->EditBtn);
    QVERIFY(TestSupport::runQueued());
    // The tab page ends where the tab bar begins; a pushed page at the screen's bottom.
    const double visibleBottom = tab ? screen.height() - 49 : screen.height();
    const QRect bar(cart->BottomView->mapTo(cart, QPoint(0, 0)), cart->BottomView->size());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1. On the 667 high screen the tab's bar must end at 618, a pushed one at 667.
    QCOMPARE(bar.bottom() + 1, int(visibleBottom));
    QVERIFY(cart->rect().contains(bar));
    // Every control of the bar lies wholly inside it, the select-all circle included.
    QList<QWidget *> parts { cart->SelectAllBtn->imageView(), cart->SelectAllBtn->titleLabel() };
    // Edit mode swaps the total and the checkout button for the delete button, so only the
    // controls in use are measured.
    parts << (editing ? QList<QWidget *> { cart->DeleleBtn } : QList<QWidget *> { cart->AllPriceLab, cart->BalanceBtn });
    for (QWidget *part : parts) {
        const QRect shown(part->mapTo(cart, QPoint(0, 0)), part->size());
        QVERIFY2(bar.contains(shown), part->metaObject()->className());
    }
    // The circle and the title do not overlap.
    const QRect circle(cart->SelectAllBtn->imageView()->mapTo(cart, QPoint(0, 0)), cart->SelectAllBtn->imageView()->size());
    const QRect title(cart->SelectAllBtn->titleLabel()->mapTo(cart, QPoint(0, 0)), cart->SelectAllBtn->titleLabel()->size());
    QVERIFY(!circle.intersects(title));
    // The row "375x667 tab, editing" gives "cart-bar-375x667-tab-editing": spaces become hyphens
    // and the comma is dropped.
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-bar-%1").arg(QString::fromLatin1(QTest::currentDataTag())).replace(u' ', u'-').replace(u',', QString()));
}

// Walks one cart from two groups down to none and back, so each step relies on the lines the step
// before it left behind.
void tst_CartPage::deleteInEditModeAndBySwipe()
{
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    TestSupport::click(cart->EditBtn);
    // SubmitView is the checkout part of the bar and gives way to the delete button in edit mode.
    QVERIFY(cart->SubmitView->isHidden());
    QCOMPARE(cart->EditBtn->currentTitle(), QStringLiteral("完成"));
    // Nothing selected: the request goes out with an empty list, and the refusal keeps the lines.
    TestSupport::click(cart->DeleleBtn);
    QVERIFY(TestSupport::waitFor([] { return Kit::Toast::lastText() == QStringLiteral("请选择要删除的商品"); }));
    QCOMPARE(sent(QStringLiteral("delcart_info")), 1);
    QCOMPARE(cart->DataSource.size(), 2);
    TestSupport::click(cellOf(cart, 0, 0)->SelectBtn);
    QVERIFY(TestSupport::runQueued());
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-edit-mode"));
    TestSupport::click(cart->DeleleBtn);
    // One of the two lines is gone but its group stays. A group disappears only with its last
    // line, as the swipe below shows.
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource[0]->ProductCartInfo.size() == 1; }));
    QCOMPARE(cart->DataSource[0]->ProductCartInfo[0]->Id.toInt(), 170002);
    QVERIFY(cart->SubmitView->isHidden()); // the mode stays

    // Swipe the last line of the first shop away.
    cart->TableView->showDeleteConfirmationForRowAtIndexPath({ 0, 0 });
    QPushButton *confirm = cellOf(cart, 0, 0)->deleteConfirmationButton();
    QVERIFY(confirm);
    confirm->click();
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 1; }));
    QCOMPARE(cart->DataSource[0]->ProductCartInfo[0]->Id.toInt(), 170003);

    // The last line: the cart loads again and shows the empty panel with its own grid.
    cart->TableView->showDeleteConfirmationForRowAtIndexPath({ 0, 0 });
    cellOf(cart, 0, 0)->deleteConfirmationButton()->click();
    // Both are awaited because the empty panel appears only after the reload that follows the last
    // deletion has been answered.
    QVERIFY(TestSupport::waitFor([cart] { return cart->BGView && cart->collectView2; }));
    QVERIFY(cart->TableView->isHidden());
    QVERIFY(cart->BottomView->isHidden());
    QVERIFY(cart->EditBtn->isHidden());
    // The page also records in the defaults that the cart is empty, and 0 is that state.
    QCOMPARE(Kit::defaults().integerForKey(QStringLiteral("EmptyShoppingCart")), 0);
    QVERIFY(TestSupport::waitFor([cart] { return cart->collectView2->IsHaveData(); }));
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-empty"));

    // The rows are gone from the store as well, so the empty page is not merely the result of
    // hiding lines.
    QVERIFY(f->sandbox.server().store().all(QStringLiteral("SELECT * FROM cart_lines WHERE seller_id = 1001")).isEmpty());

    // An add elsewhere brings the list back.
    f->sandbox.server().store().insert(
        QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number) VALUES (1001, 170002, 170002, 1)"));
    // A different notification name from the one in refreshNotificationReloads(); the page must
    // reload on both.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("MyShopCartRefresh"));
    QVERIFY(TestSupport::waitFor([cart] { return !cart->TableView->isHidden(); }));
    QVERIFY(!cart->BottomView->isHidden());
    QVERIFY(!cart->EditBtn->isHidden());
    // The empty panel has to be removed and not just covered, since other code and tests read a
    // non-null BGView as an empty cart.
    QVERIFY(!cart->BGView);
}

void tst_CartPage::pushedFormGoesBackOnce()
{
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller, false);
    QCOMPARE(cart->type, 0);
    int calls = 0;
    // The callback adds up the value it is handed. With 1 per call, a second back() that got
    // through would make the sum 2.
    cart->setGWCBackBlock([&calls](int r) { calls += r; });
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    // The bar sits at the bottom of the screen, not above a tab bar.
    QCOMPARE(cart->BottomView->frame().bottom(), Kit::Screen::height());
    TestSupport::screenshot(f->window->window(), QStringLiteral("cart-pushed"));
    cart->back();
    cart->back();
    QCOMPARE(calls, 1);
}

// "groups" is the number of shop groups handed to the confirmation and "quotaRequests" the number
// of get_quota_num requests the tap may cause. An ended special price stops the checkout before
// any count is asked. The limit allows 3 + 2 = 5 and refuses 4 + 2 = 6. Once the limit's window
// has ended, even 9 pieces pass without a request.
void tst_CartPage::checkout_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("toast"); // empty: the confirmation opens
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("quotaRequests");
    QTest::newRow("nothing selected") << "none" << "请选择商品" << 0 << 0;
    QTest::newRow("two of three shops") << "two shops" << "" << 2 << 0;
    QTest::newRow("an ended special price") << "ended" << "特价 白茶饼 357g活动已经结束,不能购买" << 0 << 0;
    QTest::newRow("an unselected ended line does not stop") << "ended unselected" << "" << 1 << 0;
    QTest::newRow("limit 5: 3 + 2 bought") << "limit 3" << "" << 1 << 1;
    QTest::newRow("limit 5: 4 + 2 bought") << "limit 4" << "限购 明前龙井 50g限购,已购数量2,购买数量超过了最大限购数量5!" << 0 << 1;
    QTest::newRow("window ended yesterday") << "window ended" << "" << 1 << 0;
}

void tst_CartPage::checkout()
{
    QFETCH(QString, setup);
    QFETCH(QString, toast);
    QFETCH(int, groups);
    QFETCH(int, quotaRequests);
    Sandbox::Store &store = f->sandbox.server().store();
    // These rows need the seller whose only line is the limited goods; the others use the cart
    // with several groups.
    const bool limited = setup.startsWith(u"limit") || setup == u"window ended";
    // Matches "ended" and "ended unselected" but not "window ended", which does not begin with
    // that word and is prepared further down.
    if (setup.startsWith(u"ended")) {
        store.insert(QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number) VALUES (1001, 170005, 170005, 1)"));
        store.exec(QStringLiteral("UPDATE goods SET zend_date = '2026-01-01 00:00:00' WHERE good_id = 170005"));
    }
    if (setup == u"limit 4")
        store.exec(QStringLiteral("UPDATE cart_lines SET number = 4 WHERE Id = 170004"));
    if (setup == u"limit 3")
        store.exec(QStringLiteral("UPDATE cart_lines SET number = 3 WHERE Id = 170004"));
    if (setup == u"window ended") {
        store.exec(QStringLiteral("UPDATE cart_lines SET number = 9 WHERE Id = 170004"));
        // Reckoned from Kit::Clock, so the row needs no fixed date. The window closes at the last
        // second of the day before.
        const QString yesterday = Kit::Clock::beijingNow().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
        store.exec(QStringLiteral("UPDATE goods SET xg_enddate = ? WHERE good_id = 170004"), { yesterday });
    }
    MyShoppingCartView *cart = openCart(limited ? Sandbox::Seed::merchant : Sandbox::Seed::seller);
    QVERIFY(TestSupport::waitFor([cart] { return !cart->DataSource.isEmpty(); }));
    if (setup == u"two shops") {
        // A third shop first.
        store.insert(QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number) VALUES (1001, 170006, 170006, 1)"));
        cart->searchGouWuChe();
        QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 3; }));
        // Picks one of the two lines of the first group and skips the middle group, so the order
        // must leave out both an unselected line and a whole unselected group.
        cart->DataSource[0]->ProductCartInfo[1]->Selected = true;
        cart->DataSource[2]->ProductCartInfo[0]->Selected = true;
    } else if (setup == u"ended") {
        MyShoppingCartRules::selectAll(cart->DataSource, true);
    } else if (setup == u"ended unselected") {
        cart->DataSource[0]->ProductCartInfo[0]->Selected = true; // not the ended line
    } else if (setup != u"none") {
        MyShoppingCartRules::selectAll(cart->DataSource, true);
    }
    // The selection was made in the model only; the reload makes the cells and the bar follow it
    // before the tap.
    cart->TableView->reloadData();
    // Only requests caused by the tap itself are to be counted.
    const int quotaBefore = sent(QStringLiteral("get_quota_num"));
    TestSupport::click(cart->BalanceBtn);
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(sent(QStringLiteral("get_quota_num")) - quotaBefore, quotaRequests);
    const auto orders = f->root()->findChildren<MySubmitOrderView *>();
    if (!toast.isEmpty()) {
        QCOMPARE(Kit::Toast::lastText(), toast);
        QVERIFY(orders.isEmpty());
        // A row that expects a toast ends here, as there is no confirmation to look into.
        return;
    }
    QCOMPARE(orders.size(), 1);
    QCOMPARE(orders[0]->Type, 1);
    QVERIFY(orders[0]->IsFromGouWuChe);
    QCOMPARE(orders[0]->GoodsArr.size(), groups);
    if (setup == u"two shops") {
        QCOMPARE(orders[0]->GoodsArr[0]->PostageInfo, cart->DataSource[0]->PostageInfo);
        // The first group reaches the confirmation with its chosen line alone, not with both
        // lines.
        QCOMPARE(orders[0]->GoodsArr[0]->ProductCartInfo, MyShoppingCartModelList { cart->DataSource[0]->ProductCartInfo[1] });
        QCOMPARE(orders[0]->GoodsArr[1]->PostageInfo, cart->DataSource[2]->PostageInfo);
    }
    // The cart stays underneath.
    QVERIFY(cart->isVisible());
}

void tst_CartPage::secondTapWhileCheckingOutIsIgnored()
{
    // The purchase-limit count answers late; a second tap arrives meanwhile.
    Sandbox::Fault slow;
    slow.action = QStringLiteral("get_quota_num");
    slow.mode = Sandbox::Fault::Mode::Delay;
    slow.delayMs = 300;
    f->sandbox.server().addFault(slow);
    MyShoppingCartView *cart = openCart(Sandbox::Seed::merchant);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 1; }));
    MyShoppingCartRules::selectAll(cart->DataSource, true);
    // Armed before the tap, so that the second Submit() comes after about 50 ms, well within the
    // 300 ms for which the count's answer is held back.
    QTimer::singleShot(50, cart, [cart] { cart->Submit(); });
    TestSupport::click(cart->BalanceBtn);
    QVERIFY(TestSupport::runQueued());
    QVERIFY(TestSupport::waitFor([this] { return !f->root()->findChildren<MySubmitOrderView *>().isEmpty(); }));
    QVERIFY(TestSupport::runQueued());
    QCOMPARE(f->root()->findChildren<MySubmitOrderView *>().size(), 1);
    // The second call must stop before it asks anything; one form alone could also result from two
    // checkouts of which one was dropped late.
    QCOMPARE(sent(QStringLiteral("get_quota_num")), 1);
    // The mark that blocks a second checkout has to be released at the end, or the cart could not
    // be checked out again.
    QVERIFY(!cart->isSubmitting());
}

void tst_CartPage::closedWhileTheCountsAreAsked()
{
    // Two limited lines: their counts are asked one after another, and the user leaves the cart
    // during the first.
    f->sandbox.server().store().insert(
        QStringLiteral("INSERT INTO cart_lines (seller_id, goods_id, products_id, number) VALUES (1002, 150001, 150001, 1)"));
    // Opened in the pushed form, because the user leaves it with back().
    MyShoppingCartView *cart = openCart(Sandbox::Seed::merchant, false);
    // Counts lines across the groups, so the wait holds whether the two lines share a group or
    // not.
    QVERIFY(TestSupport::waitFor([cart] {
        int lines = 0;
        for (const auto &group : cart->DataSource)
            lines += int(group->ProductCartInfo.size());
        return lines == 2;
    }));
    MyShoppingCartRules::selectAll(cart->DataSource, true);
    cart->TableView->reloadData();
    // Lets earlier work finish before requests are held, so that the count of held requests covers
    // the checkout alone.
    QVERIFY(MineFixture::settle());
    // The page is destroyed during this test, so it is watched through a QPointer, which turns
    // null by itself. The plain pointer must not be used after the tap.
    QPointer<MyShoppingCartView> weak(cart);
    TestSupport::ClosedWhileAsked asked(f->sandbox, [weak] {
        if (weak)
            weak->back();
    });
    TestSupport::click(cart->BalanceBtn);
    // The page must really be gone while its request is still open. The code that resumes after
    // the answer then has no page to work on and must end quietly, without a toast or a
    // confirmation.
    QVERIFY(TestSupport::waitFor([weak] {
        MineFixture::flush();
        return !weak;
    }));
    QCOMPARE(asked.held(), 1); // the second line's count was not asked
    QCOMPARE(asked.answer(), qint64(0));
    QCOMPARE(Kit::Toast::lastText(), QString());
    QVERIFY(f->root()->findChildren<MySubmitOrderView *>().isEmpty());
}

void tst_CartPage::badCartRepliesKeepThePageUsable_data()
{
    QTest::addColumn<Sandbox::Fault::Mode>("mode");
    QTest::newRow("a refusal") << Sandbox::Fault::Mode::Code;
    QTest::newRow("not JSON") << Sandbox::Fault::Mode::NotJson;
    QTest::newRow("no result") << Sandbox::Fault::Mode::NoResult;
    QTest::newRow("HTTP 500") << Sandbox::Fault::Mode::Http500;
}

void tst_CartPage::badCartRepliesKeepThePageUsable()
{
    QFETCH(Sandbox::Fault::Mode, mode);
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    TestSupport::click(cart->SelectAllBtn);
    // 28.33 for the first group + 59.70 for the second.
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("88.03"));
    Sandbox::Fault bad;
    bad.action = QStringLiteral("getcart_prostage_info");
    bad.mode = mode;
    // Added after the first load, so that load succeeds and only the refresh meets the bad reply.
    f->sandbox.server().addFault(bad);
    cart->searchGouWuChe();
    // A page that keeps everything gives no sign of having handled the reply. The test therefore
    // waits for the second request in the log and then lets the answer and the queued work
    // through.
    QVERIFY(TestSupport::waitFor([this] { return sent(QStringLiteral("getcart_prostage_info")) == 2; }));
    QVERIFY(TestSupport::roundTrip());
    QVERIFY(TestSupport::runQueued());
    // The cart shown stays whole, with its selection and total; the page still answers.
    QCOMPARE(cart->DataSource.size(), 2);
    QVERIFY(!cart->BGView);
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("88.03"));
    TestSupport::click(cellOf(cart, 1, 0)->SelectBtn);
    QVERIFY(TestSupport::runQueued());
    // The tap takes the second group out of the kept selection: 88.03 − 59.70 = 28.33. A refresh
    // that had lost the selection would give a different sum.
    QCOMPARE(cart->AllPriceLab->text(), QStringLiteral("28.33"));
}

// The same goods are opened once as a page and once as a buy panel, depending on "detail". For a
// seller of type 1 the outcome also depends on whether the goods hide their price.
void tst_CartPage::gridGoodsOpen_data()
{
    QTest::addColumn<QString>("goods");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<int>("sellerType");
    QTest::addColumn<QString>("opens"); // class name, or the toast
    QTest::newRow("goods page") << "120001" << true << 0 << "GoodsDetailView";
    QTest::newRow("buy panel") << "120001" << false << 0 << "BuyView";
    QTest::newRow("points goods page") << "100200" << true << 0 << "ScoreGoodsInfo";
    QTest::newRow("points buy panel") << "100200" << false << 0 << "ScoreGoodsBuy";
    // An uncertified merchant may not see goods whose price is hidden.
    QTest::newRow("hidden price, uncertified merchant") << "140002" << true << 1 << "完成商户认证后可查看更多信息!";
    QTest::newRow("shown price, uncertified merchant") << "140001" << true << 1 << "GoodsDetailView";
}

void tst_CartPage::gridGoodsOpen()
{
    QFETCH(QString, goods);
    QFETCH(bool, detail);
    QFETCH(int, sellerType);
    QFETCH(QString, opens);
    auto first = std::make_unique<Platform::TestAnalyticsClient>(QStringLiteral("first"));
    auto second = std::make_unique<Platform::TestAnalyticsClient>(QStringLiteral("second"));
    // Ownership moves to AnalyticsClient below, so these plain pointers are what the test reads
    // the events through. They hold until the guard at the end of the test clears both clients.
    Platform::TestAnalyticsClient *a = first.get();
    Platform::TestAnalyticsClient *b = second.get();
    a->start();
    b->start();
    Platform::AnalyticsClient::setFirst(std::move(first));
    Platform::AnalyticsClient::setSecond(std::move(second));
    const auto restore = qScopeGuard([] {
        Platform::AnalyticsClient::setFirst(nullptr);
        Platform::AnalyticsClient::setSecond(nullptr);
    });
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller);
    // Set after openCart() has stored the login, so the row's values are in place when the goods
    // are opened. Type 1 with is_pass 0 makes the uncertified merchant.
    Kit::defaults().setObject(sellerType, QStringLiteral("seller_type"));
    Kit::defaults().setObject(0, QStringLiteral("is_pass"));
    cart->CollectViewClickWithGoodsID(goods, detail);
    auto opened = [this]() -> QString {
        // Looks only at direct children of the root, where pages and panels are placed, and
        // compares class names so that one check serves all four kinds. The cart itself matches
        // none of them.
        for (QWidget *w : f->root()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            if (name == u"GoodsDetailView" || name == u"BuyView" || name == u"ScoreGoodsInfo" || name == u"ScoreGoodsBuy")
                return name;
        }
        return QString();
    };
    // A row whose text does not begin like one of the four class names expects a toast. Adding a
    // row that opens another kind of page means extending this test and the list in opened().
    if (!opens.startsWith(u"Goods") && !opens.startsWith(u"Buy") && !opens.startsWith(u"Score")) {
        QVERIFY(TestSupport::waitFor([&] { return Kit::Toast::lastText() == opens; }));
        // Gives a page that was wrongly opened along with the toast time to appear before its
        // absence is checked.
        QVERIFY(TestSupport::roundTrip());
        QVERIFY(TestSupport::runQueued());
        QCOMPARE(opened(), QString());
        return;
    }
    QVERIFY(TestSupport::waitFor([&] { return !opened().isEmpty(); }));
    QCOMPARE(opened(), opens);
    // Only the goods page is reported, once to each client. The buy panels and the points pages
    // must leave both event lists empty.
    const bool reported = opens == u"GoodsDetailView";
    QCOMPARE(a->events().size(), reported ? 1 : 0);
    QCOMPARE(b->events().size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(a->events()[0].value(QStringLiteral("event")).toString(), QStringLiteral("GoodsDetail-PickShopping"));
        QCOMPARE(b->events()[0].value(QStringLiteral("label")).toString(), QStringLiteral("PickShopping"));
    }
}

void tst_CartPage::typingEndsWithATapOnThePage()
{
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    auto line = cart->DataSource[0]->ProductCartInfo[0];
    MyShoppingCell *cell = cellOf(cart, 0, 0);
    QVERIFY(cell->NumFiled->becomeFirstResponder());
    // The page keeps track of the field being edited; that is how it can end the typing when the
    // tap lands elsewhere.
    QCOMPARE(cart->CuFiled.data(), cell->NumFiled);
    // The line holds 2 pieces. The digit is selected so that the 5 replaces it and does not join
    // it.
    cell->NumFiled->setSelectedRange(0, 1);
    QVERIFY(cell->NumFiled->insertText(QStringLiteral("5")));
    // A tap on the page, away from the field.
    TestSupport::clickAt(cart, QPoint(200, 30));
    QVERIFY(TestSupport::waitFor([line] { return line->number.toInt() == 5; }));
    QVERIFY(!cellOf(cart, 0, 0)->NumFiled->isEditing());
    // Ending the edit may reach the page by more than one path, but the new quantity must be sent
    // just once.
    QCOMPARE(sent(QStringLiteral("update_cart")), 1);
}

void tst_CartPage::refreshNotificationReloads()
{
    MyShoppingCartView *cart = openCart(Sandbox::Seed::seller);
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 2; }));
    // This line is the only one in its group, so a reload shows as 2 groups becoming 1. It is
    // deleted behind the page's back, which leaves the notification as the only cause for the
    // change.
    f->sandbox.server().store().exec(QStringLiteral("DELETE FROM cart_lines WHERE Id = 170003"));
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("RefreshShopCartView"));
    QVERIFY(TestSupport::waitFor([cart] { return cart->DataSource.size() == 1; }));
}

MALL_TEST_MAIN(tst_CartPage)
#include "tst_CartPage.moc"
