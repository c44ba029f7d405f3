#pragma once

#include "GoodsDetail/GoodsDetailSizeRules.h"
#include "GoodsDetail/GoodsDetailSizeValueButton.h"
#include "GoodsDetail/Models/GoodsDetailSelectSizeModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeBackModel.h"
#include "GoodsDetail/Models/GoodsDetailSizeModel.h"
#include "GoodsDetail/Models/GoodsStageModel.h"
#include "Kit/Button.h"
#include "Kit/TextField.h"

#include <QPointer>
#include <functional>
#include <memory>

class GoodsDetailStagesView;
class PMInfo;

namespace Kit {
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// The goods page's spec and quantity sheet: a value in each spec group, the quantity and, in
// the first edition, an installment plan; it names the product of the choice and reports it
// in one shared result, and its confirm button asks the page to buy now or add to the cart.
class GoodsDetailSizeSelectView : public Kit::View, public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    GoodsDetailSizeSelectView(const QRectF &frame, std::shared_ptr<GoodsDetailSizeModel> sizeData,
                              bool isCanGWC, std::shared_ptr<PMInfo> info, const QVariant &minPriceID);

    void setIs_XG(bool isXG);
    void setIsBuyNow(bool buyNow) { IsBuyNow = buyNow; }
    // Hands the current choice to the page.
    void upDateData();
    void CloseView();
    void keyBoardHide();

    // Actions, as the controls call them.
    void SizeSelectAcion(GoodsDetailSizeValueButton *button);
    void SubtractNum();
    void AddNum();
    void BtnClicked();

    // Inputs.
    std::shared_ptr<GoodsDetailSizeModel> SizeModel;
    std::shared_ptr<PMInfo> pminfo;
    QVariant MinPriceID;
    bool isCanGWC = false;
    bool Is_XG = false;
    bool IsBuyNow = false;

    std::function<void(const std::shared_ptr<GoodsDetailSizeBackModel> &)> SizeSelectBlock;
    std::function<void(int)> SizeViewBack;
    std::function<void(int)> SizeBuyNow;
    std::function<void(int)> SizeAddCart;
    std::function<void(const std::shared_ptr<GoodsStageModel> &)> StageModelBack;

    // State.
    GoodsDetailSizeShowModelList ShowArr;
    GoodsDetailSpecModelList SelectArr;
    QList<QPointer<GoodsDetailSizeValueButton>> SelectBtnArr;
    GoodsDetailSelectSizeModelList AllSizeArr;
    int SelectNum = 1;
    std::shared_ptr<GoodsDetailSizeBackModel> SizeBackModel;
    std::shared_ptr<GoodsStageModel> SelectStageModel;
    bool FenQiNow = false;

    // Views.
    QPointer<Kit::ImageView> Icon;
    QPointer<Kit::Label> PriceLab;
    QPointer<Kit::Label> Savelab;
    QPointer<Kit::ScrollView> MainScorllView;
    QPointer<Kit::View> SizeView;
    QPointer<Kit::Label> XGLab;
    QPointer<Kit::TextField> NumFiled;
    QPointer<Kit::Button> minusButton;
    QPointer<Kit::Button> plusButton;
    QPointer<Kit::Button> ljgmtn;
    QPointer<Kit::Label> StageMessageLab;
    QPointer<Kit::View> StageShowView;
    QPointer<GoodsDetailStagesView> StageView;

    GoodsDetailSizeRules::MatchState matchState() const { return m_match; }

    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;

private:
    void CreatUI();
    void SelectSizeView();
    void CreatStageArea(double top);
    void GetAllSize();
    void SelectfirstBtn();
    void CheckAllGoods();
    void GetModelSetView(const std::shared_ptr<GoodsDetailProductsModel> &product);
    void SetSelectNumButtonStats();
    void showPicked(GoodsDetailSizeValueButton *button, bool picked);
    void setConfirm(const GoodsDetailSizeRules::ConfirmButton &state);
    void takePlan(const std::shared_ptr<GoodsStageModel> &plan);
    bool installments() const;

    GoodsDetailSizeRules::MatchState m_match = GoodsDetailSizeRules::MatchState::NotYet;
    double m_contentBottom = 0; // where the scroll content ends without the installment area
};
