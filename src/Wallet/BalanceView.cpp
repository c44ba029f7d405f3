/*
 * Builds the balance page and fills it from one wallet request. The constructor lays out the views
 * first and then asks the service, so the reply finds the labels, ring and table in place.
 * applyReply() turns a good reply into the figures, which feed the ring, the three texts and the
 * table's rows; any other reply leaves what is shown untouched. The table reads its rows back
 * through the data source methods, and a tapped row opens its account by position, so the source
 * order ties the figures, rows and taps together.
 */
#include "Wallet/BalanceView.h"

#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RingChart.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Activities/PlayEarn/HBMainView.h"
#include "Wallet/DepositView.h"
#include "Wallet/DonateAccountView.h"
#include "Wallet/RevenueView.h"
#include "Wallet/SubsidyView.h"
#include "Wallet/WalletViews.h"


namespace {

const QColor balanceGrey(116, 116, 116);
const QColor balancePage(240, 240, 240);
// Creating and dequeuing a cell must use the same identifier, or no row would find a cell to
// reuse.
const QString balanceCellId = QStringLiteral("Cell");

} // namespace

BalanceView::BalanceView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("余额"));
    setBackgroundColor(balancePage);
    CreatUI();
    GetDataFromNet();
}

void BalanceView::CreatUI()
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    // The height is known only after the labels are placed, so the header starts at 0 and gets its
    // real frame before the table takes it. For a width of 375 the ring ends at 197.5, the labels
    // run from 217.5 to 247.5 and the header becomes 257.5 high.
    auto *header = new Kit::View(QRectF(0, 0, w, 0));
    header->setBackgroundColor(balancePage);

    // The ring: a pie with a hole of 0.7, no stroke and no interaction.
    ringHolder = new Kit::View(QRectF(w / 4, 10, w / 2, w / 2));
    header->addSubview(ringHolder);
    ring = Kit::RingChart::create(ringHolder, QRectF(0, 0, int(w / 2), int(w / 2)), 0.7);

    const double below = ringHolder->frame().bottom() + 20;
    // Two halves and a divider of 1 fill the width exactly: 187 + 1 + 187 = 375.
    const double half = (w - 1) / 2;
    NoClearLab = WalletViews::label(header, QRectF(0, below, half, 30), QString(), 12, balanceGrey, Qt::AlignCenter);
    NoClearLab->setBackgroundColor(Qt::white);
    auto *divider = new Kit::View(QRectF(half, below, 1, 30));
    divider->setBackgroundColor(Kit::RGBColor(247, 247, 247));
    header->addSubview(divider);
    UsedLab = WalletViews::label(header, QRectF(half + 1, below, half, 30), QString(), 12, balanceGrey, Qt::AlignCenter);
    UsedLab->setBackgroundColor(Qt::white);
    header->setFrame(QRectF(0, 0, w, UsedLab->frame().bottom() + 10));

    const double top = topImageView->frame().bottom();
    TableView = new Kit::TableView(QRectF(0, top, w, h - top), Kit::TableViewStyle::Plain, this);
    TableView->setBackgroundColor(balancePage);
    TableView->setTableHeaderView(header);
    auto *footer = new Kit::View(QRectF(0, 0, w, 60));
    DepositBtn = new Kit::Button(QRectF(40, 10, w - 80, 40));
    DepositBtn->setTitle(QStringLiteral("提现"));
    DepositBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    DepositBtn->setTitleColor(Qt::white);
    DepositBtn->setBackgroundColor(WalletViews::accent());
    DepositBtn->setCornerRadius(5);
    DepositBtn->addTarget(this, [this] { GoDesit(); });
    footer->addSubview(DepositBtn);
    TableView->setTableFooterView(footer);
    TableView->setDataSource(this);
    TableView->setDelegate(this);
    TableView->show();
}

void BalanceView::GetDataFromNet()
{
    auto *net = new X_Net(this);
    // Set before the request goes out, so a reply cannot arrive without a handler.
    net->completion = [this](const QVariant &reply, bool, bool networkError) {
        // A transport failure's notice is the service client's; the page stays as it is.
        if (!networkError)
            applyReply(reply);
    };
    net->RequestData(114, { { QStringLiteral("sellerAction"), QStringLiteral("get_my_wallet") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("type"), 1 } });
}

