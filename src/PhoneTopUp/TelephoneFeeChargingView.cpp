/*
 * Takes a phone number and a face value, has the server check the pair and opens the confirmation
 * page. The reply to getAdsData() builds the controls. A typed or picked number goes to
 * getAffiliationData(), whose carrier goes on to getData(), and the offers from there switch
 * amounts on through orangeColorButton(). buttonAction() stores the tapped offer in m_chosen,
 * which confirmButtonAction() needs, and grayColorButton() takes the choice back. Requests overlap
 * with typing, so the number is captured when a request leaves and compared with the field when
 * the reply arrives.
 */
#include "PhoneTopUp/TelephoneFeeChargingView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "CrossBorder/SeaBuyChooseVC.h"
#include "Kit/AlertView.h"
#include "Kit/Button.h"
#include "Kit/ContactsPicker.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/X_Net.h"
#include "PhoneTopUp/ConfirmPhoneFreeView.h"
#include "PhoneTopUp/PhoneFreeRecordView.h"
#include "PhoneTopUp/TelephoneFeeRules.h"
#include "Promotion/ShareTaskView.h"
#include "Search/GoodsListVC.h"

namespace {

const QColor unavailableGrey = Kit::RGBColor(221, 221, 221);
const QColor availableOrange = Kit::RGBColor(251, 61, 0);
// Amount i has its button at tag 1000 + i and its label at 2000 + i, so amount 3 is found at 1003
// and 2003. The bases must stay further apart than the number of amounts, or a lookup by tag would
// meet the wrong widget.
constexpr int amountTag = 1000;
constexpr int amountLabelTag = 2000;
constexpr int coverTag = 3000;
constexpr int panelTag = 8888;
// The amounts end at 66 + 215 = 281 and the line below them sits at 291, so at this height the
// clipping panel hides both the line and the note label that starts at 292. The taller height
// uncovers them.
constexpr double panelHeight = 291;
constexpr double panelWithNoteHeight = 330;

// A reply without a "Code" gives an empty text here, which is not "0000" and so counts as a
// failure.
QString code(const QVariantMap &reply)
{
    return reply.value(QStringLiteral("Code")).toString();
}

} // namespace

TelephoneFeeChargingView::TelephoneFeeChargingView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    setTitleName(QStringLiteral("话费充值"));
    setIsBackBtn(true);
    const double W = frame.width();
    recordButton = new Kit::Button(QRectF(W - 100, 0, 90, 40));
    recordButton->setTitle(QStringLiteral("充值记录"));
    recordButton->setTitleColor(Qt::black);
    recordButton->titleLabel()->setFont(Kit::boldSystemFont(12));
    recordButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    recordButton->addTarget(this, [this] { assignmentLabelAction(); });
    topImageView->addSubview(recordButton);
    // The number field, the amounts and the confirm button are built only when this reply arrives,
    // which is why several handlers test for them first.
    getAdsData();
}

void TelephoneFeeChargingView::assignmentLabelAction()
{
    ShareView::open<PhoneFreeRecordView>(Kit::Screen::bounds(), qint64(1));
}

