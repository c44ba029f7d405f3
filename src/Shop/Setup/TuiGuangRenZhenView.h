#pragma once

#include "Shop/Setup/PromoterCertificationForm.h"

// 推广认证: a promoter's first certification (name, phone, e-mail, identity number and the
// identity card's photos).
class TuiGuangRenZhenView : public PromoterCertificationForm
{
    Q_OBJECT

public:
    TuiGuangRenZhenView(const QRectF &frame, qint64 showType);
};
