#pragma once

#include "Common/Money.h"
#include "Common/ShareView.h"
#include "Home/Models/FirstPageAdsModel.h"
#include "Kit/BannerView.h"
#include "Kit/TextField.h"
#include "PhoneTopUp/Models/TelephoneFeeChargingModel.h"

#include <QList>
#include <QPointer>
#include <QUrl>

namespace Kit {
class Button;
class Label;
}

// The phone top-up page: a number typed or picked from the address book, its carrier and
// offers from the server, the face values on offer among eight fixed ones, the price of the
// chosen one, and on "立即充值" the server's check before the confirmation opens. Banners of
// top-up advertisements run above the entry panel.
class TelephoneFeeChargingView : public ShareView,
                                 public Kit::TextFieldDelegate,
                                 public Kit::BannerViewDelegate
{
    Q_OBJECT

public:
    TelephoneFeeChargingView(const QRectF &frame, qint64 showType);

    void getAdsData();
    void creatBannerScroll(const QList<QUrl> &urls);
    void createList(const QList<QUrl> &urls);
    // The field's number passes the mobile-number check; a failure says so.
    bool isMobilephone();
    void getAffiliationData();
    void getData(const QString &carrier);
    void orangeColorButton();
    void grayColorButton();
    void buttonAction(int index);
    void tapPhoneImageViewAction();
    void addressBookAction();
    // A number picked from the address book, as the address book wrote it.
    void pickedContactNumber(const QString &number);
    void viewTapAction();
    void confirmButtonAction();
    void assignmentLabelAction();

    // Banner routing: by the banner's type (text) with its id.
    void JumpTo(const QString &type, const QVariant &pid);
    void GetDataFromNet(const QVariant &pid, const QString &type);

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool shouldChangeCharactersInRange(Kit::TextField *textField, int location, int length,
                                       const QString &replacement) override;
    void didSelectItemAtIndex(Kit::BannerView *bannerView, int index) override;

    // The chosen offer's face value, price and caps; 0 while no amount is chosen.
    Money phoneFeeMoney;
    Money phonePayMoney;
    Money maxCaseDoughMoney;
    Money maxGoldTicketMoney;
    TelephoneFeeChargingModelList dataMutArray;
    QList<std::shared_ptr<FirstPageAdsModel>> adsMutArray;
    QVariant product_Id;

    QPointer<Kit::BannerView> BannerScrollView;
    QPointer<Kit::View> listView; // the entry panel, tag 8888
    QPointer<Kit::TextField> textField;
    QPointer<Kit::Label> affiliationLabel;
    QPointer<Kit::View> centerView;
    QPointer<Kit::Label> maxCaseDoughLabel;
    QPointer<Kit::Label> dealWithLabel;
    QPointer<Kit::Button> confirmButton;
    QPointer<Kit::Button> phoneBookButton;
    QPointer<Kit::Button> recordButton;
    // Replies that came back, per request (a test's marker).
    int adsLoads = 0;
    int carrierLoads = 0;
    int offerLoads = 0;
    int checkLoads = 0;

    // The amount button at grid position i (0 to 7).
    Kit::Button *amountButton(int index) const;

private:
    void setButtonLook(int index, bool available, bool chosen);

    std::shared_ptr<TelephoneFeeChargingModel> m_chosen;
    QPointer<Kit::Button> m_cover;
};
