#pragma once

#include <QColor>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace Kit {
class View;
}

// The rule text above a ticket list: grey text in a white dashed frame.
class GoldRuleHeader
{
public:
    GoldRuleHeader() = delete;

    // The header at the screen width: the label (tagged `labelTag` when not 0) at (10, 10), the
    // frame image (tagged `imageTag`) at (5, 5); `dash` the length of dashes and gaps.
    static Kit::View *make(const QString &text, double dash, int labelTag = 0, int imageTag = 0);
    // A dashed rectangle along the edge of `size`, clear inside.
    static QPixmap imageWithSize(const QSizeF &size, const QColor &borderColor, double borderWidth, double dash);
};
