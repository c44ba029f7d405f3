/*
 * Loads the promoter's certification when the page is constructed and builds the form only once a
 * record has arrived. The loader's callback takes the record from the shared Singleton, and rows,
 * parameters and submit look are all derived from that one object.
 */
#include "Shop/Setup/ShowTuiGuangView.h"

#include "Common/Singleton.h"
#include "Shop/Setup/CertificationRecordLoader.h"
#include "Shop/Setup/Models/ShopInfoModel.h"

ShowTuiGuangView::ShowTuiGuangView(const QRectF &frame, qint64 showType)
    : PromoterCertificationForm(frame, showType)
{
    photoCanXiuGai = true;
    GetTuiGuangStats();
}

void ShowTuiGuangView::GetTuiGuangStats()
{
    CertificationRecordLoader::loadPromoterRecord(this, true, [this](const QVariant &reply, bool networkError) {
        // No reply, or no certification: the top bar only.
        Info = Singleton::shareInstance()->ShopRenZhenModel;
        if (CertificationRecordLoader::answered(reply) && Info)
            showRecord();
        else
            CertificationRecordLoader::showLoadFailure(reply, networkError);
    });
}

void ShowTuiGuangView::GetDataSource()
{
    DataSource = CertificationFormRules::promoterRecordRows(*Info);
    MainDic = CertificationFormRules::promoterRecordParams(*Info, Singleton::shareInstance()->sellerIdText());
}

void ShowTuiGuangView::showRecord()
{
    // Info is dereferenced from here on, so the caller must have checked it for null. Rows and
    // parameters are filled before CreatUI builds the form.
    GetDataSource();
    CreatUI();
    const int status = CertificationFormRules::statusOf(Info->status);
    applySubmitLook(CertificationFormRules::promoterSubmitLook(status));
    // Only status 3 with a non-null reason shows one; a reason that cannot be read is shown as
    // empty text.
    if (status == 3 && !Info->reject_content.isNull())
        showReason(CertificationFormRules::rejectReason(Info->reject_content).value_or(QString()));
}
