#pragma once

#include <QString>

// A fixed row of the older message centre: icon, name, description and time.
class MessagaInfo
{
public:
    QString imageName;
    QString name;
    QString desc;
    QString time;
};
