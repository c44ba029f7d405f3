#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Cart/Models/AreaInfo.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextField.h"

#include <functional>

class ChooseAddressView;

namespace Kit {
class Button;
class Label;
class ScrollView;
class Switch;
} // namespace Kit

// 新增收货人地址 / 修改收货人地址: the address editor. The opener sets `Address` (nothing for a
// new address) and the flags, then calls loadAndRefreshData() and presents the page. The
// cross-border form (`isFromSeaView`) asks for the identity-card number and shows the customs
// notice. After a save "refreshData" is posted and the page routes by its flags.
class AddNewAddressView : public ShareView, public Kit::TextFieldDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    AddNewAddressView(const QRectF &frame, const QVariantList &data, bool isFromSea);
    AddNewAddressView(const QRectF &frame, const QVariantList &data);

    std::shared_ptr<AddressInfo> Address;
    bool isFromSeaView = false;
    bool isFirstAddress = false;
    bool isFromSubmitOrder = false;
    bool isFromMine = false;
    bool isFromUserAddress = false;
    std::function<void(const QVariant &value)> BackBlock;

    Kit::TextField *sjrText = nullptr;
    Kit::TextField *sjhText = nullptr;
    Kit::TextField *IdCardText = nullptr;
    Kit::Label *szdqText = nullptr;
    Kit::TextField *xxdzText = nullptr;
    std::shared_ptr<AreaInfo> provinceInfo;
    std::shared_ptr<AreaInfo> cityInfo;
    std::shared_ptr<AreaInfo> districtInfo;
    Kit::Switch *mSwitch = nullptr;
    Kit::View *defaultView = nullptr;
    Kit::Button *addbtn = nullptr;
    Kit::Button *btnDelete = nullptr;
    Kit::ScrollView *MainScorllView = nullptr;
    ChooseAddressView *ChooseView = nullptr;
    Kit::View *MaskView = nullptr;
    Kit::Label *noticeLabel = nullptr;

    void loadAndRefreshData() override;
    void BtnClicked();
    void BtnDeleteClicked();
    bool checkTel(const QString &text);
    void AddressChooseViewShow();
    void AddressChooseViewHide();
    void Viewback();
    // The back button: the slide-out, then `BackBlock` hears nothing.
    void back() override;

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

private:
    void build();
    void regionChosen(const AreaInfoList &choice);
    void endFieldEditing();
    void saved(const QVariant &reply);
    void removeAddressPages();
    // A save request is running: further taps of the save button send nothing.
    OneAction m_saving;
};
