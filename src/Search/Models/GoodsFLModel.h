#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One top-level category of the category page.
class GoodsFLModel
{
    Q_GADGET
    Q_PROPERTY(QVariant category_id MEMBER category_id)
    Q_PROPERTY(QString name MEMBER name)

public:
    QVariant category_id;
    QString name;

    // The categories of a "get_category_all" reply: only a reply whose "Code" is "0000" and whose
    // "Data" is a list counts; elements that are no objects are skipped, the rest keep reply order.
    static QList<std::shared_ptr<GoodsFLModel>> fromReply(const QVariant &reply);
};

using GoodsFLModelList = QList<std::shared_ptr<GoodsFLModel>>;

// A second category record; nothing fills or reads it.
class ClassifyInfo
{
    Q_GADGET
    Q_PROPERTY(int m_id MEMBER m_id)
    Q_PROPERTY(QString name MEMBER name)

public:
    int m_id = 0;
    QString name;
};
