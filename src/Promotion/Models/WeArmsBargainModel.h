#pragma once

#include <QString>
#include <QStringList>

// A bargain share item; the material page declares it beside its items but uses none.
class WeArmsBargainModel
{
public:
    QString share_url;
    QString desc;
    QStringList imgUrls;
};
