/*
 * Shows the cart as a table with one section for each shop group, above a bar with the select-all
 * mark, the total and the checkout button. Logged in, build lays out the table, the bar and a
 * goods grid; logged out, it shows a login strip over a grid. DataSource is the shared state:
 * showCart and showEmptyCart replace it, the table callbacks read it, and the marks change flags
 * in its line records. After such a change the table is reloaded, and iSSelectAll and GetAllPrize
 * bring the bar back in line.
 */
#include "Cart/MyShoppingCartView.h"

#include "Cart/MyShoppingCartRules.h"
#include "Cart/MyShoppingCell.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/PMInfo.h"
#include "GoodsDetail/GoodsDetailView.h"
#include "GoodsDetail/GuessLikeCollectView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Network/ReplyValue.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

const QColor cartPageGrey(240, 240, 240);
const QColor cartBarGrey(247, 247, 247);
const QColor cartTextGrey(116, 116, 116);
const QColor cartAccentRed(255, 61, 0);

// Measures a one-line caption in a box 1000 wide, so that the label beside it can be placed by its
// real width.
double cartTextWidth(const QString &text, const QFont &font)
{
    return ShareMethod::sizeWithString(text, font, 1000, 20).width();
}

} // namespace

// The tap catcher of a quantity being typed: a tap on the page (not a drag of its list or grid,
// not on the field itself) ends the typing.
class MyShoppingCartTap : public QObject
{
public:
    // As a child of the page the filter is deleted together with it, which is why a plain pointer
    // to the page is enough.
    explicit MyShoppingCartTap(MyShoppingCartView *page)
        : QObject(page)
        , m_page(page)
    {
    }
    // A filter on the application sees the events of every widget, so it is installed when typing
    // starts and not for the life of the page.
    void attach()
    {
        if (!m_attached)
            qApp->installEventFilter(this);
        m_attached = true;
    }
    void detach()
    {
        if (m_attached)
            qApp->removeEventFilter(this);
        m_attached = false;
    }
    bool isAttached() const { return m_attached; }
    // Detaching here takes the filter off the application if the page goes away while a quantity
    // is being typed.
    ~MyShoppingCartTap() override { detach(); }

protected:
    // Each path returns false, so the filter only watches: a tap that ends the typing still
    // reaches the button or row under it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        // The application also delivers mouse events to window objects, which are not widgets; the
        // cast drops those, and the ancestor test drops widgets outside the page.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !widget->isWidgetType() || !m_page->isAncestorOf(widget))
            return false;
        const QPointF global = static_cast<QMouseEvent *>(event)->globalPosition();
        if (event->type() == QEvent::MouseButtonPress) {
            // Kept in global coordinates, so that it can be compared with a release delivered to
            // another widget. A move of 6 across and 4 down still counts as a tap, 6 and 5 as a
            // drag.
            m_pressedAt = global;
            return false;
        }
        // Tapping inside the field moves the cursor and must not end the typing.
        if (m_page->CuFiled && (widget == m_page->CuFiled || m_page->CuFiled->isAncestorOf(widget)))
            return false;
        // A drag belongs to the list or the grid.
        if ((global - m_pressedAt).manhattanLength() > 10)
            return false;
        // HideKeyBoard takes this filter off and changes the focus, so it waits until the release
        // has been delivered. The guarded pointer covers a page deleted in between.
        QPointer<MyShoppingCartView> page(m_page);
        QMetaObject::invokeMethod(m_page, [page] {
            if (page)
                page->HideKeyBoard();
        }, Qt::QueuedConnection);
        return false;
    }

private:
    MyShoppingCartView *m_page;
    QPointF m_pressedAt;
    bool m_attached = false;
};

