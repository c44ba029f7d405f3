#pragma once

#include "Kit/Bundle.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class RotaryPrizeModel;

// The lottery wheel's arithmetic and tables, apart from any widget: sectors, landing angles,
// the result popup, the prize grid and the winner list's scrolling.
namespace RotaryRules {

// The whole-degree bounds of a prize's sector where the pointer may stop (clockwise from the
// top of the unturned wheel picture).
struct SectorBounds
{
    int min = 0;
    int max = 0;
    bool operator==(const SectorBounds &) const = default;
};

// One entry of the sector table: a prize's id and its bounds.
struct SectorEntry
{
    QVariant id;
    SectorBounds bounds;
};

// The bounds of sectors 0..n-1 of an n-sector wheel: step = 360 div n, sector i gets
// {i·step + 8, (i + 1)·step − 8}. Empty for n ≤ 0.
QList<SectorBounds> sectorBounds(int n);

// The sector table of a set-up: the prize at position i (i < n) gets sector i's bounds.
QList<SectorEntry> sectorTable(int n, const QList<std::shared_ptr<RotaryPrizeModel>> &prizes);

// The entry of a prize id, compared by value ("3" and 3 are one id); nullptr when none.
const SectorEntry *findSector(const QList<SectorEntry> &table, const QVariant &id);

// The landing angle in degrees for bounds and a non-negative pseudo-random r:
// 360 − max + (r mod (max − min)), from 360 − max to 360 − min − 1. A sector too narrow to
// hold a range (max ≤ min, wheels of 22 sectors or more) lands on its middle.
int landingAngle(const SectorBounds &bounds, int r);

// The wheel's target rotation in radians for a landing angle: (a + 2160)·π/180, with the
// sum taken in single precision as the wheel keeps its angles.
double targetRotation(int landingAngle);

// The rotation where the next spin starts: the end of this one less ten turns.
float nextStartValue(float endValue);

// The point of the unturned wheel (degrees clockwise from the top) that stops under the
// pointer after turning by `rotation` radians.
double pointUnderPointer(double rotation);

// The result popup for a draw result's status, kind and amount in an edition.
struct RewardPopup
{
    QString picture;        // bundle picture of the popup; empty for none
    bool coveredByPrize = false; // a goods prize: the prize picture from the result's url lies on top
    QString text;           // the amount label's text; empty for none
    QColor textColor;
    int fontSize = 0;       // bold system font
    double textTopAboveMiddle = 0; // the label's top lies this far above the popup's middle
    double textShiftLeft = 0;
    bool shareButton = false;
};
RewardPopup rewardPopup(const QString &status, const QVariant &type, const QVariant &value,
                        Kit::Bundle::Edition edition);

// The edition's picture of a result kind (2 red packet, 3 points, 4 coupon); empty otherwise.
QString editionPicture(int kind, Kit::Bundle::Edition edition);

// "￥%.2f" of a red packet's amount, exact to the fen; "￥0.00" for an unreadable value.
QString cashText(const QVariant &value);

// Whether a prize takes a place in the prize grid: it has a kind and is no "谢谢参与".
bool shownInGrid(const RotaryPrizeModel &prize);
// The grid's rows for that many shown prizes: three a row, a last row however full.
int gridRows(int shownCount);
// The grid's height for its rows and cell side: rows of side c with 5 between; 0 for none.
double gridHeight(int rows, double cellSide);

// The winner list's auto-scroll: one tick moves `high` on by a point; a list of fewer than
// minScrollRows rows stays still; once all rows have passed it starts over at 0.
constexpr int minScrollRows = 11;
constexpr double rowHeight = 20;
struct ScrollTick
{
    bool moves = false;   // false: nothing happens
    double high = 0;      // the offset after the tick
    bool startsOver = false; // the offset went back to 0 without animation
};
ScrollTick scrollTick(double high, int rows);

} // namespace RotaryRules
