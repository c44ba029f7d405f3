#pragma once

#include "Shop/Setup/MerchantCertificationForm.h"

#include <memory>

namespace Kit {
class Button;
} // namespace Kit

class MapAddress;
class ShopInfoModel;

// 商户认证 for a merchant with a certification on record: loads the record and shows it with
// its review state; a certified merchant may change the contact rows and the address, a
// rejected one everything, and both send it again.
class ShopRenZhenXiuGaiView : public MerchantCertificationForm
{
    Q_OBJECT

public:
    ShopRenZhenXiuGaiView(const QRectF &frame, qint64 showType);

    void GetShopInfo();
    void SelectShopType() override;
    void SureAndSubmit() override;

    std::shared_ptr<ShopInfoModel> Info;
    std::shared_ptr<::MapAddress> MapAddress;
    Kit::Button *SureBtn = nullptr;
    bool IsChangeAddress = false;

protected:
    void addressEntered(const QString &address) override;

private:
    void CreatUI();
};