// Both numbers are folded to 0 or 1. A zero type gives the page a back button and a taller list;
// loginState chooses between the cart and the logged-out layout.
MyShoppingCartView::MyShoppingCartView(const QRectF &frame, int type, int loginState)
    : ShareView(frame)
    , type(type ? 1 : 0)
    , loginState(loginState ? 1 : 0)
{
    // The tab page keeps the frame its opener gives it (down to the tab bar): the shorter
    // frame of the other tab pages would cut the bottom bar, which is laid by the screen height.
    build();
}

MyShoppingCartView::MyShoppingCartView(const QRectF &frame, qint64 showType, bool type, bool loginState)
    : ShareView(frame, showType)
    , type(type ? 1 : 0)
    , loginState(loginState ? 1 : 0)
{
    build();
}

MyShoppingCartView::~MyShoppingCartView() = default;

void MyShoppingCartView::back()
{
    // The typing ends first, while the page and its rows are still in place to handle the field
    // losing focus.
    HideKeyBoard();
    if (GWCBackBlock) {
        // Called once, even when back is pressed twice.
        const auto block = std::move(GWCBackBlock);
        // Moving out does not promise to leave the callback empty, so it is cleared by hand. This
        // happens before the call, so a callback that leads back here does not run a second time.
        GWCBackBlock = nullptr;
        block(1);
    }
    ShareView::back();
}

void MyShoppingCartView::build()
{
    const double W = Kit::Screen::width();
    setTitleName(QStringLiteral("购物车"));
    setBackgroundColor(cartPageGrey);
    QPointer<MyShoppingCartView> self(this);
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("RefreshShopCartView"),
                                                         [self](const Kit::Notification &) {
                                                             // A logged-out page has no table or bottom bar for a
                                                             // cart to be shown in, so it ignores the request.
                                                             if (self && self->loginState)
                                                                 self->searchGouWuChe();
                                                         });

    KFBtn = new Kit::Button(QRectF(W - 30, 10, 20, 20), topImageView);
    KFBtn->setImage(QStringLiteral("kefu01"));
    KFBtn->addTarget(this, [this] { KFbuttonAction(); });
    if (!type)
        setIsBackBtn(true);

    // The edit button exists only on the logged-in page, and it has to exist before CreatUI,
    // because the bottom bar reads its selected state.
    if (loginState) {
        EditBtn = new Kit::Button(QRectF(W - 70, 5, 40, 30), topImageView);
        EditBtn->setTitle(QStringLiteral("编辑"), Kit::ControlState::Normal);
        EditBtn->setTitle(QStringLiteral("完成"), Kit::ControlState::Selected);
        EditBtn->setTitleColor(Qt::black, Kit::ControlState::Normal);
        EditBtn->setTitleColor(Qt::black, Kit::ControlState::Selected);
        EditBtn->titleLabel()->setFont(Kit::systemFont(12));
        EditBtn->setBackgroundColor(Qt::transparent);
        EditBtn->addTarget(this, [this] { EditAction(); });
        CreatUI();
    } else {
        createLoggedOut();
    }
}

void MyShoppingCartView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The list starts under the 60 of the top bar. On a screen 800 high it gets 691, or 641 when
    // type is set and another 50 is kept free at the bottom.
    const double listHeight = type ? H - 60 - 49 - 50 : H - 60 - 49;
    TableView = new Kit::TableView(QRectF(0, 60, W, listHeight), Kit::TableViewStyle::Plain, this);
    TableView->setBackgroundColor(Qt::transparent);
    TableView->setShowsVerticalScrollIndicator(false);
    TableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    TableView->setSectionFooterHeight(5);
    TableView->registerCellFactory(QStringLiteral("Cell"), [](const QString &id) { return new MyShoppingCell(id); });
    TableView->setDataSource(this);
    TableView->setDelegate(this);

    QPointer<MyShoppingCartView> self(this);
    // Pulling down renews both the cart and the grid of goods below it, while pulling at the end
    // concerns the grid alone.
    TableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([self] {
        if (!self)
            return;
        self->searchGouWuChe();
        if (self->collectView)
            self->collectView->IsRefreshData();
    }));
    auto *footer = MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([self] {
        if (self && self->collectView)
            self->collectView->IsReloadData();
    });
    footer->LogoName = QStringLiteral("no-data_750.jpg");
    TableView->setRefreshFooter(footer);
    TableView->show();

    // The grid and the bar are built before the cart is asked for, because showCart and
    // showEmptyCart use the bar without testing for it.
    createCollectView();
    createBottomView();
    searchGouWuChe();

    // Creating the filter does not start it; it is attached when a row reports that its quantity
    // field is being edited.
    Tap = new MyShoppingCartTap(this);
    Kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("MyShopCartRefresh"),
                                                         [self](const Kit::Notification &) {
                                                             if (self)
                                                                 self->myShopCartRefresh();
                                                         });
}

