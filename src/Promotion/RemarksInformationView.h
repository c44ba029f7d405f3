#pragma once

#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextView.h"
#include "Promotion/Models/MyCommercialTenantModel.h"

namespace Kit {
class Button;
class Label;
class TextField;
} // namespace Kit

// 备注信息: the remark name and a note of at most 200 characters that the seller gives one of its
// down-line merchants, sent after a confirmation. The record and the list are left as they are:
// the list shows the new remark after its next pull-down.
class RemarksInformationView : public ShareView, public Kit::TextViewDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    RemarksInformationView(const QRectF &frame, const std::shared_ptr<MyCommercialTenantModel> &model);

    // "提交": asks "是否提交备注信息".
    void submitTapped();
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    void textViewDidBeginEditing(Kit::TextView *textView) override;
    void textViewDidEndEditing(Kit::TextView *textView) override;
    bool shouldChangeTextInRange(Kit::TextView *textView, int location, int length, const QString &replacement) override;

    std::shared_ptr<MyCommercialTenantModel> model;
    Kit::TextField *textField = nullptr;
    Kit::TextView *textView = nullptr;
    Kit::Label *placeholderLabel = nullptr;
    Kit::Button *button = nullptr;
    // Requests sent and replies taken (tests wait for them).
    int requests = 0;
    int replies = 0;

private:
    void setButtonReady(bool ready);
    void send();
};
