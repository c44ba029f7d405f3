/*
 * Lays out a task page with two tabs below topImageView, one for the task itself and one for its
 * participants. The constructor stores the model, then createUI starts the picture load, builds
 * the tab buttons and opens the tab named by type. The detail content is built at most once and
 * stays in place, while the participant list is created over it and deleted at the next tab press.
 * Figures are read from the model while the detail content is built, so a later change in the
 * model does not reach the labels. The picture load fills two parallel lists, which
 * imageViewTapAction uses to turn a tapped grid position into a browser index.
 */
#include "Bounty/Hall/TaskAnnoucementDetailView.h"

#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyImageGrid.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/Models/TaskFigures.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/ProgressView.h"
#include "Bounty/Hall/StarView.h"
#include "Bounty/Hall/TaskAnnounJoinView.h"
#include "Bounty/Hall/TaskAnnouncementPanel.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"

#include <QUrl>

namespace {

const QColor detailGrey(0xAA, 0xAA, 0xAA);
const QColor summaryGrey(116, 116, 116);

} // namespace

// A null task is replaced by an empty model, because createUI and createDetailView dereference
// model without a check. A tab of 1 opens the participants; any other value opens the details.
TaskAnnoucementDetailView::TaskAnnoucementDetailView(const QRectF &frame, qint64, std::shared_ptr<TaskAnnouncementModel> task, int tab)
    : ShareView(frame, 1)
    , model(task ? std::move(task) : std::make_shared<TaskAnnouncementModel>())
    , type(tab)
{
    setIsBackBtn(true);
    createUI();
}

void TaskAnnoucementDetailView::createUI()
{
    const double W = Kit::Screen::width();
    // The description pictures for the browser, fetched away from the main thread.
    QList<int> positions;
    QList<QUrl> urls;
    const QVariantList entries = model->img_str.toList();
    // Entries are converted one at a time so that each address keeps its index in img_str. One
    // without an address is skipped in both lists: if entry 1 of three has none, urls holds two
    // addresses and positions is {0, 2}.
    for (int i = 0; i < entries.size(); ++i) {
        const auto one = BountyImageFetcher::descriptionImageUrls(QVariantList { entries.at(i) });
        if (!one.isEmpty()) {
            urls.append(one.first());
            positions.append(i);
        }
    }
    // The sources are indexes into urls, not into img_str, so they are mapped through positions:
    // with positions {0, 2}, source 1 becomes grid position 2. The callback holds its own copy of
    // positions, since the local list ends with createUI.
    BountyImageFetcher::fetch(urls, this, [this, positions](const QList<QImage> &images, const QList<int> &sources) {
        imgMutArray = images;
        loadedPositions.clear();
        for (int source : sources)
            loadedPositions.append(positions.value(source));
        loadedOnce = true;
    });

    // The tab buttons are children of this image view, so touch handling is switched on for it
    // before they are added.
    topImageView->setUserInteractionEnabled(true);
    const auto tabButton = [this](const QRectF &frame, const QString &title) {
        auto *button = new Kit::Button(frame, topImageView);
        button->setTitle(title);
        button->titleLabel()->setFont(Kit::systemFont(15));
        button->setTitleColor(Qt::black);
        button->setTitleColor(QColor(0xFF, 0, 0), Kit::ControlState::Selected);
        // The button passes itself, because buttonAction tells the tabs apart by comparing
        // pointers.
        button->addTarget(this, [this, button] { buttonAction(button); });
        button->show();
        return button;
    };
    detailButton = tabButton(QRectF(W / 2 - 100, 10, 100, 20), QStringLiteral("任务详情"));
    joinButton = tabButton(QRectF(W / 2, 10, 100, 20), QStringLiteral("参与明细"));
    // The underline starts below the tab that type selects: at a width of 320, x is 160 for the
    // participants and 60 for the details. The y, width and height must match those in
    // moveUnderline, or the line would jump at the first press.
    hView = TaskAnnouncementPanel::line(QRectF(type == 1 ? W / 2 : W / 2 - 100, 37, 100, 2), QColor(0xFF, 0, 0), topImageView);
    if (type == 1) {
        joinButton->setSelected(true);
        showJoinView();
    } else {
        detailButton->setSelected(true);
        createDetailView();
    }
}

