#pragma once

#include <QObject>
#include <QString>

// One outside account of the binding page: its name ("微信", "QQ", "新浪微博"), whether it is
// bound, and its nickname as the server reports it.
class AccreditInfo
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool is MEMBER is)
    Q_PROPERTY(QString nc MEMBER nc)

public:
    QString name;
    bool is = false;
    QString nc;
};
