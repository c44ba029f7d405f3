#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

class QVariant;
class TaskAnnouncementModel;

// The rules of the publisher's own task list and its actions, free of widgets: what each tab
// asks for, the panel's buttons and figures by the task's state, where a tap leads and what a
// main button does by its title.
namespace TaskAnnouncementRules {

// The list tabs "全部", "未上线", "进行中", "已结束" send their index as "state".
constexpr int tabCount = 4;
constexpr int firstTabTag = 2400;
constexpr int firstTableTag = 5500;
constexpr int mainButtonTagBase = 1000;
constexpr int cancelButtonTagBase = 2000;
constexpr int panelTapTagBase = 9900;
constexpr int cancelAlertTagBase = 1000;
constexpr int pageSize = 10;

// The participants' tabs "全部", "待审核", "驳回", "异常", "已完成" and the state each sends.
int joinTabState(int tab);

// The panel's buttons for a task state.
struct PanelButtons
{
    QString mainTitle;
    bool mainHidden = false;
    bool mainFilled = false; // white title on the accent colour
    bool cancelShown = false;
};
PanelButtons panelButtons(const QVariant &taskState);
// The panel's height: 120 for a task under review (no button line), 160 otherwise.
double panelHeight(const QVariant &taskState);
// Whether the panel colours its figures (a running task).
bool highlightsFigures(const QVariant &taskState);

// Where a tap on a task leads.
enum class Way { Row, PanelTop };
enum class Target { Detail, StepOne, Summary };
Target tapTarget(const QVariant &taskState, Way way);

// What a main button does, chosen by its title.
enum class MainAction { None, Republish, Pay, Reedit, Release, Review };
MainAction mainAction(const QString &title);

// The shares bar and the reward bar as parts of their totals (0 for an empty total).
double sharesFraction(const TaskAnnouncementModel &task);
double rewardFraction(const TaskAnnouncementModel &task);

// "仅限Android", "仅限iOS", "iOS和Android" by the platform value; empty otherwise.
QString platformText(const QVariant &clientType);

// The participant's state badge ("" for none).
QString joinStateImage(const QVariant &state);
// "任务x%@" for more than one take; empty when the count is not shown.
QString joinCountText(const QVariant &joinCount);

// The body of "review_task" (besides "RewardTaskAction" and "seller_id"): "state" 3 to pass with
// an empty reason, 4 to reject with the reason percent-encoded; "d_id" the participation.
QVariantMap reviewParams(bool pass, const QVariant &participation, const QString &reason);

} // namespace TaskAnnouncementRules
