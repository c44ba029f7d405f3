/*
 * Lists the receivers of one hand-out in a plain table. The constructor builds the table below the
 * top image, makes this view its data source and delegate, and calls getData. The reply handler
 * turns the list into RedModel objects in dataMutArray and reloads the table, which takes its row
 * count and cells from that array.
 */
#include "Activities/PlayEarn/RedReceiveDetailsView.h"

#include "Activities/PlayEarn/RedRecordRules.h"
#include "Activities/PlayEarn/RedTableViewCell.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Network/X_Net.h"

namespace {

const QString receiverDetailCellId = QStringLiteral("cell");

} // namespace

RedReceiveDetailsView::RedReceiveDetailsView(const QRectF &frame, qint64 showType, const QVariant &shareId)
    : ShareView(frame, showType)
    , shareID(shareId)
{
    setTitleName(QStringLiteral("领取明细"));
    setIsBackBtn(true);
    const double top = topImageView->frame().bottom();
    tableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top), Kit::TableViewStyle::Plain, this);
    tableView->setBackgroundColor(Qt::white);
    // The identifier must match the one cellForRowAtIndexPath dequeues with; its static_cast
    // relies on this class being registered there.
    tableView->registerClass<RedTableViewCell>(receiverDetailCellId);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->show();
    getData();
}

// Appends to dataMutArray without clearing it, so it counts on running once per view, as the
// constructor does.
void RedReceiveDetailsView::getData()
{
    auto *net = new X_Net(this);
    // Set before RequestData so that the handler is in place when the reply comes. Its two flags
    // are ignored; the reply's own content decides.
    net->completion = [this](const QVariant &data, bool, bool) {
        const QVariantMap reply = data.toMap();
        const QVariant list = reply.value(QStringLiteral("Data"));
        // The code is compared as text, leading zeros included: a numeric 0 would read as "0" and
        // not match.
        if (reply.value(QStringLiteral("Code")).toString() == u"0000" && list.typeId() == QMetaType::QVariantList) {
            for (const QVariant &element : list.toList()) {
                if (element.typeId() == QMetaType::QVariantMap)
                    dataMutArray.append(RedModel::fromMap(element.toMap()));
            }
        }
        // Reached for a refused reply too; the table then shows the rows it already has, none on
        // the first load.
        tableView->reloadData();
    };
    net->RequestData(179, { { QStringLiteral("RedCompetitionAction"), QStringLiteral("get_more_share_detail_list") },
                            { QStringLiteral("share_id"), shareID },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

int RedReceiveDetailsView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(dataMutArray.size());
}

Kit::TableViewCell *RedReceiveDetailsView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<RedTableViewCell *>(table->dequeueReusableCellWithIdentifier(receiverDetailCellId, indexPath));
    // A row outside the array or a null entry returns the cell as dequeued, without reading a
    // model.
    if (indexPath.row >= 0 && indexPath.row < dataMutArray.size() && dataMutArray.at(indexPath.row)) {
        const RedModel &model = *dataMutArray.at(indexPath.row);
        cell->fill(model);
        // Passed for every filled row, true or false, so that a reused cell gets the flag of its
        // present row.
        cell->setNewUserBadge(RedRecordRules::isNewUser(model.is_new));
    }
    return cell;
}

double RedReceiveDetailsView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 60;
}
