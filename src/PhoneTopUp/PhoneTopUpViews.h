#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;
namespace Kit {
class Button;
class Label;
}

// The labels and outlined buttons the top-up pages are built of.
namespace PhoneTopUpViews {

Kit::Label *label(const QRectF &frame, QWidget *parent, const QString &text, double size = 13,
                  const QColor &color = Qt::black, Qt::Alignment alignment = Qt::AlignLeft);
// A 13-pt button with a 1-pt border in its title colour and corners of radius 5.
Kit::Button *outlinedButton(const QRectF &frame, QWidget *parent, const QString &title, const QColor &color);

} // namespace PhoneTopUpViews
