/*
 * Edits the shop notice under a length limit and saves it. Typing passes through
 * shouldChangeTextInRange before it lands and textViewDidChange afterwards, with the limits
 * themselves kept in ShopSetupRules. save sends the text through a OneAction, and a stored notice
 * goes to the callback before the page leaves its parent.
 */
#include "Shop/Setup/ShopPageView.h"

#include "Account/ReplyFailureText.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Shop/Setup/ShopSetupRules.h"


ShopPageView::ShopPageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = frame.width();
    setTitleName(QStringLiteral("修改店铺公告"));
    setIsBackBtn(true);

    saveButton = new Kit::Button(QRectF(W - 60, 5, 50, 30));
    saveButton->setTitle(QStringLiteral("保存 "));
    saveButton->setTitleColor(Qt::black);
    saveButton->titleLabel()->setFont(Kit::systemFont(16));
    saveButton->addTarget(this, [this] { save(); });
    topImageView->addSubview(saveButton);

    const double top = topImageView->frame().bottom() + 20;
    shopPageView = new Kit::TextView(QRectF(10, top, W - 20, 150));
    shopPageView->setFont(Kit::boldSystemFont(18));
    shopPageView->setTextColor(Qt::black);
    shopPageView->setBackgroundColor(Qt::white);
    shopPageView->setBorderWidth(1);
    shopPageView->setBorderColor(Qt::lightGray);
    shopPageView->setCornerRadius(5);
    shopPageView->setDelegate(this);
    addSubview(shopPageView);

    lbAnounces = new Kit::Label(QRectF(10, top + 150, W - 100, 25));
    lbAnounces->setText(QStringLiteral("*请输入店铺公告，最多五十字"));
    lbAnounces->setFont(Kit::systemFont(13));
    lbAnounces->setTextColor(Qt::gray);
    addSubview(lbAnounces);

    lbNums = new Kit::Label(QRectF(W - 90, top + 150, 80, 25));
    lbNums->setFont(Kit::systemFont(13));
    lbNums->setTextColor(Qt::gray);
    lbNums->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addSubview(lbNums);
    refreshCounter();
}

void ShopPageView::setNotice(const QString &text)
{
    shopPageView->setText(text);
    // The counter is refreshed by hand, so it is right whether or not setting the text reaches the
    // delegate.
    refreshCounter();
}

void ShopPageView::refreshCounter()
{
    lbNums->setText(ShopSetupRules::noticeCounter(shopPageView->text()));
}

// With 48 units in the field, pasting 5 at the end would make 53: noticeEdit leaves the 2 that
// fit, replaceRange puts them in, and the false result keeps the full paste out. A lone line break
// closes the keyboard instead of entering the text.
bool ShopPageView::shouldChangeTextInRange(Kit::TextView *textView, int location, int length,
                                           const QString &replacement)
{
    const auto edit = ShopSetupRules::noticeEdit(textView->text(), location, length, replacement);
    if (edit.endEditing) {
        textView->resignFirstResponder();
        return false;
    }
    if (edit.accept)
        return true;
    // The part that fits goes in as a change of its own, in place of the refused one.
    if (!edit.insertion.isEmpty())
        textView->replaceRange(location, length, edit.insertion);
    return false;
}

// Second guard, for text that got past the check above. The text is set again just when the cut
// shortened it, so a further pass over the cut text changes nothing.
void ShopPageView::textViewDidChange(Kit::TextView *textView)
{
    const QString cut = ShopSetupRules::cutNotice(textView->text());
    if (cut != textView->text())
        textView->setText(cut);
    refreshCounter();
}

void ShopPageView::HideKeyBoard()
{
    shopPageView->resignFirstResponder();
}

// A press that reaches the page closes the keyboard, then takes its usual course in the base
// class.
void ShopPageView::mousePressEvent(QMouseEvent *event)
{
    HideKeyBoard();
    ShareView::mousePressEvent(event);
}

void ShopPageView::save()
{
    // Copied before the request, so the callback gets the text that was sent even if the field
    // changes while the reply is awaited.
    const QString notice = shopPageView->text();
    m_saving.run([&](OneAction::Done done) {
        auto *net = new X_Net(this);
        net->completion = [this, done, notice](const QVariant &data, bool, bool networkError) {
            // Comes before the branches so that a refusal, which returns early, also ends the
            // action.
            done();
            // Only a stored notice goes back to the settings page; a refusal keeps the text here.
            if (!ShopSetupRules::isSavedReply(data)) {
                // ReplyFailureText may return nothing, and then no toast appears.
                if (const auto text = ReplyFailureText::text(data, networkError, QStringLiteral("修改失败")))
                    Kit::Toast::show(*text);
                return;
            }
            if (callback)
                callback(notice);
            removeFromSuperview();
        };
        net->RequestData(29, ShopSetupRules::noticeParams(notice, Singleton::shareInstance()->sellerId()));
    });
}
