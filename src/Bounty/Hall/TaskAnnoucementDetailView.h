#pragma once

#include "Bounty/Hall/Models/TaskAnnouncementModel.h"
#include "Common/ShareView.h"

#include <QImage>
#include <QPointer>

class TaskAnnounJoinView;
namespace Kit {
class Button;
class Label;
class ScrollView;
class View;
} // namespace Kit

// The publisher's page for one own task: the tabs "任务详情" (the task as the list holds it, with
// its figures, description, pictures and total) and "参与明细" (the participants by state, a new
// list each time the tab is chosen). It sends no request of its own.
class TaskAnnoucementDetailView : public ShareView
{
    Q_OBJECT

public:
    TaskAnnoucementDetailView(const QRectF &frame, qint64 showType, std::shared_ptr<TaskAnnouncementModel> task, int type);

    void buttonAction(Kit::Button *tab);
    void imageViewTapAction(int position);

    std::shared_ptr<TaskAnnouncementModel> model;
    int type = 0;
    Kit::Button *detailButton = nullptr;
    Kit::Button *joinButton = nullptr;
    Kit::View *hView = nullptr;
    QPointer<Kit::ScrollView> mainScrollView;
    QPointer<TaskAnnounJoinView> taskJoinView;
    // The description pictures that loaded, in order, and the grid positions they came from.
    QList<QImage> imgMutArray;
    QList<int> loadedPositions;
    Kit::Label *surplusLabel = nullptr;
    Kit::Label *remainingLabel = nullptr;
    Kit::Label *summaryLabel = nullptr;
    Kit::Label *totalLabel = nullptr;
    Kit::View *firstLine = nullptr;
    int browsersOpened = 0;
    bool loadedOnce = false;

private:
    void createUI();
    void createDetailView();
    void showJoinView();
    void moveUnderline(double x);
};
