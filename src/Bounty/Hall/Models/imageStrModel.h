#pragma once

#include <QObject>
#include <QString>

// One entry of a published task's image list: the address of a description image.
class imageStrModel
{
    Q_GADGET
    Q_PROPERTY(QString img_url MEMBER img_url)

public:
    QString img_url;
};