void MyShoppingCartView::createBottomView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The bar can be rebuilt while the cart is being edited, so the mode is read from the edit
    // button and applied to the new bar at the end.
    const bool editing = EditBtn && EditBtn->isSelected();
    if (BottomView)
        BottomView->removeFromSuperview();
    BottomView = new Kit::View(QRectF(0, H - 50 - bottomInset(), W, 50), this);
    BottomView->setBackgroundColor(cartBarGrey);

    SelectAllBtn = new Kit::Button(QRectF(5, 0, 80, 50), BottomView);
    SelectAllBtn->setImage(QStringLiteral("ico_unselected"), Kit::ControlState::Normal);
    SelectAllBtn->setImage(QStringLiteral("ico_selected"), Kit::ControlState::Selected);
    SelectAllBtn->setTitle(QStringLiteral("全选"), Kit::ControlState::Normal);
    SelectAllBtn->setTitle(QStringLiteral("全选"), Kit::ControlState::Selected);
    SelectAllBtn->setTitleColor(Qt::black, Kit::ControlState::Normal);
    SelectAllBtn->setTitleColor(Qt::black, Kit::ControlState::Selected);
    SelectAllBtn->titleLabel()->setFont(Kit::systemFont(14));
    // The circle at the button's left edge with "全选" beside it. The button moves its image by
    // half the difference of the side insets without shrinking it, so 30 on the right (not 60)
    // is what keeps the whole circle inside the bar.
    SelectAllBtn->setImageEdgeInsets(Kit::EdgeInsets { 15, 0, 15, 30 });
    SelectAllBtn->setTitleEdgeInsets(Kit::EdgeInsets { 0, -30, 0, 0 });
    SelectAllBtn->setBackgroundColor(Qt::transparent);
    SelectAllBtn->addTarget(this, [this] { SelectAll(SelectAllBtn); });

    // This button is not shown or hidden by itself. SubmitView is added after it and covers its
    // place, so the button appears when editing hides SubmitView.
    DeleleBtn = new Kit::Button(QRectF(W - 80, 15, 60, 20), BottomView);
    DeleleBtn->setBackgroundColor(Qt::white);
    DeleleBtn->setTitle(QStringLiteral("删除"));
    DeleleBtn->setTitleColor(Qt::red);
    DeleleBtn->setBorderColor(Qt::red);
    DeleleBtn->setBorderWidth(1);
    DeleleBtn->setCornerRadius(2);
    DeleleBtn->titleLabel()->setFont(Kit::systemFont(14));
    DeleleBtn->addTarget(this, [this] { Delele(); });

    // What remains to the right of the select-all button, which ends at 5 + 80 = 85. On a screen
    // 375 wide that is 290, of which the checkout button takes the last 93.75.
    const double S = W - 85;
    SubmitView = new Kit::View(QRectF(85, 0, S, 50), BottomView);
    SubmitView->setBackgroundColor(cartBarGrey);
    const QString caption = QStringLiteral("合计:￥");
    const double captionW = cartTextWidth(caption, Kit::boldSystemFont(16));
    auto *captionLab = new Kit::Label(QRectF(0, 15, captionW, 20), SubmitView);
    captionLab->setText(caption);
    captionLab->setFont(Kit::boldSystemFont(16));
    captionLab->setTextColor(Qt::red);
    AllPriceLab = new Kit::Label(QRectF(captionW, 15, W - 80 - W / 4 - 5 - captionW, 20), SubmitView);
    AllPriceLab->setFont(Kit::boldSystemFont(16));
    AllPriceLab->setTextColor(Qt::red);
    // The space for the amount is fixed by the screen width, so a long amount is drawn smaller
    // instead of being cut.
    AllPriceLab->setAdjustsFontSizeToFitWidth(true);
    const QString noPostage = QStringLiteral("不含运费");
    const double noPostageW = cartTextWidth(noPostage, Kit::boldSystemFont(12));
    auto *noPostageLab = new Kit::Label(QRectF(S - W / 4 - noPostageW - 5, 15, noPostageW, 20), SubmitView);
    noPostageLab->setText(noPostage);
    noPostageLab->setFont(Kit::boldSystemFont(12));
    noPostageLab->setTextColor(Qt::red);
    noPostageLab->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    BalanceBtn = new Kit::Button(QRectF(S - W / 4, 0, W / 4, 50), SubmitView);
    BalanceBtn->setBackgroundColor(cartAccentRed);
    BalanceBtn->setTitleColor(Qt::white);
    BalanceBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    BalanceBtn->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    BalanceBtn->addTarget(this, [this] { Submit(); });

    SubmitView->setHidden(editing);
    // An empty cart hides the list, and a bar rebuilt in that state has to stay hidden with it.
    BottomView->setHidden(TableView && TableView->isHidden());
    // The new labels and mark start out blank, so they are filled at once from the groups already
    // held.
    GetAllPrize();
    iSSelectAll();
}

