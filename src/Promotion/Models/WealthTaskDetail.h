#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// The detail of a wealth task (request 110).
class WealthTaskDetail
{
    Q_GADGET
    Q_PROPERTY(int is_activity MEMBER is_activity)
    Q_PROPERTY(QString linkurl MEMBER linkurl)
    Q_PROPERTY(QString imgurl MEMBER imgurl)

public:
    int is_activity = 0; // non-zero: the activity may be entered
    QString linkurl;
    QString imgurl;
};
