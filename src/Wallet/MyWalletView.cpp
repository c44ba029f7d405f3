/*
 * Shows the wallet accounts in a grouped table and opens an account's page on a tap. The reply
 * passes through MyWalletRows into DataSource, and reloadData then makes the table ask the data
 * source methods for counts and cells. Before a good reply DataSource is empty and the table has
 * no sections. A tap goes by section and row number to openAccountPage, so the page switch has to
 * follow the row order of MyWalletRows.
 */
#include "Wallet/MyWalletView.h"

#include "Activities/PlayEarn/HBMainView.h"
#include "Cart/YHJViewController.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Points/GoldPlateView.h"
#include "Wallet/BalanceView.h"
#include "Wallet/DonateAccountView.h"
#include "Wallet/MyCase_DoughView.h"
#include "Wallet/RevenueView.h"
#include "Wallet/SubsidyView.h"
#include "Wallet/WalletViews.h"

MyWalletView::MyWalletView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("我的钱包"));
    // The table has to exist before the request, whose completion calls reloadData on it.
    CreatUI();
    GetDataFromNet();
}

void MyWalletView::CreatUI()
{
    const double top = topImageView->frame().bottom();
    TableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                   Kit::TableViewStyle::Grouped);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    addSubview(TableView);
}

void MyWalletView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // DataSource is replaced as a whole and before reloadData, since the table reads it back
        // during the reload. With any other reply the rows on screen stay as they are.
        if (auto sections = MyWalletRows::fromReply(data)) {
            DataSource = *sections;
            TableView->reloadData();
            return;
        }
        const QVariantMap reply = data.toMap();
        // fromReply also gives nothing for a "0000" reply whose "Data" is not a map. That case
        // ends here without a toast; the message is for replies with another code.
        if (reply.value(QStringLiteral("Code")).toString() == u"0000")
            return;
        const QString message = reply.value(QStringLiteral("Message")).toString();
        // A failed request can leave an empty reply, with neither code nor message, and then no
        // blank toast appears.
        if (!message.isEmpty())
            Kit::Toast::show(message);
    };
    net->RequestData(114, { { QStringLiteral("sellerAction"), QStringLiteral("get_my_wallet") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("type"), 0 } });
}

int MyWalletView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

int MyWalletView::numberOfRowsInSection(Kit::TableView *, int section)
{
    // value() gives an empty list for a section out of range, hence 0 rows, where operator[] would
    // be an invalid access.
    return int(DataSource.value(section).size());
}

double MyWalletView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Matches the cell's layout: 13 above, 20 for the icon and labels, 13 below.
    return 46;
}

double MyWalletView::heightForHeaderInSection(Kit::TableView *, int)
{
    // Together with the footer of 5 above it, this leaves 10 between the two sections.
    return 5;
}

double MyWalletView::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

Kit::TableViewCell *MyWalletView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("MyWalletView");
    auto *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // The subviews are made once per cell and found again by tag when the cell is reused, so the
    // tags must differ from one another within the cell.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        const QColor grey(116, 116, 116);
        auto *icon = new Kit::ImageView(QRectF(13, 13, 20, 20));
        icon->setTag(IconTag);
        cell->contentView()->addSubview(icon);
        auto *title = new Kit::Label(QRectF(43, 13, 200, 20));
        title->setTag(TitleTag);
        title->setFont(Kit::systemFont(13));
        title->setTextColor(grey);
        cell->contentView()->addSubview(title);
        const double W = Kit::Screen::width();
        // Ends 40 before the right edge, which keeps the amount clear of the disclosure arrow.
        auto *amount = new Kit::Label(QRectF(W / 2, 13, W / 2 - 40, 20));
        amount->setTag(AmountTag);
        amount->setFont(Kit::systemFont(10));
        amount->setTextColor(grey);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cell->contentView()->addSubview(amount);
    }
    // Both lookups fall back to a default value, so an index path out of range gives an empty row.
    // The icon, title and amount are then set on every pass, because a reused cell still shows its
    // former row.
    const MyWalletModel row = DataSource.value(indexPath.section).value(indexPath.row);
    if (auto *icon = qobject_cast<Kit::ImageView *>(cell->contentView()->viewWithTag(IconTag)))
        icon->setImageNamed(row.IconIMG);
    if (auto *title = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(TitleTag)))
        title->setText(row.Title);
    if (auto *amount = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(AmountTag)))
        amount->setText(row.Amount);
    return cell;
}

void MyWalletView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // Clears the selection first, so the row is not left marked when the user comes back from the
    // account's page.
    tableView->deselectRowAtIndexPath(indexPath, false);
    openAccountPage(indexPath.section, indexPath.row);
}

ShareView *MyWalletView::openAccountPage(int section, int row)
{
    const QRectF bounds = Kit::Screen::bounds();
    if (section == 0)
        return open<BalanceView>(bounds, qint64(1));
    if (section != 1)
        return nullptr;
    // Row numbers are those of section 1, one less than the entry in the MyWalletRows table: row 0
    // is the revenue and row 6 the gold tickets. A row added there without a case here opens
    // nothing.
    switch (row) {
    case 0:
        return open<RevenueView>(bounds, qint64(1));
    case 1:
        return open<SubsidyView>(bounds, qint64(1));
    case 2:
        return open<DonateAccountView>(bounds, qint64(1));
    case 3:
        return open<MyCase_DoughView>(bounds, qint64(1));
    case 4:
        return open<HBMainView>(bounds, qint64(1));
    case 5:
        return open<YHJViewController>(bounds, qint64(1));
    case 6:
        return open<GoldPlateView>(bounds, qint64(1));
    default:
        return nullptr;
    }
}
