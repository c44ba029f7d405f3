#pragma once

#include "sandbox/HttpResponse.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QMutex>
#include <QString>

namespace Sandbox {

class Store;

// The mall's pictures, drawn on first request: a clean card in the colour of the goods' top
// category, a simple glyph of that category and the name in text. Addresses are
// /pictures/<kind>/<key>/<W>x<H>[-<variant>].png with kind goods, category, brand, shop, banner,
// advert, button, coupon, avatar or label (the small texts of list rows); a drawn picture is kept as PNG in memory and in the cache folder.
class Pictures
{
public:
    Pictures(Store &store, const QString &cacheDir);

    // nullopt-like: an empty body with status 404 when the address names nothing.
    HttpResponse get(const QString &kind, const QString &key, const QString &file);

    struct Card
    {
        QString text;
        QColor colour;
        qint64 topCategory = 0; // picks the glyph; 0 for a plain one
        int variant = 0;
        bool glyph = true;
    };
    // Draws one card; a text is written only where a font can be had (a GUI application).
    static QByteArray draw(const Card &card, int width, int height);

private:
    bool describe(const QString &kind, qint64 key, Card *card);

    Store &m_store;
    QString m_cacheDir;
    QHash<QString, QByteArray> m_drawn;
    QMutex m_mutex;
};

} // namespace Sandbox
