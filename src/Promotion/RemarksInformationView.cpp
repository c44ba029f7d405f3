/*
 * Builds a form with a name field and a note, and sends both to the server once the user has
 * confirmed a dialog. The path runs from the button through submitTapped to the alert, whose
 * answer arrives in clickedButtonAtIndex; that calls send and greys the button. The note's
 * delegate methods work alongside: they switch the placeholder, hold typing to the limit through
 * RemarksInformationRules, and make the button ready again when editing ends with text in the
 * note.
 */
#include "Promotion/RemarksInformationView.h"

#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextField.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "Promotion/RemarksInformationRules.h"

// A null record is replaced by a new empty one, so the code below and send can read model without
// a check.
RemarksInformationView::RemarksInformationView(const QRectF &frame, const std::shared_ptr<MyCommercialTenantModel> &record)
    : ShareView(frame, qint64(1))
    , model(record ? record : std::make_shared<MyCommercialTenantModel>())
{
    const double W = Kit::Screen::width();
    setTitleName(QStringLiteral("备注信息"));
    setIsBackBtn(true);
    // A tap anywhere outside the inputs closes the keyboard.
    auto *backdrop = new Kit::Control(QRectF(0, 60, W, Kit::Screen::height() - 60));
    // The lambda reads the two members only when a tap comes, so it can be connected before the
    // inputs are created below.
    backdrop->addTarget(this, [this] {
        textField->resignFirstResponder();
        textView->resignFirstResponder();
    });
    addSubview(backdrop);

    auto *nameCard = new Kit::View(QRectF(0, 70, W, 100));
    nameCard->setBackgroundColor(Qt::white);
    addSubview(nameCard);
    auto *nameTitle = new Kit::Label(QRectF(20, 10, 100, 30));
    nameTitle->setText(QStringLiteral("备注名"));
    nameCard->addSubview(nameTitle);
    textField = new Kit::TextField(QRectF(15, 50, W - 30, 40));
    textField->setBorderStyle(Kit::TextBorderStyle::Line);
    textField->setBorderWidth(1);
    textField->setBorderColor(QColor(0xAA, 0xAA, 0xAA));
    textField->setPlaceholder(QStringLiteral("添加备注名"));
    textField->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textField->setClearButtonMode(Kit::TextFieldViewMode::WhileEditing);
    if (model->hasRemarksName)
        textField->setText(model->remarks_name);
    nameCard->addSubview(textField);

    auto *noteCard = new Kit::View(QRectF(0, 180, W, 150));
    noteCard->setBackgroundColor(Qt::white);
    addSubview(noteCard);
    auto *noteTitle = new Kit::Label(QRectF(20, 10, 100, 30));
    noteTitle->setText(QStringLiteral("描述"));
    noteCard->addSubview(noteTitle);
    textView = new Kit::TextView(QRectF(15, 40, W - 30, 80));
    textView->setBorderWidth(1);
    textView->setBorderColor(Qt::lightGray);
    textView->setFont(Kit::systemFont(14));
    textView->setDelegate(this);
    noteCard->addSubview(textView);
    placeholderLabel = new Kit::Label(QRectF(0, 0, 230, 30));
    // Both views have noteCard as their parent, so the note's frame can be used as it is: on a 360
    // wide screen the centre is (180, 80).
    placeholderLabel->setCenter(textView->frame().center());
    placeholderLabel->setText(QStringLiteral("添加更多备注信息，最多可输入200个字符"));
    placeholderLabel->setFont(Kit::systemFont(12));
    placeholderLabel->setTextColor(Qt::lightGray);
    placeholderLabel->setBackgroundColor(Qt::transparent);
    // The label lies over the note, so it must let taps through for the note to take them at that
    // spot.
    placeholderLabel->setUserInteractionEnabled(false);
    noteCard->addSubview(placeholderLabel);
    // A stored note shows as it is, even one the server let grow past the limit.
    if (model->hasRemarksNote) {
        textView->setText(model->remarks_note);
        placeholderLabel->setHidden(true);
    }

    button = new Kit::Button(QRectF(50, 350, W - 100, 35));
    button->setTitle(QStringLiteral("提交"));
    button->setCornerRadius(5);
    button->addTarget(this, [this] { submitTapped(); });
    addSubview(button);
    setButtonReady(true);
}

// State and colour change together here, so the button's look keeps matching whether it takes
// taps.
void RemarksInformationView::setButtonReady(bool ready)
{
    button->setEnabled(ready);
    button->setBackgroundColor(ready ? QColor(0xFF, 0, 0) : Qt::lightGray);
}

void RemarksInformationView::submitTapped()
{
    auto *alert = new Kit::AlertView(QStringLiteral("提示"), QStringLiteral("是否提交备注信息"), this, QStringLiteral("取消"),
                                     { QStringLiteral("确定") });
    alert->show();
}

// Any button but the cancel one counts as consent; the alert from submitTapped has just one such
// button.
void RemarksInformationView::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    if (buttonIndex == alertView->cancelButtonIndex())
        return;
    send();
    // Keeps a second tap from sending the same remark again; textViewDidEndEditing makes the
    // button ready once more.
    setButtonReady(false);
}

void RemarksInformationView::send()
{
    auto *net = new X_Net(this);
    // Set before RequestData is called, so a reply always finds its handler.
    net->completion = [this](const QVariant &reply, bool, bool networkError) {
        ++replies;
        // An unreachable host has been told as "网络异常" already; a vaguer word must not cover it.
        if (!networkError)
            Kit::Toast::show(RemarksInformationRules::outcomeText(reply));
    };
    ++requests;
    // The two texts are read now, after the confirmation, not at the moment the button was tapped.
    net->RequestData(160, { { QStringLiteral("UploadAction"), QStringLiteral("set_extension_remark") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("c_seller_id"), model->seller_id },
                            { QStringLiteral("remarks_name"), textField->text() },
                            { QStringLiteral("remarks_phone"), model->mobileStr },
                            { QStringLiteral("note"), textView->text() } });
}

void RemarksInformationView::textViewDidBeginEditing(Kit::TextView *)
{
    placeholderLabel->setHidden(true);
}

// An emptied note gets its placeholder back and leaves the button as it was; a note with text
// makes the button ready.
void RemarksInformationView::textViewDidEndEditing(Kit::TextView *view)
{
    if (view->text().isEmpty()) {
        placeholderLabel->setHidden(false);
        return;
    }
    setButtonReady(true);
}

// True lets the view apply the edit itself. For a refused edit the shortened text is written here,
// and false keeps the full replacement from going in as well.
bool RemarksInformationView::shouldChangeTextInRange(Kit::TextView *view, int location, int length, const QString &replacement)
{
    const auto edit = RemarksInformationRules::fitUnits(view->text(), location, length, replacement);
    if (edit.accept)
        return true;
    if (edit.replaceWith) {
        const QString text = view->text();
        // With 198 units and the caret at the end, pasting "abcd" gives a replaceWith of "ab", so
        // the note ends at exactly 200.
        view->setText(text.left(location) + *edit.replaceWith + text.mid(location + length));
        // setText replaced the whole content, so the caret is put behind the inserted piece: 198
        // plus 2 gives 200.
        view->setSelectedRange(location + int(edit.replaceWith->size()), 0);
    }
    return false;
}
