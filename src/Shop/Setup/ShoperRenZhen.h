#pragma once

#include "Shop/Setup/MerchantCertificationForm.h"

// 商户认证: the merchant's first certification of a shop, for the own shop or, opened from a
// promoter's list, for a down-line merchant's shop.
class ShoperRenZhen : public MerchantCertificationForm
{
    Q_OBJECT

public:
    // The down-line merchant whose shop a promoter certifies.
    struct DownLineShop
    {
        qint64 sellerId = 0;
    };

    // The own shop (the flag is not used).
    ShoperRenZhen(const QRectF &frame, bool isFromShop);
    ShoperRenZhen(const QRectF &frame, DownLineShop shop);

    void SelectShopType() override;
    void SureAndSubmit() override;

    qint64 ShopID = 0;
    bool isInputAddress = false;

protected:
    void addressEntered(const QString &address) override;

private:
    void build();
    bool m_ownShop = false;
};
