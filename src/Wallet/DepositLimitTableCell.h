#pragma once

#include "Kit/TableViewCell.h"

#include <QVariant>
#include <functional>
#include <memory>

class DepositLimitModel;

namespace Kit {
class Button;
class ImageView;
class Label;
} // namespace Kit

// One withdrawal quota pack (60 points high): its quota, its last day and a button by state;
// "立即领取" hands the pack's id to GetBlock.
class DepositLimitTableCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    DepositLimitTableCell(Kit::TableViewCellStyle style = Kit::TableViewCellStyle::Default,
                          const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void fillWithModel(const std::shared_ptr<DepositLimitModel> &model);
    static QString GetHBUseDate(const QString &text);
    void GetLimit();

    Kit::ImageView *Icon = nullptr;
    Kit::Label *DepositLab = nullptr;
    Kit::Label *TimeLab = nullptr;
    Kit::Button *GetBtn = nullptr;
    std::shared_ptr<DepositLimitModel> info;
    std::function<void(const QVariant &lid)> GetBlock;
};
