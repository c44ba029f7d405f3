#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace Kit {
class Label;
class View;
} // namespace Kit

// Small pieces the withdrawal pages share: their labels, the accent colour and the seller id
// their requests name.
namespace WalletViews {

// The accent orange-red of action buttons and account headers.
inline QColor accent()
{
    return QColor(255, 61, 0);
}

// A label of the system font at that size, added to the parent.
Kit::Label *label(Kit::View *parent, const QRectF &frame, const QString &text, double size, const QColor &color,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

} // namespace WalletViews
