/*
 * Shows a points balance above a table of points entries and fills both from paged requests. The
 * constructor builds the views and sends the first request; the pull-down header and the footer
 * send the later ones, each with a ticket taken from `statement`. A reply is checked against its
 * ticket, passed to `statement`, and the table is then reloaded from `statement.DataSource` and
 * `statement.monthArray`, both read by section index. A tap on an entry that has an order asks for
 * that order and opens its detail from the reply.
 */
#include "Points/MyScoreView.h"

#include "App/CodeAwareNet.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RefreshFooter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Orders/Models/OrderInfo.h"
#include "Orders/OrderActions.h"
#include "Points/MyScoreCell.h"
#include "Points/DuiHuanRules.h"

namespace {
const QString myScoreCellId = QStringLiteral("cell");
constexpr double myScoreHeaderHeight = 20;
} // namespace

MyScoreView::MyScoreView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    lineView->setHidden(true);
    setTitleName(QStringLiteral("我的积分"));
    setAccentTopBar(DuiHuanRules::accent());
    auto *backButton = new Kit::Button(QRectF(0, 0, 44, 40), topImageView);
    backButton->setImage(QStringLiteral("back"));
    backButton->addTarget(this, [this] { back(); });
    // The views have to exist before the request goes out: its completion writes to the three
    // labels and to the table without testing them for null.
    initView();
    GetdataFromNet();
}

void MyScoreView::initView()
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    const double T = topImageView->frame().bottom();
    auto *panel = new Kit::View(QRectF(0, T, W, 110), this);
    panel->setBackgroundColor(DuiHuanRules::accent());
    auto label = [panel](const QRectF &frame, const QFont &font, Qt::Alignment align) {
        auto *l = new Kit::Label(frame, panel);
        l->setFont(font);
        l->setTextColor(Qt::white);
        l->setTextAlignment(align);
        return l;
    };
    label(QRectF(10, 10, W, 20), Kit::systemFont(12), Qt::AlignLeft | Qt::AlignVCenter)
        ->setText(QStringLiteral("可用积分总计（分）"));
    Can_Use_ScoreLab = label(QRectF(0, 30, W, 40), Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 40),
                             Qt::AlignCenter);
    auto *line = new Kit::View(QRectF(10, 80, W - 20, 1), panel);
    line->setBackgroundColor(Qt::white);
    // The two halves leave room for a divider 1 wide. With W = 375 each half is 187: the left
    // label takes 0 to 187, the divider sits at 187 and the right label starts at 188.
    const double half = (W - 1) / 2;
    All_ScoreLab = label(QRectF(0, 86, half, 20), Kit::systemFont(12), Qt::AlignCenter);
    auto *divider = new Kit::View(QRectF(half, 83, 1, 25), panel);
    divider->setBackgroundColor(Qt::white);
    Used_ScoreLab = label(QRectF(half + 1, 86, half, 20), Kit::systemFont(12), Qt::AlignCenter);

    // The height takes the panel's 110 and a fixed 70 off the screen and does not depend on T.
    // With H = 667 the table is 487 high, and it ends exactly at the screen's lower edge when T is
    // 70.
    TableView = new Kit::TableView(QRectF(0, T + 110, W, H - 50 - 110 - 20), Kit::TableViewStyle::Plain, this);
    TableView->registerClass<MyScoreCell>(myScoreCellId);
    TableView->setRowHeight(MyScoreCell::rowHeight);
    TableView->setSectionHeaderHeight(myScoreHeaderHeight);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
        [this] { refreshViewBeginRefreshing(true); }));
    TableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
        [this] { refreshViewBeginRefreshing(false); }));
}

void MyScoreView::GetdataFromNet()
{
    send(statement.current());
}

void MyScoreView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        // The ticket is taken first because that call changes the statement. The reload straight
        // after it brings the table's sections and rows back in line with the statement while the
        // reply is still on its way.
        send(statement.pullDown());
        TableView->reloadData();
        return;
    }
    send(statement.loadMore());
}

