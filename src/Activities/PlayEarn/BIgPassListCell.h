#pragma once

#include "Activities/PlayEarn/Models/BigPassListModel.h"
#include "Kit/TableViewCell.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// One stage of the level-challenge list: icon, task, requirement, reward, progress and its
// status ("查看任务", "继续下一关" on the current cleared stage, or a stamp). Only "继续下一关"
// takes taps, calling CallBack with the stage id.
class BIgPassListCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    BIgPassListCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    static constexpr double rowHeight = 100;

    // Fills every view anew, so a reused row keeps nothing of its last stage.
    void fillCellwithModel(const std::shared_ptr<BigPassListModel> &model);
    void StatsLabTap();
    // The size of a text in bold system font 18 within 3000 by 20 points.
    static QSizeF sizeWithString(const QString &text);

    Kit::ImageView *IconIMG = nullptr;
    Kit::Label *TitleLab = nullptr;
    Kit::Label *ContentLab = nullptr;
    Kit::Label *MoneyLab = nullptr;
    Kit::Label *TImeLab = nullptr;
    Kit::ImageView *OverIMG = nullptr;
    Kit::Label *StatsLab = nullptr;
    Kit::Label *JLLab = nullptr;
    Kit::ImageView *RMBIMG = nullptr;
    Kit::Label *XIanJinLab = nullptr;
    // Takes the taps on StatsLab while it reads "继续下一关".
    Kit::Button *StatsTap = nullptr;
    qint64 BigPassId = 0;
    std::function<void(qint64)> CallBack;
};
