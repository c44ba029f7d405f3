#pragma once

#include "Common/ShareView.h"

#include <QVariant>
#include <functional>
#include <memory>

class GoodsDetailStagesView;
class GoodsStageModel;
namespace Kit {
class Label;
class Button;
} // namespace Kit

// Pavrel详情: the installment plans for the order's amount in the plan chooser, the chosen
// plan's total and charge in the bottom bar; "确认" hands the chosen plan back and closes.
class MySubmitOrderStageView : public ShareView
{
    Q_OBJECT

public:
    // The plan chosen so far (or nothing) and the amount paid in installments.
    MySubmitOrderStageView(const QRectF &frame, std::shared_ptr<GoodsStageModel> model, const QVariant &money);

    void setBackBlock(std::function<void(const std::shared_ptr<GoodsStageModel> &)> block)
    {
        BackBlock = std::move(block);
    }
    // "确认": the chosen plan to BackBlock, then the page closes.
    void Sumbmit();

    std::shared_ptr<GoodsStageModel> Model;
    QVariant Money;
    GoodsDetailStagesView *StageView = nullptr;
    Kit::Label *AllPriceLab = nullptr;
    Kit::Label *Feeelab = nullptr;
    Kit::Button *SureBtn = nullptr;
    std::function<void(const std::shared_ptr<GoodsStageModel> &)> BackBlock;

private:
    void showPlan(const std::shared_ptr<GoodsStageModel> &plan);
};
