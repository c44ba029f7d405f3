/*
 * Puts one tutorial step on the screen and takes it off again. show() clears what an earlier step
 * left, then adds the dim layer and, after it, the white panel as two siblings under the root
 * view; the highlight button alone is a child of the dim layer. The caller's `mask` pointer is the
 * only state kept between calls, so remove() finds the panel by its tag.
 */
#include "Account/NoviceOverlay.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

namespace NoviceOverlay {

Kit::View *show(QPointer<Kit::View> &mask, const Look &look, QObject *context, std::function<void()> skip,
                std::function<void()> next)
{
    Kit::View *root = Singleton::getRootView();
    if (!root)
        return nullptr;
    remove(mask); // never two overlays
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    mask = new Kit::View(QRectF(0, 0, W, H));
    mask->setBackgroundColor(QColor(0, 0, 0, 128));
    root->addSubview(mask);

    auto *panel = new Kit::View(QRectF(0, look.panelY, W, H / 5));
    panel->setBackgroundColor(Qt::white);
    panel->setTag(9000);
    root->addSubview(panel);
    // The text takes what the fixed parts leave: on a screen 800 high the panel is 160, the text
    // runs from 40 to 115 and the button from 115 to 155, 5 above the panel's bottom.
    auto *text = new Kit::Label(QRectF(0, 40, W, H / 5 - 85));
    text->setNumberOfLines(0);
    text->setTextAlignment(Qt::AlignCenter);
    text->setFont(Kit::systemFont(14));
    text->setText(look.text);
    panel->addSubview(text);
    auto *skipButton = new Kit::Button(QRectF(W - 95, text->frame().bottom(), 90, 40));
    skipButton->setTitle(QStringLiteral("跳过教程"));
    skipButton->setTitleColor(Qt::white);
    skipButton->titleLabel()->setFont(Kit::boldSystemFont(18));
    skipButton->setBackgroundColor(QColor(255, 61, 0));
    skipButton->setCornerRadius(10);
    skipButton->setTag(9001);
    skipButton->addTarget(context, std::move(skip));
    panel->addSubview(skipButton);
    // The negative top lets the upper half of the picture stand out above the panel.
    auto *cart = new Kit::ImageView(QRectF(40, -40, 80, 80));
    cart->setImageNamed(QStringLiteral("shop_cart"));
    panel->addSubview(cart);

    auto *highlight = new Kit::Button(look.highlight);
    highlight->setTag(9999);
    highlight->setBackgroundColor(QColor(255, 255, 255, 128));
    highlight->setBorderColor(Qt::white);
    highlight->setBorderWidth(1);
    highlight->setCornerRadius(look.highlightRadius);
    highlight->addTarget(context, std::move(next));
    mask->addSubview(highlight);
    return mask;
}

void remove(QPointer<Kit::View> &mask)
{
    if (mask) {
        if (Kit::View *highlight = mask->viewWithTag(9999))
            highlight->removeFromSuperview();
        mask->removeFromSuperview();
        mask = nullptr;
    }
    Kit::View *root = Singleton::getRootView();
    if (!root)
        return;
    // This also runs when `mask` is already null, so a panel whose dim layer has gone is still
    // taken away.
    for (auto *child : root->findChildren<Kit::View *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->tag() == 9000)
            child->removeFromSuperview();
    }
}

} // namespace NoviceOverlay
