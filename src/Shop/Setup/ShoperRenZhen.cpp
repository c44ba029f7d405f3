/*
 * Builds the certification page for one shop and sends it. Both constructors settle the shop id
 * first and then run the same build, because the first parameter set is made from that id.
 * Choosing a shop type starts rows and parameters afresh, while the typed address is kept apart
 * and joins the parameters only at submission.
 */
#include "Shop/Setup/ShoperRenZhen.h"

#include "Common/Singleton.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RadioButton.h"
#include "Kit/TextField.h"
#include "Shop/Setup/Models/MapAddress.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

ShoperRenZhen::ShoperRenZhen(const QRectF &frame, bool)
    : MerchantCertificationForm(frame, 1)
    , ShopID(Singleton::shareInstance()->sellerId().toLongLong())
    , m_ownShop(true)
{
    build();
}

// m_ownShop keeps its false default here, which later stops the submission from replacing the
// signed-in seller's record.
ShoperRenZhen::ShoperRenZhen(const QRectF &frame, DownLineShop shop)
    : MerchantCertificationForm(frame, 1)
    , ShopID(shop.sellerId)
{
    build();
}

void ShoperRenZhen::build()
{
    setBackgroundColor(Kit::RGBColor(242, 242, 242));
    CreatUI(QStringLiteral("确认提交认证"));
    SelectShopType();
}

void ShoperRenZhen::SelectShopType()
{
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("ClearTextFiled"));
    const bool online = isOnlineChecked();
    // Row values, photos and the code go; the address entry stays, so the address shown is
    // the address sent.
    DataSource = CertificationFormRules::merchantRows(online);
    // The whole map is replaced, so address entries from an earlier submission are gone too;
    // SureAndSubmit inserts them again each time.
    MainDic = CertificationFormRules::merchantParams(Singleton::shareInstance()->sellerIdText(),
                                                     QString::number(ShopID), online);
    TablView->reloadData();
}

void ShoperRenZhen::addressEntered(const QString &address)
{
    isInputAddress = true;
    AddressDic.insert(QStringLiteral("address"), address);
}

void ShoperRenZhen::SureAndSubmit()
{
    HideKeyBoard();
    const QString address = MapAddress::addressJson(AddressDic.value(QStringLiteral("address")).toString());
    MainDic.insert(QStringLiteral("shops_address"), address);
    MainDic.insert(QStringLiteral("contact_address"), address);
    // A down-line merchant's certification is that merchant's: the own record stays as it is.
    const bool ownShop = m_ownShop;
    // The second lambda holds a copied bool and not the page, so it does not depend on the page
    // still existing.
    submit(149, [this] { return isSelectAddress && isInputAddress; }, [ownShop] {
        if (!ownShop)
            return;
        auto record = std::make_shared<ShopInfoModel>();
        record->status = 0;
        Singleton::shareInstance()->ShopRenZhenModel = record;
    });
}
