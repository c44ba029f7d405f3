/*
 * Shows a task's participants page by page: the constructor builds the table and at once asks for
 * the first page, and the refresh header and footer ask for later loads. Each request comes from
 * the page cursor, stays with its reply handler and is handed back to the cursor, whose outcome
 * decides whether the rows are replaced, extended or left alone. The table then draws from
 * dataMutArray through the data source methods.
 */
#include "Bounty/Hall/JoinUserView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/BountyRules.h"
#include "Bounty/Hall/JoinUserCell.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYAutoFooter.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PagedRefresh.h"

#include <QUrl>

namespace {
const QString joinCellId = QStringLiteral("cell");
}

// The second argument is ignored. The table has to be built before the first request, because the
// reply handler uses tableView without a null check.
JoinUserView::JoinUserView(const QRectF &frame, qint64, const QVariant &taskId)
    : ShareView(frame, 1) // bounty pages always slide in from the right
    , t_id(taskId)
{
    setTitleName(QStringLiteral("参与用户"));
    setIsBackBtn(true);
    createTableView();
    getTableViewData(cursor.reload());
}

void JoinUserView::createTableView()
{
    const double top = topImageView->frame().bottom();
    tableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                   Kit::TableViewStyle::Plain, this);
    tableView->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    tableView->registerCellFactory(joinCellId, [](const QString &id) -> Kit::TableViewCell * {
        auto *cell = new JoinUserCell(Kit::TableViewCellStyle::Default, id);
        // The badge is created along with the cell and found again by its tag, so filling a reused
        // row never adds a second one. It stays hidden until a row has badge text.
        auto *badge = new Kit::Label(QRectF(0, 15, 60, 20), cell->contentView());
        badge->setTag(JoinUserView::badgeTag);
        badge->setTextColor(QColor(0xFF, 0, 0));
        badge->setTextAlignment(Qt::AlignHCenter);
        badge->setFont(Kit::systemFont(13));
        badge->setCornerRadius(5);
        badge->setClipsToBounds(true);
        badge->setBorderWidth(1);
        badge->setBorderColor(QColor(0xFF, 0, 0));
        badge->setHidden(true);
        return cell;
    });
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>(
        [this] { refreshViewBeginRefreshing(true); }));
    tableView->setRefreshFooter(MJDIYAutoFooter::footerWithRefreshingBlock<MJDIYAutoFooter>(
        [this] { refreshViewBeginRefreshing(false); }));
    tableView->show();
}

void JoinUserView::refreshViewBeginRefreshing(bool pullDown)
{
    if (pullDown) {
        PagedRefresh::resetNoMoreData(tableView);
        getTableViewData(cursor.reload());
        return;
    }
    // When the cursor offers no next request, nothing is sent.
    if (const auto request = cursor.next())
        getTableViewData(*request);
}

void JoinUserView::getTableViewData(const PageCursor::Request &request)
{
    // Each call gets its own client and its own copy of the request, so a late reply still says
    // which page it answers and the cursor can tell that it is stale.
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net, request](const QVariant &reply, bool, bool networkError) {
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        JoinUserModelList received;
        // An answered reply whose Data is no list counts as an empty page. Items that are no
        // objects are skipped and do not count towards the size given to the cursor.
        if (verdict.answered && data.typeId() == QMetaType::QVariantList) {
            for (const QVariant &item : data.toList())
                if (auto user = JoinUserModel::fromJson(item))
                    received.append(std::move(user));
        }
        // Runs before the rows are touched, since its outcome alone decides what happens to them.
        // A stale reply changes neither the rows nor the refresh controls.
        const auto outcome = cursor.take(request, verdict.answered, received.size());
        switch (outcome) {
        case PageCursor::Outcome::Stale: return;
        case PageCursor::Outcome::Failed:
            // The rows shown stay; the counter stays too, so the next try asks for the same page.
            if (verdict.notice)
                Kit::Toast::show(*verdict.notice);
            PagedRefresh::end(tableView, false);
            return;
        case PageCursor::Outcome::Replaced: dataMutArray = received; break;
        case PageCursor::Outcome::Appended: dataMutArray.append(received); break;
        case PageCursor::Outcome::NoMore: break;
        }
        tableView->reloadData();
        // True just when the page brought no usable row: a page of 3 out of 10 still passes false.
        PagedRefresh::end(tableView, received.isEmpty());
    };
    // Counts requests as they go out, while replies counts each one that comes back, stale and
    // failed ones too.
    ++requests;
    lastParams = { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_reward_task_join_user_list") },
                   { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                   { QStringLiteral("t_id"), t_id },
                   { QStringLiteral("curPage"), request.page },
                   { QStringLiteral("pageSize"), pageSize } };
    net->RequestData(173, lastParams);
}

int JoinUserView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

double JoinUserView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Fits the cell's frames: the avatar spans 10 to 70, which leaves 10 below it.
    return 80;
}

Kit::TableViewCell *JoinUserView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    // The cast holds because the factory registered under this identifier creates nothing but
    // JoinUserCell.
    auto *cell = static_cast<JoinUserCell *>(table->dequeueReusableCellWithIdentifier(joinCellId, indexPath));
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    // Gives a null pointer for a row past the end of the list, where at() would be out of bounds.
    const auto user = dataMutArray.value(indexPath.row);
    if (!user)
        return cell;
    cell->iconImageView->setImageWithURL(QUrl(user->logo), QStringLiteral("ico_my-head"));
    // Half of the 60 point side is a radius of 30, which makes the square a circle; clipping cuts
    // the picture to it.
    cell->iconImageView->setCornerRadius(cell->iconImageView->frame().height() / 2);
    cell->iconImageView->setClipsToBounds(true);
    cell->UserNameLabel->setText(QStringLiteral("%1(%2)").arg(user->nick_name, MoneyRewardModel::text(user->seller_id)));
    const Money total = user->totalValue();
    cell->totalMoneyLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(
        total.toString(), BountyRules::totalRewardText(total), QColor(0xFF, 0, 0), Kit::systemFont(10)));
    cell->JoinTimeLabel->setText(QStringLiteral("参与时间:%1").arg(user->join_date));
    auto *badge = static_cast<Kit::Label *>(cell->contentView()->viewWithTag(badgeTag));
    const QString badgeText = BountyRules::joinCountBadge(user->join_count);
    // Set for both cases, because a reused cell may still show the badge of its earlier row.
    badge->setHidden(badgeText.isEmpty());
    if (!badgeText.isEmpty()) {
        badge->setText(badgeText);
        const QSizeF size = ShareMethod::sizeWithString(badgeText, badge->font(), 10000, 20);
        // Keeps the right edge 20 points from the screen's: at width 375, a text 40 wide starts at
        // 315. Up to 70 wide it stays clear of the name label.
        badge->setFrame(QRectF(Kit::Screen::width() - 20 - size.width(), 5, size.width(), size.height()));
    }
    return cell;
}
