#pragma once

#include "GoodsDetail/Models/ProductorPropertyShow.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>

class ShareButton;
namespace Kit {
class TableViewCell;
}

// One spec row of the buy panels (goods, points goods, cross-border goods): the group's name,
// then its values as outlined buttons in a strip that scrolls sideways. Each button is tagged
// for its group (value base + group id + position) and remembers its position.
namespace SpecValueStrip {

struct Look
{
    double headingTop = 10;
    double headingHeight = 30;
    QColor heading;
    QColor value; // title and outline of a value not chosen
};

// Fills the cell and returns the group's buttons in order; a tap calls `tapped` with its button.
QList<QPointer<ShareButton>> fill(Kit::TableViewCell *cell, const ProductorPropertyShow &group, const Look &look,
                                  std::function<void(ShareButton *)> tapped);

} // namespace SpecValueStrip
