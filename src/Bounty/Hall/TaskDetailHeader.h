#pragma once

#include <QRectF>
#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
class View;
} // namespace Kit
class MoneyRewardModel;
class StarView;

// The white header of a task's detail page: icon, title, state badge, shares left, heat, reward
// line, the repeat or promoter mark, and the participants line with its avatars. The single-task
// and the repeatable-task pages build it alike; only the widths and the mark differ.
struct TaskDetailHeader
{
    enum class Style {
        Single,     // title W − 100, reward W/2 − 60, "多次任务X%@次/人" for t_type 1 only
        Repeatable, // title W − 150, reward W/2 − 50, the promoter mark or "多次任务：%@次/人"
    };

    // Builds the header at `top` in `parent`; `participants` runs on a tap on the count or arrow.
    static TaskDetailHeader build(Kit::View *parent, double top, const MoneyRewardModel &model, Style style,
                                  std::function<void()> participants);

    Kit::View *view = nullptr;
    Kit::ImageView *bigImageView = nullptr;
    Kit::Label *moneyTitleLabel = nullptr;
    Kit::ImageView *rewardStateImageView = nullptr;
    Kit::Label *remianNumLabel = nullptr;
    StarView *starView = nullptr;
    Kit::Label *moneyRewardLabe = nullptr;
    Kit::Label *rewardLabel = nullptr;  // the repeat label, when shown
    Kit::Label *chuxiaoLabel = nullptr; // the promoter mark, when shown
    Kit::View *separator = nullptr;
    Kit::Label *participanceLabel = nullptr;
    Kit::View *participanceImageView = nullptr;
    Kit::Button *participantsButton = nullptr;
};
