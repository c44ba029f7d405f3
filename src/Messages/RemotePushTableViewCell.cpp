/*
 * Lays out one received push as a time label above a white card, and fills it from the push's
 * payload. The constructor fixes all frames; `setRemotePushTableViewCell` only changes texts and
 * the time label's visibility, so it can be called again for another push.
 */
#include "Messages/RemotePushTableViewCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

RemotePushTableViewCell::RemotePushTableViewCell(const QString &identifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
{
    const double W = Kit::Screen::bounds().width();
    setBackgroundColor(QColor(240, 240, 240));
    auto *time = new Kit::Label(QRectF((W - 140) / 2, 10, 140, 20), contentView());
    time->setFont(Kit::systemFont(12));
    time->setTextColor(Qt::white);
    time->setBackgroundColor(QColor(200, 200, 200));
    time->setTextAlignment(Qt::AlignCenter);
    time->setCornerRadius(10);
    time->setClipsToBounds(true);
    PushTime = time;

    auto *card = new Kit::View(QRectF(10, 40, W - 20, 225), contentView());
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(10);
    card->setClipsToBounds(true);
    PushBgView = card;

    // Frames from here on are relative to the card: picture 10 to 150, text 160 to 215, leaving 10
    // of its 225 points below.
    auto *image = new Kit::ImageView(QRectF(10, 10, W - 40, 140), card);
    image->setBackgroundColor(QColor(245, 245, 245));
    PushImage = image;

    auto *text = new Kit::Label(QRectF(10, 160, W - 40, 55), card);
    text->setFont(Kit::systemFont(14));
    text->setNumberOfLines(0);
    PushDescription = text;
}

QString RemotePushTableViewCell::alertOf(const QVariantMap &payload)
{
    // A missing or wrongly typed "aps" turns into an empty map, so the alert ends up as an empty
    // text.
    const QVariant alert = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert"));
    // An alert may come as a text or as an object with its "body".
    if (alert.typeId() == QMetaType::QVariantMap)
        return alert.toMap().value(QStringLiteral("body")).toString();
    return alert.isNull() ? QString() : alert.toString();
}

void RemotePushTableViewCell::setRemotePushTableViewCell(const QVariantMap &payload)
{
    PushDescription->setText(alertOf(payload));
    const QString time = payload.value(QStringLiteral("time")).toString();
    PushTime->setText(time);
    // Without this an empty time would still show its grey rounded background.
    PushTime->setHidden(time.isEmpty());
}
