#pragma once

#include "Kit/TableViewCell.h"

#include <QPointer>
#include <QVariantMap>

namespace Kit {
class ImageView;
class Label;
class View;
}

// A row of the received-push page: on a rounded card, the push's time (its "time" when it has
// one), its picture and its alert text.
class RemotePushTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit RemotePushTableViewCell(const QString &identifier);

    // Shows the payload: its "aps" → "alert" as the description.
    void setRemotePushTableViewCell(const QVariantMap &payload);
    static QString alertOf(const QVariantMap &payload);

    QPointer<Kit::Label> PushTime;
    QPointer<Kit::ImageView> PushImage;
    QPointer<Kit::Label> PushDescription;
    QPointer<Kit::View> PushBgView;
};
