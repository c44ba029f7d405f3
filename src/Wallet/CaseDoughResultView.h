#pragma once

#include "Common/GrabResultView.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// 私房钱结果: the outcome of a grab. Below the event's threshold it shows the empty-handed
// picture without asking; otherwise the server alone decides (148 "rob_virtual") and a win
// offers "去炫耀一下", a picture of the screen with the seller's share QR code for the WeChat
// timeline (or the photo album without WeChat). Leaving reloads the grab page first.
class CaseDoughResultView : public GrabResultView
{
    Q_OBJECT

public:
    CaseDoughResultView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName, qint64 count,
                        qint64 num);

    // The outcome request (148 "rob_virtual").
    void getData();
    // What the outcome reply shows: the win, the empty hand, or the refusal's toast.
    void applyOutcome(const QVariantMap &reply);
    // The share address (101 "get_share_url"), then the picture: to the WeChat timeline, or
    // to the album once the user agrees (alert 10010) when WeChat is missing.
    void tapAction() override;

    Kit::ImageView *logoImageView = nullptr;
    Kit::Label *nameLabel = nullptr;

private:
    void build();
};
