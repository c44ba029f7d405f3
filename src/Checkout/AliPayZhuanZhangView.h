#pragma once

#include "Checkout/Models/AlipayZhuanZhangModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/ScrollView.h"
#include "Kit/TextField.h"

#include <memory>

namespace Kit {
class Button;
class Control;
class Label;
} // namespace Kit

// 支付宝转账: paying an order by an Alipay transfer to the mall's account. The page shows the
// steps, the amount, the goods and the receiving account (a long press copies it), takes the
// Alipay trade number, checks it and reports it; after the report it shows the finished form with
// the number, the report time and the hours the mall takes to handle it.
class AliPayZhuanZhangView : public ShareView, public Kit::TextFieldDelegate, public Kit::ScrollViewDelegate
{
    Q_OBJECT

public:
    AliPayZhuanZhangView(const QRectF &frame, const QString &orderNo, std::shared_ptr<AlipayZhuanZhangModel> model);
    ~AliPayZhuanZhangView() override;

    // Builds the body for the current form (waiting or finished) and record.
    void CreatUI();
    // Reports the typed trade number once it passes the check.
    void Submit();
    // The order's detail page (finished form).
    void ShowOrderDetail();
    // "关闭": the buying pages go, the order pages stay.
    void HideView();
    // Back from the waiting form: the result page as cancelled, over the cashier.
    void ViewBack();
    void Help();
    // The receiving account onto the pasteboard.
    void Copy();
    void keyBoardHide();

    void textFieldDidEndEditing(Kit::TextField *textField) override;

    // The pages "关闭" removes: these classes and their subclasses.
    static QStringList closingClasses();
    // The record of a transfer reply (information or report); a reply that failed shows its
    // message, or that the record is unreadable, and gives nothing.
    static std::shared_ptr<AlipayZhuanZhangModel> recordOfReply(const QVariant &data, bool succ);

    bool IsPayOver = false;
    Kit::TextField *TextFiled = nullptr;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::Label *ZhangHu = nullptr;
    QString OrderNO;
    std::shared_ptr<AlipayZhuanZhangModel> Info;
    Kit::Button *BackBtn = nullptr;
    Kit::Button *CloseBtn = nullptr;
    Kit::Button *HelpBtn = nullptr;

    // Parts of the body the user reads (rebuilt with it).
    Kit::Label *amountLabel = nullptr;
    QList<Kit::Label *> stepLabels;
    QStringList stepImages;
    Kit::View *hintStrip = nullptr;
    Kit::Label *handleLabel = nullptr;
    Kit::Label *applyTimeLabel = nullptr;
    Kit::Button *submitButton = nullptr;
    Kit::Label *noticeLabel = nullptr;
    Kit::Control *accountPress = nullptr;

private:
    double buildSteps(double w);
    double buildFacts(double top, double w);
    double buildTradeBox(double top, double w);
    void showFinished(const std::shared_ptr<AlipayZhuanZhangModel> &model);

    OneAction m_submitting;
    OneAction m_loadingOrder;
    // Set once the page goes: the field's end of editing then says nothing.
    bool m_leaving = false;
};
