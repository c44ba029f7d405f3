#pragma once

#include "Common/Models/PMInfo.h"
#include "Kit/TableViewCell.h"

#include <functional>

namespace Kit {
class Control;
class ImageView;
class Label;
} // namespace Kit

// A goods grid row: two white cards side by side, each a square picture over its name, price
// and label images; a tap on a card reports its goods through ClickBack.
class SudokuTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    SudokuTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // One or two goods; an empty list changes nothing.
    void FillCellWithModel(const PMInfoList &pair);
    void Cell1Click();
    void Cell2Click();

    std::function<void(const std::shared_ptr<PMInfo> &)> ClickBack;

    Kit::ImageView *Icon = nullptr;
    Kit::Label *Titlelab = nullptr;
    Kit::Label *PriceLab = nullptr;
    Kit::View *IMG_StrView = nullptr;
    Kit::ImageView *Icon1 = nullptr;
    Kit::Label *Titlelab1 = nullptr;
    Kit::Label *PriceLab1 = nullptr;
    Kit::View *IMG_StrView1 = nullptr;
    Kit::Control *Cell1 = nullptr;
    Kit::Control *Cell2 = nullptr;
    Kit::ImageView *StatsIMGView = nullptr;
    Kit::ImageView *StatsIMGView1 = nullptr;
    PMInfoList DataSource;

private:
    struct Card
    {
        Kit::ImageView *icon;
        Kit::ImageView *mark;
        Kit::Label *title;
        Kit::Label *price;
        Kit::View *labels;
    };
    void fillCard(const Card &card, const std::shared_ptr<PMInfo> &info);
    Card buildCard(Kit::Control *holder, double titleFont);
};
