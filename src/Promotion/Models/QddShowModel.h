#pragma once

#include <QObject>
#include <QString>
#include <memory>

// How one share record is offered in the choice sheet; every field optional.
class QddShowModel
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString detailDesc MEMBER detailDesc)

public:
    QString title;
    QString desc;
    QString detailDesc;
};
