/*
 * Lays a dimmed, screen-wide button over the page and centres the confirming panel in it. The two
 * handlers run on the caller's context, and nothing here takes the mask down after either tap.
 */
#include "Bounty/Publish/ReleaseConfirmation.h"

#include "Bounty/Publish/PublishBottomBar.h"
#include "Kit/Button.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"

namespace ReleaseConfirmation {

Kit::Button *show(QWidget *parent, QObject *context, std::function<void()> confirm, std::function<void()> hide)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *mask = new Kit::Button(QRectF(0, 0, W, H), parent);
    mask->setBackgroundColor(QColor(0, 0, 0, 77));
    mask->setObjectName(QStringLiteral("releaseMask"));
    mask->addTarget(context, std::move(hide));
    const double panelWidth = W - 60;
    const double pictureHeight = (panelWidth - 60) / 2.89;
    // With W = 375 the panel is 315 wide, the picture 255 by about 88.2, and the panel about 193.2
    // high: margins, picture and 50-point button added up.
    const double panelHeight = 25 + pictureHeight + 20 + 50 + 10;
    // The panel is a child of the mask, so deleting the mask deletes the whole confirmation.
    auto *panel = new Kit::View(QRectF(30, (H - panelHeight) / 2, panelWidth, panelHeight), mask);
    panel->setBackgroundColor(Qt::white);
    panel->setCornerRadius(5);
    auto *picture = new Kit::ImageView(QRectF(30, 25, panelWidth - 60, pictureHeight), panel);
    picture->setImageNamed(QStringLiteral("pic_lijishangxian"));
    auto *confirmButton = PublishBottomBar::button(QRectF(20, 25 + pictureHeight + 20, panelWidth - 40, 50), QStringLiteral("确定"),
                                                   QColor(255, 61, 0), panel);
    confirmButton->setObjectName(QStringLiteral("releaseButton"));
    confirmButton->addTarget(context, std::move(confirm));
    mask->show();
    mask->raise();
    return mask;
}

} // namespace ReleaseConfirmation
