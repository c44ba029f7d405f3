#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/TextView.h"

namespace Kit {
class Button;
class Label;
} // namespace Kit

// 修改店铺公告: the shop notice, at most 50 UTF-16 units. The opener fills `shopPageView` with
// the current notice (then calls refreshCounter) and sets `callback`, which receives the saved
// notice; a refused or failed save keeps the page open with its text.
class ShopPageView : public ShareView, public Kit::TextViewDelegate
{
    Q_OBJECT

public:
    ShopPageView(const QRectF &frame, qint64 showType);

    // The notice's text view (the member is named after the page's own name elsewhere).
    Kit::TextView *shopPageView = nullptr;
    Kit::Label *lbNums = nullptr;
    Kit::Label *lbAnounces = nullptr;
    Kit::Button *saveButton = nullptr;

    // Fills the text view and the counter.
    void setNotice(const QString &text);
    void save();
    void HideKeyBoard();

    bool shouldChangeTextInRange(Kit::TextView *textView, int location, int length,
                                 const QString &replacement) override;
    void textViewDidChange(Kit::TextView *textView) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void refreshCounter();
    OneAction m_saving;
};
