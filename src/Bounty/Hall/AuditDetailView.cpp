/*
 * Builds a page for judging one participation: a header, the review history below it in a scroll
 * view and, for a waiting submission, two buttons fixed at the bottom. The button captions double
 * as the page's mode: the left button opens or cancels the reject panel, and the right one
 * approves at once or confirms the typed reason. Both verdicts go through sendReview, and
 * m_sending blocks the buttons until its reply is in. An answered request notifies the opener and
 * then closes the page.
 */
#include "Bounty/Hall/AuditDetailView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/ReviewHistory.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QUrl>

namespace {

const QColor auditAccent(251, 61, 0);
// Used when the bar is built and again when the panel closes, so the reject button returns to its
// first colour.
const QColor rejectOrange(253, 148, 46);
const QColor passRed(251, 65, 0);

} // namespace

// A null record is replaced by an empty model, so the rest of the class can use the model without
// a check. The header is built before the history, which starts at the header's final bottom edge,
// and the bar comes last so that it lies above the scroll view.
AuditDetailView::AuditDetailView(const QRectF &frame, qint64, std::shared_ptr<TaskAnnouJoinModel> joinRecord)
    : ShareView(frame, 1)
    , model(joinRecord ? std::move(joinRecord) : std::make_shared<TaskAnnouJoinModel>())
{
    setTitleName(QStringLiteral("审核任务"));
    setIsBackBtn(true);
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = topImageView->frame().bottom();
    mainScrollView = new Kit::ScrollView(QRectF(0, top, W, H - top), this);
    mainScrollView->setBackgroundColor(QColor(240, 240, 240));
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->show();
    createHeader();
    const QVariantList entries = BountyTakingRules::historyEntries(model->review_list);
    const double bottom = ReviewHistory::build(mainScrollView, entries, headerView->frame().bottom(), this,
                                               [this](int tag) { imageViewTapAction(tag); });
    // The 100 extra lets the end of the history scroll clear of the bar: 50 are covered by the
    // buttons and 50 stay free.
    mainScrollView->setContentSize(QSizeF(W, bottom + 100));
    createBar();
}

// Lays the header out from top to bottom, each part placed from the measured size of the one
// before, and sets the header's own height only at the end.
void AuditDetailView::createHeader()
{
    const double W = Kit::Screen::width();
    headerView = new Kit::View(QRectF(0, 0, W, 80), mainScrollView);
    headerView->setBackgroundColor(Qt::white);
    headerView->show();
    auto *avatar = new Kit::ImageView(QRectF(10, 10, 60, 60), headerView);
    // Half of the 60 side, which together with the clipping makes the picture round.
    avatar->setCornerRadius(30);
    avatar->setClipsToBounds(true);
    avatar->setBackgroundColor(Qt::cyan);
    avatar->setImageWithURL(QUrl(model->logo_url), QStringLiteral("ico_my-head"));
    avatar->show();
    const QString badge = TaskAnnouncementRules::joinStateImage(model->state);
    if (!badge.isEmpty()) {
        auto *state = new Kit::ImageView(QRectF(W - 56, 0, 56, 15), headerView);
        state->setObjectName(badge);
        state->setImageNamed(badge);
        state->show();
    }
    const QFont font = Kit::systemFont(13);
    // The name wraps within W - 140 and takes at least 20, so a short or empty name still holds
    // its line.
    const double nameHeight = std::max(20.0, Kit::Label::textSize(model->nick_name, font, QSizeF(W - 140, 1000)).height());
    auto *name = new Kit::Label(QRectF(75, 10, W - 140, nameHeight), headerView);
    name->setObjectName(QStringLiteral("nameLabel"));
    name->setFont(font);
    name->setNumberOfLines(0);
    name->setText(model->nick_name);
    name->show();
    const QString joined = QStringLiteral("参与时间：%1").arg(model->open_date);
    // The label is only as wide as its text, up to the limit, because the count label is placed 5
    // behind its right edge.
    const double timeWidth = std::min(W - 50, Kit::Label::textSize(joined, font, QSizeF(W - 50, 20)).width());
    auto *time = new Kit::Label(QRectF(75, name->frame().bottom() + 10, timeWidth, 20), headerView);
    time->setObjectName(QStringLiteral("timeLabel"));
    time->setFont(font);
    time->setTextColor(Qt::lightGray);
    time->setAdjustsFontSizeToFitWidth(true);
    time->setText(joined);
    time->show();
    // With an empty count text no label is made and joinCountLabel stays null.
    const QString count = TaskAnnouncementRules::joinCountText(model->join_count);
    if (!count.isEmpty()) {
        joinCountLabel = new Kit::Label(QRectF(time->frame().right() + 5, time->frame().top(), 60, 20), headerView);
        joinCountLabel->setFont(font);
        joinCountLabel->setText(count);
        joinCountLabel->setTextAlignment(Qt::AlignHCenter);
        joinCountLabel->setTextColor(auditAccent);
        joinCountLabel->setBorderWidth(1);
        joinCountLabel->setBorderColor(auditAccent);
        joinCountLabel->show();
    }
    // With a name 20 high the time label ends at 60, and 70 is raised to the minimum of 80. With a
    // name 48 high it ends at 88 and the header becomes 98.
    headerView->setFrame(QRectF(0, 0, W, std::max(80.0, time->frame().bottom() + 10)));
}

