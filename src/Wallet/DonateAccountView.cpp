/*
 * Shows the gift account: balance and totals in the table's header, two rows leading to further
 * pages, and a notice with a withdraw button in the footer. The constructor builds the views and
 * then sends one request; applyReply turns a successful answer into texts through
 * DonateAccountRules, resizes the footer to the notice and fills the rows. Until such an answer
 * arrives the labels are empty and the table has no rows.
 */
#include "Wallet/DonateAccountView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Wallet/DepositLimitView.h"
#include "Wallet/DepositLimitWalletListView.h"
#include "Wallet/DepositView.h"
#include "Wallet/DonateAccountRules.h"
#include "Wallet/WalletViews.h"

#include <cmath>

namespace {

const QColor donateGrey(116, 116, 116);
const QString donateCellId = QStringLiteral("DonateAccountView");

} // namespace

DonateAccountView::DonateAccountView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("赠送账户"));
    setAccentTopBar(WalletViews::accent());
    backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setImage(QStringLiteral("back"));
    backButton->addTarget(this, [this] { back(); });
    topImageView->addSubview(backButton);
    // Comes before the request because applyReply writes into the labels, the footer and the table
    // created here.
    CreatUI();
    GetdataFromNet();
}

void DonateAccountView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double top = topImageView->frame().bottom();

    // Starts without a height, which is known only after the children are placed from top to
    // bottom, each from the bottom of the one before.
    auto *header = new Kit::View(QRectF(0, 0, w, 0));
    header->setBackgroundColor(WalletViews::accent());
    WalletViews::label(header, QRectF(10, 10, w - 20, 20), QStringLiteral("赠送余额（元）"), 12, Qt::white);
    BalanceLab = WalletViews::label(header, QRectF(10, 30, w - 20, 40), QString(), 40, Qt::white);
    auto *rule = new Kit::View(QRectF(10, BalanceLab->frame().bottom() + 10, w - 20, 1));
    rule->setBackgroundColor(Qt::white);
    header->addSubview(rule);
    CanDepositLab = WalletViews::label(header, QRectF(10, rule->frame().bottom(), w - 20, 40), QString(), 12, Qt::white);
    // Two lines, because the text holds a caption and an amount separated by a line break; the two
    // labels in the band below work the same way.
    CanDepositLab->setNumberOfLines(2);
    auto *band = new Kit::View(QRectF(0, CanDepositLab->frame().bottom(), w, 60));
    // White at an opacity of 56 out of 255, so the band appears as a lighter tone of the accent
    // colour behind it.
    band->setBackgroundColor(QColor(255, 255, 255, 56));
    header->addSubview(band);
    UseLab = WalletViews::label(band, QRectF(10, 10, w / 2 - 10, 40), QString(), 12, Qt::white);
    UseLab->setNumberOfLines(2);
    AllLab = WalletViews::label(band, QRectF(w / 2 + 10, 10, w / 2 - 20, 40), QString(), 12, Qt::white);
    AllLab->setNumberOfLines(2);
    // The line sits at 80, the quota label spans 81 to 121 and the band 121 to 181, so the header
    // becomes 181 high. It must have this size before the table receives it.
    header->setFrame(QRectF(0, 0, w, band->frame().bottom()));

    FootView = new Kit::View(QRectF(0, 0, w, 0));
    // Has no height until a notice arrives; applyReply measures the text and sets the frame.
    MessageLab = WalletViews::label(FootView, QRectF(10, 10, w - 20, 0), QString(), 12, donateGrey,
                                    Qt::AlignLeft | Qt::AlignTop);
    MessageLab->setNumberOfLines(0);
    TXBtn = new Kit::Button(QRectF(40, 0, w - 80, 40));
    TXBtn->setTitle(QStringLiteral("提现"));
    TXBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    TXBtn->setTitleColor(Qt::white);
    TXBtn->setBackgroundColor(WalletViews::accent());
    TXBtn->setCornerRadius(5);
    TXBtn->addTarget(this, [this] { GoDesit(); });
    FootView->addSubview(TXBtn);
    // Runs while the table does not exist yet, which is why layoutFooter checks for it; the sized
    // footer is handed over below.
    layoutFooter();

    TableView = new Kit::TableView(QRectF(0, top, w, Kit::Screen::height() - top), Kit::TableViewStyle::Grouped, this);
    TableView->setTableHeaderView(header);
    TableView->setTableFooterView(FootView);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->show();
}

