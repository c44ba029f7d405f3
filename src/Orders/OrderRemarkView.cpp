/*
 * Edits a private note and saves it either on a customer or on an order, as isCustomerNote
 * decides. BtnClick sends the text through X_Net, with m_saving holding back a second save while
 * one runs. On success the callback gets the saved text and the page closes; otherwise the page
 * stays open with the text still in the editor.
 */
#include "Orders/OrderRemarkView.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/TextField.h"
#include "Kit/TextView.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

#include <QPointer>

OrderRemarkView::OrderRemarkView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(QColor(240, 240, 240));
    setIsBackBtn(true);
    buildEditor();
}

// The shared constructor builds the page first, and the title is set afterwards.
OrderRemarkView::OrderRemarkView(const QRectF &frame, const QString &title)
    : OrderRemarkView(frame, qint64(1))
{
    setTitleName(title);
}

void OrderRemarkView::buildEditor()
{
    const double W = frame().width();
    doneButton = new Kit::Button(QRectF(W - 50, 5, 44, 30), topImageView);
    doneButton->setTitle(QStringLiteral("完成"));
    doneButton->setTitleColor(Qt::black);
    doneButton->setBackgroundColor(Qt::transparent);
    doneButton->setTag(240);
    doneButton->addTarget(this, [this] { BtnClick(doneButton); });
    doneButton->show();

    textView
        = new Kit::TextView(QRectF(20, topImageView->frame().bottom() + 10, W - 40, 220), this);
    textView->setFont(Kit::systemFont(15));
    textView->show();

    hintLabel = new Kit::Label(QRectF(20, textView->frame().bottom(), W - 40, 30), this);
    hintLabel->setNumberOfLines(0);
    hintLabel->setBackgroundColor(Qt::transparent);
    hintLabel->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintLabel->setTextColor(Qt::black);
    hintLabel->setFont(Kit::systemFont(18));
    hintLabel->setText(QStringLiteral("*该备注买家不可见"));
    hintLabel->show();
}

void OrderRemarkView::setRemark(const QString &text)
{
    textView->setText(text);
}

// A press that reaches the page itself ends text editing and is then passed on to ShareView.
void OrderRemarkView::mousePressEvent(QMouseEvent *event)
{
    Kit::endEditing(this);
    ShareView::mousePressEvent(event);
}

void OrderRemarkView::BtnClick(Kit::Button *)
{
    // The text is read once, so the callback receives exactly what was sent even if the user types
    // on while waiting.
    const QString note = textView->text();
    const bool customer = isCustomerNote();
    // One save at a time.
    m_saving.run([&](OneAction::Done done) {
        // The completion copies what it needs because it runs after BtnClick has returned, when
        // the locals captured by reference outside are gone.
        auto *net = new X_Net(this);
        net->completion = [this, done, note, customer](const QVariant &data, bool, bool) {
            // done() comes first so that each outcome, success or refusal, allows another save.
            done();
            const QVariantMap reply = data.toMap();
            const QString message = reply.value(QStringLiteral("Message")).toString();
            // Success is recognised by the message text alone. A reply that is not a map gives an
            // empty message, so the page stays open and shows no toast.
            if (message == u"成功") {
                if (callback)
                    callback(note);
                if (!customer)
                    Kit::Toast::show(message);
                back();
                return;
            }
            // A refused note says why, for a customer's note too.
            if (!message.trimmed().isEmpty())
                Kit::Toast::show(message);
        };
        // The two saves differ in request number, action name and key: a customer's note goes by
        // user_ID, sent as decimal text, an order's note by Order_No.
        if (customer) {
            net->RequestData(
                86,
                { { QStringLiteral("userAction"), QStringLiteral("set_user_note") },
                  { QStringLiteral("user_id"), QString::asprintf("%d", user_ID) },
                  { QStringLiteral("note"), note },
                  { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
        } else {
            net->RequestData(
                12,
                { { QStringLiteral("orderAction"), QStringLiteral("update_note") },
                  { QStringLiteral("order_no"), Order_No },
                  { QStringLiteral("note"), note },
                  { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
        }
    });
}
