#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/CustomAlertView.h"
#include "Kit/TextField.h"

#include <optional>

namespace Kit {
class Button;
class Label;
class ScrollView;
} // namespace Kit

// 兑换: the user types a coupon code; the answer shows in a dialog by its result code (1 added,
// 0, -1, -2, -3 refused). A success posts "RefreshCoupons" and closes the page; a failure
// empties the field. Under the field, the redemption explanation from the server.
class DuiHuanCoupons : public ShareView, public Kit::TextFieldDelegate, public Kit::CustomAlertViewDelegate
{
    Q_OBJECT

public:
    DuiHuanCoupons(const QRectF &frame, qint64 showType);

    Kit::TextField *TextFiled = nullptr;
    Kit::Label *MessageLab = nullptr;
    // Holds the explanation, which may run past the screen's bottom.
    Kit::ScrollView *messageScroll = nullptr;
    Kit::Button *sureButton = nullptr;

    void GetData();
    void Sure();
    void TotostWithStr(const QString &message, int result);
    void dialogButtonTouchUpInside(Kit::CustomAlertView *alertView, int buttonIndex) override;

    // The dialog tag and icon of a result code; nothing for a code without a dialog.
    struct ResultLook
    {
        int tag = 0;
        QString icon;
    };
    static std::optional<ResultLook> lookForResult(int result);

private:
    void build();
    void showExplanation(const QString &text);
    // A redemption request is running: further taps of "确定" send nothing.
    OneAction m_redeeming;
};
