/*
 * Holds a level challenge's summary as plain public fields, with the stages and the master task
 * behind shared pointers. Copying a BigPassModel therefore copies pointers, and both copies see
 * the same stages and task. The two class-info entries pair a member with a differently spelled
 * JSON key.
 */
#pragma once

#include "Activities/PlayEarn/Models/BigPassListModel.h"
#include "Activities/PlayEarn/Models/BigPassMastTaskModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

// The level-challenge summary with its stages and its master task.
class BigPassModel
{
    Q_GADGET
    Q_CLASSINFO("json:isStart", "Is_Start")
    Q_CLASSINFO("json:ListArr", "taskDetailList")
    Q_PROPERTY(QVariant isStart MEMBER isStart)
    Q_PROPERTY(QList<std::shared_ptr<BigPassListModel>> ListArr MEMBER ListArr)
    Q_PROPERTY(QVariant Is_canTake MEMBER Is_canTake)
    Q_PROPERTY(std::shared_ptr<BigPassMastTaskModel> mastTask MEMBER mastTask)
    Q_PROPERTY(QVariant willGet_Amount MEMBER willGet_Amount)
    Q_PROPERTY(QString levelName MEMBER levelName)
    Q_PROPERTY(QVariantList show_detal MEMBER show_detal)

public:
    QVariant isStart;
    QList<std::shared_ptr<BigPassListModel>> ListArr;
    QVariant Is_canTake;
    // Null until set, so test it before reading the master task.
    std::shared_ptr<BigPassMastTaskModel> mastTask;
    QVariant willGet_Amount;
    QString levelName;
    QVariantList show_detal;
};

using BigPassModelList = QList<std::shared_ptr<BigPassModel>>;
