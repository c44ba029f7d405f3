/*
 * Fills the parameters and the rows of an empty promoter form before CreatUI builds the page from
 * them.
 */
#include "Shop/Setup/TuiGuangRenZhenView.h"

#include "Common/Singleton.h"

TuiGuangRenZhenView::TuiGuangRenZhenView(const QRectF &frame, qint64 showType)
    : PromoterCertificationForm(frame, showType)
{
    MainDic = CertificationFormRules::promoterParams(Singleton::shareInstance()->sellerIdText());
    DataSource = CertificationFormRules::promoterRows();
    CreatUI();
}
