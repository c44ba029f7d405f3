/*
 * Shows a table of app tasks as tab content and opens a detail page for a tapped one. The
 * constructor first calls build, which lays out the headings and the table with this object as its
 * data source and delegate, and then loadAndRefreshData. The table methods read their rows from
 * bounties; the reply moves two counters and leaves that list as it is.
 */
#include "Promotion/RewardView.h"

#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Network/X_Net.h"
#include "Promotion/AppDetailRules.h"
#include "Promotion/AppDetailView.h"

namespace {

const QColor rewardGrey(0x74, 0x74, 0x74);

// The tag is the handle by which cellForRowAtIndexPath finds the label again in a reused cell.
Kit::Label *rewardLabel(const QRectF &frame, int tag, const QColor &color, double size)
{
    auto *label = new Kit::Label(frame);
    label->setTag(tag);
    label->setTextColor(color);
    label->setFont(Kit::systemFont(size));
    return label;
}

} // namespace

RewardView::RewardView(const QRectF &frame)
    : ::ShareView(frame)
{
    setTitleName(QStringLiteral("财富"));
    setIsSP(true);
    build();
    loadAndRefreshData();
}

void RewardView::build()
{
    const double W = Kit::Screen::width();
    const QStringList headings = { QStringLiteral("APP推广"), QStringLiteral("达标奖励") };
    for (int i = 0; i < 2; ++i) {
        // On a 360 wide screen the two boxes span x 0 to 178 and 179 to 357.
        auto *box = new Kit::View(QRectF(i == 0 ? 0 : W / 2 - 1, 60, W / 2 - 2, 40));
        box->setBackgroundColor(Qt::white);
        addSubview(box);
        auto *label = new Kit::Label(QRectF(0, 10, W / 2 - 2, 20));
        label->setText(headings.at(i));
        label->setTextAlignment(Qt::AlignCenter);
        label->setTextColor(Qt::black);
        label->setFont(Kit::systemFont(15));
        box->addSubview(label);
    }
    // Added after the boxes because it lies on the second one (x 180 on a 360 wide screen), which
    // would otherwise cover it.
    auto *divider = new Kit::View(QRectF(W / 2, 60, 1, 40));
    divider->setBackgroundColor(QColor(0xF0, 0xF0, 0xF0));
    addSubview(divider);

    AppsTV = new Kit::TableView(QRectF(0, 101, W, m_height - 41));
    AppsTV->setTag(1300);
    AppsTV->setShowsVerticalScrollIndicator(false);
    AppsTV->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::SingleLine);
    AppsTV->setDataSource(this);
    AppsTV->setDelegate(this);
    addSubview(AppsTV);
}

void RewardView::loadAndRefreshData()
{
    // The wealth task list holds no app-promotion tasks: the reply is taken and dropped.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &answer, bool, bool) {
        // Each answer counts in replies, but only one with the Code "0000" in listsTaken. An
        // answer that is no map converts to an empty map, so it counts in replies alone.
        ++replies;
        if (answer.toMap().value(QStringLiteral("Code")).toString() == u"0000")
            ++listsTaken;
    };
    net->RequestData(109, { { QStringLiteral("ActivityAction"), QStringLiteral("get_wealth_task") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText() } });
}

int RewardView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(bounties.size());
}

Kit::TableViewCell *RewardView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // All rows share this one identifier, so a cell that has scrolled away can come back for
    // another row.
    const QString identifier = QStringLiteral("indentify");
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    const double W = Kit::Screen::width();
    // Subviews are made once per cell, together with the reward text, which is the same in each
    // row. What differs by row is set after this block, for new and reused cells alike.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        auto *content = cell->contentView();
        auto *icon = new Kit::ImageView(QRectF(10, 10, 60, 60));
        icon->setTag(1100);
        content->addSubview(icon);
        content->addSubview(rewardLabel(QRectF(90, 10, 200, 30), 1101, Qt::black, 20));
        content->addSubview(rewardLabel(QRectF(90, 40, (W - 60) / 2, 20), 1102, rewardGrey, 12));
        auto *way = rewardLabel(QRectF((W - 60) / 2 + 63, 40, (W - 60) / 2, 20), 1103, Qt::red, 12);
        way->setText(QStringLiteral("奖励方式：￥5/注册"));
        content->addSubview(way);
        content->addSubview(rewardLabel(QRectF(90, 60, 200, 20), 1104, rewardGrey, 12));
    }
    // The row must lie within bounties, as numberOfRowsInSection promises, and its entry must not
    // be null, since it is dereferenced here.
    const BountyInfo &info = *bounties.at(indexPath.row);
    auto *content = cell->contentView();
    // The casts rely on the tags given above: 1100 is the image view, while 1101, 1102 and 1104
    // are labels. Tag 1103 is left out because its text is fixed. A tag changed in one place must
    // change in the other too.
    static_cast<Kit::ImageView *>(content->viewWithTag(1100))
        ->setImageWithURL(QUrl(AppDetailRules::imageAddress(info.imgprefix, info.title_image)));
    static_cast<Kit::Label *>(content->viewWithTag(1101))->setText(info.name);
    static_cast<Kit::Label *>(content->viewWithTag(1102))->setText(QStringLiteral("总用户：%1").arg(info.total_num));
    static_cast<Kit::Label *>(content->viewWithTag(1104))->setText(info.content);
    return cell;
}

double RewardView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 80;
}

bool RewardView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return false;
}

void RewardView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // The at() call below needs a valid index; while the list is empty, every row is turned away
    // here.
    if (indexPath.row < 0 || indexPath.row >= bounties.size())
        return;
    // The page is given the list's own shared record rather than a copy, and joins this view
    // before show is called.
    auto *detail = new AppDetailView(Kit::Screen::bounds(), bounties.at(indexPath.row));
    addSubview(detail);
    detail->show();
}