GuessLikeCollectView *MyShoppingCartView::makeGrid(const QRectF &frame, double heightFactor)
{
    const double W = Kit::Screen::width();
    Kit::CollectionViewFlowLayout layout;
    // Two tiles fit in a row: on a width of 375 each is 177.5, and with the insets of 5 on both
    // sides 10 remains for the gap. A height factor of 1.25 makes them 177.5 * 1.25 + 20 = 241.875
    // high.
    const double tileW = W / 2 - 10;
    layout.itemSize = QSizeF(tileW, tileW * heightFactor + 20);
    layout.sectionInset = Kit::EdgeInsets { 5, 5, 5, 5 };
    auto *grid = new GuessLikeCollectView(frame, layout, 1);
    QPointer<MyShoppingCartView> self(this);
    // Both callbacks lead to the same method; the flag tells a click on a tile (true) from the
    // other callback (false).
    grid->setClickItemBlock([self](const QVariant &goodsId) {
        if (self)
            self->CollectViewClickWithGoodsID(goodsId, true);
    });
    grid->setCallBackGoodsIDBlock([self](const QVariant &goodsId) {
        if (self)
            self->CollectViewClickWithGoodsID(goodsId, false);
    });
    return grid;
}

// A scrolling grid of its own (logged out, or the empty-cart panel) with its pull controls.
static void cartGridOwnControls(GuessLikeCollectView *grid, std::function<void()> refreshCart)
{
    // The callbacks below are stored in the grid itself, so they hold it by a guarded pointer and
    // test it before use.
    QPointer<GuessLikeCollectView> g(grid);
    grid->setScrollEnabled(true);
    grid->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([g, refreshCart] {
        if (refreshCart)
            refreshCart();
        if (g)
            g->IsRefreshData();
    }));
    auto *footer = MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>([g] {
        if (g)
            g->IsReloadData();
    });
    footer->LogoName = QStringLiteral("no-data_750.jpg");
    grid->setRefreshFooter(footer);
    grid->setReLoadTableBlock([g](bool isOver) {
        if (!g)
            return;
        if (auto *header = g->refreshHeader(); header && header->isRefreshing())
            header->endRefreshing();
        if (auto *f = g->refreshFooter()) {
            // Once the last page has been loaded the footer goes into its no-more-data state even
            // if it was not refreshing; otherwise it is only released for the next pull.
            if (isOver)
                f->endRefreshingWithNoMoreData();
            else if (f->isRefreshing())
                f->endRefreshing();
        }
    });
    // A failure ends both controls without marking the data as complete, so the user can pull
    // again.
    grid->setFailLoadBlock([g] {
        if (!g)
            return;
        if (auto *header = g->refreshHeader(); header && header->isRefreshing())
            header->endRefreshing();
        if (auto *f = g->refreshFooter(); f && f->isRefreshing())
            f->endRefreshing();
    });
}

