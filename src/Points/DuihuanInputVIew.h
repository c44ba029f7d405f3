#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"
#include "Points/Models/ScoreDuiHuanModel.h"

#include <functional>

namespace Kit {
class Button;
}

// 积分兑换: the mobile number the coupon's code goes to, and "提交订单", which exchanges the
// coupon for points. The result shows in an alert; its "好" runs `RefreshBlock` and closes
// the page.
class DuihuanInputVIew : public ShareView, public Kit::TextFieldDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    DuihuanInputVIew(const QRectF &frame, const std::shared_ptr<ScoreDuiHuanModel> &model);

    void CreatUI();
    void setRefreshBlock(std::function<void()> block) { RefreshBlock = std::move(block); }
    // Sends the exchange with the field's text; inert while one runs.
    void Submit();
    void HideKeyBoard();

    void textFieldDidEndEditing(Kit::TextField *textField) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    // Whether the exchange is on its way.
    bool isSubmitting() const { return m_submitting.isRunning(); }

    std::shared_ptr<ScoreDuiHuanModel> model;
    Kit::TextField *Textfiled = nullptr;
    Kit::Button *OKBtn = nullptr;
    std::function<void()> RefreshBlock;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setButtonTakesTouches(bool takes);

    OneAction m_submitting;
};
