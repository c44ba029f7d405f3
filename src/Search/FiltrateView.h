#pragma once

#include "Kit/TextField.h"
#include "Kit/View.h"
#include "Search/Models/GoodsDetailFiltrateModel.h"

#include <functional>

namespace Kit {
class Button;
class ScrollView;
} // namespace Kit

// The side panel of the goods list's filter: sales policies (several may be chosen, in the
// order of choosing) and an integer price range; 重置 clears the controls, 确定 hands the
// filter to the owner. The policies are loaded once, when the panel is made.
class FiltrateView : public Kit::View, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    explicit FiltrateView(const QRectF &frame, QWidget *parent = nullptr);

    void GetDataFromNet();
    // Shows the last confirmed filter on the controls.
    void CheckData();
    void HideKeyBoard();
    void SellPolicySelect(Kit::Button *button);
    void ResetAction();
    void SureAction();
    static bool isPureInt(const QString &text);

    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;

    std::function<void(const std::shared_ptr<GoodsDetailFiltrateModel> &)> SureBackModel;
    Kit::ScrollView *MainScrollView = nullptr;
    GoodsDetailSellPolicyModelList SellPolicyArr;
    Kit::TextField *MinTextFiled = nullptr;
    Kit::TextField *MaxTextFiled = nullptr;
    Kit::View *SellPlicyView = nullptr;
    Kit::View *PriceZoneView = nullptr;
    GoodsDetailSellPolicyModelList plicySelectArr;
    std::shared_ptr<GoodsDetailFiltrateModel> FiltrateModel;
    Kit::Button *resetButton = nullptr;
    Kit::Button *sureButton = nullptr;
    // The policy buttons, by index in SellPolicyArr.
    QList<Kit::Button *> policyButtons;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void CreatUI();
    void CreatSellPlicyView();
    void CreatPriceZoneView();
    void markPolicy(Kit::Button *button, bool selected);
};
