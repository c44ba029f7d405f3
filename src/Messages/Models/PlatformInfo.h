#pragma once

#include <QString>

// A row of the platform news pages.
class PlatformInfo
{
public:
    QString time;
    QString title;
    QString date;
    QString content;
    QString des;
    QString image;
};