// Places the button under the notice and fits the footer around both, so MessageLab must have its
// final frame before the call. Without a notice the label ends at 10, the button spans 20 to 60
// and the footer is 70 high; a notice 30 high moves the button to 50 and makes the footer 100.
void DonateAccountView::layoutFooter()
{
    const double w = Kit::Screen::width();
    TXBtn->setFrame(QRectF(40, MessageLab->frame().bottom() + 10, w - 80, 40));
    FootView->setFrame(QRectF(0, 0, w, TXBtn->frame().bottom() + 10));
    // The table lays its footer out again when it is given anew.
    if (TableView)
        TableView->setTableFooterView(FootView);
}

void DonateAccountView::GetdataFromNet()
{
    auto *net = new X_Net(this);
    // A reply that is no map becomes an empty one here. Its "Code" is then empty too, so
    // applyReply stops at its first check without a message.
    net->completion = [this](const QVariant &reply, bool, bool) { applyReply(reply.toMap()); };
    net->RequestData(126, { { QStringLiteral("ActivityAction"), QStringLiteral("get_giving") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

// Applies a reply only when it reports success and carries a "Data" map; otherwise the figures,
// the notice and the rows stay as they are.
void DonateAccountView::applyReply(const QVariantMap &reply)
{
    const QVariant data = reply.value(QStringLiteral("Data"));
    // Compared as text, so the leading zeros count: a numeric 0 would read as "0" and be treated
    // as a failure.
    if (reply.value(QStringLiteral("Code")).toString() != u"0000") {
        const QString message = reply.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    // A "0000" without "Data" (or with something that is no dictionary) changes nothing.
    if (data.typeId() != QMetaType::QVariantMap)
        return;
    const DonateAccountRules figures = DonateAccountRules::fromData(data.toMap());
    BalanceLab->setText(figures.balanceText);
    CanDepositLab->setText(figures.canDepositText);
    UseLab->setText(figures.usedText);
    AllLab->setText(figures.allText);
    // Without a notice in the reply, the label keeps both its text and its height. An empty notice
    // is different: it clears the text and gets a height of 0 without being measured.
    if (figures.notice) {
        const double w = Kit::Screen::width();
        MessageLab->setText(*figures.notice);
        const QSizeF size = figures.notice->isEmpty()
            ? QSizeF(w - 20, 0)
            : ShareMethod::sizeWithString(*figures.notice, Kit::systemFont(12), w - 20, 10000);
        // Rounded up to whole units, for example 28.4 to 29, because a frame even slightly too
        // short could cut off the last line.
        MessageLab->setFrame(QRectF(10, 10, w - 20, std::ceil(size.height())));
    }
    // Has to follow the new notice frame, since the button's position is derived from its bottom
    // edge.
    layoutFooter();
    // Rebuilt from scratch so that a further reply would not double the rows. Their order is what
    // didSelectRowAtIndexPath relies on.
    DataSource.clear();
    DataSource.append({ QString(), QStringLiteral("提现额度包"), figures.packCountText });
    DataSource.append({ QString(), QStringLiteral("历史记录"), QString() });
    TableView->reloadData();
}

void DonateAccountView::GoDesit()
{
    auto *deposit = ShareView::open<DepositView>(Kit::Screen::bounds(), qint64(1));
    // Closing it leaves the status bar light for this page.
    deposit->setIsNoFromMine(true);
}

int DonateAccountView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double DonateAccountView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 40;
}

// Together with the footer height this leaves a narrow gap above and below the rows of the grouped
// table.
double DonateAccountView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 5;
}

double DonateAccountView::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

Kit::TableViewCell *DonateAccountView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = tableView->dequeueReusableCellWithIdentifier(donateCellId);
    // A new cell gets its two tagged labels once; a reused one already has them and only has its
    // texts replaced below.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, donateCellId);
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        const double w = Kit::Screen::width();
        WalletViews::label(cell->contentView(), QRectF(10, 10, w / 2 - 10, 20), QString(), 12, donateGrey)->setTag(TitleTag);
        WalletViews::label(cell->contentView(), QRectF(w / 2, 10, w / 2 - 40, 20), QString(), 12, donateGrey,
                           Qt::AlignRight | Qt::AlignVCenter)
            ->setTag(AmountTag);
    }
    // A row outside the list gives a default model instead of failing. Both texts are written each
    // time, so the history row's empty amount also clears a pack count left in a reused cell.
    const MyWalletModel row = DataSource.value(indexPath.row);
    if (auto *title = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(TitleTag)))
        title->setText(row.Title);
    if (auto *amount = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(AmountTag)))
        amount->setText(row.Amount);
    return cell;
}

// Row 0 is the quota packs and row 1 the history, in the order applyReply appends them; a new row
// needs its own branch here, as other indexes open nothing.
void DonateAccountView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == 0)
        ShareView::open<DepositLimitView>(Kit::Screen::bounds(), qint64(1));
    else if (indexPath.row == 1)
        ShareView::open<DepositLimitWalletListView>(Kit::Screen::bounds(), qint64(1));
}
