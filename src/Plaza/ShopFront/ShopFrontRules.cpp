/*
 * Turns the server's floors reply into typed table rows and computes the sizes and steps the shop
 * front needs. rowsFromReply gives each row a type text, and that text is the key for both
 * rowHeight and reuseIdentifier, so a new type has to be added to both. The remaining functions
 * work out the go-to-top button, the goods grid and the carousel from numbers alone. Nothing here
 * keeps state, so the caller holds values such as the tracked offset.
 */
#include "Plaza/ShopFront/ShopFrontRules.h"

#include "Common/Community/ShareMethod.h"

namespace ShopFrontRules {

bool allFloorsEmpty(const QVariantMap &reply)
{
    for (const char *floor : { "F1", "F2", "F3TITLE", "F3", "F4" }) {
        if (!ShareMethod::isEmpty(reply.value(QString::fromLatin1(floor))))
            return false;
    }
    return true;
}

QString pictureBlockType(const QVariantMap &item)
{
    // Only a value that is a string and empty counts as no picture; a missing key or a value of
    // another type does not. With "title_img" empty and "bottom_img" filled the result is "F4C".
    auto emptyText = [&item](const char *key) {
        const QVariant value = item.value(QString::fromLatin1(key));
        return value.typeId() == QMetaType::QString && value.toString().isEmpty();
    };
    const bool noHead = emptyText("title_img");
    const bool noFoot = emptyText("bottom_img");
    if (noHead && noFoot)
        return QStringLiteral("F4A");
    if (noFoot)
        return QStringLiteral("F4B");
    if (noHead)
        return QStringLiteral("F4C");
    return QStringLiteral("F4D");
}

namespace {

std::shared_ptr<PGSectionModel> shopFrontRow(const QString &type, FirstPageAdsModelList items)
{
    auto row = std::make_shared<PGSectionModel>();
    row->type = type;
    row->Data = std::move(items);
    return row;
}

} // namespace

Floors rowsFromReply(const QVariantMap &reply)
{
    Floors floors;
    const QVariant header = reply.value(QStringLiteral("F1"));
    if (!ShareMethod::isEmpty(header)) {
        floors.header = ShopMessageModel::fromJson(header);
        if (floors.header) {
            auto row = std::make_shared<PGSectionModel>();
            row->type = QStringLiteral("PGF1");
            row->shop = floors.header;
            floors.rows.append(row);
        }
    }
    const QVariant carousel = reply.value(QStringLiteral("F2"));
    if (!ShareMethod::isEmpty(carousel)) {
        // The whole carousel is one row holding all its items, while each title below becomes a
        // row of its own: three carousel items and two titles make three rows.
        const FirstPageAdsModelList items = FirstPageAdsModel::listFromJson(carousel);
        if (!items.isEmpty())
            floors.rows.append(shopFrontRow(QStringLiteral("PGF2"), items));
    }
    const QVariant titles = reply.value(QStringLiteral("F3TITLE"));
    if (!ShareMethod::isEmpty(titles)) {
        for (const auto &item : FirstPageAdsModel::listFromJson(titles))
            floors.rows.append(shopFrontRow(QStringLiteral("PGF3TITLE"), { item }));
    }
    const QVariant sections = reply.value(QStringLiteral("F3"));
    if (!ShareMethod::isEmpty(sections) && sections.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : sections.toList()) {
            // An element that is no object still makes a row, of no type and without items.
            const QVariantMap section = element.toMap();
            auto row = std::make_shared<PGSectionModel>();
            // A missing or null type leaves the row's type as the model sets it by default.
            const QVariant type = section.value(QStringLiteral("type"));
            if (type.isValid() && !type.isNull())
                row->type = type.toString();
            row->Data = FirstPageAdsModel::listFromJson(section.value(QStringLiteral("Data")));
            floors.rows.append(row);
        }
    }
    const QVariant blocks = reply.value(QStringLiteral("F4"));
    if (!ShareMethod::isEmpty(blocks) && blocks.typeId() == QMetaType::QVariantList) {
        for (const QVariant &element : blocks.toList()) {
            // An element that yields no item is skipped, so a picture block row holds exactly one
            // item.
            if (auto item = FirstPageAdsModel::fromJson(element))
                floors.rows.append(shopFrontRow(pictureBlockType(element.toMap()), { item }));
        }
    }
    return floors;
}

// Picture blocks add W / 7.6 for a head and W / 11.4 for a foot to a picture of W / 2. At W = 456
// that gives F4A 238, F4B 298, F4C 278 and F4D 338. Types not listed, the empty one included, get
// W / 2.
double rowHeight(const QString &type, double W)
{
    if (type == u"PGF1")
        return W / 3.18 + 10;
    if (type == u"PGF2")
        return W / 2.99 + 10;
    if (type == u"PGF3TITLE")
        return W / 7.6 + 5;
    if (type == u"B" || type == u"C")
        return W / 2.9 + 10;
    if (type == u"F4A")
        return W / 2 + 10;
    if (type == u"F4B")
        return W / 2 + W / 7.6 + 10;
    if (type == u"F4C")
        return W / 2 + W / 11.4 + 10;
    if (type == u"F4D")
        return W / 2 + W / 7.6 + W / 11.4 + 10;
    return W / 2;
}

// The names returned must match those ShopInfoView::CreatUI registers. The four picture block
// types share one cell class, although their heights differ.
QString reuseIdentifier(const QString &type)
{
    if (type == u"PGF1" || type == u"PGF2" || type == u"PGF3TITLE")
        return type;
    if (type == u"B")
        return QStringLiteral("PGF3B");
    if (type == u"C")
        return QStringLiteral("PGF3C");
    if (type == u"F4A" || type == u"F4B" || type == u"F4C" || type == u"F4D")
        return QStringLiteral("PGF4");
    return QString();
}

double trackedOffset(double y, double tracked, double W)
{
    // A larger jump is dropped and the next offset is still compared with the old value. At W =
    // 358 the limit is 200: from 0, an offset of 150 is taken, but 250 leaves 0 in place.
    return qAbs(y - tracked) < W / 1.79 ? y : tracked;
}

bool goTopHidden(double tracked, double H)
{
    return tracked < H;
}

int gridRows(qsizetype goodsCount)
{
    // An odd count is rounded up to a full row: 5 goods give (5 + 1) / 2 = 3 rows, 4 give 2 and 0
    // gives 0.
    return int((goodsCount + goodsCount % 2) / 2);
}

double gridHeight(qsizetype goodsCount, double W)
{
    // At W = 380 a row is 180 · 1.25 + 40 = 265 high, so 5 goods need 3 · 265 + 50 + 10 = 855.
    // Without goods the banner and its 10 points remain.
    return gridRows(goodsCount) * ((W / 2 - 10) * 1.25 + 40) + W / 7.6 + 10;
}

int nextCarouselPage(int current, int n)
{
    // With three items the pages run 0, 1, 2, 0; with one item or none the result stays 0.
    const int next = current + 1;
    return next > n - 1 ? 0 : next;
}

bool carouselStepAnimates(int page)
{
    return page != 0;
}

} // namespace ShopFrontRules
