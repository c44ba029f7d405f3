#pragma once

#include "Home/Models/Buy_List_Model.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <optional>

// The home page's rules, apart from any widget: which cell draws a floor and how high its row
// is, the entrance icon grid, the theme-street band types, the floors of a reply and the top
// bar's scroll rule.
namespace HomeFloorRules {

// The cell of a floor type: its reuse identifier, row height at width W, and whether the
// row is filled (an unknown type gets an unfilled "ST1A" cell of height 0).
struct FloorKind
{
    QString identifier;
    double height = 0;
    bool known = false;
};
FloorKind floorKind(const QString &type, double W);
// Every reuse identifier, each once.
QStringList reuseIdentifiers();

// The entrance icon grid: icon i at (c × W/4, r × I, W/4, I), I = (W/4)/f, and the rows R
// that the area's height (R + 1) × I counts.
struct EntranceGrid
{
    QList<QRectF> icons;
    int rows = 0;
    double iconHeight = 0;
    double areaHeight() const { return (rows + 1) * iconHeight; }
};
// f of the running edition: 1.13 for Tovima and Velhar, 1.39 for Lunebra and Q7R2, none for
// a bundle of no edition.
std::optional<double> entranceAspect();
EntranceGrid entranceGrid(int count, double W, double aspect);

// The theme-street type of a row item from its raw object: a band counts as empty only when
// its key holds the empty text.
QString themeStreetType(const QVariantMap &item);

// Floors of a worth-buy list ("F1", "F2", "F3") or of the theme street's "F1": one floor per
// object element with a "type" and at least one item in "DATA"; other elements are skipped.
Buy_List_ModelList floorsFromList(const QVariant &list);
// Floors of the theme street's "F2": one item per floor, typed by themeStreetType.
Buy_List_ModelList themeStreetRows(const QVariant &list);

// The top bar's look for a tracked offset.
struct ScrollLook
{
    double tracked = 0;   // the new tracked offset
    double barAlpha = 0;  // the bar's grey alpha
    bool opaque = false;  // opaque bar and line, buttons selected (grey)
    bool showGoTop = false;
    bool barHidden = false;
};
// y the table's offset, T the tracked offset, W and H the screen's width and height.
ScrollLook scrollLook(double y, double T, double W, double H);

} // namespace HomeFloorRules