// Covers everything below the tab bar. A new child widget lies above its older siblings, so the
// detail page can stay beneath it. The view's constructor requests its rows, so each call here
// starts a fresh load.
void TaskAnnoucementDetailView::showJoinView()
{
    const double top = topImageView->frame().bottom();
    taskJoinView = new TaskAnnounJoinView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top), model, this);
    taskJoinView->show();
}

// The animation runs for half a second and may outlast the page. The QPointer turns null when the
// underline is destroyed, and the step then does nothing.
void TaskAnnoucementDetailView::moveUnderline(double x)
{
    QPointer<Kit::View> underline(hView);
    Kit::animate(0.5, [underline, x] {
        if (underline)
            underline->setFrame(QRectF(x, 37, 100, 2));
    });
}

// Whichever tab is pressed, the present participant list goes first, and its QPointer becomes null
// with the delete. Pressing the participants tab while it is open therefore replaces the list and
// loads it again.
void TaskAnnoucementDetailView::buttonAction(Kit::Button *tab)
{
    const double W = Kit::Screen::width();
    if (taskJoinView)
        delete taskJoinView.data();
    if (tab == detailButton) {
        // Null only if the page was opened on the participants and the details have not been
        // visited yet. Later visits find the same scroll view, with its scroll position, once the
        // list above it is gone.
        if (!mainScrollView)
            createDetailView();
        detailButton->setSelected(true);
        joinButton->setSelected(false);
        moveUnderline(W / 2 - 100);
        return;
    }
    joinButton->setSelected(true);
    detailButton->setSelected(false);
    moveUnderline(W / 2);
    showJoinView();
}

