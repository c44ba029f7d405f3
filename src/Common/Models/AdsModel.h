/*
 * Keeps one advertisement in public members that are also Qt properties, so a member and its
 * property line must change together.
 */
#pragma once

#include "Common/Models/PMInfo.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One advertisement (splash ad, banners), filled by hand from one element of the reply.
class AdsModel
{
    Q_GADGET
    Q_CLASSINFO("json:Id", "id")
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(int order MEMBER order)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(std::shared_ptr<PMInfo> model MEMBER model)

public:
    int Id = 0;
    QString name;
    int type = 0;
    QString link;
    int order = 0;
    QString content;
    // Null until a goods summary is set; copies of the advertisement share the same PMInfo.
    std::shared_ptr<PMInfo> model;
};

using AdsModelList = QList<std::shared_ptr<AdsModel>>;