void BalanceView::applyReply(const QVariant &reply)
{
    const QVariantMap map = reply.toMap();
    // The code is compared as text: a missing code, or a numeric 0 that reads "0", counts as a
    // refusal. The message is shown if there is one, and earlier figures stay.
    if (map.value(QStringLiteral("Code")).toString() != u"0000") {
        const QString message = map.value(QStringLiteral("Message")).toString();
        if (!message.isEmpty())
            Kit::Toast::show(message);
        return;
    }
    const QVariant data = map.value(QStringLiteral("Data"));
    // A success without data is not read as zeros; the page keeps its present state.
    if (!data.isValid() || data.isNull())
        return;
    figures = BalanceRules::fromData(data.toMap());
    // Has to run after the figures are set and before the texts: the first call creates CanUseLab,
    // which is null until then.
    GetPecentValue();
    CanUseLab->setText(figures.canUseText());
    NoClearLab->setText(figures.unsettledText());
    UsedLab->setText(figures.usedText());
    // Emptied first, so a further reply replaces the rows instead of adding to them; the reload
    // comes last because the table reads this list.
    DataSource.clear();
    for (const BalanceRules::Source &source : figures.sources())
        DataSource.append({ source.color, source.title, source.amountText });
    TableView->reloadData();
}

void BalanceView::GetPecentValue()
{
    // Both lists are in source order, so one index serves for a source and its angle. A source of
    // 50 in a balance of 200 gets 90 degrees.
    const QList<BalanceRules::Source> sources = figures.sources();
    const QList<double> degrees = figures.sliceDegrees();
    chartValues.clear();
    QList<Kit::RingChart::Slice> slices;
    // A balance of 0 has nothing to split: the ring stays empty.
    for (qsizetype i = 0; i < degrees.size(); ++i) {
        // Sources with 0 degrees are kept here, while the ring below receives just the positive
        // ones.
        chartValues.append({ { QStringLiteral("name"), sources.at(i).title },
                             { QStringLiteral("value"), degrees.at(i) },
                             { QStringLiteral("color"), sources.at(i).color } });
        if (degrees.at(i) > 0)
            slices.append({ sources.at(i).title, degrees.at(i), sources.at(i).color });
    }
    // An empty list is passed on too, which removes the slices of an earlier reply.
    if (ring)
        ring->setSlices(slices);
    // Created on the first good reply and reused later; a new label on each reply would pile up
    // over the old one.
    if (!CanUseLab) {
        const double w = Kit::Screen::width();
        // In the ring's hole.
        CanUseLab = WalletViews::label(ringHolder, QRectF(0, 0, w / 2, w / 2), QString(), 12, balanceGrey,
                                       Qt::AlignCenter);
        // The text holds a line break between caption and amount, so the label must not be limited
        // to one line.
        CanUseLab->setNumberOfLines(0);
        CanUseLab->raise();
    }
}

void BalanceView::GoDesit()
{
    ShareView::open<DepositView>(Kit::Screen::bounds(), qint64(1));
}

int BalanceView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

double BalanceView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Fits the dot and labels: 10 above, 20 high, 10 below.
    return 40;
}

Kit::TableViewCell *BalanceView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const double w = Kit::Screen::width();
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(balanceCellId);
    // Subviews are added to a new cell only; a reused one already has them and just gets new
    // contents below.
    if (!cell) {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, balanceCellId);
        auto *dot = new Kit::View(QRectF(10, 10, 20, 20));
        dot->setCornerRadius(10);
        dot->setTag(DotTag);
        cell->contentView()->addSubview(dot);
        WalletViews::label(cell->contentView(), QRectF(40, 10, w / 2, 20), QString(), 12, balanceGrey)->setTag(TitleTag);
        // Ends 40 before the right edge, which leaves room for the disclosure arrow.
        WalletViews::label(cell->contentView(), QRectF(w / 2, 10, w / 2 - 40, 20), QString(), 12, balanceGrey,
                           Qt::AlignRight | Qt::AlignVCenter)
            ->setTag(AmountTag);
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
    }
    const BlanceModel &model = DataSource.at(indexPath.row);
    cell->contentView()->viewWithTag(DotTag)->setBackgroundColor(model.Color);
    // The cast relies on this tag, like AmountTag, being given only to views made by
    // WalletViews::label().
    static_cast<Kit::Label *>(cell->contentView()->viewWithTag(TitleTag))->setText(model.Title);
    static_cast<Kit::Label *>(cell->contentView()->viewWithTag(AmountTag))->setText(model.Amount);
    return cell;
}

void BalanceView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    const QRectF bounds = Kit::Screen::bounds();
    // The row numbers repeat the order of BalanceRules::sources(): revenue, subsidy, gift account,
    // red packets. Changing that order without these cases would open the wrong account.
    switch (indexPath.row) {
    case 0:
        ShareView::open<RevenueView>(bounds, qint64(1));
        break;
    case 1:
        ShareView::open<SubsidyView>(bounds, qint64(1));
        break;
    case 2:
        ShareView::open<DonateAccountView>(bounds, qint64(1));
        break;
    case 3:
        ShareView::open<HBMainView>(bounds, qint64(1));
        break;
    default:
        break;
    }
}
