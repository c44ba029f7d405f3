#pragma once

#include "Common/Money.h"
#include "Common/ShareView.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// 抢红包结果: how many red packets the rain won and their total.
class SpringCaseColdenResultView : public ShareView
{
    Q_OBJECT

public:
    SpringCaseColdenResultView(const QRectF &frame, qint64 showType, qint64 count, Money totalMoney);

    qint64 count = 0;
    Money totalMoney;
    Kit::ImageView *bgImageView = nullptr;
    Kit::Label *countLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
};
