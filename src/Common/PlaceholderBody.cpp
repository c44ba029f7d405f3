/*
 * Fills a page with two tagged labels, a centred bold title and a grey text below it, and turns
 * opening data into readable text. fill() takes its text ready-made, in the form describe()
 * returns.
 */
#include "Common/PlaceholderBody.h"

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/View.h"

#include <QJsonDocument>
#include <QJsonValue>

Kit::Label *PlaceholderBody::fill(Kit::View *page, const QString &className,
                                  const QString &dataText, double top)
{
    const double width = page->frame().width();
    auto *name = new Kit::Label(QRectF(15, top, width - 30, 30));
    name->setTag(NameTag);
    name->setFont(Kit::boldSystemFont(18));
    name->setTextColor(QColor(51, 51, 51));
    name->setTextAlignment(Qt::AlignCenter);
    name->setText(className);
    page->addSubview(name);
    // Starts 6 below the 30-high title: with top 80 the title spans 80 to 110 and this label
    // begins at 116.
    auto *data = new Kit::Label(QRectF(15, top + 36, width - 30, 120));
    data->setTag(DataTag);
    data->setFont(Kit::systemFont(13));
    data->setTextColor(QColor(116, 116, 116));
    data->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    data->setNumberOfLines(0);
    data->setText(dataText);
    page->addSubview(data);
    return data;
}

QString PlaceholderBody::describe(const QVariant &data)
{
    if (!data.isValid() || data.isNull())
        return QString();
    // toString() gives no useful text for maps and lists, so they go through JSON: a map with id 5
    // becomes {"id":5}.
    if (data.typeId() == QMetaType::QVariantMap || data.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(data).toJson(QJsonDocument::Compact));
    return data.toString();
}
