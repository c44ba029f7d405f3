#pragma once

#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Bounty/Hall/Models/MoneyRewardRejectModel.h"
#include "Common/ShareView.h"

#include <QImage>
#include <functional>

namespace Kit {
class Button;
class ImageView;
class ScrollView;
} // namespace Kit

// The review state of the taker's participation: every submission with its rejection, the current
// one first, and at the foot the wait for review or, after a rejection, the reason and a way to
// hand in again. Leaving it tells the opener.
class MoneyRewardExamineView : public ShareView
{
    Q_OBJECT

public:
    MoneyRewardExamineView(const QRectF &frame, qint64 showType, const QVariant &number, std::shared_ptr<MoneyRewardModel> model);

    static constexpr int popupTag = 9999;

    // Loads the participation and builds the page from it.
    void getData();
    // The bar's action after a rejection: the proof page for this participation.
    void stateButtonAction();
    // A tap on a submission's image, by its tag.
    void imageViewTapAction(int tag);
    void back() override;

    QVariant number;
    std::shared_ptr<MoneyRewardModel> model;
    std::shared_ptr<MoneyRewardRejectModel> rejectModel;
    QList<QImage> imageMutArray;
    std::function<void()> moneyRewardExamineBlock;

    Kit::ScrollView *scrollView = nullptr;
    Kit::View *bigView = nullptr;
    Kit::ImageView *stateImageView = nullptr;
    Kit::Button *stateButton = nullptr;
    Kit::View *popup = nullptr;
    Kit::View *popupBox = nullptr;

    int requests = 0;
    int replies = 0;
    // Browsers opened (tests wait for them).
    int browsersOpened = 0;

private:
    void createUI();
    void createSecondView(const QVariantList &entries);
    void showReason(const QString &reason);
    void clearContent();

    bool m_leaving = false;
};