void MyShoppingCartView::createCollectView()
{
    const double W = Kit::Screen::width();
    if (collectView) {
        // The table must let go of the old grid before it is deleted, or its footer would point to
        // a dead view.
        if (TableView && TableView->tableFooterView() == collectView)
            TableView->setTableFooterView(nullptr);
        // Deleted later and not at once, so that a callback of the old grid that is still running
        // can finish.
        collectView->deleteLater();
        collectView = nullptr;
    }
    if (!loginState) {
        const double H = Kit::Screen::height();
        // The grid begins under the top bar and the login strip, 60 + 26 = 86, and the same 26 is
        // taken off its height.
        collectView = makeGrid(QRectF(0, 86, W, H - 60 - 49 - 26), 1.25);
        addSubview(collectView);
        cartGridOwnControls(collectView, nullptr);
        collectView->show();
        collectView->IsRefreshData();
        return;
    }
    // Without a frame and hidden for now: this grid is placed by the table, as its footer, after
    // its first load.
    collectView = makeGrid(QRectF(), 1.25);
    collectView->setParent(this);
    collectView->setHidden(true);
    QPointer<MyShoppingCartView> self(this);
    // This grid has no pull controls of its own, so its results end the header and footer of the
    // cart table.
    collectView->setReLoadTableBlock([self](bool isOver) {
        if (!self || !self->TableView)
            return;
        // While the cart is empty the list is hidden and a separate grid is on show, so this one
        // is not attached.
        if (!self->TableView->isHidden())
            self->TableView->setTableFooterView(self->collectView);
        if (auto *header = self->TableView->refreshHeader(); header && header->isRefreshing())
            header->endRefreshing();
        if (auto *footer = self->TableView->refreshFooter()) {
            if (isOver)
                footer->endRefreshingWithNoMoreData();
            else if (footer->isRefreshing())
                footer->endRefreshing();
        }
    });
    collectView->setFailLoadBlock([self] {
        if (self)
            self->endListRefreshing();
    });
}

void MyShoppingCartView::createLoggedOut()
{
    const double W = Kit::Screen::width();
    LoginStrip = new Kit::View(QRectF(0, 60, W, 26), this);
    LoginStrip->setBackgroundColor(Qt::white);
    LoginBtn = new Kit::Button(QRectF(10, 5, 40, 20), LoginStrip);
    LoginBtn->setTitle(QStringLiteral("登录"));
    LoginBtn->titleLabel()->setFont(Kit::systemFont(14));
    LoginBtn->setTitleColor(Qt::red);
    LoginBtn->setBorderColor(Qt::red);
    LoginBtn->setBorderWidth(1);
    LoginBtn->setCornerRadius(5);
    LoginBtn->setBackgroundColor(Qt::transparent);
    LoginBtn->addTarget(this, [this] { loginButtonAction(); });
    auto *note = new Kit::Label(QRectF(55, 5, W - 60, 20), LoginStrip);
    note->setFont(Kit::systemFont(12));
    note->setText(QStringLiteral("您可以在登录后同步电脑与手机购物车中的商品"));
    auto *line = new Kit::View(QRectF(0, 25, W, 1), LoginStrip);
    line->setBackgroundColor(cartPageGrey);
    createCollectView();
}

