#pragma once

#include <QString>

// A row of the order-news page.
class OrderNewsInfo
{
public:
    QString time;
    QString date;
    QString buy; // the buyer's name
    QString buyPhone;
    QString number; // the order number
    QString amount;
    QString state; // headline and sentence in one text
    QString des;
};
