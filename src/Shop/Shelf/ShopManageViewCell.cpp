/*
 * Lays out one row of the shop goods lists and runs its edit tip. The constructor fixes the
 * layout, plain or special, and setInfo later writes a record into it and keeps the record for the
 * tip's actions. Rows share one piece of state, the "TipSelect" user default, which tells an edit
 * tap whether a tip counts as open. The "HideTip" notification reaches all living cells, and each
 * closes its own tip and puts the default back to "0". A choice in the tip ends in tipAction,
 * which hands the record to PutawayView or posts "ShowShareView".
 */
#include "Shop/Shelf/ShopManageViewCell.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Common/ShareButton.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Shop/Shelf/PutawayView.h"
#include "Shop/Shelf/ShopCellTip.h"

namespace {

const QString shelfTipSelectKey = QStringLiteral("TipSelect");

Kit::Label *shopRowLabel(const QRectF &frame, QWidget *parent, double size, const QColor &color)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(size));
    label->setTextColor(color);
    label->show();
    return label;
}

// Through Money: the amount as the mall wrote it (2.675 is 2.68, not the binary 2.67499...).
QString shelfYuan(double amount)
{
    // An amount that does not convert to Money is shown as the default Money value, so the row
    // still gets a price text.
    return QStringLiteral("￥%1").arg(Money::fromDouble(amount).value_or(Money()).toString());
}

} // namespace

// Two identifiers keep the layouts apart in the reuse pool: the tag and date labels are made in
// the constructor alone, so a plain cell reused for a special good would have nowhere to show
// them.
QString ShopManageViewCell::identifierFor(bool specialGood)
{
    return specialGood ? QStringLiteral("ShopmanageViewTJ") : QStringLiteral("ShopmanageView");
}

ShopManageViewCell::ShopManageViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : ShopManageViewCell(style, false, reuseIdentifier)
{
}

ShopManageViewCell::ShopManageViewCell(Kit::TableViewCellStyle style, bool specialGood,
                                       const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::bounds().width();
    auto *content = contentView();
    m_imageView = new Kit::ImageView(QRectF(10, 20, 60, 60), content);
    m_imageView->show();
    recommended = new Kit::ImageView(QRectF(10, 10, 20, 20), content);
    recommended->setImageNamed(QStringLiteral("like2"));
    recommended->show();
    label1 = shopRowLabel(QRectF(80, 10, W - 90, 25), content, 15, Qt::black);
    label2 = shopRowLabel(QRectF(80, 35, 60, 20), content, 12, Qt::gray);
    label3 = shopRowLabel(QRectF(80, 55, W - 90, 20), content, 12, Qt::gray);
    label4 = shopRowLabel(QRectF(80, 75, W - 90, 20), content, 12, Qt::gray);
    // On a plain row both pointers stay null, and setInfo tests them before writing the tag and
    // the dates.
    if (specialGood) {
        TJRQLabel = shopRowLabel(QRectF(80, 95, W - 90, 20), content, 12, Qt::gray);
        tjLabel = ShareMethod::GetSpecialPricelabel(QStringLiteral("特价"));
        content->addSubview(tjLabel);
        tjLabel->setFrame(QRectF(140, 35, 25, 20));
    }
    // The special row is 20 taller (120 against 100), and the button moves down by the same 20,
    // from 45 to 65.
    btn = new ShareButton(QRectF(W - 60, specialGood ? 65 : 45, 60, 60), content);
    btn->setImage(QStringLiteral("xx_edit"));
    btn->addTarget(this, [this] { EditBtnClicked(); });
    btn->show();
    shopTip = new ShopCellTip(QRectF(W - 160, 50, 120, 40), content);
    shopTip->setHidden(true);
    Kit::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("HideTip"), [this](const Kit::Notification &) { HideTip(); });
}

// A null record is stored too: the widgets then keep what they showed, and tipAction does nothing
// with it beyond hiding the tip.
void ShopManageViewCell::setInfo(const std::shared_ptr<ShopInfo> &record, int state)
{
    info = record;
    if (!info)
        return;
    m_imageView->setImageWithURL(QUrl(info->img), QStringLiteral("ic_launcherback"));
    label1->setText(info->name);
    // The count itself is not shown: 0 or less reads "无货", 1 or more "有货".
    label2->setText(QStringLiteral("库存:%1").arg(info->store_nums < 1 ? QStringLiteral("无货")
                                                                      : QStringLiteral("有货")));
    label3->setText(QStringLiteral("售价:%1").arg(shelfYuan(info->sell_price)));
    label4->setText(QStringLiteral("利润:%1").arg(shelfYuan(info->profit)));
    if (tjLabel && TJRQLabel) {
        // A promotion wins when a good is both on promotion and specially priced, and the same
        // word goes into the tag and the date line.
        const QString kind = info->isCX ? QStringLiteral("促销") : QStringLiteral("特价");
        tjLabel->setText(kind);
        TJRQLabel->setText(
            QStringLiteral("%1日期:%2~%3").arg(kind, info->zbegin_date, info->zend_date));
    }
    recommended->setHidden(info->commend_id == 0);
    btn->setSelected(false);
    shopTip->setHidden(true);
    shopTip->initUIWithType(state);
}

void ShopManageViewCell::EditBtnClicked()
{
    shopTip->shopCellTipBlock = [this](Kit::Button *button) {
        if (button)
            tipAction(button->tag());
    };
    auto &defaults = Kit::UserDefaults::standardUserDefaults();
    // Traced over three taps, on the same row or different ones: the first finds no "1", opens its
    // tip and stores "1"; the second finds "1" and posts "HideTip", whose observers store "0"; the
    // third opens a tip again.
    if (defaults.stringForKey(shelfTipSelectKey) == u"1") {
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("HideTip"));
        return;
    }
    shopTip->setHidden(false);
    defaults.setObject(QStringLiteral("1"), shelfTipSelectKey);
}

void ShopManageViewCell::HideTip()
{
    shopTip->setHidden(true);
    Kit::UserDefaults::standardUserDefaults().setObject(QStringLiteral("0"), shelfTipSelectKey);
}

void ShopManageViewCell::tipAction(int tag)
{
    // The local copy keeps the record alive during the action, even if the row is refilled with
    // another one meanwhile.
    const auto record = info;
    shopTip->setHidden(true);
    if (!record)
        return;
    // Tags 300 and 400 lead to the same page and 301 shares; another tag just closes the tip.
    if (tag == 300 || tag == 400) {
        PutawayView::openForShelfGoods(record);
    } else if (tag == 301) {
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("ShowShareView"), nullptr,
            { { QStringLiteral("Info"), QVariant::fromValue(record) } });
    }
}
