/*
 * Builds the suggestion page and sends what is entered there. Typed changes pass through
 * SuggestionRules twice, before they reach the text view and after it has changed, and the
 * placeholder and counter follow the text that was kept. The send button checks both fields, posts
 * them, and on success shows an alert whose button slides the page away and removes it.
 */
#include "Account/SuggestView.h"

#include "Account/AccountReply.h"
#include "Account/ReplyFailureText.h"
#include "Account/SuggestionRules.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"

SuggestView::SuggestView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(QStringLiteral("改进建议"));
    const double top = topImageView->frame().bottom();

    // The frames below are chained from the title bar down: the counter, the contact field and the
    // button take their place from the bottom of the view above, so a new height here moves them
    // all.
    contentTextView = new Kit::TextView(QRectF(10, top + 20, W - 20, 100));
    contentTextView->setBackgroundColor(Qt::white);
    contentTextView->setFont(Kit::boldSystemFont(14));
    contentTextView->setBorderColor(Qt::gray);
    contentTextView->setBorderWidth(1);
    contentTextView->setCornerRadius(5);
    contentTextView->setDelegate(this);
    addSubview(contentTextView);

    PlaceHolderLab = new Kit::Label(QRectF(3, 3, contentTextView->frame().width() - 10, 50));
    PlaceHolderLab->setNumberOfLines(0);
    PlaceHolderLab->setFont(Kit::systemFont(15));
    PlaceHolderLab->setTextColor(Qt::lightGray);
    // The hint lies on top of the text view, so it is kept from taking the touches meant for the
    // field.
    PlaceHolderLab->setUserInteractionEnabled(false);
    PlaceHolderLab->setText(
        QStringLiteral("欢迎您留下对我们的宝贵意见和建议，帮助我们更好的改进。谢谢！"));
    contentTextView->addSubview(PlaceHolderLab);

    lbNums = new Kit::Label(QRectF(W - 80, contentTextView->frame().bottom(), 70, 20));
    lbNums->setTextAlignment(Qt::AlignRight);
    lbNums->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 14));
    // Uses the same formatting as later edits, so an untouched form reads "0/50".
    lbNums->setText(SuggestionRules::counterText(QString()));
    addSubview(lbNums);

    textField = new Kit::TextField(QRectF(20, contentTextView->frame().bottom() + 40, W - 40, 30));
    textField->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    textField->setBackgroundColor(Qt::white);
    textField->setFont(Kit::boldSystemFont(14));
    textField->setPlaceholder(QStringLiteral("请填写您的邮箱或手机号，以便我们联系您"));
    addSubview(textField);

    sendButton = new Kit::Button(QRectF(30, textField->frame().bottom() + 30, W - 60, 40));
    sendButton->setTitle(QStringLiteral("提交"));
    sendButton->setTitleColor(Qt::white);
    sendButton->titleLabel()->setFont(Kit::boldSystemFont(20));
    sendButton->setBackgroundColor(Kit::RGBColor(255, 61, 0));
    sendButton->setCornerRadius(10);
    sendButton->addTarget(this, [this] { BtnClicked(); });
    addSubview(sendButton);
}

void SuggestView::mousePressEvent(QMouseEvent *event)
{
    HideKeyboard();
    ShareView::mousePressEvent(event);
}

void SuggestView::HideKeyboard()
{
    contentTextView->resignFirstResponder();
    textField->resignFirstResponder();
}

// A lone "\n" is the return key and ends the editing. Pasted text that merely contains line breaks
// does not equal "\n" and goes on to the length check.
bool SuggestView::shouldChangeTextInRange(Kit::TextView *textView, int location, int length,
                                          const QString &replacement)
{
    if (replacement == QLatin1String("\n")) {
        textView->resignFirstResponder();
        return false;
    }
    const TextLimit::Edit edit
        = SuggestionRules::edit(textView->text(), location, length, replacement);
    if (edit.accept)
        return true;
    // The text is set here and the method still answers false, so the replacement is not inserted
    // a second time. With 48 characters and 5 more pasted at the end, the first 2 go in and the
    // counter reads "50/50".
    if (edit.replaceWith) {
        textView->setText(*edit.replaceWith);
        textChanged();
    }
    return false;
}

void SuggestView::textViewDidChange(Kit::TextView *)
{
    textChanged();
}

void SuggestView::textChanged()
{
    const QString text = contentTextView->text();
    // An input method may leave more than the limit while it composes.
    const QString limited = SuggestionRules::limited(text);
    // Written back only when something was cut, so ordinary typing does not reset the field's
    // text.
    if (limited != text)
        contentTextView->setText(limited);
    PlaceHolderLab->setHidden(!limited.isEmpty());
    lbNums->setText(SuggestionRules::counterText(limited));
}

void SuggestView::BtnClicked()
{
    const QString content = contentTextView->text();
    const QString contact = textField->text();
    if (const auto message = SuggestionRules::check(content, contact)) {
        Kit::Toast::show(*message);
        return;
    }
    const auto seller = Singleton::shareInstance()->sellerInfo;
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool networkError) {
        if (AccountReply::isSuccessMessage(data)) {
            auto *alert
                = new Kit::AlertView(QStringLiteral("提示"),
                                     QStringLiteral("您的意见我们已经收到，我们表示万分的感谢！"),
                                     this, QStringLiteral("确定并返回"));
            alert->show();
            return;
        }
        // ReplyFailureText may give no text; the failure then passes without a toast.
        if (const auto text
            = ReplyFailureText::text(data, networkError, QStringLiteral("提交失败")))
            Kit::Toast::show(*text);
    };
    // Without a seller summary the user_id goes out as an invalid QVariant; the suggestion is
    // still sent.
    net->RequestData(114,
                     { { QStringLiteral("sellerAction"), QStringLiteral("seller_set_suggestion") },
                       { QStringLiteral("user_id"), seller ? seller->seller_id : QVariant() },
                       { QStringLiteral("content"), content },
                       { QStringLiteral("contact"), contact } });
}

// The alert has a single button, so the index is not looked at. The page moves right by its own
// width in 0.3 seconds and is removed only when the animation ends, or it would vanish before
// sliding.
void SuggestView::clickedButtonAtIndex(Kit::AlertView *, int)
{
    const double width = frame().width();
    Kit::animate(
        0.3, [this, width] { setCenter(center() + QPointF(width, 0)); },
        [this](bool) { removeFromSuperview(); });
}