void MyScoreView::send(const MyScoreStatement::Ticket &ticket)
{
    auto *net = new CodeAwareNet(this);
    // The lambda holds its own copy of the ticket, so a reply is judged by the request it answers
    // and not by where the paging stands when it arrives.
    net->completion = [this, net, ticket](const QVariant &data, bool succ, bool networkError) {
        // An outdated reply leaves the indicators running too. The reply to the newer ticket ends
        // both of them in stopIndicators().
        if (!statement.isCurrent(ticket))
            return; // a pull-down overtook this load: its page belongs to the old list
        const ListLoadRules::Verdict verdict = net->loadVerdict(networkError);
        // value() gives a null pointer when the reply holds some other type, so an answer without
        // a usable model takes the failure branch even if succ is true.
        const auto model = data.value<std::shared_ptr<MyScoreModel>>();
        if (succ && verdict.answered && model) {
            // Only the reply for offset 1 sets the balance labels; later pages leave them as they
            // are.
            if (ticket.offset == 1) {
                const MyScoreRules::Summary summary = MyScoreRules::summary(*model);
                Can_Use_ScoreLab->setText(summary.available);
                All_ScoreLab->setText(summary.total);
                Used_ScoreLab->setText(summary.used);
            }
            statement.receive(ticket, model->integralList);
        } else {
            // A failed page changes nothing shown, and is asked for again by the next load-more.
            statement.fail(ticket);
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
        }
        // Reached after success and failure alike, once the statement has taken the result. If a
        // failure skipped stopIndicators(), the header or footer would go on refreshing.
        TableView->reloadData();
        stopIndicators();
    };
    net->RequestData(140, { { QStringLiteral("ActivityAction"), QStringLiteral("get_integral_water") },
                            { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("user_type"), QStringLiteral("0") },
                            { QStringLiteral("offset_id"), ticket.offset } });
}

// Ends whichever indicator is running. The first load is started by neither, so both tests can
// fail and nothing happens.
void MyScoreView::stopIndicators()
{
    if (auto *footer = TableView->refreshFooter(); footer && footer->isRefreshing())
        footer->endRefreshing();
    if (auto *header = TableView->refreshHeader(); header && header->isRefreshing())
        header->endRefreshing();
}

void MyScoreView::back()
{
    statusBarLightContent = false;
    ShareView::back();
}

// Gives null for a section or row outside the statement, so callers test one pointer instead of
// two indices. With sections of 3 and 2 entries, section 1 row 1 is the last entry; section 1 row
// 2 and section 2 both give null.
std::shared_ptr<ScoreModel> MyScoreView::entryAt(const Kit::IndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= statement.DataSource.size())
        return nullptr;
    const ScoreModelList &rows = statement.DataSource.at(indexPath.section);
    return indexPath.row >= 0 && indexPath.row < rows.size() ? rows.at(indexPath.row) : nullptr;
}

int MyScoreView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(statement.DataSource.size());
}

int MyScoreView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return section >= 0 && section < statement.DataSource.size() ? int(statement.DataSource.at(section).size()) : 0;
}

Kit::TableViewCell *MyScoreView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast relies on initView() registering MyScoreCell under this identifier; with another
    // class there, the cell would be used as the wrong type.
    auto *cell = static_cast<MyScoreCell *>(tableView->dequeueReusableCellWithIdentifier(myScoreCellId, indexPath));
    if (const auto entry = entryAt(indexPath))
        cell->fillCellWithModel(*entry);
    return cell;
}

double MyScoreView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // The same constant goes to setRowHeight() in initView(). Change the constant rather than one
    // of the two places, or they will disagree.
    return MyScoreCell::rowHeight;
}

double MyScoreView::heightForHeaderInSection(Kit::TableView *, int)
{
    return myScoreHeaderHeight;
}

QWidget *MyScoreView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::bounds().width();
    auto *header = new Kit::View(QRectF(0, 0, W, myScoreHeaderHeight));
    header->setBackgroundColor(QColor(240, 240, 240));
    auto *title = new Kit::Label(QRectF(5, 0, W - 90, 20), header);
    title->setFont(Kit::systemFont(14));
    title->setTextColor(Qt::black);
    // Months and entries are matched by index alone, so monthArray must keep the order of
    // DataSource. A section without a month gets an empty title.
    title->setText(statement.monthArray.value(section));
    // The column heading for the points stands only in the first section, at the right end.
    if (section == 0) {
        auto *column = new Kit::Label(QRectF(W - 90, 0, 80, 20), header);
        column->setFont(Kit::systemFont(14));
        column->setTextColor(Qt::black);
        column->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->setText(QStringLiteral("积分"));
    }
    return header;
}

void MyScoreView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto entry = entryAt(indexPath);
    // Entries without an order are only deselected; no request is sent for them.
    if (!entry || !MyScoreRules::hasOrder(*entry))
        return;
    auto *net = new X_Net(this);
    // Captures nothing of the page, and takes the order number and type from the reply, not from
    // the tapped entry. A failed request, an empty list or a null first order ends without a
    // message.
    net->completion = [](const QVariant &data, bool succ, bool) {
        const auto list = data.value<OrderInfoList>();
        if (!succ || list.isEmpty() || !list.first())
            return;
        OrderActions::openDetail(list.first()->order_no, list.first()->type,
                                 OrderActions::DetailColours::Changed);
    };
    net->RequestData(0, { { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                          { QStringLiteral("state"), QString() },
                          { QStringLiteral("order_no"), entry->order_no },
                          { QStringLiteral("dataFrom"), 1 },
                          { QStringLiteral("dataLength"), 1 } });
}
