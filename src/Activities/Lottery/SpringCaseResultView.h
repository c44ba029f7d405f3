#pragma once

#include "Common/GrabResultView.h"

// 抢金币结果: the annual meeting's coin grab. With fewer coins than required it shows the
// empty-handed picture without asking; otherwise the server decides the grab (174
// "rob_annualmeeting", "rob_type" 2) and a win offers "去炫耀一下", a picture of the screen with
// the seller's share QR code for the WeChat timeline (or the album without WeChat).
class SpringCaseResultView : public GrabResultView
{
    Q_OBJECT

public:
    SpringCaseResultView(const QRectF &frame, const QString &sellerUrl, const QString &sellerName,
                         qint64 count, qint64 num, qint64 type);

    void getData();
    void tapAction() override;

    qint64 type = 0;

private:
    void build();
    void applyOutcome(const QVariant &answer);
};
