#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

// A wealth task (request 109).
class WealthTask
{
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(int type_id MEMBER type_id)
    Q_PROPERTY(QString notice MEMBER notice)

public:
    int Id = 0;
    QString imgurl;
    int state = 0; // 1: open
    int type_id = 0; // 1 partners, 2 novice tasks, 3 invitation plan, 5 shake, 6 level challenge
    QString notice;
};
