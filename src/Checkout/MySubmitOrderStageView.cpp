/*
 * Lets the user pick an installment plan for an amount and returns the choice through a callback.
 * The embedded chooser loads the plans and reports each selection, which is kept in Model and
 * shown as total and charge in the bottom bar. The confirm button passes Model on and closes the
 * page.
 */
#include "Checkout/MySubmitOrderStageView.h"

#include "Checkout/MySubmitOrderAmounts.h"
#include "Common/Community/ShareMethod.h"
#include "GoodsDetail/GoodsDetailStagesView.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

MySubmitOrderStageView::MySubmitOrderStageView(const QRectF &frame, std::shared_ptr<GoodsStageModel> model,
                                               const QVariant &money)
    : ShareView(frame, 1)
    , Model(std::move(model))
    , Money(money)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("Pavrel详情"));
    setIsBackBtn(true);
    setBackgroundColor(QColor(240, 240, 240));

    StageView = new GoodsDetailStagesView(true, true);
    // The height is 0 until the chooser reports its own through WidthBack, whose argument is used
    // as a height despite the name.
    StageView->setFrame(QRectF(0, 60, W, 0));
    // The chooser's callbacks hold a guarded pointer, so one that arrives after the page is gone
    // does nothing.
    QPointer<MySubmitOrderStageView> self(this);
    StageView->StageBlock = [self](const std::shared_ptr<GoodsStageModel> &plan) {
        if (self)
            self->showPlan(plan);
    };
    StageView->WidthBack = [self](double height) {
        if (self && self->StageView)
            self->StageView->setFrame(QRectF(0, 60, Kit::Screen::width(), height));
    };
    addSubview(StageView);
    // Asked for only after both callbacks are set, so the chooser has somewhere to report. The
    // second argument preselects the stage count of the earlier plan; -1 stands for no plan yet.
    StageView->GetDataWithMoney(Money, Model ? QVariant(Model->stageNumber()) : QVariant(-1));

    auto *bar = new Kit::View(QRectF(0, H - 50, W, 50), this);
    bar->setBackgroundColor(Qt::white);
    AllPriceLab = new Kit::Label(QRectF(10, 5, W, 20), bar);
    AllPriceLab->setFont(Kit::systemFont(12));
    AllPriceLab->setTextColor(Qt::black);
    Feeelab = new Kit::Label(QRectF(10, 25, W, 20), bar);
    Feeelab->setFont(Kit::systemFont(9));
    Feeelab->setTextColor(QColor(116, 116, 116));
    SureBtn = new Kit::Button(QRectF(W * 0.75, 0, W * 0.25, 50), bar);
    SureBtn->setBackgroundColor(QColor(255, 61, 0));
    SureBtn->setTitle(QStringLiteral("确认"));
    SureBtn->setTitleColor(Qt::white);
    SureBtn->titleLabel()->setFont(Kit::boldSystemFont(15));
    SureBtn->addTarget(this, [this] { Sumbmit(); });
}

// Runs on each report from the chooser. A null plan is stored too, so confirming then returns
// null, and the labels are left as they are.
void MySubmitOrderStageView::showPlan(const std::shared_ptr<GoodsStageModel> &plan)
{
    Model = plan;
    if (!plan)
        return;
    const QString total = QStringLiteral("￥%1").arg(MySubmitOrderAmounts::readAmount(plan->allmoney).toString());
    AllPriceLab->setAttributedText(ShareMethod::SetStrColorWithKeyWord(total, QStringLiteral("分期总额：") + total,
                                                                       Qt::red, Kit::systemFont(12)));
    Feeelab->setText(QStringLiteral("手续费：￥%1").arg(MySubmitOrderAmounts::readAmount(plan->allcharge).toString()));
}

// The callback runs before back(), so the receiver has the plan by the time the page closes.
void MySubmitOrderStageView::Sumbmit()
{
    if (BackBlock)
        BackBlock(Model);
    back();
}
