/*
 * Carries the three summary figures as untyped variants, since they may be number or text, beside
 * the entries; MyScoreRules::summary() makes the label texts from the figures.
 */
#pragma once

#include "Points/Models/ScoreModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// The points summary with one page of points entries.
class MyScoreModel
{
    Q_GADGET
    Q_PROPERTY(QVariant useIntegral MEMBER useIntegral)
    Q_PROPERTY(QVariant integralNum MEMBER integralNum)
    Q_PROPERTY(QVariant totalIntegral MEMBER totalIntegral)
    Q_PROPERTY(QList<std::shared_ptr<ScoreModel>> integralList MEMBER integralList)

public:
    QVariant useIntegral;
    QVariant integralNum;
    QVariant totalIntegral;
    // May hold null pointers as far as MyScoreRules::group() is concerned, which skips them.
    QList<std::shared_ptr<ScoreModel>> integralList;
};

using MyScoreModelList = QList<std::shared_ptr<MyScoreModel>>;
