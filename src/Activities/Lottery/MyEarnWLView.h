#pragma once

#include "Activities/Lottery/Models/MyPrizeModel.h"
#include "Common/ShareView.h"

#include <QPointer>
#include <memory>

namespace Kit {
class Label;
class WebView;
} // namespace Kit

// 订单跟踪: one won goods prize's delivery address strip (choose it while the prize waits for
// it) above the carrier's tracking page.
class MyEarnWLView : public ShareView
{
    Q_OBJECT

public:
    MyEarnWLView(const QRectF &frame, qint64 showType);

    void setDelivery_code(const QString &code) { delivery_code = code; }
    void setCompany_code(const QString &code) { company_code = code; }
    void setMyPrizeModel(const std::shared_ptr<MyPrizeModel> &prize) { MyPrizeModel = prize; }

    // The tracking page from the server's "expressUrl" template.
    void LoadFromMyPrize();
    // The delivery address strip.
    void LoadAddress();
    // The address picker for this prize.
    void SelectAddress();

    std::shared_ptr<::MyPrizeModel> MyPrizeModel;
    QString company_code;
    QString delivery_code;
    Kit::View *headerView = nullptr;
    Kit::View *BGView = nullptr;
    QPointer<Kit::Label> NameLab;
    QPointer<Kit::Label> PhoneLab;
    QPointer<Kit::Label> Addresslab;
    Kit::WebView *webView = nullptr;
    // Whether a tap on the strip opens the picker now.
    bool stripTakesTaps = false;
    // The tracking address last loaded, as built.
    QString trackingAddress;

private:
    void showAddress(const QVariant &reply);
};
