#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One installment plan as the installment service words it for an amount: periods, amounts and
// the two lines shown in its row. Every field may be missing. `isSelected` belongs to the
// chooser and is never read from a reply.
class GoodsStageModel
{
    Q_GADGET
    Q_PROPERTY(QVariant stage_num MEMBER stage_num)
    Q_PROPERTY(QVariant rate MEMBER rate)
    Q_PROPERTY(QVariant money MEMBER money)
    Q_PROPERTY(QVariant charge MEMBER charge)
    Q_PROPERTY(QVariant allmoney MEMBER allmoney)
    Q_PROPERTY(QVariant allcharge MEMBER allcharge)
    Q_PROPERTY(QVariant amount MEMBER amount)
    Q_PROPERTY(QVariant funshareid MEMBER funshareid)
    Q_PROPERTY(QVariant IsNoCanStage MEMBER IsNoCanStage)
    Q_PROPERTY(QString remark MEMBER remark)
    Q_PROPERTY(QString remark2 MEMBER remark2)

public:
    QVariant stage_num;
    QVariant rate;
    QVariant money;
    QVariant charge;
    QVariant allmoney;
    QVariant allcharge;
    QVariant amount;
    QVariant funshareid;
    QVariant IsNoCanStage;
    QString remark;
    QString remark2;
    int isSelected = 0;

    // The number of periods read as a whole number (0 when missing or unreadable).
    int stageNumber() const;
    // Fewer than one period: paid at once.
    bool isNoInstallment() const { return stageNumber() < 1; }
    bool noCanStage() const { return IsNoCanStage.toInt() == 1; }

    // The "不分期" row: every amount 0; marked when the service offers no plan at all.
    static std::shared_ptr<GoodsStageModel> noInstallment(bool noPlanOffered = false);
    // The plans of a reply's "fsmst" (objects only, in order); empty for anything else.
    static QList<std::shared_ptr<GoodsStageModel>> plansFromReply(const QVariant &fsmst);
};

using GoodsStageModelList = QList<std::shared_ptr<GoodsStageModel>>;

Q_DECLARE_METATYPE(std::shared_ptr<GoodsStageModel>)
