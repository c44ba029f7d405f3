/*
 * Answers a picture address with a PNG painted from a name and a colour found in the store. get()
 * checks the address and looks in memory; on a miss describe() fills a Card, and the picture is
 * read from the cache folder or painted by draw() and saved there. The mutex is held from the
 * memory lookup to the return, so lookups and drawing run one at a time. Whatever cannot be
 * resolved becomes a 404.
 */
#include "sandbox/Pictures.h"

#include "sandbox/Store.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QSaveFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace Sandbox {

namespace {

// Colours of pictures that belong to no category, picked by key.
const QColor plainColours[] = { QColor(0xD0, 0x4E, 0x4E), QColor(0x8A, 0x5C, 0xC2), QColor(0x2F, 0x9E, 0x9A),
                                QColor(0xC9, 0x8A, 0x1E) };

// Shapes are given in units of s, half the shorter side of the box, around an origin moved to the
// box's centre, with y growing downwards. save() and restore() keep the shift, pen and brush from
// the caller.
void drawGlyph(QPainter &p, qint64 top, const QRectF &box)
{
    p.save();
    p.translate(box.center());
    const qreal s = qMin(box.width(), box.height()) / 2;
    // The line grows with the glyph but stays at least 1.5 wide: a box of 80 gives s = 40 and a
    // width of 4, a box of 20 gives 1.5.
    p.setPen(QPen(QColor(255, 255, 255, 235), qMax<qreal>(1.5, s / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 70));
    if (top == 501) { // a leaf
        QPainterPath leaf;
        leaf.moveTo(-s * 0.7, s * 0.7);
        leaf.cubicTo(-s * 0.9, -s * 0.4, s * 0.1, -s * 0.9, s * 0.8, -s * 0.8);
        leaf.cubicTo(s * 0.8, s * 0.1, s * 0.3, s * 0.9, -s * 0.7, s * 0.7);
        p.drawPath(leaf);
        p.drawLine(QPointF(-s * 0.7, s * 0.7), QPointF(s * 0.35, -s * 0.35));
    } else if (top == 502) { // a cup with its handle
        p.drawRoundedRect(QRectF(-s * 0.7, -s * 0.5, s * 1.1, s * 1.1), s * 0.15, s * 0.15);
        // With the brush still set, the handle would be a filled ellipse instead of a ring.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(s * 0.3, -s * 0.25, s * 0.5, s * 0.55));
        p.drawLine(QPointF(-s * 0.9, s * 0.75), QPointF(s * 0.6, s * 0.75));
    } else if (top == 503) { // a drop
        QPainterPath drop;
        drop.moveTo(0, -s * 0.85);
        drop.cubicTo(s * 0.55, -s * 0.2, s * 0.7, s * 0.2, s * 0.6, s * 0.4);
        // The negative sweep runs clockwise from the right side through the bottom to the left
        // side, which rounds off the drop.
        drop.arcTo(QRectF(-s * 0.6, -s * 0.1, s * 1.2, s * 0.95), 0, -180);
        drop.cubicTo(-s * 0.7, s * 0.2, -s * 0.55, -s * 0.2, 0, -s * 0.85);
        p.drawPath(drop);
    } else { // a shopping bag
        p.drawRoundedRect(QRectF(-s * 0.65, -s * 0.35, s * 1.3, s * 1.1), s * 0.1, s * 0.1);
        p.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree, unlike arcTo() above, so 180 * 16 is the
        // upper half of the ellipse.
        p.drawArc(QRectF(-s * 0.35, -s * 0.8, s * 0.7, s * 0.9), 0, 180 * 16);
    }
    p.restore();
}

} // namespace

Pictures::Pictures(Store &store, const QString &cacheDir)
    : m_store(store)
    , m_cacheDir(cacheDir)
{
}

QByteArray Pictures::draw(const Card &card, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xF7, 0xF4, 0xEF));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal margin = qMin(width, height) * 0.04;
    const QRectF cardRect(margin, margin, width - 2 * margin, height - 2 * margin);
    // The variant shifts the shade, so that a goods' pictures differ from each other.
    QColor base = card.colour.isValid() ? card.colour : plainColours[0];
    // lighter() takes a percentage: variant 0 gives 100 and leaves the colour as it is, variant 3
    // gives 136.
    base = base.lighter(100 + card.variant * 12);
    QLinearGradient shade(cardRect.topLeft(), cardRect.bottomRight());
    shade.setColorAt(0, base.lighter(115));
    shade.setColorAt(1, base.darker(110));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(cardRect, margin * 2, margin * 2);

    // At a height of 200 a picture counts as wide above a width of 320. Wide ones put the glyph
    // left of the text, others put it above.
    const bool wide = width > height * 1.6;
    // Fonts need a QGuiApplication, so under a plain QCoreApplication the text is left out and the
    // layout below gives its room to the glyph.
    const bool withText = !card.text.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    QRectF glyphBox;
    QRectF textBox;
    if (wide) {
        glyphBox = QRectF(cardRect.left() + cardRect.height() * 0.2, cardRect.top() + cardRect.height() * 0.2,
                          cardRect.height() * 0.6, cardRect.height() * 0.6);
        // Two margins separate the glyph from the text and a third stays free at the right. For
        // 400x200 the margin is 8, the glyph ends at 155.2 and the text runs from 171.2 to 384.
        textBox = QRectF(glyphBox.right() + margin * 2, cardRect.top(), cardRect.right() - glyphBox.right() - margin * 3,
                         cardRect.height());
    } else {
        // For 200x200 the card is 184 wide: with text the glyph is 82.8 wide and sits near the
        // top, without text it is 110.4 and centred.
        const qreal side = qMin(cardRect.width(), cardRect.height()) * (withText ? 0.45 : 0.6);
        glyphBox = QRectF(cardRect.center().x() - side / 2,
                          cardRect.top() + (withText ? cardRect.height() * 0.14 : (cardRect.height() - side) / 2), side, side);
        textBox = QRectF(cardRect.left() + margin, glyphBox.bottom() + margin, cardRect.width() - 2 * margin,
                         cardRect.bottom() - glyphBox.bottom() - 2 * margin);
    }
    // A background without a name stays a plain card.
    if (!card.text.isEmpty() && card.glyph)
        drawGlyph(p, card.topCategory, glyphBox);
    else if (!card.glyph)
        textBox = cardRect;
    // In a tiny picture no text is tried: 8x8 leaves a text box only about 2.4 high.
    if (withText && textBox.height() > 4) {
        // The largest size, down to a small one, at which the name fits its box.
        QFont font;
        font.setBold(true);
        // The first size tried is a share of the box height, kept within 9 to 56: a box 60 high
        // under a glyph starts at 24.
        int pixels = int(qBound<qreal>(9, textBox.height() * (!card.glyph ? 0.7 : wide ? 0.3 : 0.4), 56));
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        for (; pixels > 9; pixels -= 2) {
            font.setPixelSize(pixels);
            const QRectF needed = QFontMetricsF(font).boundingRect(textBox, flags, card.text);
            if (needed.width() <= textBox.width() && needed.height() <= textBox.height())
                break;
        }
        // If no size fitted, the loop has stepped past its limit, from 10 to 8 for an even start,
        // and the text is drawn at that size without being measured.
        font.setPixelSize(pixels);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(textBox, flags, card.text);
    }
    // Painting has to be finished before the image is read for saving.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Fills the card for one kind and key. False means there is no such picture and makes get() answer
