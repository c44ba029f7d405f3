#pragma once

#include "Common/PassImageDelegate.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"

#include <QPointer>
#include <functional>

namespace Kit {
class Button;
class ImageView;
class ScrollView;
} // namespace Kit

// 活动认证: the annual meeting's participant certifies with a true portrait as the avatar and
// the account of the partner company's OA system, which the server checks. The OA password
// travels only in its one request: it is never stored, prefilled or shown.
class SpringPartyCertificateView : public ShareView, public Kit::AlertViewDelegate, public PassImageDelegate
{
    Q_OBJECT

public:
    SpringPartyCertificateView(const QRectF &frame, qint64 showType);
    // Called with 1 once the activity certification is confirmed, before the page closes.
    std::function<void(int)> renZhenBlock;
    void setRenZhenBlock(std::function<void(int)> block) { renZhenBlock = std::move(block); }

    void SelectIMG();
    void RenZhen();
    void InputAccount();
    void SureOk();
    void passImage(const QPixmap &image) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    bool IconUpDate = false;
    bool OARenZhen = false;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::ImageView *headerImageView = nullptr;
    Kit::Button *UpDateIconBtn = nullptr;
    Kit::Button *RenZhenBtn = nullptr;
    Kit::Button *SureBtn = nullptr;
    QPointer<Kit::AlertView> AlertView;

    static constexpr int LoginAlertTag = 10085;
    static constexpr int FailedLoginTag = 10086;

private:
    void CreatUI();
    void certified();
    void sendAccount(const QString &account, const QString &password);
};
