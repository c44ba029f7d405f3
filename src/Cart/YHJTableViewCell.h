#pragma once

#include "Cart/Models/YHJModel.h"
#include "Kit/TableViewCell.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// One coupon as a ticket: face value and code on the left, threshold, scopes, number and
// validity on the right, and a stamp for a used or expired coupon.
class YHJTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    YHJTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    // The row height of a coupon row on a screen of that height.
    static double rowHeight(double screenHeight);
    // The row height on the current screen, by its screen class.
    static double rowHeight();
    // The face value as shown: whole yuan without decimals, otherwise its own decimals ("9.9").
    static QString faceValueText(double amount);
    // "满%.2f使用" with the threshold's cents; empty for no threshold.
    static QString thresholdText(double meetAmount);

    void fillcellwithmodel(const std::shared_ptr<YHJModel> &model);
    void setSelectedImage(bool selected);

    Kit::ImageView *YHJImgView = nullptr;
    Kit::Label *RMBLab = nullptr;
    Kit::Label *YHJMoneyLab = nullptr;
    Kit::Label *YHJYHMLab = nullptr;
    Kit::ImageView *Over_Time_IMG = nullptr;
    Kit::Label *YHJMeet_Money_Lab = nullptr;
    Kit::Label *YHJUseFrameLab = nullptr;
    Kit::Label *YHJSYFWLab = nullptr;
    Kit::Label *YHJBMLab = nullptr;
    Kit::Label *YHJYXQLab = nullptr;
    Kit::Label *YHJ_Over_Time_Lab = nullptr;
    std::shared_ptr<YHJModel> yhqModel;

    // The images last set: the ticket ("ticket_gray", "ticket_deeporange", "ticket_green") and
    // the stamp ("YSY", "YGQ", or empty while hidden).
    QString backgroundName;
    QString stampName;

private:
    void setBackground(const QString &name);
};
