#pragma once

#include "Common/ShareView.h"

namespace Kit {
class ImageView;
}

// 身份证: the front and back of a down-line merchant's identity card under the privacy notice,
// kept in memory only.
class QueryCodeView : public ShareView
{
    Q_OBJECT

public:
    QueryCodeView(const QRectF &frame, const QString &cardUrl, const QString &cardBackUrl);

    QString card_photo;
    QString card_photo_back;
    Kit::ImageView *frontImageView = nullptr;
    Kit::ImageView *backImageView = nullptr;
};
