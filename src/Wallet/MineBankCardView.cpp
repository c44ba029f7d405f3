/*
 * Shows a bank-card page: a one-row table with a button beneath it. The constructor puts a fixed
 * sample card into cards, which the table callbacks then read for the row count and the row
 * contents. Cells build their views once and are refilled by tag on reuse.
 */
#include "Wallet/MineBankCardView.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"
#include "Wallet/WalletViews.h"

namespace {

const QString cardCellId = QStringLiteral("MineBankCardView");

MineBankCardInfo sampleCard()
{
    MineBankCardInfo card;
    card.imageName = QStringLiteral("xx_bank_image");
    card.name = QStringLiteral("张三");
    card.bankName = QStringLiteral("中国银行");
    card.number = QStringLiteral("621785000000001234");
    return card;
}

} // namespace

MineBankCardView::MineBankCardView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("我的银行卡"));
    setIsBackBtn(true);
    // Filled before the table gets its data source, so the row is there whenever the table first
    // asks.
    cards.append(sampleCard());
    const double w = Kit::Screen::width();
    // The height of 80 holds exactly one row of 80, and the button is placed from the table's
    // bottom edge. More cards need a taller table to be seen without scrolling.
    MBCTableView = new Kit::TableView(QRectF(0, topImageView->frame().bottom(), w, 80));
    MBCTableView->setShowsVerticalScrollIndicator(false);
    // cellForRowAtIndexPath() creates no cell itself, so the class must be registered under the
    // same identifier.
    MBCTableView->registerClass<Kit::TableViewCell>(cardCellId);
    MBCTableView->setDataSource(this);
    MBCTableView->setDelegate(this);
    addSubview(MBCTableView);
    auto *change = new Kit::Button(QRectF(0, MBCTableView->frame().bottom() + 15, w, 30));
    change->setBackgroundColor(Qt::white);
    change->setTitle(QStringLiteral("更换银行卡"));
    change->setTitleColor(Qt::red);
    change->titleLabel()->setFont(Kit::systemFont(16));
    change->addTarget(this, [this] { BtnClicked(); });
    addSubview(change);
}

void MineBankCardView::BtnClicked()
{
}

int MineBankCardView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(cards.size());
}

double MineBankCardView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 80;
}

Kit::TableViewCell *MineBankCardView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(cardCellId, indexPath);
    cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Kit::View *content = cell->contentView();
    auto *logo = qobject_cast<Kit::ImageView *>(content->viewWithTag(4300));
    // A new cell has no view tagged 4300, so its four views are built here. A reused cell skips
    // this and only has its contents replaced below, which is why each tag must match between the
    // two places.
    if (!logo) {
        const double w = Kit::Screen::width();
        logo = new Kit::ImageView(QRectF(10, 5, 40, 40));
        logo->setTag(4300);
        content->addSubview(logo);
        WalletViews::label(content, QRectF(60, 5, 80, 30), QString(), 18, Qt::black)->setTag(4301);
        WalletViews::label(content, QRectF(140, 5, w - 150, 30), QString(), 18, Qt::gray)->setTag(4302);
        WalletViews::label(content, QRectF(15, 40, w - 30, 30), QString(), 12, Qt::gray)->setTag(4303);
    }
    const MineBankCardInfo &card = cards.at(indexPath.row);
    logo->setImageNamed(card.imageName);
    qobject_cast<Kit::Label *>(content->viewWithTag(4301))->setText(card.name);
    qobject_cast<Kit::Label *>(content->viewWithTag(4302))->setText(card.bankName);
    qobject_cast<Kit::Label *>(content->viewWithTag(4303))->setText(card.number);
    return cell;
}

void MineBankCardView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
}