void MyShoppingCartView::endListRefreshing()
{
    if (!TableView)
        return;
    // Only a control that is refreshing is ended, so this can be called after any answer,
    // including one the user did not pull for.
    if (auto *header = TableView->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
    if (auto *footer = TableView->refreshFooter(); footer && footer->isRefreshing())
        footer->endRefreshing();
}

// Needs the logged-in layout, since the table, the edit button and the bar are used without a
// test. The data is cleared before the reload, because the table asks this page for its rows
// again.
void MyShoppingCartView::showEmptyCart()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    DataSource.clear();
    // The rows let go of their lines first, so that a quantity still being typed ends without
    // asking to change a line the cart no longer holds.
    for (auto *row : TableView->findChildren<MyShoppingCell *>())
        row->FillCellWith(nullptr);
    TableView->reloadData();
    if (Tap)
        Tap->detach();
    // The field belongs to a row that has let go of its line, so HideKeyBoard and the tap filter
    // must not act on it any more.
    CuFiled = nullptr;
    TableView->setHidden(true);
    EditBtn->setHidden(true);
    BottomView->setHidden(true);
    // A second empty answer replaces the panel instead of laying another one over it.
    if (BGView)
        BGView->removeFromSuperview();
    BGView = new Kit::View(QRectF(0, 60, W, H - 60), this);
    BGView->setBackgroundColor(cartPageGrey);
    collectView2 = makeGrid(QRectF(0, 0, W, H - 60 - bottomInset()), 1.3);
    BGView->addSubview(collectView2);
    cartGridOwnControls(collectView2, nullptr);
    collectView2->show();
    BGView->show();
    collectView2->IsRefreshData();
    endListRefreshing();
}

// The groups are stored before anything else, because the reload, the select-all mark and the
// totals all read them from DataSource. Like showEmptyCart, this needs the logged-in layout.
void MyShoppingCartView::showCart(const MyAllShopChatModelList &groups)
{
    DataSource = groups;
    TableView->setHidden(false);
    EditBtn->setHidden(false);
    BottomView->setHidden(false);
    TableView->reloadData();
    iSSelectAll();
    GetAllPrize();
    endListRefreshing();
    if (collectView)
        collectView->IsRefreshData();
}

// The rebuilt bar shows the marks and totals of the groups still held until the new cart arrives.
void MyShoppingCartView::myShopCartRefresh()
{
    createBottomView();
    createCollectView();
    searchGouWuChe();
}

void MyShoppingCartView::EditAction()
{
    // The selected state of this button is the only record of the edit mode, and createBottomView
    // reads it again when it rebuilds the bar.
    EditBtn->setSelected(!EditBtn->isSelected());
    SubmitView->setHidden(EditBtn->isSelected());
}

void MyShoppingCartView::SelectAll(Kit::Button *button)
{
    const bool selected = !button->isSelected();
    button->setSelected(selected);
    if (button == SelectAllBtn)
        MyShoppingCartRules::selectAll(DataSource, selected);
    else
        MyShoppingCartRules::selectShop(DataSource, button->property("vendor_id"), selected);
    TableView->reloadData();
    // Sets the mark from the lines themselves, so it follows the data and not merely the click.
    iSSelectAll();
    GetAllPrize();
}

void MyShoppingCartView::iSSelectAll()
{
    if (!SelectAllBtn)
        return;
    // An empty cart gives no answer, and the mark then keeps its state.
    if (const auto all = MyShoppingCartRules::allSelected(DataSource))
        SelectAllBtn->setSelected(*all);
}

void MyShoppingCartView::GetAllPrize()
{
    if (!BalanceBtn)
        return;
    // Worked out afresh from the selected lines each time, so no running total can drift. Lines of
    // 2 and 3 pieces give "去结算(5)", not 2.
    const auto totals = MyShoppingCartRules::totals(DataSource);
    BalanceBtn->setTitle(QStringLiteral("去结算(%1)").arg(totals.count));
    AllPriceLab->setText(totals.amount.toString());
}

