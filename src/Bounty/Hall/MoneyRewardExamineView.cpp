/*
 * Shows the review history of one task and lets the user submit it again once it is no longer
 * waiting. getData() loads the record, and its completion rebuilds the whole page through
 * createUI(), so views are not updated in place. rejectModel holds the loaded record and feeds
 * both the layout and the image taps, while model is the task handed in by the opener and passed
 * on to the resubmission page. When that page reports back, getData() runs again and the cycle
 * repeats.
 */
#include "Bounty/Hall/MoneyRewardExamineView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/MoneyRewardStateView.h"
#include "Bounty/Hall/ReviewHistory.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QPointer>
#include <QUrl>

namespace {

const QColor examineAccent(QRgb(0xFB4100));

} // namespace

MoneyRewardExamineView::MoneyRewardExamineView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */, const QVariant &detailNumber, std::shared_ptr<MoneyRewardModel> task)
    : ShareView(frame, 1)
    , number(detailNumber)
    , model(std::move(task))
{
    setTitleName(QStringLiteral("赏金任务"));
    setIsBackBtn(true);
    getData();
}

// Requests the task's detail and rebuilds the page from the answer. On failure the method stops
// before createUI(), so content from an earlier load stays on screen.
void MoneyRewardExamineView::getData()
{
    imageMutArray.clear();
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            // A failure is not always announced: loadFailureNotice() may return nothing, and then
            // no toast appears.
            if (const auto notice = BountyTakingRules::loadFailureNotice(reply, verdict.notice))
                Kit::Toast::show(*notice);
            return;
        }
        auto record = MoneyRewardRejectModel::fromJson(reply.toMap().value(QStringLiteral("Data")));
        // A reply without a usable record gives an empty model and not null, because createUI()
        // dereferences rejectModel unchecked.
        rejectModel = record ? record : std::make_shared<MoneyRewardRejectModel>();
        createUI();
    };
    ++requests;
    net->RequestData(173, { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_task_detail_Info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("detail_id"), number } });
}

void MoneyRewardExamineView::clearContent()
{
    // A reload builds everything anew.
    delete scrollView;
    // On the first load these pointers are still null, which delete accepts.
    delete stateButton;
    delete popup;
    scrollView = nullptr;
    stateButton = nullptr;
    popup = nullptr;
    // popupBox is a child of popup and goes with it, so its pointer is only reset and not deleted.
    popupBox = nullptr;
}

void MoneyRewardExamineView::createUI()
{
    clearContent();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = topImageView->frame().bottom();
    // Leaves 40 points at the bottom of the page for stateButton, which lies outside the scrolling
    // area.
    scrollView = new Kit::ScrollView(QRectF(0, top, W, H - 40 - top), this);
    scrollView->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->show();
    bigView = new Kit::View(QRectF(0, 0, W, W / 14 + 20), scrollView);
    bigView->setBackgroundColor(Qt::white);
    stateImageView = new Kit::ImageView(QRectF(10, 10, W - 20, W / 14), bigView);
    stateImageView->show();
    bigView->show();
    // Without history entries the page ends with the blank header bar: no picture, no button and
    // no reason popup.
    const QVariantList entries = BountyTakingRules::historyEntries(rejectModel->review_list);
    if (entries.isEmpty())
        return;
    stateImageView->setImageNamed(QStringLiteral("pic_zhengzaishenherenwu"));
    createSecondView(entries);

    // Only a task_state of 2 counts as waiting. Any other value gets the resubmit button and the
    // reason popup.
    const bool waiting = MoneyRewardModel::whole(rejectModel->task_state, -1) == 2;
    stateButton = new Kit::Button(QRectF(0, H - 40, W, 40), this);
    stateButton->setTitleColor(Qt::white);
    stateButton->setTitleColor(Qt::white, Kit::ControlState::Disabled);
    if (waiting) {
        stateButton->setTitle(QStringLiteral("审核中..."));
        stateButton->setBackgroundColor(QColor(QRgb(0x2B85F5)));
        stateButton->setEnabled(false);
    } else {
        stateButton->setTitle(QStringLiteral("重新提交任务"));
        stateButton->setBackgroundColor(examineAccent);
        stateButton->addTarget(this, [this] { stateButtonAction(); });
    }
    stateButton->show();
    // The reason comes from the first entry of the list. The popup is built last because it has to
    // cover the finished page, the button included.
    if (!waiting)
        showReason(entries.first().toMap().value(QStringLiteral("review_content")).toString());
}

