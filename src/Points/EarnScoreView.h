#pragma once

#include "Common/ShareView.h"

#include <QStringList>

namespace Kit {
class Button;
class ScrollView;
} // namespace Kit

// 赚积分: five picture tiles, each a way to earn points, each sending the user where that is
// done. Asks nothing of the server.
class EarnScoreView : public ShareView
{
    Q_OBJECT

public:
    EarnScoreView(const QRectF &frame, qint64 showType);

    // Builds the five tiles.
    void initview();
    // Acts on the tile's tag.
    void GoView(Kit::Button *tile);

    // Takes every earn-points panel off the root view at once, without the closing slide.
    static void removeAllFromRoot();

    QStringList DataSource;
    Kit::ScrollView *ScorllView = nullptr;
};
