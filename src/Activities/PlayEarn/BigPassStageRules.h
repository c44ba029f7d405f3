#pragma once

#include "Activities/PlayEarn/Models/BigPassListModel.h"

#include <QString>
#include <optional>

// What the level-challenge stage page shows for a stage: its bottom bar, its label, badge and
// stamp, the days left, the amounts of its dialogs and the request 130 states it sends.
namespace BigPassStageRules {

enum class Act {
    None,
    Go,         // the stage's task page (or the share panel for stage 4)
    Skip,       // the face-down skip card
    GetMoney,   // the face-down draw card
    GiveUp,     // the give-up dialog
    NoGo,       // the stop dialog
    Next,       // on to the next stage
    AllSuccess, // the final notice
};

struct Bar
{
    bool shown = false;
    QString left;
    Act leftAct = Act::None;
    bool leftHidden = false;
    QString right;
    Act rightAct = Act::None;
    // The right button over the whole width.
    bool rightFull = false;
};
Bar bar(const QVariant &state, const QVariant &typeId, bool isShow, const QVariant &isCanTake);

// "大闯关：第N关卡" for stages 1 to 11, else empty.
QString stageLabel(const QVariant &typeId);

struct StateView
{
    QString badge;        // "任务中" (grey), "任务完成" (orange) or none
    bool badgeOrange = false;
    QString stamp;        // none when empty
    bool daysShown = true;
};
StateView stateView(const QVariant &state);

// Where a stage's go button leads.
enum class Go { Nothing, Withdrawal, Partner, Home, Share };
Go goTarget(const QVariant &typeId);

// The `type_id` a stage asks its texts by: its `no` for stage 6.
QVariant rulesType(const BigPassListModel &stage);

// Whole days from now to the end ("(ms)" in the text), truncated, at least 1.
int daysLeft(const QString &endTime, qint64 nowSeconds);
QString daysText(int days);

// An amount text shown whole, half up; and whether its whole part is 0 (no cash-out notice).
QString wholeYuan(const QVariant &amount);
bool wholePartIsZero(const QVariant &amount);

QString giveUpMessage(const QVariant &amount, const QVariant &giveAmount);
QString stopMessage(const QVariant &willGet);
QString cashOutMessage(const QVariant &amount);
QString finalMessage(const QVariant &willGet);
// "恭喜你！\n获得倍数卡，奖金 %.2f 倍" with the card's "fold" (0.00 without one).
QString cardText(const QVariant &fold);

} // namespace BigPassStageRules
