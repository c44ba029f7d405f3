/*
 * Shows a list that is read once, in the constructor, as rows of one fixed height. The list is
 * stored before the page becomes the table's data source, so the row callbacks find it filled.
 */
#include "Messages/ShowAcceptRemotePushView.h"

#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Messages/ManagePushData.h"
#include "Messages/RemotePushTableViewCell.h"

namespace {

const QString kRemoteCell = QStringLiteral("remoteCell");
constexpr uint kOrderKind = 3;

} // namespace

ShowAcceptRemotePushView::ShowAcceptRemotePushView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    remotePushArr = ManagePushData::SharePushDataManage().GetpushDataWith(kOrderKind);
    // The table takes what the top bar leaves: a bar ending at 64 on a screen 667 high gives it
    // 603.
    const double top = topImageView->frame().bottom();
    remotePushListTabView
        = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Plain, this);
    remotePushListTabView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    remotePushListTabView->registerCellFactory(
        kRemoteCell, [](const QString &id) { return new RemotePushTableViewCell(id); });
    remotePushListTabView->setDataSource(this);
    remotePushListTabView->setDelegate(this);
    remotePushListTabView->reloadData();
}

int ShowAcceptRemotePushView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(remotePushArr.size());
}

Kit::TableViewCell *ShowAcceptRemotePushView::cellForRowAtIndexPath(Kit::TableView *tableView,
                                                                    const Kit::IndexPath &indexPath)
{
    // The cast holds because the one factory registered under this identifier makes this cell
    // class.
    auto *cell = static_cast<RemotePushTableViewCell *>(
        tableView->dequeueReusableCellWithIdentifier(kRemoteCell, indexPath));
    // A reused cell still shows another row, so it is filled at each request. A row outside the
    // list gives an empty map instead of a failed index.
    cell->setRemotePushTableViewCell(remotePushArr.value(indexPath.row).toMap());
    return cell;
}

double ShowAcceptRemotePushView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 275;
}

void ShowAcceptRemotePushView::didSelectRowAtIndexPath(Kit::TableView *tableView,
                                                       const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
}
