#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One entry of a drop-down menu: its label, the sort value it stands for, and its tick.
class PullDownMenuModel
{
    Q_GADGET
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(QString KeyWord MEMBER KeyWord)
    Q_PROPERTY(QVariant Sort MEMBER Sort)

public:
    bool isSelected = false;
    QString KeyWord;
    QVariant Sort;

    static std::shared_ptr<PullDownMenuModel> make(const QString &keyWord, const QVariant &sort,
                                                   bool selected = false);
    // Ticks the entry at `index` alone; returns it (null for an index out of range).
    static std::shared_ptr<PullDownMenuModel>
    choose(const QList<std::shared_ptr<PullDownMenuModel>> &entries, int index);
    // Unticks every entry; returns the first (null when there is none).
    static std::shared_ptr<PullDownMenuModel>
    reset(const QList<std::shared_ptr<PullDownMenuModel>> &entries);
};

using PullDownMenuModelList = QList<std::shared_ptr<PullDownMenuModel>>;
