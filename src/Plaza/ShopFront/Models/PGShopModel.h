#pragma once

#include <QString>

// One fact of the shop information page: its caption and its text.
class PGShopModel
{
    Q_GADGET
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString Content MEMBER Content)

public:
    QString Title;
    QString Content;
};
