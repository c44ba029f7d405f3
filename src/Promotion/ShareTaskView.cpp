/*
 * Fetches the share tasks at construction and shows each as its own section of a grouped table,
 * under a notice if the reply brings one. The reply goes from GetDataFromNet to handleListReply,
 * which lets ShareTaskRules read it, refills DataSource, sizes the header and reloads the table.
 * The table then asks for its rows through the data source methods, and a tap hands the task to a
 * web page presented on the root view.
 */
#include "Promotion/ShareTaskView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/Models/ShareTaskModel.h"
#include "Promotion/ShareTaskCellTableViewCell.h"
#include "Promotion/ShareTaskRules.h"
#include "Promotion/ShareTaskWebView.h"

#include <limits>

ShareTaskView::ShareTaskView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("分享任务"));
    setBackgroundColor(Kit::RGBColor(0xF0, 0xF0, 0xF0));
    // The views must exist before the request goes out, since the reply handler writes to the
    // header and the table.
    CreatUI();
    GetDataFromNet();
}

void ShareTaskView::CreatUI()
{
    const double w = Kit::Screen::width();
    TableView = new Kit::TableView(QRectF(0, 60, w, height() - 60), Kit::TableViewStyle::Grouped);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    // The name must match the one cellForRowAtIndexPath asks for, whose static_cast relies on
    // getting this class.
    TableView->registerClass<ShareTaskCellTableViewCell>(QStringLiteral("cell"));
    addSubview(TableView);

    HeaderView = new Kit::View(QRectF(0, 0, w, 20));
    HeaderView->setBackgroundColor(Kit::RGBColor(0xF0, 0xF0, 0xF0));
    MessageLab = new Kit::Label(QRectF(10, 10, w - 20, 20));
    MessageLab->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Zero lifts the line limit, so a long notice can wrap over the height that layOutHeader
    // measures.
    MessageLab->setNumberOfLines(0);
    MessageLab->setFont(Kit::systemFont(12));
    MessageLab->setTextColor(Kit::RGBColor(0x74, 0x74, 0x74));
    MessageLab->setBorderWidth(1);
    MessageLab->setBorderColor(Qt::white);
    HeaderView->addSubview(MessageLab);
    TableView->setTableHeaderView(HeaderView);
}

void ShareTaskView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) { handleListReply(data); };
    net->RequestData(162, { { QStringLiteral("PlayEarnAction"), QStringLiteral("get_share_list") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void ShareTaskView::handleListReply(const QVariant &reply)
{
    const ShareTaskRules::ListReply read = ShareTaskRules::readListReply(reply);
    if (!read.toast.isEmpty())
        Kit::Toast::show(read.toast);
    // A refused or unreadable reply stops here, after its toast if it has one, and the tasks
    // already shown stay.
    if (!read.replacesList)
        return;
    DataSource.clear();
    // Each task becomes a list of one and so a section of its own, which puts the footer's gap of
    // 5 below it: three tasks make three sections with one row each.
    for (const auto &task : read.tasks)
        DataSource.append({ task });
    // Must come before reloadData, which is when the table takes up the new header height.
    layOutHeader(read.notice);
    TableView->reloadData();
}

void ShareTaskView::layOutHeader(const QString &notice)
{
    const double w = Kit::Screen::width();
    // An empty notice is not measured and leaves just the 20 of margin. A notice 45 high gives a
    // header of 65, with the label from 10 to 55.
    const double textHeight = notice.isEmpty()
        ? 0
        : ShareMethod::sizeWithString(notice, Kit::systemFont(12), w - 20, std::numeric_limits<double>::max()).height();
    HeaderView->setFrame(QRectF(0, 0, w, textHeight + 20));
    MessageLab->setFrame(QRectF(10, 10, w - 20, textHeight));
    MessageLab->setText(notice);
    // The table reads the header's new height when it reloads; installing it again would lay
    // out the whole list twice.
    if (TableView->tableHeaderView() != HeaderView)
        TableView->setTableHeaderView(HeaderView);
}

int ShareTaskView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

// For a section out of range value() gives an empty list, so the answer is 0 rows.
int ShareTaskView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return int(DataSource.value(section).size());
}

Kit::TableViewCell *ShareTaskView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<ShareTaskCellTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"), indexPath));
    // An index out of range ends as a null task through the two value() calls, and
    // FillCellWithMode draws that as an empty row.
    cell->FillCellWithMode(DataSource.value(indexPath.section).value(indexPath.row));
    return cell;
}

double ShareTaskView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 80;
}

double ShareTaskView::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

void ShareTaskView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const auto task = DataSource.value(indexPath.section).value(indexPath.row);
    // Null here means that the index found no task, so there is nothing to open.
    if (!task)
        return;
    // The record keeps the plain addresses: the web page and its panel receive them.
    ShareTaskRules::unescapeAddresses(*task);
    // task is the very record held in DataSource, so the addresses rewritten just above also stay
    // that way for later taps.
    auto *page = new ShareTaskWebView(Kit::Screen::bounds(), task->link_url, task->title, task);
    page->present(ShareMethod::getRootView());
}