void TelephoneFeeChargingView::getAdsData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        ++adsLoads;
        // A set listView means the controls already stand; building again would lay a second set
        // over the first.
        if (TelephoneFeeRules::unreadReply(reply) || listView)
            return;
        // The code is not tested: whatever list came is shown.
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // Anything but a list counts as no ads, and the page is still built, only without a banner
        // to look at.
        adsMutArray = data.typeId() == QMetaType::QVariantList ? FirstPageAdsModel::listFromJson(data)
                                                               : QList<std::shared_ptr<FirstPageAdsModel>>();
        // One URL per ad in the same order, because didSelectItemAtIndex() uses the banner's index
        // directly in adsMutArray.
        QList<QUrl> urls;
        for (const auto &ad : std::as_const(adsMutArray))
            urls.append(QUrl(ad->img_url));
        creatBannerScroll(urls);
    };
    net->RequestData(188, { { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_ads") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() } });
}

void TelephoneFeeChargingView::creatBannerScroll(const QList<QUrl> &urls)
{
    const double W = frame().width();
    BannerScrollView = new Kit::BannerView(QRectF(0, topImageView->frame().bottom(), W, W * 0.4), this);
    BannerScrollView->setDelegate(this);
    BannerScrollView->setImageURLs(urls, QStringLiteral("placeholder"));
    BannerScrollView->setAutoScroll(true);
    BannerScrollView->setPageControlAlignment(Qt::AlignHCenter);
    BannerScrollView->setCurrentPageDotColor(Qt::red);
    BannerScrollView->setPageDotColor(Qt::white);
    BannerScrollView->show();
    // This comes last because createList() places the panel by the banner's frame.
    createList(urls);
}

void TelephoneFeeChargingView::createList(const QList<QUrl> &urls)
{
    const double W = frame().width();
    // For a width of 375 the banner is 150 high and the panel starts 155 below the title bar.
    // Without ads the panel moves up to the title bar and lies over the empty banner, being the
    // later child.
    const double top = urls.isEmpty() ? topImageView->frame().bottom() : BannerScrollView->frame().bottom() + 5;
    listView = new Kit::View(QRectF(0, top, W, panelHeight), this);
    listView->setTag(panelTag);
    listView->setBackgroundColor(Qt::white);
    listView->setClipsToBounds(true);

    textField = new Kit::TextField(QRectF(10, 0, W - 60, 65), listView);
    textField->setBorderStyle(Kit::TextBorderStyle::None);
    textField->setFont(Kit::boldSystemFont(18));
    textField->setPlaceholder(QStringLiteral("请输入或选择要输入的号码"));
    textField->setKeyboardType(Kit::KeyboardType::NumberPad);
    textField->setDelegate(this);
    // Editing starts at a tap only: a page closing above must not hand the field the keyboard.
    textField->setFocusPolicy(Qt::ClickFocus);
    for (QWidget *part : textField->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::ClickFocus);
    textField->show();
    affiliationLabel = new Kit::Label(QRectF(W - 120, 0, 50, 65), listView);
    affiliationLabel->setFont(Kit::systemFont(12));
    affiliationLabel->setTextColor(Qt::lightGray);
    affiliationLabel->setAdjustsFontSizeToFitWidth(true);
    affiliationLabel->show();
    phoneBookButton = new Kit::Button(QRectF(W - 40, 20, 25, 25), listView);
    phoneBookButton->setImage(QStringLiteral("ico_telephone-book"));
    phoneBookButton->addTarget(this, [this] { tapPhoneImageViewAction(); });
    phoneBookButton->show();
    ShareMethod::AddLineWithFrame(QRectF(0, 65, W, 1), listView);

    centerView = new Kit::View(QRectF(0, 66, W, 215), listView);
    centerView->show();
    const QStringList faces = TelephoneFeeRules::faceValues();
    for (int i = 0; i < faces.size(); ++i) {
        // Three buttons to a row. For a width of 375, i = 4 falls in column 1 of row 1: x = 365 /
        // 3 + 10, about 131.7, y = 70 + 15 = 85, and the width is 105. The third row ends at 210,
        // just inside the 215 high area.
        auto *button = new Kit::Button(QRectF((i % 3) * (W - 10) / 3 + 10, (i / 3) * 70 + 15, (W - 60) / 3, 55),
                                       centerView);
        button->setTag(amountTag + i);
        button->setBorderWidth(1);
        button->setCornerRadius(10);
        auto *label = new Kit::Label(QRectF(QPointF(), button->frame().size()), button);
        label->setTag(amountLabelTag + i);
        label->setTextAlignment(Qt::AlignCenter);
        // This text is also data: orangeColorButton() and buttonAction() read the face value back
        // out of the label with faceValueOf(), so a change of wording here has to be matched
        // there.
        label->setAttributedText(ShareMethod::SetStrColorWithKeyWord(
            QStringLiteral("元"), faces.at(i) + QStringLiteral("元"), unavailableGrey, Kit::systemFont(13)));
        label->setFont(Kit::systemFont(23));
        // The label covers its whole button and would otherwise take the taps meant for it.
        label->setUserInteractionEnabled(false);
        label->show();
        button->addTarget(this, [this, i] { buttonAction(i); });
        button->show();
    }
    ShareMethod::AddLineWithFrame(QRectF(0, centerView->frame().bottom() + 10, W, 1), listView);
    maxCaseDoughLabel = new Kit::Label(QRectF(10, centerView->frame().bottom() + 11, W - 20, 40), listView);
    maxCaseDoughLabel->setFont(Kit::systemFont(13));
    maxCaseDoughLabel->setAdjustsFontSizeToFitWidth(true);
    maxCaseDoughLabel->show();
    listView->show();

    // The pay bar belongs to the page and not to listView, which clips its children and changes
    // its height.
    auto *bottom = new Kit::View(QRectF(0, frame().height() - 50, W, 50), this);
    bottom->setBackgroundColor(Qt::white);
    auto *payTitle = new Kit::Label(QRectF(10, 0, 50, 50), bottom);
    payTitle->setFont(Kit::systemFont(15));
    payTitle->setTextColor(Qt::gray);
    payTitle->setText(QStringLiteral("应付："));
    payTitle->show();
    dealWithLabel = new Kit::Label(QRectF(60, 0, W - 180, 50), bottom);
    dealWithLabel->setFont(Kit::systemFont(23));
    dealWithLabel->show();
    confirmButton = new Kit::Button(QRectF(W - 110, 0, 110, 50), bottom);
    confirmButton->setTitle(QStringLiteral("立即充值"));
    confirmButton->setTitleColor(Qt::white);
    confirmButton->titleLabel()->setFont(Kit::systemFont(15));
    confirmButton->addTarget(this, [this] { confirmButtonAction(); });
    confirmButton->show();
    bottom->show();
    // The starting look is set only now, because grayColorButton() uses the carrier, sum, note and
    // confirm controls without testing them.
    grayColorButton();
}

Kit::Button *TelephoneFeeChargingView::amountButton(int index) const
{
    // Gives null before the controls are built and for an index without a button, so the loops
    // over eight amounts can skip what is not there.
    return centerView ? qobject_cast<Kit::Button *>(centerView->viewWithTag(amountTag + index)) : nullptr;
}

// Paints one of three looks: orange with white text for the chosen amount, orange border and text
// on white for an available one, grey on white for the rest. Whether the button is enabled or
// selected is left to the caller.
void TelephoneFeeChargingView::setButtonLook(int index, bool available, bool chosen)
{
    Kit::Button *button = amountButton(index);
    if (!button)
        return;
    const QColor color = available ? availableOrange : unavailableGrey;
    button->setBorderColor(color);
    button->setBackgroundColor(chosen ? availableOrange : QColor(Qt::white));
    if (auto *label = qobject_cast<Kit::Label *>(button->viewWithTag(amountLabelTag + index)))
        label->setTextColor(chosen ? QColor(Qt::white) : color);
}

void TelephoneFeeChargingView::textFieldDidBeginEditing(Kit::TextField *)
{
    if (m_cover)
        return;
    // Created last, the cover lies above all other controls, so while the number is edited the
    // first tap anywhere on the page ends the editing instead of pressing a button. The test above
    // keeps it to one cover at a time.
    m_cover = new Kit::Button(QRectF(QPointF(), frame().size()), this);
    m_cover->setTag(coverTag);
    m_cover->addTarget(this, [this] { viewTapAction(); });
    m_cover->show();
}

void TelephoneFeeChargingView::viewTapAction()
{
    if (textField)
        textField->resignFirstResponder();
    // This may run inside the cover's own tap handler, so the cover must outlive the call;
    // deleting it at once would destroy the button while it is still delivering the tap. The
    // pointer is cleared right away, so the next editing gets a new cover.
    if (m_cover)
        m_cover->deleteLater();
    m_cover = nullptr;
}

// Returning true lets the field make the change itself; false means the page has already written
// the text, and the field must not insert the characters a second time.
bool TelephoneFeeChargingView::shouldChangeCharactersInRange(Kit::TextField *field, int location, int length,
                                                             const QString &replacement)
{
    const QString current = field->text();
    // The size follows the text as it was before this change: 18 up to one character, 23 from two
    // on.
    field->setFont(Kit::boldSystemFont(current.size() < 2 ? 18 : 23));
    const TelephoneFeeRules::Typing typing = TelephoneFeeRules::type(current, location, length, replacement);
    if (typing.completes) {
        viewTapAction();
        // The text has to be in the field before the next step, since both isMobilephone() and
        // getAffiliationData() read the number from there and not from `typing`.
        field->setText(typing.text);
        if (isMobilephone())
            getAffiliationData();
        return false;
    }
    if (typing.clearsChoice)
        grayColorButton();
    // Works out what the field would hold if it made the change alone; only when type() wants a
    // different text does the page write it.
    QString plain = current;
    plain.replace(location, length, replacement);
    if (plain == typing.text)
        return true;
    // Display spaces went in before the change: the page writes the whole text.
    field->setText(typing.text);
    return false;
}

// Not a silent test: a number that fails also brings up the toast, so call it once per attempt.
bool TelephoneFeeChargingView::isMobilephone()
{
    if (TelephoneFeeRules::isMobilephone(textField->text()))
        return true;
    Kit::Toast::show(QStringLiteral("请确认手机号是否输入正确"));
    return false;
}

void TelephoneFeeChargingView::getAffiliationData()
{
    // The digits are kept for the reply, which may arrive after the user has typed on; the same
    // value goes out in the request, so question and comparison cannot differ.
    const QString asked = TelephoneFeeRules::digitsOf(textField->text());
    auto *net = new X_Net(this);
    net->completion = [this, asked](const QVariant &reply, bool, bool) {
        ++carrierLoads;
        // A reply for a number no longer in the field would show another number's carrier.
        if (TelephoneFeeRules::unreadReply(reply) || !textField || !TelephoneFeeRules::replyStillCurrent(asked, textField->text()))
            return;
        const QVariantMap map = reply.toMap();
        if (code(map) != u"0000") {
            Kit::Toast::show(QStringLiteral("请确认手机号是否输入正确"));
            // Without a carrier no offer can be asked for, so the amounts, the choice and the
            // confirm button all go back to grey.
            grayColorButton();
            return;
        }
        affiliationLabel->setText(map.value(QStringLiteral("Data")).toMap().value(QStringLiteral("carrier")).toString());
        affiliationLabel->setHidden(false);
        // The second lookup depends on the first: the offers are asked for by number and carrier
        // together.
        getData(affiliationLabel->text());
    };
    net->RequestData(182, { { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_mobilephone_service") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("mobilephone"), asked } });
}

void TelephoneFeeChargingView::getData(const QString &carrier)
{
    const QString asked = TelephoneFeeRules::digitsOf(textField->text());
    auto *net = new X_Net(this);
    net->completion = [this, asked](const QVariant &reply, bool, bool) {
        ++offerLoads;
        if (TelephoneFeeRules::unreadReply(reply) || !textField || !TelephoneFeeRules::replyStillCurrent(asked, textField->text()))
            return;
        const QVariantMap map = reply.toMap();
        if (code(map) != u"0000") {
            Kit::Toast::show(QStringLiteral("哟，姿势不对，再来一次！"));
            return;
        }
        // Offers of numbers looked up earlier on this page stay: the list is never emptied.
        dataMutArray.append(TelephoneFeeRules::offersFrom(map.value(QStringLiteral("Data"))));
        orangeColorButton();
    };
    net->RequestData(182, { { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_vexorecharge_config") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("mobile"), asked },
                            { QStringLiteral("carrier"), carrier } });
}

void TelephoneFeeChargingView::orangeColorButton()
{
    for (int i = 0; i < 8; ++i) {
        Kit::Button *button = amountButton(i);
        auto *label = button ? qobject_cast<Kit::Label *>(button->viewWithTag(amountLabelTag + i)) : nullptr;
        const auto face = label ? TelephoneFeeRules::faceValueOf(label->text()) : std::nullopt;
        // This method only switches amounts on. One without an offer keeps the state it had, and
        // switching off is left to grayColorButton().
        if (!face || !TelephoneFeeRules::offerFor(dataMutArray, *face))
            continue;
        button->setEnabled(true);
        // The selected state is passed on, so an amount already chosen keeps its filled look when
        // further offers arrive.
        setButtonLook(i, true, button->isSelected());
    }
    dealWithLabel->setTextColor(availableOrange);
    maxCaseDoughLabel->setTextColor(availableOrange);
}

void TelephoneFeeChargingView::buttonAction(int index)
{
    Kit::Button *tapped = amountButton(index);
    if (!tapped || !tapped->isEnabled())
        return;
    auto *tappedLabel = qobject_cast<Kit::Label *>(tapped->viewWithTag(amountLabelTag + index));
    const auto face = tappedLabel ? TelephoneFeeRules::faceValueOf(tappedLabel->text()) : std::nullopt;
    auto offer = face ? TelephoneFeeRules::offerFor(dataMutArray, *face) : nullptr;
    // Without an offer the previous choice stays as it was, because nothing has been changed up to
    // this point.
    if (!offer)
        return;
    for (int i = 0; i < 8; ++i) {
        if (Kit::Button *button = amountButton(i)) {
            // Every button is visited, not just the tapped one, so that the earlier choice loses
            // its selection and exactly one amount is filled.
            button->setSelected(i == index);
            setButtonLook(i, button->isEnabled(), i == index);
        }
    }
    m_chosen = offer;
    dealWithLabel->setText(TelephoneFeeRules::yuanText(offer->real_amount));
    if (!offer->text_value.isEmpty()) {
        maxCaseDoughLabel->setText(offer->text_value);
        listView->setFrame(QRectF(listView->frame().topLeft(), QSizeF(listView->frame().width(), panelWithNoteHeight)));
    }
    maxCaseDoughLabel->setTextColor(availableOrange);
    const auto amount = [](const QVariant &value) { return Money::fromVariant(value).value_or(Money()); };
    // Two sums are kept apart: total_amount goes out with the check in confirmButtonAction(),
    // while real_amount is what the pay bar shows as due.
    phoneFeeMoney = amount(offer->total_amount);
    phonePayMoney = amount(offer->real_amount);
    maxCaseDoughMoney = amount(offer->max_virtual_amount);
    maxGoldTicketMoney = amount(offer->max_goldstamp_amount);
    confirmButton->setBackgroundColor(availableOrange);
    confirmButton->setEnabled(true);
}

void TelephoneFeeChargingView::grayColorButton()
{
    // Before the controls are built there is nothing to grey out, and the labels used below do not
    // exist yet.
    if (!centerView)
        return;
    affiliationLabel->setHidden(true);
    for (int i = 0; i < 8; ++i) {
        if (Kit::Button *button = amountButton(i)) {
            button->setEnabled(false);
            button->setSelected(false);
            setButtonLook(i, false, false);
        }
    }
    dealWithLabel->setText(QStringLiteral("¥0.00"));
    dealWithLabel->setTextColor(unavailableGrey);
    maxCaseDoughLabel->setTextColor(unavailableGrey);
    phoneFeeMoney = phonePayMoney = maxCaseDoughMoney = maxGoldTicketMoney = Money();
    // With no choice confirmButtonAction() returns at once, and a check reply still on its way is
    // compared with null instead of an offer the user has dropped.
    m_chosen.reset();
    confirmButton->setBackgroundColor(unavailableGrey);
    confirmButton->setEnabled(false);
}

void TelephoneFeeChargingView::tapPhoneImageViewAction()
{
    using Status = Kit::ContactsPicker::AuthorizationStatus;
    switch (Kit::ContactsPicker::authorizationStatus()) {
    case Status::NotDetermined:
        // The answer comes later through the callback; a refusal ends here without a message, and
        // the alert below appears on the next tap if the status is then Denied.
        Kit::ContactsPicker::requestAccess(this, [this](bool granted) {
            if (granted)
                addressBookAction();
        });
        return;
    case Status::Authorized:
        addressBookAction();
        return;
    case Status::Denied:
    case Status::Restricted: {
        auto *alert = new Kit::AlertView(QStringLiteral("温馨提示"), QStringLiteral("请您设置允许APP访问您的通讯录"), nullptr,
                                         QStringLiteral("确定"));
        alert->show();
        return;
    }
    }
}

void TelephoneFeeChargingView::addressBookAction()
{
    Kit::ContactsPicker::pickPhoneNumber(this, [this](const QString &number, const QString &) {
        pickedContactNumber(number);
    });
}

void TelephoneFeeChargingView::pickedContactNumber(const QString &number)
{
    if (!textField)
        return;
    textField->setFont(Kit::systemFont(23));
    // The number must be in the field first, because getAffiliationData() takes its digits from
    // there and compares the reply with it.
    textField->setText(TelephoneFeeRules::contactNumber(number));
    // A picked number goes to the lookup without the typed number's check.
    getAffiliationData();
}

void TelephoneFeeChargingView::confirmButtonAction()
{
    if (!m_chosen || !confirmButton->isEnabled())
        return;
    // Offer, carrier and number are captured as they were at the tap. The copied pointer also
    // keeps the offer alive if grayColorButton() resets m_chosen before the reply comes, so the
    // comparison and the confirmation still have it.
    const auto offer = m_chosen;
    const QString carrier = affiliationLabel->text();
    const QString checkedText = textField->text();
    const QString checkedDigits = TelephoneFeeRules::digitsOf(checkedText);
    auto *net = new X_Net(this);
    net->completion = [this, offer, carrier, checkedText, checkedDigits](const QVariant &reply, bool, bool) {
        ++checkLoads;
        if (TelephoneFeeRules::unreadReply(reply) || !textField)
            return;
        const QVariantMap map = reply.toMap();
        // A refused check shows the server's own "Message" and keeps number and amount, so the
        // user can correct one of them and try again.
        if (code(map) != u"0000") {
            Kit::Toast::show(map.value(QStringLiteral("Message")).toString());
            return;
        }
        // The number or the amount changed while the check was out: the user checks again.
        if (!TelephoneFeeRules::checkStillCurrent(checkedDigits, textField->text(), m_chosen.get(), *offer))
            return;
        const QVariantMap data = map.value(QStringLiteral("Data")).toMap();
        const auto dict = TelephoneFeeRules::confirmationDict(data, checkedText, carrier, *offer);
        // Without a product id or a carrier the confirmation could not make its order.
        if (!dict)
            return;
        product_Id = data.value(QStringLiteral("productId"));
        ShareView::open<ConfirmPhoneFreeView>(Kit::Screen::bounds(), qint64(1), *dict);
    };
    net->RequestData(184, { { QStringLiteral("VexoRechargeAction"), QStringLiteral("get_checknumrecharge") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("mobilephone"), checkedDigits },
                            { QStringLiteral("amount"), phoneFeeMoney.toDouble() } });
}

void TelephoneFeeChargingView::didSelectItemAtIndex(Kit::BannerView *, int index)
{
    // The index comes from the banner view and is checked against the ads, so a tap on a page
    // without an ad behind it is ignored.
    if (index < 0 || index >= adsMutArray.size())
        return;
    const auto &ad = adsMutArray.at(index);
    JumpTo(ad->type.toString(), ad->Id);
}

void TelephoneFeeChargingView::JumpTo(const QString &type, const QVariant &pid)
{
    using Route = PlayGroundRules::Route;
    const QRectF screen = Kit::Screen::bounds();
    // The type arrives as text and is reduced to a number before a route is looked up; a type
    // whose route has no case here makes the tap do nothing.
    switch (TelephoneFeeRules::bannerRoute(PlayGroundRules::digitsValue(type))) {
    case Route::Activity:
        GetDataFromNet(pid, type);
        return;
    case Route::ShareTasks:
        ShareView::open<ShareTaskView>(screen, qint64(1));
        return;
    case Route::CrossBorder:
        ShareView::open<SeaBuyChooseVC>(screen, qint64(1));
        return;
    case Route::GoodsList:
        ShareView::open<GoodsListVC>(screen, true, QString(), pid, false);
        return;
    default:
        return;
    }
}

// Unlike the other routes, which open their page directly in JumpTo(), an activity needs a request
// first, so the work passes to ItemRouter with the options meant for banners.
void TelephoneFeeChargingView::GetDataFromNet(const QVariant &pid, const QString &)
{
    // The banner type is not sent: the activity's own type decides where it leads.
    ItemRouter::requestActivity(pid, TelephoneFeeRules::bannerActivityOptions(), this);
}
