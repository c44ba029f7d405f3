#pragma once

#include "Shop/Setup/CertificationFormView.h"

namespace Kit {
class Button;
class Label;
class RadioButton;
class TextField;
}

// The merchant's certification pages (the first-time form and the view page): the shop kind
// above the rows and, under them, the address block, the SMS code sent to the account's own
// phone and the submit button.
class MerchantCertificationForm : public CertificationFormView
{
    Q_OBJECT

public:
    // The map-address line: records the tap and ends editing.
    void GOSelelctView();
    // Rebuilds the rows for the kind checked (a tap on either kind button, the checked one
    // included).
    virtual void SelectShopType() = 0;
    bool isOnlineChecked() const;

    void textFieldDidEndEditing(Kit::TextField *textField) override;

    QVariantMap AddressDic;
    bool isSelectAddress = false;
    Kit::RadioButton *DownLineShopBtn = nullptr;
    Kit::RadioButton *OnLineShopBtn = nullptr;
    Kit::Label *AddressLab = nullptr;
    // The tap area over the map-address line.
    Kit::Button *AddressLine = nullptr;
    Kit::TextField *AddressTextFiled = nullptr;

protected:
    MerchantCertificationForm(const QRectF &frame, qint64 showType);
    // The table with its header (kind) and footer (address, code, submit).
    void CreatUI(const QString &submitTitle);
    // A non-empty detailed address that ended editing.
    virtual void addressEntered(const QString &address) = 0;
};