// 404; a StoreError is also left for get() to catch.
bool Pictures::describe(const QString &kind, qint64 key, Card *card)
{
    // The colour of a category is its own, or its parent's.
    auto categoryColour = [this](qint64 category, qint64 *top) {
        // The LEFT JOIN keeps a category without a parent, which then counts as its own top.
        // Category 601 under parent 501 would set *top to 501 and so get the leaf. The lookup goes
        // one level up.
        const QVariantMap row = m_store.one(
            QStringLiteral("SELECT c.category_id, c.parent_id, c.colour, p.colour AS parent_colour FROM categories c"
                           " LEFT JOIN categories p ON p.category_id = c.parent_id WHERE c.category_id = ?"),
            { category });
        *top = row.value(QStringLiteral("parent_id")).toLongLong() == 0 ? category
                                                                        : row.value(QStringLiteral("parent_id")).toLongLong();
        const QString own = row.value(QStringLiteral("colour")).toString();
        // If neither colour is set, the QColor is invalid and draw() falls back to the first plain
        // colour.
        return QColor(own.isEmpty() ? row.value(QStringLiteral("parent_colour")).toString() : own);
    };
    if (kind == QLatin1String("goods")) {
        // The LEFT JOIN keeps goods that have no row in search_goods. Their category reads as 0,
        // which leads to the shopping bag glyph.
        const QVariantMap row = m_store.one(
            QStringLiteral("SELECT g.good_name, s.category_id FROM goods g LEFT JOIN search_goods s ON s.good_id = g.good_id"
                           " WHERE g.good_id = ?"),
            { key });
        if (row.isEmpty())
            return false;
        card->text = row.value(QStringLiteral("good_name")).toString();
        card->colour = categoryColour(row.value(QStringLiteral("category_id")).toLongLong(), &card->topCategory);
        return true;
    }
    if (kind == QLatin1String("category")) {
        const QVariantMap row = m_store.one(QStringLiteral("SELECT name FROM categories WHERE category_id = ?"), { key });
        if (row.isEmpty())
            return false;
        card->text = row.value(QStringLiteral("name")).toString();
        card->colour = categoryColour(key, &card->topCategory);
        return true;
    }
    if (kind == QLatin1String("label")) {
        const QString labels[] = { QStringLiteral("包邮"), QStringLiteral("新品"), QStringLiteral("分期"), QStringLiteral("特价") };
        if (key < 1 || key > 4)
            return false;
        // Keys run from 1 to 4, array positions from 0 to 3.
        card->text = labels[key - 1];
        card->colour = QColor(0xE8, 0x4A, 0x3A);
        card->glyph = false;
        return true;
    }
    if (kind == QLatin1String("poster")) {
        // The invitation page's poster (1) and the share button laid on it (2), by their texts
        // in the settings.
        if (key < 1 || key > 2)
            return false;
        card->text = m_store.setting(key == 1 ? QStringLiteral("invitation_poster") : QStringLiteral("invitation_button"));
        card->colour = key == 1 ? QColor(0xD9, 0x3A, 0x2B) : QColor(0xF0, 0x8A, 0x24);
        card->glyph = false;
        return !card->text.isEmpty();
    }
    QString text;
    if (kind == QLatin1String("brand"))
        text = m_store.value(QStringLiteral("SELECT name FROM brands WHERE brand_id = ?"), { key }).toString();
    else if (kind == QLatin1String("shop"))
        text = m_store.value(QStringLiteral("SELECT name FROM goods_vendors WHERE Id = ?"), { key }).toString();
    else if (kind == QLatin1String("banner")) {
        // A home item by its id; a background without a title is drawn without text.
        const QList<QVariantMap> rows = m_store.all(
            QStringLiteral("SELECT COALESCE(json_extract(item, '$.title'), '') AS title FROM home_ads WHERE"
                           " json_extract(item, '$.Id') = ?"),
            { key });
        // Or a floor item of a shop front or of the home tab (floors hold one item or a list of
        // them).
        QList<QVariantMap> shopRows = rows;
        // The tables are tried in this order, after home_ads, and the first one with a match
        // supplies the title.
        for (const char *floors : { "shop_floors", "home_floors" }) {
            if (!shopRows.isEmpty())
                break;
            // A table name cannot be a bound value, so it is put in with arg() and comes only from
            // the fixed list above; the key stays bound. A single item is wrapped in a one-element
            // array, so json_each() walks both forms alike.
            shopRows = m_store.all(QStringLiteral("SELECT COALESCE(json_extract(item.value, '$.title'), '') AS title FROM %1,"
                                                  " json_each(CASE json_type(%1.data) WHEN 'array' THEN %1.data"
                                                  " ELSE json_array(json(%1.data)) END) AS item"
                                                  " WHERE json_extract(item.value, '$.Id') = ?")
                                       .arg(QLatin1String(floors)),
                                   { key });
        }

        // No row means no picture, whereas a row with an empty title is a background and is still
        // drawn.
        if (shopRows.isEmpty())
            return false;
        text = shopRows.first().value(QStringLiteral("title")).toString();
        card->text = text;
        // Behind other things (a background without a title) the card stays pale.
        card->colour = text.isEmpty() ? QColor(0xF1, 0xE6, 0xDA) : plainColours[qAbs(key) % 4];
        return true;
    }
    else if (kind == QLatin1String("advert")) // an advert (the splash ad, the points mall's carousel)
        text = m_store.value(QStringLiteral("SELECT name FROM ads WHERE id = ?"), { key }).toString();
    else if (kind == QLatin1String("button")) // an entry button of the points mall, by its name
        text = m_store.value(QStringLiteral("SELECT name FROM diy_buttons WHERE id = ?"), { key }).toString();
    else if (kind == QLatin1String("coupon")) // a coupon offered for points, by its title
        text = m_store.value(QStringLiteral("SELECT title FROM point_coupons WHERE id = ?"), { key }).toString();
    else if (kind == QLatin1String("avatar"))
        text = m_store.value(QStringLiteral("SELECT seller_name FROM sellers WHERE seller_id = ?"), { key }).toString();
    else
        return false;
    card->text = text;
    // The same key gets the same colour each time. qAbs() matters because the remainder of a
    // negative number is negative: -6 picks colour 2.
    card->colour = plainColours[qAbs(key) % 4];
    // A seller without a name still gets an avatar, a plain card without glyph or text; for the
    // other kinds here an empty name means no picture.
    return !text.isEmpty() || kind == QLatin1String("avatar");
}

