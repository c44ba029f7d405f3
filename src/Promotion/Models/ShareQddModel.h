#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One partner-invitation share record; every field optional. `url` goes to the share panel with
// every "#" made "&".
class ShareQddModel
{
    Q_GADGET
    Q_PROPERTY(QVariant shareId MEMBER shareId)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QString txt MEMBER txt)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString img_url MEMBER img_url)

public:
    QVariant shareId;
    QString url;
    QString logo;
    QString txt;
    QString title;
    QString img_url;
};
