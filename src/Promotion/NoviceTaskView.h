#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <memory>

class WealthTask;
class WealthTaskDetail;

// 新手任务: the steps of the novice task with their rewards and states, loaded when the page
// opens and again after each claim. A tapped finished step whose reward is not collected
// claims it; the server decides every state.
class NoviceTaskView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    NoviceTaskView(const QRectF &frame, std::shared_ptr<WealthTask> task);

    void loadAndRefreshData();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    std::shared_ptr<WealthTask> task;
    // The steps of the last reply.
    QList<std::shared_ptr<WealthTaskDetail>> steps;
    Kit::TableView *rwTV = nullptr;

    static constexpr int TableTag = 1300;
    static constexpr int HintTag = 1100;
    static constexpr int NameTag = 1101;
    static constexpr int RewardTag = 1102;
    static constexpr int StateTag = 1103;

private:
    void claim(int stepId);
};
