#pragma once

#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/Models/MoneyRewardModel.h"
#include "Common/OneAction.h"
#include "Common/ShareView.h"
#include "Kit/AlertView.h"
#include "Kit/TextView.h"

#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
} // namespace Kit

// The proof of a task: a text of at most 500 characters and up to the task's number of photos,
// handed in once the user confirms. A success closes the page and tells the opener; leaving
// otherwise drops the input after a question. One submission at a time.
class MoneyRewardStateView : public ShareView, public Kit::TextViewDelegate, public Kit::AlertViewDelegate
{
    Q_OBJECT

public:
    MoneyRewardStateView(const QRectF &frame, qint64 showType, const QVariant &number, std::shared_ptr<MoneyRewardModel> model, int type);

    static constexpr int submitAlertTag = 6666;
    static constexpr int leaveAlertTag = 7777;

    // Opens the keyboard on the text once the page is up.
    void show() override;
    // The back button asks first.
    void back() override;
    // The add button: the picker with the limit and the current choice.
    void addImageAction();
    // The delete icon (and the full-screen view's delete) of the image at `position`.
    void deleteImage(int position);
    // A tap on a thumbnail: the full-screen view with a delete button.
    void imageTapAction(int position);
    // The submit button: asks for confirmation.
    void submitAction();
    // Lays the text, counter, grid, card, count line and note out after a change.
    void relayout();

    bool shouldChangeTextInRange(Kit::TextView *textView, int location, int length, const QString &replacement) override;
    void textViewDidChange(Kit::TextView *textView) override;
    void clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex) override;

    QVariant number;
    std::shared_ptr<MoneyRewardModel> model;
    int type = 0;
    int imageMaxCount = 0;
    std::function<void(std::shared_ptr<MoneyRewardModel>)> MoneyrewardBlock;
    BountyTakingRules::ProofImages images;

    Kit::ScrollView *scrollView = nullptr;
    Kit::View *bigView = nullptr;
    Kit::ImageView *stateImageView = nullptr;
    Kit::View *centerView = nullptr;
    Kit::Label *textLabel = nullptr;
    Kit::TextView *textView = nullptr;
    Kit::Label *spareLabel = nullptr;
    Kit::Label *lbNums = nullptr;
    Kit::View *lineLabel = nullptr;
    QList<Kit::View *> imageCells;
    Kit::Button *upLoadImageView = nullptr;
    Kit::Label *imageCountLabel = nullptr;
    Kit::Label *describeLabel = nullptr;
    Kit::Button *stateButton = nullptr;

    // Whether "submit_task" is on its way; submissions sent (tests count them).
    bool submitting() const { return m_submitting.isRunning(); }
    int submissions = 0;
    int replies = 0;
    QVariantMap lastParams;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createUI();
    void rebuildGrid();
    void textChanged();
    void sendSubmission();

    OneAction m_submitting;
};