HttpResponse Pictures::get(const QString &kind, const QString &key, const QString &file)
{
    // "240x240-2.png" gives width 240, height 240 and variant 2. The variant is one digit and may
    // be left out.
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d{1,4})x(\\d{1,4})(?:-(\\d))?\\.png$"));
    const QRegularExpressionMatch size = sizePattern.match(file);
    bool keyOk = false;
    const qint64 id = key.toLongLong(&keyOk);
    HttpResponse missing;
    missing.status = 404;
    missing.contentType = "text/plain; charset=utf-8";
    missing.body = "not found";
    if (!size.hasMatch() || !keyOk)
        return missing;
    const int width = size.captured(1).toInt();
    const int height = size.captured(2).toInt();
    // The pattern lets sizes up to 9999 through. This limit bounds the cost of drawing: 2000x2000
    // at four bytes a pixel is already 16 MB.
    if (width < 8 || height < 8 || width > 2000 || height > 2000)
        return missing;
    const QString name = QStringLiteral("%1-%2-%3").arg(kind, key, file);

    HttpResponse response;
    response.contentType = "image/png";
    // Held through the store lookup and the drawing, so two requests for the same new picture draw
    // it once, while requests for other pictures wait.
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_drawn.constFind(name); it != m_drawn.constEnd()) {
        response.body = *it;
        return response;
    }
    Card card;
    // Without a variant the captured text is empty and toInt() gives 0.
    card.variant = size.captured(3).toInt();
    try {
        if (!describe(kind, id, &card))
            return missing;
    } catch (const StoreError &) {
        return missing;
    }
    // The cache folder keeps pictures across runs; its name carries the text, so a renamed goods is drawn anew.
    // Raise the drawing's version whenever the drawing changes, so that no old picture is served.
    constexpr int drawingVersion = 3;
    // Goods 12 at 240x240 is kept as "goods-12-240x240-v3-" plus eight hexadecimal digits and
    // ".png". By now describe() has accepted the kind, the key has parsed as a number and the file
    // has matched the pattern, so none of them can add a folder to the path.
    const QString cached = QDir(m_cacheDir).filePath(QStringLiteral("%1-v%2-%3.png")
                                                         .arg(name.chopped(4))
                                                         .arg(drawingVersion)
                                                         .arg(QString::fromLatin1(
                                                             QCryptographicHash::hash(card.text.toUtf8(), QCryptographicHash::Md5)
                                                                 .toHex()
                                                                 .left(8))));
    QFile in(cached);
    // An empty cache folder turns the disk cache off. It is tested first because the path would
    // otherwise point into the working directory.
    if (!m_cacheDir.isEmpty() && in.open(QIODevice::ReadOnly)) {
        response.body = in.readAll();
    } else {
        response.body = draw(card, width, height);
        // Written whole under a temporary name, then renamed: another sandbox reading the
        // folder meanwhile finds the picture complete or not at all.
        if (!m_cacheDir.isEmpty() && QDir().mkpath(m_cacheDir)) {
            QSaveFile out(cached);
            if (out.open(QIODevice::WriteOnly)) {
                out.write(response.body);
                // The result is not needed for the answer: if saving fails, the picture is still
                // served from response.body and only the folder goes without it.
                out.commit();
            }
        }
    }
    // Only pictures that were found are remembered, so a key that names nothing is looked up again
    // on the next request.
    m_drawn.insert(name, response.body);
    return response;
}

} // namespace Sandbox
