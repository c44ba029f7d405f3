#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QWidget;
namespace Kit {
class Button;
}

// The 50-point bar at the foot of a publishing step: "下一步" across the width, or, with a
// cancel title, the cancel button on the left third and "下一步" on the rest.
struct PublishBottomBar
{
    Kit::Button *goOn = nullptr;
    Kit::Button *cancel = nullptr;

    static PublishBottomBar build(QWidget *page, const QString &cancelTitle = QString());
    // One button of such a bar: white 17-point title on the colour.
    static Kit::Button *button(const QRectF &frame, const QString &title, const QColor &background, QWidget *parent);
};
