#pragma once

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "Kit/TableViewCell.h"

#include <functional>
#include <memory>

namespace Kit {
class Button;
class ImageView;
class Label;
class View;
} // namespace Kit

// One won prize: the source activity and state on top, picture, name, amount and win date in
// the body, "晒单" and the delivery button below. The buttons report through BackBlock.
class MyEarnTableViewCell : public Kit::TableViewCell
{
    Q_OBJECT

public:
    enum Action { DeliveryAction = 1, ShareAction = 3 };

    MyEarnTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier);

    static constexpr double rowHeight = 170;

    // Fills every view anew from the prize, so a reused row shows nothing of its last prize.
    void fillCellWithModel(const std::shared_ptr<MyPrizeModel> &prize);
    void setBackBlock(std::function<void(int action, const std::shared_ptr<MyPrizeModel> &)> block)
    {
        BackBlock = std::move(block);
    }

    std::shared_ptr<MyPrizeModel> model;
    std::function<void(int action, const std::shared_ptr<MyPrizeModel> &)> BackBlock;
    Kit::ImageView *SourceIcon = nullptr;
    Kit::Label *SourceLab = nullptr;
    Kit::Label *StateLab = nullptr;
    Kit::ImageView *PrizeImg = nullptr;
    Kit::Label *NameLab = nullptr;
    Kit::Label *AmountLab = nullptr;
    Kit::Label *DateLab = nullptr;
    Kit::Button *ShareBtn = nullptr;
    Kit::Button *DeliveryBtn = nullptr;
};
