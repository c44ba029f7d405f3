#pragma once

#include "Common/ShareView.h"
#include <QPixmap>
#include <QVariant>

// 店铺设置: its own work comes with the shop set-up subsystem; until then the page shows its
// name and what it was opened with.
class ShopSetupView : public ShareView
{
    Q_OBJECT

public:
    ShopSetupView(const QRectF &frame, const QVariantList &data);

    // The logo and sign-board pictures the opener already loaded (null when none).
    void setImage(const QPixmap &image);
    void setPageIMG(const QPixmap &image);
    QPixmap image;
    QPixmap pageIMG;
};
