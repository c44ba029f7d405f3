#pragma once

#include <QObject>
#include <QString>
#include <memory>

// A payment message: a title (may be missing) and a prize amount (required).
//
// Money: `Prize` is the wire value as the server sends it (a double of yuan); anything that
// adds, compares or shows it goes through Money (Money::fromDouble), never through the double.
class PayMessageModel
{
    Q_GADGET
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(double Prize MEMBER Prize)

public:
    QString Title;
    double Prize = 0;
};
