/*
 * Holds the outcome of one draw as a value record with properties bound to its members.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The outcome of one draw of the lottery wheel, with the server's message.
class RotaryResult
{
    // Property names are case-sensitive, so Message keeps its capital while the others are lower
    // case. Numbers and codes held as QVariant start out invalid, not 0.
    Q_GADGET
    Q_PROPERTY(QVariant gid MEMBER gid)
    Q_PROPERTY(QVariant residue MEMBER residue)
    Q_PROPERTY(QVariant type MEMBER type)
    Q_PROPERTY(QVariant value MEMBER value)
    Q_PROPERTY(QVariant valuemast MEMBER valuemast)
    Q_PROPERTY(QVariant integral MEMBER integral)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString Message MEMBER Message)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString name MEMBER name)

public:
    QVariant gid;
    QVariant residue;
    QVariant type;
    QVariant value;
    QVariant valuemast;
    QVariant integral;
    QString status;
    QString Message;
    QString url;
    QString name;
};

using RotaryResultList = QList<std::shared_ptr<RotaryResult>>;
