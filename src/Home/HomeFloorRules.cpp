/*
 * Pure calculations behind the home table, with no widget and no stored state. A server list goes
 * through floorsFromList or themeStreetRows, which turn it into floors carrying a type text;
 * floorKind then turns that text and the width into a cell identifier and a row height. The types
 * made by themeStreetType therefore need rows in floorKind's table. scrollLook depends on its
 * caller handing back the last tracked offset on the next call.
 */
#include "Home/HomeFloorRules.h"

#include "Kit/Bundle.h"

#include <cmath>

namespace HomeFloorRules {

FloorKind floorKind(const QString &type, double W)
{
    const double H1 = 0.5 * W / 0.89;
    // G is half the width left over by three tiles of 0.32 W: at W = 400 it is (400 − 384) / 2 =
    // 8, so type "A" is 8 + 148 = 156 high.
    const double G = (W - 3 * 0.32 * W) / 2;
    struct Row
    {
        const char16_t *type;
        const char16_t *identifier;
        double height;
    };
    const Row rows[] = {
        { u"ST1A", u"ST1A", H1 },
        { u"ST1B", u"ST1B", H1 },
        { u"ST1C", u"ST1C", H1 },
        { u"ST2A", u"ST2A", W / 3 + 5 },
        { u"ST2B", u"ST2B", W / 3 },
        { u"ST2C", u"ST2C", W / 3 },
        { u"ST2D", u"ST2D", W / 3 },
        { u"ST3A", u"ST3A", 0.25 * W },
        { u"ST3B", u"ST3B", 0.5 * W },
        { u"A", u"ZTA1", G + 0.37 * W },
        { u"ZTA2", u"ZTA2", 0.13 * W + G + 0.37 * W },
        { u"B", u"ZTB", 0.49 * W * 0.76 + G },
        { u"C", u"ZTC", 0.32 * W / 0.85 + G },
        { u"ZTA3", u"ZTA3", G + 0.5 * W },
        { u"ZTA4", u"ZTA4", 0.13 * W + G + 0.5 * W },
        { u"ZTA5A", u"ZTA5", 0.5 * W },
        { u"ZTA5B", u"ZTA5", 0.5 * W + 0.13 * W },
        { u"ZTA5C", u"ZTA5", 0.5 * W + 0.13 * W },
        { u"ZTA5D", u"ZTA5", 0.5 * W + 0.13 * W + 0.13 * W },
    };
    for (const Row &row : rows) {
        // The exact text of the type is matched, not the identifier: "A" finds ZTA1, while "ZTA1"
        // as a type falls through to the unfilled cell.
        if (type == QStringView(row.type))
            return FloorKind { QString::fromUtf16(row.identifier), row.height, true };
    }
    return FloorKind { QStringLiteral("ST1A"), 0, false };
}

// Must hold each identifier floorKind can return. Its 19 rows give 16 entries here, since ZTA5A to
// ZTA5D share ZTA5 and differ only in type and height.
QStringList reuseIdentifiers()
{
    return { QStringLiteral("ST1A"), QStringLiteral("ST1B"), QStringLiteral("ST1C"),
             QStringLiteral("ST2A"), QStringLiteral("ST2B"), QStringLiteral("ST2C"),
             QStringLiteral("ST2D"), QStringLiteral("ST3A"), QStringLiteral("ST3B"),
             QStringLiteral("ZTA1"), QStringLiteral("ZTA2"), QStringLiteral("ZTB"),
             QStringLiteral("ZTC"),  QStringLiteral("ZTA3"), QStringLiteral("ZTA4"),
             QStringLiteral("ZTA5") };
}

std::optional<double> entranceAspect()
{
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Tovima:
    case Kit::Bundle::Edition::Velhar:
        return 1.13;
    case Kit::Bundle::Edition::Lunebra:
    case Kit::Bundle::Edition::Q7R2:
        return 1.39;
    case Kit::Bundle::Edition::None:
        break;
    }
    return std::nullopt;
}

EntranceGrid entranceGrid(int count, double W, double aspect)
{
    EntranceGrid grid;
    const double w = W / 4;
    grid.iconHeight = aspect > 0 ? w / aspect : 0;
    int c = 0;
    int r = 0;
    for (int i = 0; i < count; ++i) {
        grid.icons.append(QRectF(c * w, r * grid.iconHeight, w, grid.iconHeight));
        if (c == 3) {
            c = 0;
            ++r;
        } else {
            ++c;
        }
    }
    // After a full last row r has already moved on, so it is taken back: 8 icons end with r = 2
    // and give rows = 1, while 5 icons end with r = 1 and need no correction.
    grid.rows = (count > 4 && count % 4 == 0) ? r - 1 : r;
    if (count <= 0)
        grid.rows = 0;
    return grid;
}

QString themeStreetType(const QVariantMap &item)
{
    // A missing key or a null is not text, so it counts as a band: an object with neither key
    // becomes ZTA5D, 304 high at W = 400, not ZTA5A with 200.
    auto emptyText = [&item](const char *key) {
        const QVariant v = item.value(QLatin1String(key));
        return v.typeId() == QMetaType::QString && v.toString().isEmpty();
    };
    const bool title = !emptyText("title_img");
    const bool bottom = !emptyText("bottom_img");
    if (!title && !bottom)
        return QStringLiteral("ZTA5A");
    if (title && !bottom)
        return QStringLiteral("ZTA5B");
    if (!title && bottom)
        return QStringLiteral("ZTA5C");
    return QStringLiteral("ZTA5D");
}

Buy_List_ModelList floorsFromList(const QVariant &list)
{
    Buy_List_ModelList floors;
    if (list.typeId() != QMetaType::QVariantList)
        return floors;
    for (const QVariant &element : list.toList()) {
        if (element.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap object = element.toMap();
        auto floor = std::make_shared<Buy_List_Model>();
        const QVariant type = object.value(QStringLiteral("type"));
        if (type.typeId() == QMetaType::QString)
            floor->Type = type.toString();
        floor->ListArr = FirstPageAdsModel::listFromJson(object.value(QStringLiteral("DATA")));
        if (!floor->ListArr.isEmpty())
            floors.append(std::move(floor));
    }
    return floors;
}

Buy_List_ModelList themeStreetRows(const QVariant &list)
{
    Buy_List_ModelList floors;
    if (list.typeId() != QMetaType::QVariantList)
        return floors;
    for (const QVariant &element : list.toList()) {
        auto item = FirstPageAdsModel::fromJson(element);
        if (!item)
            continue;
        auto floor = std::make_shared<Buy_List_Model>();
        floor->Type = themeStreetType(element.toMap());
        floor->ListArr = { std::move(item) };
        floors.append(std::move(floor));
    }
    return floors;
}

ScrollLook scrollLook(double y, double T, double W, double H)
{
    ScrollLook look;
    // T follows y only while they are less than one screen apart; a longer jump keeps the old
    // offset. With H = 800 and T = 100, y = 700 is taken over and y = 1000 is not.
    if ((T >= y && T - y < H) || (T <= y && y - T < H))
        T = y;
    look.tracked = T;
    // At W = 400 B is about 223, so T = 100 gives an alpha of about 0.45. A negative T is held at
    // 0 and hides the bar.
    const double B = W / 1.79;
    look.opaque = T >= B;
    look.barAlpha = look.opaque ? 1.0 : std::max(0.0, T / B);
    look.showGoTop = T >= H;
    look.barHidden = T < 0;
    return look;
}

} // namespace HomeFloorRules
