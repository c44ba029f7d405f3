/*
 * Fits the shared certification form to one account kind: the constructor sets the photo rows and
 * code request, CreatUI hangs a footer under the table, and SureAndSubmit hands over to the base
 * class.
 */
#include "Shop/Setup/PromoterCertificationForm.h"

#include "Common/Singleton.h"

PromoterCertificationForm::PromoterCertificationForm(const QRectF &frame, qint64 showType)
    : CertificationFormView(frame, showType, QStringLiteral("推广认证"))
{
    setBackgroundColor(Kit::RGBColor(242, 242, 242));
    photoSection = 1;
    // Rows 1 and 2 map to photo types 0 and 1; -1 means the row has no photo.
    photoTypeForRow = [](int row) { return row == 1 || row == 2 ? row - 1 : -1; };
    codeRequest.type = 159;
    codeRequest.params = [] {
        return QVariantMap{{QStringLiteral("seller_id"), Singleton::shareInstance()->sellerIdText()}};
    };
}

void PromoterCertificationForm::CreatUI()
{
    buildTable(44);
    auto *footer = new Kit::View(QRectF(0, 0, width(), 150));
    footer->setBackgroundColor(Kit::RGBColor(242, 242, 242));
    buildCodeStrip(footer, 0, 50);
    buildSubmit(footer, 60, QStringLiteral("确认提交认证"));
    TablView->setTableFooterView(footer);
}

void PromoterCertificationForm::SureAndSubmit()
{
    HideKeyBoard();
    submit(158, {}, {});
}