void MyShoppingCartView::HideKeyBoard()
{
    // The filter comes off first and without a condition, so it does not stay installed when the
    // field has already stopped editing by itself.
    if (Tap)
        Tap->detach();
    if (CuFiled && CuFiled->isEditing())
        CuFiled->resignFirstResponder();
}

// ---- The list ----

int MyShoppingCartView::numberOfSectionsInTableView(Kit::TableView *)
{
    // An empty cart still reports one section with one row; cellForRowAtIndexPath fills that row
    // with no line and hides its content.
    return DataSource.isEmpty() ? 1 : int(DataSource.size());
}

int MyShoppingCartView::numberOfRowsInSection(Kit::TableView *, int section)
{
    if (section < 0 || section >= DataSource.size() || DataSource.at(section)->ProductCartInfo.isEmpty())
        return 1;
    return int(DataSource.at(section)->ProductCartInfo.size());
}

Kit::TableViewCell *MyShoppingCartView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MyShoppingCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    cell->setBackgroundColor(cartBarGrey);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    std::shared_ptr<MyShoppingCartModel> line;
    // An index outside the data leaves the line null, because value returns a null pointer for a
    // missing row where at would not be allowed.
    if (indexPath.section < DataSource.size())
        line = DataSource.at(indexPath.section)->ProductCartInfo.value(indexPath.row);
    cell->contentView()->setHidden(!line);
    cell->FillCellWith(line);
    QPointer<MyShoppingCartView> self(this);
    // The arguments are not needed: the reload, the mark and the totals read the shared line
    // records again.
    cell->GoodSelectBlock = [self](const QVariant &, bool) {
        if (!self)
            return;
        // After the row's own handler has returned: the reload may hand the row out again.
        QMetaObject::invokeMethod(self, [self] {
            if (!self)
                return;
            self->TableView->reloadData();
            self->iSSelectAll();
            self->GetAllPrize();
        }, Qt::QueuedConnection);
    };
    cell->EditingBlock = [self](Kit::TextField *field) {
        if (!self)
            return;
        // Remembered so that the tap filter can recognise the field and HideKeyBoard can end its
        // editing.
        self->CuFiled = field;
        if (self->Tap)
            self->Tap->attach();
    };
    cell->ChangeNumBlock = [self](int n, int o, const QVariant &id, const std::shared_ptr<MyShoppingCartModel> &model) {
        if (self)
            self->ChangeGoodsNumWithNum(n, o, id, model);
    };
    return cell;
}

bool MyShoppingCartView::canEditRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // False for the placeholder row of an empty cart. Deleting and opening a row both ask this
    // first, since they index the lists with at, which needs a valid position.
    return indexPath.section < DataSource.size()
        && indexPath.row < DataSource.at(indexPath.section)->ProductCartInfo.size();
}

void MyShoppingCartView::commitEditingStyle(Kit::TableView *, Kit::TableViewCellEditingStyle style,
                                            const Kit::IndexPath &indexPath)
{
    if (style != Kit::TableViewCellEditingStyle::Delete || !canEditRowAtIndexPath(TableView, indexPath))
        return;
    DelectGoods({ DataSource.at(indexPath.section)->ProductCartInfo.at(indexPath.row)->Id });
}

double MyShoppingCartView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 110;
}

double MyShoppingCartView::heightForHeaderInSection(Kit::TableView *, int)
{
    // Has to equal the height of the view built in viewForHeaderInSection, whose lower line is
    // drawn at 59.
    return 60;
}

double MyShoppingCartView::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

