#pragma once

#include "Kit/TableViewCell.h"

#include <QDate>

class HBModel;

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A row of the red-packet lists: icon, packet code, name and amount on the left; the open hint
// with the claim period (unopened) or the open time (opened) on the right.
class HBTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    HBTableViewCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                    const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    // Fills the row for a packet, judging expiry against `today` (the device's day).
    void fillcellwithmodel(const HBModel &model, const QDate &today);
    static QString GetHBUseDate(const QString &serverDate);
    static QString GetHBOpenDate(const QString &serverDate);

    Kit::ImageView *HBIMGView = nullptr;
    Kit::Label *HBBMLab = nullptr;
    Kit::Label *HBTypeLab = nullptr;
    Kit::Label *HBMoneyLab = nullptr;
    Kit::Label *CYCLab = nullptr;
    Kit::Label *HBJZTimeLab = nullptr;
    Kit::Label *HBUserTimeLab = nullptr;
};
