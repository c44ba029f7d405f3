#pragma once

#include "Kit/View.h"

#include <memory>

class ProgressView;
class TaskAnnouncementModel;
namespace Kit {
class Button;
class Label;
} // namespace Kit

// The panel under a row of the publisher's own task list: participation and reward figures with
// their bars, and the buttons the task's state offers. The list wires the buttons and the tap
// area over the top of the panel; their tags carry the task's list position, and the panel holds
// the task it was drawn for, which its buttons act on.
class TaskAnnouncementPanel : public Kit::View
{
    Q_OBJECT

public:
    TaskAnnouncementPanel(std::shared_ptr<TaskAnnouncementModel> task, int position, QWidget *parent = nullptr);

    // The panel a button or the tap area belongs to; null for any other widget.
    static TaskAnnouncementPanel *of(QWidget *piece);

    // The pieces the panel and the task detail draw alike: a label, a line, and a figure line
    // (light grey, right-aligned, its figure coloured when highlighted).
    static Kit::Label *label(const QRectF &frame, const QString &text, double points, QWidget *parent,
                             Qt::Alignment alignment = Qt::AlignLeft, const QColor &colour = Qt::black);
    static Kit::View *line(const QRectF &frame, const QColor &colour, QWidget *parent);
    static Kit::Label *figureLine(const QRectF &frame, const QString &figure, const QString &whole, bool highlight,
                                  const QColor &colour, QWidget *parent);

    Kit::Label *surplusLabel = nullptr;
    Kit::Label *joinLabel = nullptr;
    Kit::Label *totalSharesLabel = nullptr;
    Kit::Label *remainingLabel = nullptr;
    Kit::Label *rewardLabel = nullptr;
    Kit::Label *totalAmountLabel = nullptr;
    Kit::Label *waitingLabel = nullptr;
    ProgressView *sharesBar = nullptr;
    ProgressView *rewardBar = nullptr;
    Kit::Button *mainButton = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *tapArea = nullptr;
    const std::shared_ptr<TaskAnnouncementModel> task;
};
