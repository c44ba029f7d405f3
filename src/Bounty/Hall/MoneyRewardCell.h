#pragma once

#include "Kit/TableViewCell.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
class View;
} // namespace Kit
class MoneyRewardModel;
class StarView;

// A row of the hall's task lists: icon, title, shares left, heat, reward line, the promoter or
// repeat label, the state badge and the participants line with avatars. A reused row is filled
// completely again, so nothing of the task it showed before stays.
class MoneyRewardCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit MoneyRewardCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                             const QString &reuseIdentifier = QStringLiteral("cell"));

    static constexpr int starTag = 950;

    void fill(const MoneyRewardModel &model, int row);
    // A tap on the participants count or the arrow, with the row it was filled for.
    std::function<void(int row)> participantsTapped;

    Kit::View *bigView = nullptr;
    Kit::ImageView *bigImageView = nullptr;
    Kit::Label *titleLabel = nullptr;
    Kit::ImageView *rewardStateImageView = nullptr;
    Kit::Label *remianNumLabel = nullptr;
    Kit::Label *hotLabel = nullptr;
    Kit::Label *moneyRewardLabe = nullptr;
    Kit::Label *rewardLabel = nullptr;
    Kit::Label *chuxiaoLabel = nullptr;
    Kit::Label *lineLabel = nullptr;
    Kit::Label *participanceLabel = nullptr;
    Kit::View *participanceImageView = nullptr;
    Kit::ImageView *arrowImageView = nullptr;
    StarView *starView = nullptr;
    // Clear buttons over the count and the arrow: they take the tap that opens the participants.
    Kit::Button *participantsButton = nullptr;
    Kit::Button *arrowButton = nullptr;

private:
    void createUI();
    int m_row = -1;
};
