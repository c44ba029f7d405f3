#pragma once

#include "Bounty/Hall/BountyRules.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Common/ShareView.h"

namespace Kit {
class Button;
}

// What the single-task and the repeatable-task detail pages share: the ids they were opened
// with, the task load, the state button and the pages it opens, and the participants.
// A reply that brings no task changes nothing; a task rebuilds the whole content.
class BountyTaskPage : public ShareView
{
    Q_OBJECT

public:
    // Loads the task again with the ids the page was opened with.
    void getData();
    // The state button's action.
    void buttonAction();
    // The participants count's action.
    void tapAction();

    // The state button's look and target for the task shown.
    BountyRules::StateButton stateRule() const;

    QString t_id;
    QString d_id;
    int joinType = 0;
    std::shared_ptr<MoneyRewardModel> model;
    Kit::Button *stateButton = nullptr;
    // Loads sent and replies taken (tests wait for them).
    int loads = 0;
    int replies = 0;
    // The parameters of the last load.
    QVariantMap lastParams;

protected:
    BountyTaskPage(const QRectF &frame, const QString &taskId, const QString &detailId, int joinTypeValue,
                   bool repeatablePage);
    // Builds the content from `model`, in place of what was built before.
    virtual void createUI() = 0;
    // The state button at the screen's foot, over everything.
    void createStateButton();

private:
    bool m_repeatablePage = false;
};
