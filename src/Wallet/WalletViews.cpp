#include "Wallet/WalletViews.h"

#include "Common/Models/MineInfo.h"
#include "Kit/Font.h"
#include "Kit/Label.h"

namespace WalletViews {

Kit::Label *label(Kit::View *parent, const QRectF &frame, const QString &text, double size, const QColor &color,
                  Qt::Alignment alignment)
{
    auto *made = new Kit::Label(frame);
    made->setFont(Kit::systemFont(size));
    made->setTextColor(color);
    made->setTextAlignment(alignment);
    made->setText(text);
    parent->addSubview(made);
    return made;
}

} // namespace WalletViews
