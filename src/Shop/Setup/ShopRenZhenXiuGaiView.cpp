/*
 * Shows a stored merchant certification and sends it again after changes. GetShopInfo loads the
 * record, and its callback fills Info and then runs CreatUI, which ends by letting SelectShopType
 * build the rows and request values. Until the record arrives Info is null and SureAndSubmit does
 * nothing. An entered address waits in AddressDic and joins the request values at submission.
 */
#include "Shop/Setup/ShopRenZhenXiuGaiView.h"

#include "Common/Singleton.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RadioButton.h"
#include "Kit/TextField.h"
#include "Kit/UserDefaults.h"
#include "Shop/Setup/CertificationRecordLoader.h"
#include "Shop/Setup/Models/MapAddress.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

ShopRenZhenXiuGaiView::ShopRenZhenXiuGaiView(const QRectF &frame, qint64 showType)
    : MerchantCertificationForm(frame, showType)
{
    setBackgroundColor(Kit::RGBColor(242, 242, 242));
    photoCanXiuGai = true;
    GetShopInfo();
}

void ShopRenZhenXiuGaiView::GetShopInfo()
{
    CertificationRecordLoader::loadShopRecord(this, true, [this](const QVariant &reply, bool networkError) {
        // The record comes from the shared instance, which outlives this page, so finding one
        // there is not enough: the reply itself must count as answered.
        const auto record = Singleton::shareInstance()->ShopRenZhenModel;
        if (!record || !CertificationRecordLoader::answered(reply)) {
            // The top bar only; the back button still works.
            CertificationRecordLoader::showLoadFailure(reply, networkError);
            return;
        }
        // Info must be set before CreatUI, which reads it without a null check.
        Info = record;
        MapAddress = ::MapAddress::fromShopsAddress(record->shops_address);
        CreatUI();
    });
}

void ShopRenZhenXiuGaiView::CreatUI()
{
    const int status = CertificationFormRules::statusOf(Info->status);
    // Statuses 0 and 1 lock the address and code fields; any other status leaves them open.
    const bool readOnly = status == 0 || status == 1;
    MerchantCertificationForm::CreatUI(QString());
    SureBtn = SumbitBtn;
    AddressLab->setText(MapAddress ? MapAddress->titile : QString());
    // The forms store the address alone, which is no full map address: the field shows it all
    // the same.
    const QString address = ::MapAddress::detailedAddress(Info->shops_address);
    // The locked field shows the address as its placeholder and the open one as editable text.
    if (readOnly) {
        AddressTextFiled->setUserInteractionEnabled(false);
        AddressTextFiled->setPlaceholder(address);
    } else {
        AddressTextFiled->setText(address);
    }
    CodeTextField->setUserInteractionEnabled(!readOnly);
    applySubmitLook(CertificationFormRules::merchantSubmitLook(status));

    const bool offline = CertificationFormRules::isOffline(Info->online_offline);
    // Both buttons are set before SelectShopType, because it asks isOnlineChecked which rows to
    // build.
    DownLineShopBtn->setChecked(offline);
    OnLineShopBtn->setChecked(!offline);
    SelectShopType();

    if (status == 3 && !Info->reject_content.isNull()) {
        if (const auto reason = CertificationFormRules::rejectReason(Info->reject_content))
            showReason(*reason);
    }
}

void ShopRenZhenXiuGaiView::SelectShopType()
{
    // Must come before the reload: posted afterwards, it would wipe the values the cells had just
    // been given.
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ClearTextFiled"));
    const auto record = Singleton::shareInstance()->ShopRenZhenModel;
    // The shop type can be switched just for a rejected record (status 3).
    const bool rejected = record && CertificationFormRules::statusOf(record->status) == 3;
    DownLineShopBtn->setUserInteractionEnabled(rejected);
    OnLineShopBtn->setUserInteractionEnabled(rejected);
    const bool online = isOnlineChecked();
    DataSource = CertificationFormRules::merchantRecordRows(*Info, online);
    // MainDic starts afresh from the record on each switch. An entered address is not lost, as it
    // stays in AddressDic.
    MainDic = CertificationFormRules::merchantRecordParams(*Info, Singleton::shareInstance()->sellerIdText(), online);
    TablView->reloadData();
}

void ShopRenZhenXiuGaiView::addressEntered(const QString &address)
{
    IsChangeAddress = true;
    AddressDic.insert(QStringLiteral("address"), address);
}

void ShopRenZhenXiuGaiView::SureAndSubmit()
{
    if (!Info)
        return;
    HideKeyBoard();
    // The same JSON goes under both address keys. Without an entered address, MainDic keeps what
    // merchantRecordParams put there.
    if (IsChangeAddress) {
        const QString address = ::MapAddress::addressJson(AddressDic.value(QStringLiteral("address")).toString());
        MainDic.insert(QStringLiteral("shops_address"), address);
        MainDic.insert(QStringLiteral("contact_address"), address);
    }
    submit(149, {}, [] {
        // With "is_pass" at 2 the account no longer matches ShopEntryRules::isUncertifiedMerchant,
        // which requires 0.
        Kit::UserDefaults::standardUserDefaults().setInteger(2, QStringLiteral("is_pass"));
    });
}