// For other states leftButton and rightButton stay null, so code that uses them needs the bar to
// exist.
void AuditDetailView::createBar()
{
    // Only a submission that waits for review has the bar.
    if (TaskAnnouncementRules::joinStateImage(model->state) != u"pic_daishenhe")
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const auto barButton = [this](const QRectF &frame, const QString &title, const QColor &colour) {
        auto *button = new Kit::Button(frame, this);
        button->setTitle(title);
        button->setTitleColor(Qt::white);
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setBackgroundColor(colour);
        button->show();
        return button;
    };
    leftButton = barButton(QRectF(0, H - 50, W / 2, 50), QStringLiteral("驳回"), rejectOrange);
    leftButton->addTarget(this, [this] { leftButtonAction(); });
    rightButton = barButton(QRectF(W / 2, H - 50, W / 2, 50), QStringLiteral("通过"), passRed);
    rightButton->addTarget(this, [this] { rightButtonAction(); });
}

void AuditDetailView::leftButtonAction()
{
    // While a review is being sent the panel can be neither opened nor cancelled, so the reason is
    // still there if the request fails.
    if (m_sending.isRunning())
        return;
    // The caption is the mode: "驳回" means the panel is closed, "取消" that it is open. Changed
    // wording must be changed here, in createBar and in hideRejectPanel alike.
    if (leftButton->title() == u"驳回")
        showRejectPanel();
    else
        hideRejectPanel();
}

// Relabels the bar and puts a dimming mask above it with the panel in the mask's lower half. With
// H = 667 the mask is 617 high, and the panel starts at 308.5 and is 308.5 high.
void AuditDetailView::showRejectPanel()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    leftButton->setTitle(QStringLiteral("取消"));
    leftButton->setBackgroundColor(Qt::lightGray);
    rightButton->setTitle(QStringLiteral("确定"));
    rejectMask = new Kit::View(QRectF(0, 0, W, H - 50), this);
    rejectMask->setObjectName(QStringLiteral("rejectMask"));
    rejectMask->setBackgroundColor(QColor(0, 0, 0, int(0.6 * 255)));
    const double panelTop = (H - 50) / 2;
    auto *panel = new Kit::View(QRectF(0, panelTop, W, H - 50 - panelTop), rejectMask);
    panel->setBackgroundColor(Qt::white);
    auto *title = new Kit::Label(QRectF(0, 0, W, 46), panel);
    title->setText(QStringLiteral("任务驳回原因"));
    title->setFont(Kit::systemFont(18));
    title->setTextAlignment(Qt::AlignCenter);
    title->setBackgroundColor(QColor(240, 240, 240));
    // Begins below the 46 high title with a gap of 10 and keeps 20 free at the bottom: a panel of
    // 308.5 leaves 232.5 for the text.
    rejectTextView = new Kit::TextView(QRectF(10, 56, W - 20, panel->frame().height() - 56 - 20), panel);
    rejectTextView->setFont(Kit::systemFont(13));
    rejectTextView->setDelegate(this);
    placeholderLabel = new Kit::Label(QRectF(15, 60, W - 30, 20), panel);
    placeholderLabel->setText(QStringLiteral("填写你不通过任务的文本原因"));
    placeholderLabel->setFont(Kit::systemFont(12));
    placeholderLabel->setTextColor(Qt::lightGray);
    // The hint lies over the text view, so it must let touches through for a tap on it to start
    // editing.
    placeholderLabel->setUserInteractionEnabled(false);
    rejectMask->show();
    panel->show();
    title->show();
    rejectTextView->show();
    placeholderLabel->show();
    leftButton->raise();
    rightButton->raise();
}

