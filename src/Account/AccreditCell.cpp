/*
 * Builds the labels and switch of one account row once, in the constructor, and refills them each
 * time the table hands over an AccreditInfo. fillcellWithmodel keeps that info in model, and a
 * change of the switch runs GoAuth, which passes the same info to GoAuthBlock. The cell starts no
 * login itself; whoever sets the block does that.
 */
#include "Account/AccreditCell.h"

#include "Account/AccreditRules.h"
#include "Account/Models/AccreditInfo.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Switch.h"

AccreditCell::AccreditCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(QColor::fromRgbF(0.9, 0.9, 0.9, 0.2));
    const QFont bold14 = Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 14);

    // Taller than its 30 points so that its labels' descenders are not cut (a widget clips its
    // subviews); it shows no image.
    BGIMG = new Kit::ImageView(QRectF(11, 0, W, 40));
    contentView()->addSubview(BGIMG);
    // Two points more above and below, so that the tail of "Q" is not cut at 20 points.
    AuthName = new Kit::Label(QRectF(10, 8, 100, 24));
    AuthName->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 20));
    BGIMG->addSubview(AuthName);
    AuthStats = new Kit::Label(QRectF(AuthName->frame().right(), 10, 50, 20));
    AuthStats->setFont(bold14);
    AuthStats->setTextColor(Qt::lightGray);
    BGIMG->addSubview(AuthStats);

    // It goes into contentView because BGIMG ends at 40 points, where this label begins, and would
    // clip it.
    NickName = new Kit::Label(QRectF(20, 40, W / 2, 20));
    NickName->setFont(bold14);
    NickName->setTextColor(Qt::lightGray);
    contentView()->addSubview(NickName);

    AuthSW = new Kit::Switch(QRectF(W - 80, 10, Kit::Switch::width, Kit::Switch::height));
    AuthSW->addTarget(
        this, [this] { GoAuth(AuthSW); }, Kit::ControlEvent::ValueChanged);
    contentView()->addSubview(AuthSW);
}

void AccreditCell::fillcellWithmodel(const std::shared_ptr<AccreditInfo> &info)
{
    model = info;
    if (!info)
        return;
    AuthName->setText(info->name);
    AuthStats->setText(info->is ? QStringLiteral("已授权") : QStringLiteral("未授权"));
    NickName->setText(AccreditRules::nickText(info->nc));
    AuthSW->setHidden(info->is);
    // A reused cell can still hold a switch the user turned on, so each fill puts it back to off.
    AuthSW->setOn(false);
}

void AccreditCell::GoAuth(Kit::Switch *)
{
    // The block is empty until the table's data source sets it, and calling an empty std::function
    // would throw.
    if (GoAuthBlock)
        GoAuthBlock(model);
}
