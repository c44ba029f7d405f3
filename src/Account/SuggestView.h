#pragma once

#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextView.h"

namespace Kit {
class Button;
class Label;
class TextField;
} // namespace Kit

// The suggestion form: a text of at most 50 characters with its counter, a contact, and the
// send button; a sent suggestion ends with a thank-you alert that closes the page.
class SuggestView : public ShareView, public Kit::TextViewDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    SuggestView(const QRectF &frame, qint64 showType);

    Kit::TextView *contentTextView = nullptr;
    Kit::Label *PlaceHolderLab = nullptr;
    Kit::Label *lbNums = nullptr;
    Kit::TextField *textField = nullptr;
    Kit::Button *sendButton = nullptr;

    void BtnClicked();
    void HideKeyboard();

    bool shouldChangeTextInRange(Kit::TextView *textView, int location, int length,
                                 const QString &replacement) override;
    void textViewDidChange(Kit::TextView *textView) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void textChanged();
};