QWidget *MyShoppingCartView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::width();
    auto *header = new Kit::View(QRectF(0, 0, W, 60));
    header->setBackgroundColor(Qt::white);
    // The placeholder section of an empty cart gets a plain white header, as there is no group to
    // read from.
    if (section >= DataSource.size())
        return header;
    const auto &group = DataSource.at(section);
    const auto postage = group->PostageInfo ? group->PostageInfo : std::make_shared<PostageModel>();
    auto *mark = new Kit::Button(QRectF(5, 10, 20, 20), header);
    mark->setImage(QStringLiteral("ico_unselected"), Kit::ControlState::Normal);
    mark->setImage(QStringLiteral("ico_selected"), Kit::ControlState::Selected);
    mark->setSelected(MyShoppingCartRules::groupSelected(*group));
    // The mark carries the shop and not the section number, so a tap selects every group of that
    // vendor, even one in another section.
    mark->setProperty("vendor_id", postage->vendor_id);
    mark->setObjectName(QStringLiteral("shopMark"));
    QPointer<MyShoppingCartView> self(this);
    QPointer<Kit::Button> m(mark);
    mark->addTarget(this, [self, m] {
        if (!self || !m)
            return;
        // The header is rebuilt by the reload; act after the mark's own handler.
        const bool selected = !m->isSelected();
        // Read now and passed on by value, because the mark may be gone when the queued call runs.
        const QVariant vendor = m->property("vendor_id");
        QMetaObject::invokeMethod(self, [self, selected, vendor] {
            if (!self)
                return;
            MyShoppingCartRules::selectShop(self->DataSource, vendor, selected);
            self->TableView->reloadData();
            // Selecting one shop can complete or break the selection of the whole cart, so the
            // bar's mark is worked out again too.
            self->iSSelectAll();
            self->GetAllPrize();
        }, Qt::QueuedConnection);
    });
    auto *logo = new Kit::ImageView(QRectF(30, 10, 20, 20), header);
    logo->setImageWithURL(QUrl(postage->vendor_logo));
    auto *name = new Kit::Label(QRectF(55, 10, W / 2, 20), header);
    name->setFont(Kit::systemFont(14));
    name->setTextColor(cartTextGrey);
    name->setText(postage->vendor_name);
    // Splits the 60 into a strip of 40 for the mark, logo and shop name and one of 20 for the
    // postage text.
    auto *line1 = new Kit::View(QRectF(0, 40, W, 1), header);
    line1->setBackgroundColor(cartPageGrey);
    auto *desc = new Kit::Label(QRectF(55, 40, W / 2, 20), header);
    desc->setFont(Kit::systemFont(12));
    desc->setTextColor(cartTextGrey);
    desc->setText(postage->postage_desc);
    auto *line2 = new Kit::View(QRectF(0, 59, W, 1), header);
    line2->setBackgroundColor(cartPageGrey);
    return header;
}

void MyShoppingCartView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Done before the test, so that even a row without a line does not stay highlighted.
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (!canEditRowAtIndexPath(tableView, indexPath))
        return;
    const auto &line = DataSource.at(indexPath.section)->ProductCartInfo.at(indexPath.row);
    // The goods page gets a record of its own filled from the line, not the cart's line itself, so
    // replacing that record's fields leaves the cart unchanged.
    auto info = std::make_shared<PMInfo>();
    info->good_id = ReplyValue::intValue(line->goods_id);
    info->sell_price = ReplyValue::text(line->sell_price);
    info->store_nums = line->store_nums;
    info->zis_special_price = line->zis_special_price;
    info->is_addcart = 1;
    info->is_xg = line->is_xg;
    info->is_virtual = line->is_virtual;
    info->zend_date = line->zend_date;
    info->zbegin_date = line->zbegin_date;
    info->good_name = line->name;
    info->xg_enddate = line->xg_enddate;
    info->xg_begindate = line->xg_begindate;
    info->img_url = line->img;
    auto *page = new GoodsDetailView(Kit::Screen::bounds(), info);
    // Set before the page is presented, so the flag is already in place when it appears.
    page->setIsFromGWC(true);
    page->present(ShareMethod::getRootView());
}