// The history starts right below the header bar, and the bottom edge reported by build() becomes
// the scroll height.
void MoneyRewardExamineView::createSecondView(const QVariantList &entries)
{
    const double bottom = ReviewHistory::build(scrollView, entries, bigView->frame().bottom(), this,
                                               [this](int tag) { imageViewTapAction(tag); });
    scrollView->setContentSize(QSizeF(Kit::Screen::width(), entries.isEmpty() ? 0 : bottom));
}

// Dims the page and shows the reason in a box whose height follows the text. With W = 360 the box
// is 260 wide, the picture 240 / 2.9, about 83 high, and the text starts at about 103.
void MoneyRewardExamineView::showReason(const QString &reason)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    popup = new Kit::View(QRectF(0, 0, W, H), this);
    popup->setTag(popupTag);
    popup->setBackgroundColor(QColor(0, 0, 0, int(0.7 * 255)));
    const double boxWidth = W - 100;
    const double imageHeight = (boxWidth - 20) / 2.9;
    // Measured in font 15 at a narrower width than shown, so that the reason always fits.
    const double reasonHeight = ShareMethod::sizeWithString(reason, Kit::systemFont(15), boxWidth - 60, 1000).height();
    const double reasonTop = 10 + imageHeight + 10;
    // reasonBoxFrame() decides the final height, so everything placed from the bottom uses
    // boxHeight and not the measured text.
    const QRectF boxFrame = BountyTakingRules::reasonBoxFrame(W, H, reasonTop + reasonHeight);
    const double boxHeight = boxFrame.height();
    popupBox = new Kit::View(boxFrame, popup);
    popupBox->setClipsToBounds(true);
    popupBox->setBackgroundColor(Qt::white);
    popupBox->setCornerRadius(5);
    auto *picture = new Kit::ImageView(QRectF(10, 10, boxWidth - 20, imageHeight), popupBox);
    picture->setImageNamed(QStringLiteral("pic_shenhebutongguo"));
    picture->show();
    // A reason longer than the box can hold is cut above the button.
    auto *text = new Kit::Label(QRectF(10, reasonTop, boxWidth - 20, std::min(reasonHeight, boxHeight - 60 - reasonTop)), popupBox);
    text->setFont(Kit::systemFont(13));
    text->setNumberOfLines(0);
    text->setText(reason);
    text->show();
    // The button takes the lowest 50 points of the box, 10 of them as margin. The 60 subtracted
    // for the text above therefore leaves a gap of 10 between the two.
    auto *ok = new Kit::Button(QRectF(10, boxHeight - 50, boxWidth - 20, 40), popupBox);
    ok->setBackgroundColor(examineAccent);
    ok->setTitle(QStringLiteral("我知道了"));
    ok->setTitleColor(Qt::white);
    ok->titleLabel()->setFont(Kit::systemFont(13));
    ok->addTarget(popup, [this] {
        // The members are cleared at once so that a later clearContent() does not delete the layer
        // again. The deletion itself is deferred because the tapped button is a child of the layer
        // and is still running its handler.
        QPointer<Kit::View> layer(popup);
        popup = nullptr;
        popupBox = nullptr;
        if (layer)
            layer->deleteLater();
    });
    ok->show();
    popupBox->show();
    popup->show();
    popup->raise();
}

// Without a task from the opener the button has no effect, since the resubmission page needs the
// task and its d_id.
void MoneyRewardExamineView::stateButtonAction()
{
    if (!model)
        return;
    auto *page = ShareView::open<MoneyRewardStateView>(Kit::Screen::bounds(), 1, model->d_id, model, 1);
    // The callback is stored in the other page and may outlive this one, so it goes through a
    // guarded pointer.
    QPointer<MoneyRewardExamineView> self(this);
    page->MoneyrewardBlock = [self](std::shared_ptr<MoneyRewardModel> task) {
        if (!self)
            return;
        if (task)
            self->model = std::move(task);
        // The record is reloaded even when no task comes back; in that case the earlier model is
        // kept.
        self->getData();
    };
}

void MoneyRewardExamineView::imageViewTapAction(int tag)
{
    // The entries are derived the same way as in createUI(), so a tag given out while building the
    // history refers to the same list here.
    const QVariantList entries = rejectModel ? BountyTakingRules::historyEntries(rejectModel->review_list) : QVariantList();
    ReviewHistory::openImages(this, entries, tag, [this](const QList<QImage> &images) { imageMutArray = images; },
                              [this] { ++browsersOpened; });
}

void MoneyRewardExamineView::back()
{
    // The opener hears of the leave once, however often back is tapped while sliding out.
    if (m_leaving)
        return;
    // Set before the callback runs, so a back() triggered from within it returns immediately.
    m_leaving = true;
    if (moneyRewardExamineBlock)
        moneyRewardExamineBlock();
    ShareView::back();
}