// The typed reason goes with the panel: opening it again builds an empty text view.
void AuditDetailView::hideRejectPanel()
{
    if (rejectMask) {
        rejectMask->hide();
        // The text view and the hint are children of the mask and die with it. Their plain
        // pointers are not cleared by that, so they are reset below at once, before the deferred
        // deletion takes place.
        rejectMask->deleteLater();
    }
    rejectMask = nullptr;
    rejectTextView = nullptr;
    placeholderLabel = nullptr;
    leftButton->setTitle(QStringLiteral("驳回"));
    leftButton->setBackgroundColor(rejectOrange);
    rightButton->setTitle(QStringLiteral("通过"));
}

void AuditDetailView::textViewDidBeginEditing(Kit::TextView *)
{
    // The hint goes as soon as editing begins, even with no text yet, and returns at the end of
    // editing only if the text is still empty.
    if (placeholderLabel)
        placeholderLabel->setHidden(true);
}

void AuditDetailView::textViewDidEndEditing(Kit::TextView *textView)
{
    if (placeholderLabel)
        placeholderLabel->setHidden(!textView->text().isEmpty());
}

// Depends on the caption in the same way as the left button: "通过" sends the approval without
// asking again, any other caption treats the tap as confirming a rejection.
void AuditDetailView::rightButtonAction()
{
    if (m_sending.isRunning())
        return; // one review at a time
    if (rightButton->title() == u"通过") {
        sendReview(true, QString());
        return;
    }
    // Without an open panel the reason is empty, and the check below refuses it.
    const QString reason = rejectTextView ? rejectTextView->text() : QString();
    // Spaces count: only a reason without any character is refused.
    if (reason.isEmpty()) {
        Kit::Toast::show(QStringLiteral("请输入驳回原因！"));
        return;
    }
    sendReview(false, reason);
}

// The outer lambda borrows pass and reason by reference, so it has to run before this method
// returns. The completion outlives the call and therefore captures by value.
void AuditDetailView::sendReview(bool pass, const QString &reason)
{
    m_sending.run([&](OneAction::Done done) {
        ++requests;
        auto *net = new CodeAwareNet(this);
        net->completion = [this, done, net](const QVariant &, bool, bool networkError) {
            ++replies;
            // Released before the result is looked at, so the buttons work again after a failure
            // and the user can retry with the same reason.
            done();
            const auto verdict = net->loadVerdict(networkError);
            if (!verdict.answered) {
                // The overlay and the reason stay; the user learns why.
                if (verdict.notice)
                    Kit::Toast::show(*verdict.notice);
                return;
            }
            // The block is optional, and calling an empty std::function would throw. It runs
            // before back(), while the page is still open.
            if (BackBlock)
                BackBlock(1);
            back();
        };
        QVariantMap body = TaskAnnouncementRules::reviewParams(pass, model->Id, reason);
        // Added after reviewParams has filled the map; insert replaces the value if a key is
        // already there.
        body.insert(QStringLiteral("RewardTaskAction"), QStringLiteral("review_task"));
        body.insert(QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId());
        net->RequestData(173, body);
    });
}

// Builds the entries from the same review_list as the constructor, so that a tag handed out with
// the history is looked up in the same list. The fetched images are kept in imageMutArray.
void AuditDetailView::imageViewTapAction(int tag)
{
    ReviewHistory::openImages(this, BountyTakingRules::historyEntries(model->review_list), tag,
                              [this](const QList<QImage> &images) { imageMutArray = images; }, [this] { ++browsersOpened; });
}
