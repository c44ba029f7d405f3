#pragma once

#include "GoodsDetail/GoodsDetailStagesView.h"
#include "Kit/View.h"

#include <QPointer>
#include <functional>

namespace Kit {
class Button;
} // namespace Kit

// The goods page's installment pop-up: title "分期", a close button, the plan chooser and a
// bottom button that buys at once with the chosen plan ("立即分期") or closes ("确定").
class GoodsDetailStageShowView : public Kit::View
{
    Q_OBJECT

public:
    explicit GoodsDetailStageShowView(const QRectF &frame);

    // Loads the chooser for the amount; every load ends with "不分期" chosen.
    void GetStage(const QVariant &amount);
    void SureAction();
    void CloseView();

    QPointer<GoodsDetailStagesView> StageView;
    std::shared_ptr<GoodsStageModel> Model;
    std::function<void(const std::shared_ptr<GoodsStageModel> &)> StageModelBack;
    std::function<void(int)> CloseBlock;
    std::function<void(const std::shared_ptr<GoodsStageModel> &)> SelectBlock;

    QPointer<Kit::Button> closeButton;
    QPointer<Kit::Button> sureButton;
};
