#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One recommended goods of the guess-you-like grid; every field is optional.
class GuessLikeModel
{
    Q_GADGET
    Q_PROPERTY(QVariant Id MEMBER Id)
    Q_PROPERTY(QVariant goods_id MEMBER goods_id)
    Q_PROPERTY(QString begin_time MEMBER begin_time)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QVariant state MEMBER state)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString img MEMBER img)
    Q_PROPERTY(QVariant cost_price MEMBER cost_price)

public:
    QVariant Id;
    QVariant goods_id;
    QString begin_time;
    QString end_time;
    QVariant state;
    QString title;
    QString name;
    QString img;
    // The price in yuan as the server sends it (a number or a numeric text).
    QVariant cost_price;
};

using GuessLikeModelList = QList<std::shared_ptr<GuessLikeModel>>;
