/*
 * Frames a list of installment plans with a title, a close button and a confirm button. GetStage()
 * gives the list an amount; a plan picked there is kept in Model and retitles the button. The
 * button then hands Model to StageModelBack or, without a plan, closes.
 */
#include "GoodsDetail/GoodsDetailStageShowView.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

GoodsDetailStageShowView::GoodsDetailStageShowView(const QRectF &frame)
    : Kit::View(frame)
{
    setBackgroundColor(Qt::white);
    const double w = frame.width();
    const double h = frame.height();
    const double W = Kit::Screen::width();

    auto *strip = new Kit::View(QRectF(0, 0, w, 1));
    strip->setBackgroundColor(QColor(240, 240, 240));
    addSubview(strip);

    auto *title = new Kit::Label(QRectF(0, 10, w, 20));
    title->setText(QStringLiteral("分期"));
    title->setFont(Kit::systemFont(18));
    title->setTextColor(Qt::black);
    title->setTextAlignment(Qt::AlignCenter);
    addSubview(title);

    auto *separator = new Kit::View(QRectF(0, 40, W, 0.5));
    separator->setBackgroundColor(QColor(221, 221, 221));
    addSubview(separator);

    closeButton = new Kit::Button(QRectF(w - 45, 5, 30, 30));
    closeButton->setImage(QStringLiteral("ico_close"));
    closeButton->addTarget(this, [this] { CloseView(); });
    addSubview(closeButton);

    sureButton = new Kit::Button(QRectF(0, h - 50, W, 50));
    sureButton->setBackgroundColor(QColor(255, 61, 0));
    sureButton->setTitleColor(Qt::white);
    sureButton->titleLabel()->setFont(Kit::systemFont(15));
    sureButton->setTitle(QStringLiteral("立刻分期"));
    sureButton->addTarget(this, [this] { SureAction(); });
    addSubview(sureButton);

    StageView = new GoodsDetailStagesView(true, true);
    // The list is as wide as the screen and centred in the frame. It fills the room between
    // separator and button: 309.5 for a height of 400.
    StageView->setFrame(QRectF((w - W) / 2, 40.5, W, qMax(0.0, h - 50 - 40.5)));
    StageView->StageBlock = [this](const std::shared_ptr<GoodsStageModel> &plan) {
        // Stored before SelectBlock runs, so a listener that reads Model finds the new plan.
        Model = plan;
        sureButton->setTitle(plan->isNoInstallment() ? QStringLiteral("确定") : QStringLiteral("立即分期"));
        if (SelectBlock)
            SelectBlock(plan);
    };
    addSubview(StageView);
}

void GoodsDetailStageShowView::GetStage(const QVariant &amount)
{
    StageView->GetDataWithMoney(amount, 0);
}

void GoodsDetailStageShowView::SureAction()
{
    // Nothing picked and "no installment" both just close, so StageModelBack receives only real
    // plans.
    if (!Model || Model->isNoInstallment()) {
        CloseView();
        return;
    }
    // The view does not close itself here; that is left to the receiver.
    if (StageModelBack)
        StageModelBack(Model);
}

void GoodsDetailStageShowView::CloseView()
{
    if (CloseBlock)
        CloseBlock(1);
}
