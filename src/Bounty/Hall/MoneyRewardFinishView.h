#pragma once

#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Common/ShareView.h"

#include <QImage>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// A passed participation: the proof the taker handed in, the task's note and where the reward
// waits. Only the images react, opening the browser.
class MoneyRewardFinishView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardFinishView(const QRectF &frame, qint64 showType, const QVariant &number, std::shared_ptr<MoneyRewardModel> model);

    // A tap on thumbnail `position`.
    void imageViewTapAction(int position);

    QVariant number;
    std::shared_ptr<MoneyRewardModel> model;
    QList<QImage> imgMutArray;

    Kit::ScrollView *scrollView = nullptr;
    Kit::View *bigView = nullptr;
    Kit::ImageView *stateImageView = nullptr;
    Kit::View *centerView = nullptr;
    Kit::Label *contentLabel = nullptr;
    Kit::View *lineLabel = nullptr;
    Kit::Label *describeLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Button *stateButton = nullptr;
    QList<Kit::ImageView *> thumbnails;

    int requests = 0;
    int replies = 0;
    // Whether the full images are in and the layout is done.
    bool laidOut = false;
    int browsersOpened = 0;

private:
    void getData();
    void showReply(const QVariantMap &data);
    void layoutBelowBox(double boxBottom, const QString &remark);
};
