#pragma once

#include "Common/ShareView.h"

#include <functional>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit
class SharePicture;

// 抢金币结果: the annual meeting's coin grab. With fewer coins than required it shows the
// empty-handed picture without asking; otherwise the server decides the grab (174
// "rob_annualmeeting", "rob_type" 2) and a win offers "去炫耀一下", a picture of the screen with
// the seller's share QR code for the WeChat timeline (or the album without WeChat).
class SpringCaseResultView : public ShareView
{
    Q_OBJECT

public:
    SpringCaseResultView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName,
                         qint64 count, qint64 num, qint64 type);

    void backClicked();
    void back() override;
    void getData();
    void tapAction();

    bool isGet = false;
    Kit::ImageView *bgImageView = nullptr;
    Kit::Label *messageLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *showOffLabel = nullptr; // "去炫耀一下", after a win
    QString sellerUrl;
    QString sellerName;
    qint64 count = 0;
    qint64 valid_num = 0;
    qint64 type = 0;
    SharePicture *sharePicture = nullptr;
    std::function<void(int)> BackBlock;

private:
    void build();
    void applyOutcome(const QVariant &answer);
    void addShowOff();
    bool m_leaving = false;
};