// Works from top to bottom, placing each block from the bottom of the one before. The containers
// head and pictures start with a provisional height of 100 and get their real one when their last
// child is placed, so that step must come before their bottom edge is used.
void TaskAnnoucementDetailView::createDetailView()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const TaskAnnouncementModel &task = *model;
    const bool running = TaskAnnouncementRules::highlightsFigures(task.task_state);
    const double top = topImageView->frame().bottom();
    mainScrollView = new Kit::ScrollView(QRectF(0, top, W, H - top), this);
    mainScrollView->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    mainScrollView->setShowsVerticalScrollIndicator(false);
    mainScrollView->show();

    auto *head = new Kit::View(QRectF(0, 0, W, 100), mainScrollView.data());
    head->setBackgroundColor(Qt::white);
    head->show();
    auto *icon = new Kit::ImageView(QRectF(10, 10, 70, 70), head);
    if (!task.icon.isEmpty())
        icon->setImageWithURL(QUrl(task.icon), QStringLiteral("image_BountyMissions_none"));
    icon->show();
    // The title is measured first because the heat, reward and first line are all placed relative
    // to its height. W - 95 leaves 90 points for the icon column and 5 at the right edge.
    const QSizeF titleSize = Kit::Label::textSize(task.title, Kit::systemFont(15), QSizeF(W - 95, 1000));
    auto *title = TaskAnnouncementPanel::label(QRectF(90, 10, titleSize.width(), titleSize.height()), task.title, 15, head);
    title->setNumberOfLines(0);
    double y = title->frame().bottom() + 5;
    TaskAnnouncementPanel::label(QRectF(90, y, W / 2 - 90, 20), QStringLiteral("剩余次数：%1").arg(task.surplus_number.toString()), 10, head);
    auto *heat = TaskAnnouncementPanel::label(QRectF(W / 2, y, 30, 20), QStringLiteral("热度:"), 10, head);
    auto *stars = new StarView(QRectF(heat->frame().right(), title->frame().bottom() + 3, 70, 23), head);
    stars->setStar(task.hots.toDouble());
    stars->show();
    const QString reward = TaskAnnouncementModel::rewardText(task.reward_str);
    auto *rewardLabel = TaskAnnouncementPanel::label(QRectF(90, heat->frame().bottom(), W / 2 - 85, 20), reward, 10, head);
    rewardLabel->setNumberOfLines(0);
    if (TaskFigures::count(task.t_type) == 1) {
        const QString repeat = QStringLiteral("多次任务：%1次/人").arg(task.p_count.toString());
        // The 6 extra points keep the border off the text, and the cap keeps a long text inside
        // the right half of the row.
        const double width = std::min(W / 2 - 10, Kit::Label::textSize(repeat, Kit::systemFont(10), QSizeF(W / 2 - 10, 15)).width() + 6);
        auto *mark = TaskAnnouncementPanel::label(QRectF(W / 2, heat->frame().bottom() + 5, width, 15), repeat, 10, head, Qt::AlignHCenter,
                                 QColor(0xFB, 0x3D, 0x00));
        mark->setBorderWidth(1);
        mark->setBorderColor(QColor(0xFB, 0x3D, 0x00));
    }
    // A tall title pushes the line below the reward text; otherwise it sits under the icon.
    y = titleSize.height() + 40 > 70 ? rewardLabel->frame().bottom() + 10 : icon->frame().bottom() + 10;
    // With a title 18 points high, 18 + 40 is 58, so the line sits at 80 + 10 = 90, below the
    // icon. With 36 points the sum is 76, the reward label ends at 91 and the line moves to 101.
    firstLine = TaskAnnouncementPanel::line(QRectF(0, y, W, 1), detailGrey, head);

    // Draws the heading, the upright divider and the bar of one block below the line at lineY, and
    // returns the y for the captions under the bar. That is lineY + 40: the bar starts 25 lower,
    // is 10 high and leaves a gap of 5.
    const auto section = [&](double lineY, const QString &heading, int kind, double total, double part) {
        TaskAnnouncementPanel::label(QRectF(10, lineY + 20, 60, 20), heading, 13, head, Qt::AlignLeft, detailGrey);
        TaskAnnouncementPanel::line(QRectF(70, lineY + 5, 1, 50), QColor(QRgb(0xF0F0F0)), head);
        auto *bar = new ProgressView(QRectF(80, lineY + 25, W - 100, 10), kind, head);
        bar->setCornerRadius(5);
        bar->setClipsToBounds(true);
        bar->setProgress(total, part);
        bar->show();
        return bar->frame().bottom() + 5;
    };
    const QString surplus = task.surplus_number.toString();
    // The figure is passed alone as well as inside the sentence, so that it can be found there and
    // coloured.
    surplusLabel = TaskAnnouncementPanel::figureLine(QRectF(70, y + 5, W - 80, 20), surplus, QStringLiteral("剩余任务：%1份").arg(surplus), running,
                              QColor(QRgb(0x0090FF)), head);
    double below = section(y, QStringLiteral("参与情况"), 0, double(TaskFigures::count(task.task_number)),
                           double(TaskFigures::count(task.join_count)));
    TaskAnnouncementPanel::label(QRectF(80, below, W / 2 - 80, 15), QStringLiteral("已参与：%1人").arg(task.join_count.toString()), 10, head);
    TaskAnnouncementPanel::label(QRectF(W / 2 + 20, below, W / 2 - 30, 15), QStringLiteral("总份数：%1份").arg(task.task_number.toString()), 10, head,
                Qt::AlignRight);
    y = below + 20;
    TaskAnnouncementPanel::line(QRectF(0, y, W, 1), QColor(QRgb(0xDDDDDD)), head);
    const QString remaining = TaskFigures::remaining(task).toString(2);
    remainingLabel = TaskAnnouncementPanel::figureLine(QRectF(70, y + 5, W - 80, 20), remaining, QStringLiteral("剩余赏金：%1元").arg(remaining), running,
                                QColor(QRgb(0xFB4100)), head);
    // Total and earned amount are both given in fen, so the bar gets its two values in the same
    // unit.
    below = section(y, QStringLiteral("奖励情况"), 1, double(TaskFigures::amount(task.task_amount).fen()),
                    double(TaskFigures::earned(task).fen()));
    TaskAnnouncementPanel::label(QRectF(80, below, W / 2 - 80, 15), reward, 9, head);
    TaskAnnouncementPanel::label(QRectF(W / 2 + 20, below, W / 2 - 30, 15), QStringLiteral("总金额：%1元").arg(task.task_amount.toString()), 9, head,
                Qt::AlignRight);
    y = below + 20;
    TaskAnnouncementPanel::line(QRectF(0, y, W, 1), QColor(QRgb(0xDDDDDD)), head);
    // Includes the 1 point closing line. If the first line was at 90, the others are at 150 and
    // 210 and the head is 211 high. Everything below reads this bottom edge.
    head->setFrame(QRectF(0, 0, W, y + 1));

    auto *contentKit = mainScrollView.data();
    TaskAnnouncementPanel::label(QRectF(10, head->frame().bottom() + 10, 120, 20), QStringLiteral("任务说明"), 13, contentKit);
    // The box is sized from the measured text plus 10 points above and below, so the description
    // scrolls with the page and not by itself.
    const QSizeF contentSize = Kit::Label::textSize(task.content, Kit::systemFont(13), QSizeF(W - 40, 10000));
    auto *contentBox = new Kit::View(QRectF(0, head->frame().bottom() + 40, W, contentSize.height() + 20), contentKit);
    contentBox->setBackgroundColor(Qt::white);
    contentBox->show();
    auto *content = TaskAnnouncementPanel::label(QRectF(10, 10, contentSize.width(), contentSize.height()), task.content, 13, contentBox);
    content->setNumberOfLines(0);

    TaskAnnouncementPanel::label(QRectF(10, contentBox->frame().bottom() + 10, 200, 20), QStringLiteral("任务说明图片"), 13, contentKit);
    auto *pictures = new Kit::View(QRectF(0, contentBox->frame().bottom() + 40, W, 100), contentKit);
    pictures->setBackgroundColor(Qt::white);
    pictures->show();
    // A tap reports the position in img_str, the same numbering that loadedPositions holds. The
    // returned value becomes the y of the line below the grid; without pictures that line sits at
    // 10.
    const double gridBottom = BountyImageGrid::build(pictures, task.img_str.toList(), [this](int position) { imageViewTapAction(position); });
    const double lineY = task.img_str.toList().isEmpty() ? 10 : gridBottom;
    TaskAnnouncementPanel::line(QRectF(0, lineY, W, 1), QColor(QRgb(0xDDDDDD)), pictures);
    // All four values go in with one arg call, so a percent sign followed by a digit inside a
    // value is not taken for a further placeholder.
    const QString summary = QStringLiteral("有效期：%1至%2\n\n平台：%3\n\n赏金：%4元")
                                .arg(task.begin_time, task.end_time, TaskAnnouncementRules::platformText(task.client_type),
                                     TaskFigures::amount(task.task_amount).toString(2));
    const QSizeF summarySize = Kit::Label::textSize(summary, Kit::systemFont(15), QSizeF(W - 40, 1000));
    summaryLabel = TaskAnnouncementPanel::label(QRectF(10, lineY + 11, W - 20, summarySize.height()), summary, 15, pictures, Qt::AlignLeft, summaryGrey);
    summaryLabel->setNumberOfLines(0);
    TaskAnnouncementPanel::line(QRectF(0, summaryLabel->frame().bottom() + 10, W, 1), QColor(QRgb(0xF0F0F0)), pictures);
    // The same string goes into the sentence and into the keyword search, so the amount to be
    // enlarged and coloured matches exactly.
    const QString figure = TaskFigures::amount(task.task_amount).toString(2);
    const QString total = QStringLiteral("总计金额：%1元").arg(figure);
    totalLabel = TaskAnnouncementPanel::label(QRectF(10, summaryLabel->frame().bottom() + 21, W - 20, 20), total, 15, pictures, Qt::AlignLeft, summaryGrey);
    totalLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(figure, total, QColor(0xFF, 0x3D, 0x00), Kit::systemFont(20)));
    pictures->setFrame(QRectF(0, pictures->frame().top(), W, totalLabel->frame().bottom() + 20));
    // Must follow the final frame of pictures; taken earlier, the scroll range would end at the
    // provisional height and cut off the summary and total.
    mainScrollView->setContentSize(QSizeF(W, pictures->frame().bottom()));
}

// With loadedPositions {0, 2}, a tap on position 2 opens image 1, and a tap on position 1 gives -1
// and returns. Until the load has reported, both lists are empty and every tap ends here.
void TaskAnnoucementDetailView::imageViewTapAction(int position)
{
    // The browser starts at the tapped picture among those that loaded; one that did not opens nothing.
    const int index = int(loadedPositions.indexOf(position));
    if (index < 0 || index >= imgMutArray.size())
        return;
    MoneyRewardPhotoBrowerVC::presentImages(imgMutArray, index);
    ++browsersOpened;
}
