/*
 * Fills a tip view with buttons whose tags tell one owner callback what was tapped: 300 and 301
 * for type 0, 400 otherwise.
 */
#include "Shop/Shelf/ShopCellTip.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

#include <QPointer>

ShopCellTip::ShopCellTip(const QRectF &frame, QWidget *parent)
    : Kit::ImageView(frame, parent)
{
    setUserInteractionEnabled(true);
    setBackgroundColor(QColor(150, 150, 150));
    setCornerRadius(4);
}

void ShopCellTip::initUIWithType(int type)
{
    // The old buttons are deleted at once, so a repeated call leaves just the new set.
    for (auto *button : findChildren<Kit::Button *>(QString(), Qt::FindDirectChildrenOnly))
        delete button;
    struct Spec
    {
        int tag;
        QString title;
        QRectF frame;
        QColor color;
    };
    const double W = frame().width();
    QList<Spec> specs;
    // Two halves of the tip's current width, so the frame must be set before this call: at a width
    // of 120 each button gets 60.
    if (type == 0)
        specs = { { 300, QStringLiteral("编辑"), QRectF(0, 5, W / 2, 30), Qt::white },
                  { 301, QStringLiteral("分享"), QRectF(W / 2, 5, W / 2, 30), Qt::white } };
    else
        specs = { { 400, QStringLiteral("编辑"), QRectF(0, 5, 40, 30), Qt::gray } };
    for (const Spec &spec : specs) {
        auto *button = new Kit::Button(spec.frame, this);
        button->setTag(spec.tag);
        button->setTitle(spec.title);
        button->setTitleColor(spec.color);
        button->titleLabel()->setFont(Kit::boldSystemFont(13));
        QPointer<Kit::Button> weak(button);
        button->addTarget(this, [this, weak] { BtnClicked(weak); });
        button->show();
    }
}

void ShopCellTip::BtnClicked(Kit::Button *button)
{
    // Without a callback, or with a button destroyed meanwhile, a tap does nothing.
    if (button && shopCellTipBlock)
        shopCellTipBlock(button);
}
