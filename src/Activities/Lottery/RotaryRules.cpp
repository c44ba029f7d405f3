/*
 * Works out the wheel's numbers: which prize owns which sector, how far to turn to bring it under
 * the pointer, what the popup shows, and how the grid and the winner list are measured. A spin
 * goes from sectorTable through findSector and landingAngle to targetRotation, and nextStartValue
 * prepares the one after it. The functions work from their arguments alone, so the caller keeps
 * the table, the angles and the scroll offset between calls.
 */
#include "Activities/Lottery/RotaryRules.h"

#include "Activities/Lottery/Models/RotaryPrizeModel.h"
#include "Common/Money.h"
#include "Network/ReplyValue.h"

#include <cmath>

namespace RotaryRules {

namespace {

constexpr double pi = 3.141592653589793;

// Null ids match nothing, not even each other, so a result without an id cannot pick a prize that
// has none.
bool sameId(const QVariant &a, const QVariant &b)
{
    if (ReplyValue::isNull(a) || ReplyValue::isNull(b))
        return false;
    const QString left = ReplyValue::text(a);
    return !left.isNull() && left == ReplyValue::text(b);
}

} // namespace

QList<SectorBounds> sectorBounds(int n)
{
    QList<SectorBounds> bounds;
    if (n <= 0)
        return bounds;
    // Whole division: 8 sectors give a step of 45 and the bounds {8, 37}, {53, 82} and so on,
    // while 7 give 51 and leave 3 degrees over at the end. The 8 degrees taken off each side keep
    // the stop away from a sector's edges.
    const int step = 360 / n;
    bounds.reserve(n);
    for (int i = 0; i < n; ++i)
        bounds.append({ i * step + 8, (i + 1) * step - 8 });
    return bounds;
}

QList<SectorEntry> sectorTable(int n, const QList<std::shared_ptr<RotaryPrizeModel>> &prizes)
{
    QList<SectorEntry> table;
    const QList<SectorBounds> bounds = sectorBounds(n);
    for (int i = 0; i < bounds.size() && i < prizes.size(); ++i) {
        // A null prize is left out but its sector stays taken, so the prizes after it keep their
        // places on the wheel.
        if (prizes.at(i))
            table.append({ prizes.at(i)->Id, bounds.at(i) });
    }
    return table;
}

const SectorEntry *findSector(const QList<SectorEntry> &table, const QVariant &id)
{
    for (const SectorEntry &entry : table) {
        // With duplicate ids the first entry wins. The returned pointer leads into the table and
        // is good only while the table is unchanged.
        if (sameId(entry.id, id))
            return &entry;
    }
    return nullptr;
}

int landingAngle(const SectorBounds &bounds, int r)
{
    const int width = bounds.max - bounds.min;
    if (width <= 0) {
        // No range left between the margins: the middle of the sector, never a division by 0.
        return 360 - int(std::floor((bounds.min + bounds.max) / 2.0));
    }
    // Bounds {8, 37} and r = 30 give a width of 29 and 323 + 1 = 324, which brings point 360 - 324
    // = 36 under the pointer.
    return 360 - bounds.max + (qAbs(r) % width);
}

double targetRotation(int landingAngle)
{
    // 2160 is six full turns, which do not change the stopping point: 324 becomes 2484 degrees.
    const float turned = float(landingAngle) + 2160.0f;
    return double(turned) * pi / 180.0;
}

float nextStartValue(float endValue)
{
    // The constant is 20π, ten full turns, so the wheel looks the same at the new start. Between
    // two targets from targetRotation the next spin thus runs forward by ten turns, give or take
    // less than one.
    return float(double(endValue) - 62.83185307179586);
}

double pointUnderPointer(double rotation)
{
    const double degrees = std::fmod(rotation * 180.0 / pi, 360.0);
    // fmod keeps the sign of its first argument, so the added 360 and the outer fmod bring the
    // point of a negative rotation into 0 up to 360 as well.
    return std::fmod(360.0 - degrees + 360.0, 360.0);
}

QString editionPicture(int kind, Kit::Bundle::Edition edition)
{
    QString base;
    switch (kind) {
    case 2: base = QStringLiteral("hb"); break;
    case 3: base = QStringLiteral("hljf"); break;
    case 4: base = QStringLiteral("yhq"); break;
    default: return QString();
    }
    switch (edition) {
    case Kit::Bundle::Edition::Tovima: return base;
    case Kit::Bundle::Edition::Lunebra: return QStringLiteral("LNB") + base;
    case Kit::Bundle::Edition::Q7R2: return QStringLiteral("q7r2_") + base;
    case Kit::Bundle::Edition::Velhar: return QStringLiteral("velhar_") + base;
    case Kit::Bundle::Edition::None: break;
    }
    return QString();
}

QString cashText(const QVariant &value)
{
    const Money amount = Money::fromVariant(value).value_or(Money());
    return QStringLiteral("￥") + amount.toString(2);
}

RewardPopup rewardPopup(const QString &status, const QVariant &type, const QVariant &value,
                        Kit::Bundle::Edition edition)
{
    RewardPopup popup;
    if (status == u"2") {
        popup.picture = QStringLiteral("csyw");
        return popup;
    }
    if (status == u"3") {
        popup.picture = QStringLiteral("jfbg");
        return popup;
    }
    // Any other status, or status "1" without a kind, gives the empty popup with no picture, text
    // or share button.
    if (status != u"1" || ReplyValue::isNull(type))
        return popup;
    const int kind = ReplyValue::intValue(type);
    switch (kind) {
    case 0:
        popup.picture = QStringLiteral("xxcy");
        break;
    case 1:
        popup.picture = QStringLiteral("jp");
        popup.coveredByPrize = true;
        popup.shareButton = true;
        break;
    case 2:
        popup.picture = editionPicture(kind, edition);
        popup.text = cashText(value);
        popup.textColor = QColor(254, 245, 61);
        popup.fontSize = 25;
        popup.textTopAboveMiddle = 30;
        popup.shareButton = true;
        break;
    case 3:
    case 4:
        popup.picture = editionPicture(kind, edition);
        popup.text = ReplyValue::text(value);
        popup.textColor = Qt::red;
        popup.fontSize = 60;
        popup.textTopAboveMiddle = kind == 3 ? 20 : 30;
        popup.textShiftLeft = kind == 4 ? 20 : 0;
        break;
    default:
        break;
    }
    return popup;
}

bool shownInGrid(const RotaryPrizeModel &prize)
{
    return !ReplyValue::isNull(prize.type) && prize.name != u"谢谢参与";
}

int gridRows(int shownCount)
{
    // Rounds up: 6 prizes give 8 / 3 = 2 rows, 7 give 9 / 3 = 3.
    return shownCount <= 0 ? 0 : (shownCount + 2) / 3;
}

double gridHeight(int rows, double cellSide)
{
    if (rows <= 0)
        return 0;
    // Three rows of side 100 take 15 - 5 + 300 = 310, with no gap after the last row.
    return 5.0 * rows - 5.0 + rows * cellSide;
}

ScrollTick scrollTick(double high, int rows)
{
    ScrollTick tick;
    if (rows < minScrollRows) {
        tick.high = high;
        return tick;
    }
    tick.moves = true;
    tick.high = high + 1;
    // With 11 rows the end is at 220, so the tick from 219 goes back to 0. The comparison also
    // catches an offset left over from a longer list.
    if (tick.high >= rows * rowHeight) {
        tick.high = 0;
        tick.startsOver = true;
    }
    return tick;
}

} // namespace RotaryRules
