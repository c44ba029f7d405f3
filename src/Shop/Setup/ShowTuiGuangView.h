#pragma once

#include "Shop/Setup/PromoterCertificationForm.h"

#include <memory>

class ShopInfoModel;

// 推广认证 for a promoter with a certification on record: loads it and shows it with its
// state; a rejected one shows the reason and can be corrected and sent again.
class ShowTuiGuangView : public PromoterCertificationForm
{
    Q_OBJECT

public:
    ShowTuiGuangView(const QRectF &frame, qint64 showType);

    void GetTuiGuangStats();

    std::shared_ptr<ShopInfoModel> Info;

private:
    void GetDataSource();
    void showRecord();
};
