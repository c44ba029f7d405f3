#pragma once

#include <QString>
#include <QVariant>

// One tab of the my-orders page: its title and the order state it lists.
class OrderBtnModel
{
public:
    QString Name;
    QVariant Index;
};
