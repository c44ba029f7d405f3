#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One label image of a goods, from the goods' `img_str` JSON list.
class Img_StrModel
{
    Q_GADGET
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QVariant order MEMBER order)

public:
    QString imgurl;
    QVariant order;

    // The label images of an `img_str` text: none for an empty text, a text that is not JSON,
    // or JSON that is not a list of objects.
    static QList<std::shared_ptr<Img_StrModel>> fromImgStr(const QString &imgStr);
};

using Img_StrModelList = QList<std::shared_ptr<Img_StrModel>>;
