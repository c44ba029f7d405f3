#pragma once

#include "Activities/PlayEarn/RedDetailRowRules.h"
#include "Kit/TableViewCell.h"

class RedDetailInfo;

namespace Kit {
class Label;
} // namespace Kit

// One line of the red-packet and gift statements (60 points high in their lists): what the line
// is and its day on the left, the amount and its description on the right.
class RedDetailTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    RedDetailTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                           const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void fillwithmodel(const RedDetailInfo &info);
    // "yyyy.MM.dd" of a server date text.
    static QString GetHBUseDate(const QString &text);

    // The zone of the booking day, set by the page that lists the lines.
    RedDetailRowRules::DayZone dayZone = RedDetailRowRules::DayZone::Beijing;

    Kit::Label *RedStatesLab = nullptr;
    Kit::Label *RedGetTimeLab = nullptr;
    Kit::Label *RedMoneyLab = nullptr;
    Kit::Label *RedUseLab = nullptr;
};
