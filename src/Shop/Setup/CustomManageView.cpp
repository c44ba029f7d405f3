/*
 * Shows the seller's customers as a paged table under a bar of sort buttons. The constructor
 * builds the views and sends no request itself, so the opener calls loadAndRefreshData afterwards.
 * Opening, pull-down and load-more all go through sendRequest, which pairs a ticket from the paged
 * rows with the reply, so that a reply overtaken by a reload is dropped. The table callbacks and
 * the sorts work on the same data.rows, which means that a change to the rows has to be followed
 * by reloadData.
 */
#include "Shop/Setup/CustomManageView.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Shop/Setup/CustomDetailView.h"
#include "Shop/Setup/CustomInfoCell.h"
#include "Shop/Setup/PagedRefresh.h"

namespace {

const QString customCellId = QStringLiteral("CustomManageView");
constexpr int searchTag = 260;
constexpr int firstSortTag = 261;

} // namespace

CustomManageView::CustomManageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("客户管理"));
    setIsBackBtn(true);
    searchButton = new Kit::Button(QRectF(W - 40, 5, 30, 30));
    searchButton->setImage(QStringLiteral("ico_search"));
    searchButton->setTag(searchTag);
    searchButton->addTarget(this, [this] { BtnClick(searchTag); });
    topImageView->setUserInteractionEnabled(true);
    topImageView->addSubview(searchButton);

    btnNameArray = { QStringLiteral("默认排序"), QStringLiteral("交易金额"), QStringLiteral("交易次数") };
    // Whole points, so the underline moves in exact button widths: 125 each at W = 375, while W =
    // 320 gives 106 and leaves 2 points free at the right.
    Btn_width = int(W / 3);
    const double barTop = topImageView->frame().bottom() + 5;
    auto *bar = new Kit::View(QRectF(0, barTop, W, 50), this);
    bar->setBackgroundColor(Qt::white);
    for (int i = 0; i < btnNameArray.size(); ++i) {
        auto *button = new Kit::Button(QRectF(Btn_width * i, 10, Btn_width, 30));
        button->setTitle(btnNameArray.at(i));
        button->setTitleColor(i == 0 ? Qt::red : Qt::black);
        button->titleLabel()->setFont(Kit::systemFont(16));
        button->setTag(firstSortTag + i);
        button->addTarget(this, [this, i] { BtnClick(firstSortTag + i); });
        bar->addSubview(button);
        btnArray.append(button);
    }
    bar->show();
    // Starts under the first button, matching the title coloured red in the loop above.
    hView = new Kit::View(QRectF(0, bar->frame().bottom(), Btn_width, 3), this);
    hView->setBackgroundColor(Qt::red);
    hView->show();

    const double top = bar->frame().bottom() + 3;
    CMTableView = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain, this);
    CMTableView->setShowsVerticalScrollIndicator(false);
    CMTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    CMTableView->setTableFooterView(new Kit::View(QRectF(0, 0, W, 0)));
    CMTableView->registerClass<CustomInfoCell>(customCellId);
    CMTableView->setDataSource(this);
    CMTableView->setDelegate(this);
    CMTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
        [this] { refreshViewBeginRefreshing(true); }));
    CMTableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
        [this] { refreshViewBeginRefreshing(false); }));
    CMTableView->show();
}

void CustomManageView::loadAndRefreshData()
{
    sendRequest(data.reload(data.dataFrom), Load::Opener);
}

void CustomManageView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        // A reload lets the list ask for further pages again.
        PagedRefresh::resetNoMoreData(CMTableView);
        sendRequest(data.reload(), Load::PullDown);
    } else {
        sendRequest(data.loadMore(), Load::NextPage);
    }
}

// The ticket and the kind of load travel inside the completion, so a late reply is judged by the
// request it belongs to and not by the page's present state.
void CustomManageView::sendRequest(const Rows::Ticket &ticket, Load load)
{
    auto *net = new CodeAwareNet(this);
    net->showLoading = false;
    net->completion = [this, net, ticket, load](const QVariant &reply, bool, bool networkError) {
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        const auto outcome = data.take(ticket, verdict, reply.value<CustomInfoList>());
        // Leaves before the table and the refresh controls are touched; the rows of the newer load
        // stay as they are.
        if (outcome == Rows::Outcome::Stale)
            return; // a load made before the latest reload
        if (outcome == Rows::Outcome::Failed) {
            // A failure is no empty answer: the rows shown stay, and a next page ends the list.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            // Passes true for a failed next page and false for a failed reload.
            PagedRefresh::end(CMTableView, load == Load::NextPage);
            return;
        }
        CMTableView->reloadData();
        // The opener's load was started by neither the header nor the footer, so a successful one
        // has no refresh to end.
        if (load != Load::Opener)
            PagedRefresh::end(CMTableView, outcome == Rows::Outcome::NoMore);
    };
    // Counted before sending, so replies cannot run ahead of requests however soon the answer
    // comes.
    ++requests;
    net->RequestData(3, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                          { QStringLiteral("keyword"), QString() },
                          { QStringLiteral("dataFrom"), ticket.page },
                          { QStringLiteral("dataLength"), Rows::pageSize } });
}

// Tag 262 gives index 1: the rows are sorted by amount, the second title turns red and the
// underline moves to x = 125 on a screen 375 wide.
void CustomManageView::BtnClick(int tag)
{
    if (tag == searchTag) {
        auto *search = new SearchView(Kit::Screen::bounds(), 2);
        search->setDelegate(this);
        search->present();
        return;
    }
    const int index = tag - firstSortTag;
    // Also guards the sorts table below, which needs one entry for each name in btnNameArray, in
    // the same order.
    if (index < 0 || index >= btnArray.size())
        return;
    static constexpr CustomerRules::Sort sorts[] = { CustomerRules::Sort::ById,
                                                     CustomerRules::Sort::ByAmount,
                                                     CustomerRules::Sort::ByCount };
    // Reorders data.rows itself, so a tapped row still finds the record it displays.
    CustomerRules::sort(data.rows, sorts[index]);
    CMTableView->reloadData();
    for (int i = 0; i < btnArray.size(); ++i)
        btnArray.at(i)->setTitleColor(i == index ? Qt::red : Qt::black);
    const QPointF origin(Btn_width * index, hView->frame().y());
    // The block holds a guarded pointer because hView belongs to this page and may be gone by the
    // time the block runs.
    QPointer<Kit::View> underline(hView);
    Kit::animate(0.1, [underline, origin] {
        if (underline)
            underline->setFrame(QRectF(origin, underline->frame().size()));
    });
}

int CustomManageView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(data.rows.size());
}

Kit::TableViewCell *CustomManageView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                            const Kit::IndexPath &indexPath)
{
    // The cast relies on the constructor registering CustomInfoCell under customCellId; another
    // class under that id would make it undefined behaviour.
    auto *cell = static_cast<CustomInfoCell *>(
        tableView->dequeueReusableCellWithIdentifier(customCellId, indexPath));
    // A row outside the list yields a null pointer, which fill turns into a blank customer.
    cell->fill(data.rows.value(indexPath.row));
    return cell;
}

double CustomManageView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The cell's 60-point avatar with 10 points above and below.
    return 80;
}

void CustomManageView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    // Null for a row outside the list as well as for an empty record; neither opens a page.
    const auto info = data.rows.value(indexPath.row);
    if (!info)
        return;
    ShareView::open<CustomDetailView>(Kit::Screen::bounds(),
                                      QVariantList { 1, 0, QVariant::fromValue(info) });
}
