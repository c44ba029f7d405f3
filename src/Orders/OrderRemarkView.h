#pragma once

#include "Common/OneAction.h"
#include "Common/ShareView.h"

namespace Kit {
class Button;
class Label;
class TextView;
} // namespace Kit

// The merchant's note editor: a text area, the hint that the buyer never sees the note, and
// "完成". The title chooses what is noted: "客户备注" a customer (request 86 "set_user_note"),
// any other title an order (request 12 "update_note"). A save the server answers with "成功"
// hands the text to the opener's callback and closes the editor; a refused save shows the
// server's message and keeps the editor open with the text typed.
class OrderRemarkView : public ShareView
{
    Q_OBJECT

public:
    OrderRemarkView(const QRectF &frame, qint64 showType);
    OrderRemarkView(const QRectF &frame, const QString &title);

    void setRemark(const QString &text);
    void setOrder_No(const QString &orderNo) { Order_No = orderNo; }
    void setUser_ID(int userId) { user_ID = userId; }
    void BtnClick(Kit::Button *button);

    bool isCustomerNote() const { return titleName == u"客户备注"; }

    Kit::TextView *textView = nullptr;
    Kit::Button *doneButton = nullptr;
    Kit::Label *hintLabel = nullptr;
    QString Order_No;
    int user_ID = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildEditor();
    OneAction m_saving;
};
