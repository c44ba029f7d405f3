#pragma once

#include "Kit/TableViewCell.h"
#include "Points/Models/ScoreModel.h"

namespace Kit {
class Label;
}

// One points entry of the statement: description and date on the left, points and state on
// the right; a disclosure when the entry belongs to an order.
class MyScoreCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    explicit MyScoreCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                         const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    static constexpr double rowHeight = 60;

    void fillCellWithModel(const ScoreModel &model);
    // The display date of a server date text, in the device's zone.
    static QString GetHBUseDate(const QString &createtime);

    Kit::Label *TitleLab = nullptr;
    Kit::Label *DateLab = nullptr;
    Kit::Label *NumLab = nullptr;
    Kit::Label *StateLab = nullptr;
};
