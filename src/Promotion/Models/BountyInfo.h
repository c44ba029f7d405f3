#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// One app-promotion task: a partner's app that pays the reseller for the users it brings. The
// whole numbers are required, the texts optional; a list holding an invalid record decodes to
// no list.
class BountyInfo
{
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(int task_id MEMBER task_id)
    Q_PROPERTY(QString Bein_date MEMBER Bein_date)
    Q_PROPERTY(QString end_date MEMBER end_date)
    Q_PROPERTY(QString rewardway MEMBER rewardway)
    Q_PROPERTY(QString namekey MEMBER namekey)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int total_num MEMBER total_num)
    Q_PROPERTY(int day_num MEMBER day_num)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString imgs MEMBER imgs)
    Q_PROPERTY(QString title_image MEMBER title_image)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString imgprefix MEMBER imgprefix)

public:
    int Id = 0;
    int task_id = 0;
    QString Bein_date;
    QString end_date;
    QString rewardway;
    QString namekey;
    QString name;      // the app's name
    int total_num = 0; // users brought so far
    int day_num = 0;
    QString version;
    QString content;   // the app's description
    QString imgs;      // JSON text: {"img": [screenshot file names]}
    QString title_image;
    int type = 0;
    QString imgprefix; // joined before every image file name

    static std::optional<QList<std::shared_ptr<BountyInfo>>> listFromData(const QVariant &data);
};
