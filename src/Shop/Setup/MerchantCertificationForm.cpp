/*
 * Builds the shared parts of a merchant certification page around the base form's table: a header
 * with two kind buttons and a footer with address, SMS code and submit. The constructor only sets
 * the options the base form works from, and CreatUI makes the controls, so until it has run the
 * control pointers are null. A tap on a kind button settles both check marks and then calls
 * SelectShopType, where the subclass rebuilds its rows. Address text takes its own path, through
 * textFieldDidEndEditing to the subclass's addressEntered.
 */
#include "Shop/Setup/MerchantCertificationForm.h"

#include "Common/ShareButton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/RadioButton.h"
#include "Kit/TextField.h"
#include "Kit/UserDefaults.h"

namespace {

Kit::View *addressRule(double y, double width)
{
    auto *view = new Kit::View(QRectF(0, y, width, 1));
    view->setBackgroundColor(Kit::RGBColor(230, 230, 230));
    return view;
}

} // namespace

MerchantCertificationForm::MerchantCertificationForm(const QRectF &frame, qint64 showType)
    : CertificationFormView(frame, showType, QStringLiteral("商户认证"))
{
    sectionHeaderHeight = 1;
    sectionFooterHeight = 10;
    clearCodeOnBegin = true;
    photoSection = 1;
    // Rows 0 to 2 use their own row number as the photo type, so row 2 gives 2, while row 3 and
    // later give -1.
    photoTypeForRow = [](int row) { return row <= 2 ? row : -1; };
    codeRequest.type = 153;
    // The phone number is read from the user defaults when this function is called, not when the
    // form is built, so a number stored in between is picked up.
    codeRequest.params = [] {
        return QVariantMap{{QStringLiteral("mobile"),
                            Kit::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("mall_phone"))}};
    };
    codeRequest.refusalText = QStringLiteral("验证码获取失败");
}

bool MerchantCertificationForm::isOnlineChecked() const
{
    // Before CreatUI there is no button yet, and the answer is then false, the same as for the
    // offline kind that starts checked.
    return OnLineShopBtn && OnLineShopBtn->isChecked();
}

void MerchantCertificationForm::CreatUI(const QString &submitTitle)
{
    buildTable(40);
    const double W = width();

    auto *header = new Kit::View(QRectF(0, 0, W, 40));
    header->setBackgroundColor(Qt::white);
    auto *kind = new Kit::Label(QRectF(10, 0, W / 3 - 10, 40));
    kind->setFont(Kit::systemFont(14));
    kind->setText(QStringLiteral("商户类型"));
    header->addSubview(kind);
    // The header is split into thirds of W: the caption, the offline button at W / 3 and the
    // online button at W * 2 / 3.
    DownLineShopBtn = new Kit::RadioButton(QStringLiteral("qrBtn1"), QRectF(W / 3, 5, W / 3, 30));
    DownLineShopBtn->setTitle(QStringLiteral("线下门店"));
    DownLineShopBtn->titleLabel()->setFont(Kit::systemFont(14));
    DownLineShopBtn->setChecked(true);
    header->addSubview(DownLineShopBtn);
    OnLineShopBtn = new Kit::RadioButton(QStringLiteral("qrBtn1"), QRectF(W * 2 / 3, 5, W / 3, 30));
    OnLineShopBtn->setTitle(QStringLiteral("线上网店"));
    OnLineShopBtn->titleLabel()->setFont(Kit::systemFont(14));
    header->addSubview(OnLineShopBtn);
    // The buttons sit on a header the table owns; the group rule works on them directly, so
    // the kind stays right before the header is shown.
    DownLineShopBtn->addTarget(this, [this] {
        // The other button is cleared before SelectShopType runs, so isOnlineChecked() already
        // gives the new kind while the rows are rebuilt.
        OnLineShopBtn->setChecked(false);
        SelectShopType();
    });
    OnLineShopBtn->addTarget(this, [this] {
        DownLineShopBtn->setChecked(false);
        SelectShopType();
    });
    TablView->setTableHeaderView(header);

    auto *footer = new Kit::View(QRectF(0, 0, W, 240));
    footer->setBackgroundColor(Kit::RGBColor(242, 242, 242));
    // The block's 112 points are the title (0 to 30), a rule, the map line (31 to 71), a rule and
    // the text field (72 to 112). A change to one height moves everything below it, including the
    // code strip at 122, which leaves a gap of 10.
    auto *address = new Kit::View(QRectF(0, 0, W, 112));
    address->setBackgroundColor(Qt::white);
    auto *title = new Kit::Label(QRectF(10, 0, W - 20, 30));
    title->setFont(Kit::systemFont(14));
    title->setText(QStringLiteral("联系（店铺）地址"));
    address->addSubview(title);
    address->addSubview(addressRule(30, W));
    auto *pin = new Kit::ImageView(QRectF(10, 41, 20, 20));
    pin->setImageNamed(QStringLiteral("ico-location"));
    address->addSubview(pin);
    AddressLab = new Kit::Label(QRectF(35, 31, W - 70, 40));
    AddressLab->setFont(Kit::systemFont(14));
    AddressLab->setTextColor(Qt::gray);
    AddressLab->setText(QStringLiteral("请通过地图选择街道/商场/店铺等"));
    address->addSubview(AddressLab);
    auto *arrow = new Kit::ImageView(QRectF(W - 25, 43, 15, 15));
    arrow->setImageNamed(QStringLiteral("ico_arrowRight"));
    address->addSubview(arrow);
    // Added after the label and the arrow so that it lies above them and takes taps across the
    // full width of the line.
    AddressLine = new Kit::Button(QRectF(0, 31, W, 40));
    AddressLine->addTarget(this, [this] { GOSelelctView(); });
    address->addSubview(AddressLine);
    address->addSubview(addressRule(71, W));
    AddressTextFiled = new Kit::TextField(QRectF(10, 72, W - 20, 40));
    AddressTextFiled->setFont(Kit::systemFont(14));
    AddressTextFiled->setPlaceholder(QStringLiteral("详细地址（如门牌号等）"));
    AddressTextFiled->setDelegate(this);
    address->addSubview(AddressTextFiled);
    footer->addSubview(address);
    buildCodeStrip(footer, 122, 40);
    buildSubmit(footer, 172, submitTitle);
    TablView->setTableFooterView(footer);
}

void MerchantCertificationForm::GOSelelctView()
{
    HideKeyBoard();
    isSelectAddress = true;
}

void MerchantCertificationForm::textFieldDidEndEditing(Kit::TextField *textField)
{
    if (textField == AddressTextFiled) {
        // An empty field is not reported. The return below applies either way, so the base form
        // never handles the address field as one of its own.
        if (!textField->text().isEmpty())
            addressEntered(textField->text());
        return;
    }
    CertificationFormView::textFieldDidEndEditing(textField);
}
