#pragma once

#include "Shop/Setup/CertificationFormView.h"

// The promoter's certification pages (the form and the status page): six rows, the SMS code
// of the account and the submit button.
class PromoterCertificationForm : public CertificationFormView
{
    Q_OBJECT

public:
    void SureAndSubmit() override;

protected:
    PromoterCertificationForm(const QRectF &frame, qint64 showType);
    // The table and its footer (code strip, submit button, review note).
    void CreatUI();
};
