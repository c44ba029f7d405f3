/*
 * Builds the shared parts of a grab result page and handles leaving it. The constructor makes the
 * back button and background; derived pages then call addLines() and, for a win, addShowOff(), so
 * the label pointers are null until then. Both ways back meet in backClicked(), which tells the
 * opener, slides the page out, posts the notice and removes the page.
 */
#include "Common/GrabResultView.h"

#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"

#include <QPointer>

GrabResultView::GrabResultView(const QRectF &frame, const QString &title, const QString &sellerUrl,
                               const QString &sellerName, qint64 count, qint64 num)
    : ShareView(frame, 1)
    , sellerUrl(sellerUrl)
    , sellerName(sellerName)
    , count(count)
    , valid_num(num)
{
    setTitleName(title);
    auto *backButton = new Kit::Button(QRectF(5, 5, 30, 30));
    backButton->setBackgroundColor(Qt::transparent);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { backClicked(); });
    topImageView->addSubview(backButton);

    bgImageView = new Kit::ImageView(QRectF(0, 60, Kit::Screen::width(), Kit::Screen::height()));
    bgImageView->setUserInteractionEnabled(true);
    addSubview(bgImageView);
}

// The label is made at the origin with its final size, then moved by its centre, so callers
// needn't work out a corner.
Kit::Label *GrabResultView::centredLabel(const QSizeF &size, const QPointF &centre,
                                         const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(QRectF(QPointF(0, 0), size));
    label->setCenter(centre);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(Qt::AlignCenter);
    addSubview(label);
    return label;
}

void GrabResultView::addLines(const QFont &moneyFont)
{
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    // On a screen 480 high the message is centred at 220 and the amount at 320.
    messageLabel = centredLabel(QSizeF(200, 30), QPointF(w / 2, h / 4 + 100),
                                Kit::boldSystemFont(24), Qt::red);
    moneyLabel = centredLabel(QSizeF(150, 60), QPointF(w / 2, h / 2 + 80), moneyFont, Qt::yellow);
}

void GrabResultView::addShowOff()
{
    // The pointer doubles as the "already added" mark, so a repeated call adds no second label.
    if (showOffLabel)
        return;
    const double w = Kit::Screen::width();
    const double h = Kit::Screen::height();
    const QColor border(241, 88, 57);
    showOffLabel = new Kit::Label(QRectF(0, 0, 150, 30));
    showOffLabel->setCenter(QPointF(w / 2, 3 * h / 4 + 60));
    showOffLabel->setText(QStringLiteral("去炫耀一下"));
    showOffLabel->setFont(Kit::boldSystemFont(14));
    showOffLabel->setTextColor(border);
    showOffLabel->setBackgroundColor(Qt::yellow);
    showOffLabel->setBorderWidth(2);
    showOffLabel->setBorderColor(border);
    showOffLabel->setCornerRadius(15);
    showOffLabel->setTextAlignment(Qt::AlignCenter);
    showOffLabel->setUserInteractionEnabled(true);
    // A label has no tap action of its own here, so a control of the same size lies inside it and
    // passes the tap to the derived page's tapAction().
    auto *tap = new Kit::Control(showOffLabel->bounds(), showOffLabel);
    tap->addTarget(this, [this] { tapAction(); });
    addSubview(showOffLabel);
}

void GrabResultView::back()
{
    backClicked();
}

void GrabResultView::backClicked()
{
    // A second tap during the slide would call BackBlock and post the notice again. The flag is
    // never reset, as the page is removed afterwards.
    if (m_leaving)
        return;
    m_leaving = true;
    // The opener hears first (the grab page reloads its event), then this page slides out.
    if (BackBlock)
        BackBlock(1);
    const QRectF out = frame().translated(frame().width(), 0);
    // The page may be destroyed before the slide ends; the notice is still posted then, and only
    // the removal is skipped.
    QPointer<GrabResultView> self(this);
    Kit::animate(
        0.3, [this, out] { setFrame(out); },
        [self](bool) {
            // The notice comes once the page has slid out; the home page is not refreshed.
            Kit::NotificationCenter::defaultCenter().postNotificationName(
                QStringLiteral("tableTimerStop"));
            if (self)
                self->removeFromSuperview();
        });
}
