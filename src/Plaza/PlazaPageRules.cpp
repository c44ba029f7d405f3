/*
 * Turns the plaza reply into shop sections and computes the layout that the section cells and the
 * goods grid use. A row's type leads to a height and a cell kind, and the cell kind, not the type,
 * selects the button and divider frames. Tag lookups then lead from a tapped button to its item,
 * and from an item to its shop. The functions keep no state, so the screen width is passed in on
 * each call.
 */
#include "Plaza/PlazaPageRules.h"

namespace PlazaPageRules {

namespace {

// Rows keep only items that are objects; ids stay as the reply gives them.
std::shared_ptr<PGSectionModel> plazaRowFrom(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap object = value.toMap();
    const QVariant items = object.value(QStringLiteral("Data"));
    if (items.typeId() != QMetaType::QVariantList)
        return nullptr;
    auto row = std::make_shared<PGSectionModel>();
    row->Data = FirstPageAdsModel::listFromJson(items);
    // A row without items would give a cell with nothing to show, so it is dropped here.
    if (row->Data.isEmpty())
        return nullptr;
    const QVariant type = object.value(QStringLiteral("type"));
    // A missing, null or nested type leaves the row's type unset; typeText() then gives an empty
    // string, for which rowHeight returns 0.
    if (type.isValid() && !type.isNull() && type.typeId() != QMetaType::QVariantMap
        && type.typeId() != QMetaType::QVariantList)
        row->type = type.toString();
    return row;
}

QString plazaText(const QVariant &value)
{
    // A missing, null or nested value becomes an empty string; a number becomes its text.
    if (!value.isValid() || value.isNull() || value.typeId() == QMetaType::QVariantMap
        || value.typeId() == QMetaType::QVariantList)
        return QString();
    return value.toString();
}

} // namespace

PlayGroundModelList sectionsFromData(const QVariant &data)
{
    PlayGroundModelList sections;
    if (data.typeId() != QMetaType::QVariantList)
        return sections;
    for (const QVariant &value : data.toList()) {
        // Skipped shops leave no gap, so a section's index can be lower than its place in the
        // reply.
        if (value.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap shop = value.toMap();
        auto section = std::make_shared<PlayGroundModel>();
        section->vid = shop.value(QStringLiteral("vid"));
        section->name = plazaText(shop.value(QStringLiteral("name")));
        section->logo = plazaText(shop.value(QStringLiteral("logo")));
        const QVariant rows = shop.value(QStringLiteral("Data"));
        if (rows.typeId() == QMetaType::QVariantList) {
            for (const QVariant &rowValue : rows.toList()) {
                if (auto row = plazaRowFrom(rowValue))
                    section->Data.append(std::move(row));
            }
        }
        sections.append(std::move(section));
    }
    return sections;
}

double rowHeight(const QString &type, double W)
{
    if (type == u"A")
        return W / 2.67;
    if (type == u"C")
        return W / 3;
    // The picture is a quarter of the width at a 3:4 ratio, which comes to W/3: at W = 360 both
    // "C" and "D" are 120 high.
    if (type == u"D")
        return W * 0.25 / 0.75;
    return 0;
}

QString reuseIdentifier(const QString &type)
{
    if (type == u"C")
        return QStringLiteral("TypeC");
    if (type == u"D")
        return QStringLiteral("TypeD");
    // For an unknown type rowHeight gives 0, so this fallback cell takes no space.
    return QStringLiteral("TypeA");
}

QList<QRectF> buttonFrames(const QString &identifier, double W)
{
    // Expects a reuse identifier; a bare row type such as "C" matches nothing and gives no frames.
    QList<QRectF> frames;
    if (identifier == u"TypeC") {
        for (int i = 0; i < 3; ++i)
            frames << QRectF(i * W / 3, 0, W / 3, W / 3);
    } else if (identifier == u"TypeD") {
        for (int i = 0; i < 4; ++i)
            frames << QRectF(i * W * 0.25, 0, W * 0.25, W * 0.25 / 0.75);
    } else if (identifier == u"TypeA") {
        frames << QRectF(0, 0, W, W / 2.67);
    }
    return frames;
}

QList<QRectF> dividerFrames(const QString &identifier, double W)
{
    QList<QRectF> frames;
    if (identifier == u"TypeC") {
        // Half a point to each side centres the line on the button edge: at W = 360 the first runs
        // from 119.5 to 120.5.
        frames << QRectF(W / 3 - 0.5, 0, 1, W / 3) << QRectF(2 * W / 3 - 0.5, 0, 1, W / 3);
    } else if (identifier == u"TypeD") {
        for (int i = 1; i <= 3; ++i)
            frames << QRectF(i * W * 0.25 - 0.5, 0, 1, W * 0.25 / 0.75);
    }
    return frames;
}

double headerHeight(double W)
{
    return W / 9.86;
}

std::shared_ptr<FirstPageAdsModel> itemForTag(const FirstPageAdsModelList &items, int tag)
{
    std::shared_ptr<FirstPageAdsModel> result;
    // There is no early exit, so the last of several items with the same Id wins.
    for (const auto &item : items) {
        if (item && item->matchesTag(tag))
            result = item;
    }
    // The result is never null, so callers can read it without a check.
    return result ? result : std::make_shared<FirstPageAdsModel>();
}

QVariant shopForItem(const PlayGroundModelList &sections, const FirstPageAdsModel &item)
{
    QVariant shop = 0;
    const int id = item.tagValue();
    // An item without a whole Id does not match even its own tagValue, so no search is made with
    // that number.
    if (!item.matchesTag(id))
        return shop;
    for (const auto &section : sections) {
        for (const auto &row : section->Data) {
            for (const auto &candidate : row->Data) {
                if (candidate && candidate->matchesTag(id)) {
                    shop = section->vid;
                    // Leaves only the current row; later rows and sections are still searched, so
                    // a later section replaces this shop.
                    break;
                }
            }
        }
    }
    return shop;
}

double gridHeight(qsizetype goodsCount, double W)
{
    // Rounds up so that an odd last item gets its own row: 5 goods give 3 rows, 4 give 2.
    const qsizetype rows = (goodsCount + 1) / 2;
    // At W = 380 a row is 180 · 1.25 + 30 = 255 high, so 5 goods need 765 + 50 + 20 = 835. With no
    // goods the 70 for title and insets remain.
    return rows * ((W * 0.5 - 10) * 1.25 + 30) + W / 7.6 + 20;
}

} // namespace PlazaPageRules
