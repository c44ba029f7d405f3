/*
 * Shows the draft as a read-only summary and sends the requests that move the task on. The
 * constructor copies the draft into display members; pictures held as data are decoded and the
 * page is built at once, while pictures held as addresses are fetched first and the page is built
 * when they arrive. Each section builder takes the y where it starts and returns its bottom, which
 * places the next one. The bar's button depends on the draft's state, and its requests share one
 * guard, so they never overlap. A submission's reply leads to the pay order request, and that
 * reply opens the payment page.
 */
#include "Bounty/Publish/MoneyRewardSubmitStepThree.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Bounty/Hall/TaskAnnouncementRules.h"
#include "Bounty/Publish/BountyPayResultRules.h"
#include "Bounty/Publish/MoneyRewardFAndQ.h"
#include "Bounty/Publish/MoneyRewardPayView.h"
#include "Bounty/Publish/PublishBottomBar.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Bounty/Publish/ReleaseConfirmation.h"
#include "Bounty/Publish/RewardTaskRequest.h"
#include "Bounty/Publish/TaskCancellation.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QColor summaryGrey(116, 116, 116);
const QColor summaryPageGrey(240, 240, 240);
const QColor summaryAccent(255, 61, 0);
// Section contents start 10 below this height, so changing it moves the title, description and
// picture sections together. The total line of the summary uses it as its own height.
constexpr double headerHeight = 45;

// The label starts at x 0 and fills the width, so the spaces that begin the callers' texts act as
// the left indent.
Kit::Label *sectionHeader(const QString &text, double width, QWidget *section)
{
    auto *label = new Kit::Label(QRectF(0, 0, width, headerHeight), section);
    label->setText(text);
    label->setFont(Kit::systemFont(13));
    label->setTextColor(summaryGrey);
    label->setBackgroundColor(summaryPageGrey);
    return label;
}

// Only the position and width of the frame count: the text is measured at that width and the label
// takes the measured height. Callers must therefore read the returned label's frame before placing
// anything below it.
Kit::Label *wrapped(const QRectF &frame, const QString &text, double points, const QColor &color, QWidget *parent)
{
    auto *label = new Kit::Label(frame, parent);
    label->setFont(Kit::systemFont(points));
    label->setTextColor(color);
    label->setNumberOfLines(0);
    label->setText(text);
    const QSizeF size = label->sizeThatFits(QSizeF(frame.width(), 10000));
    // The height is kept at 1 or more, so an empty text still gives a label with a real frame to
    // lay out from.
    label->setFrame(QRectF(frame.topLeft(), QSizeF(frame.width(), std::max(size.height(), 1.0))));
    return label;
}

} // namespace

// CreatData comes last because it may build the whole page before the constructor returns, and it
// reads isFromStepTwo to choose how the pictures are obtained.
MoneyRewardSubmitStepThree::MoneyRewardSubmitStepThree(const QRectF &frame, bool fromStepTwo)
    : ShareView(frame, 1)
    , isFromStepTwo(fromStepTwo)
{
    setTitleName(QStringLiteral("发布任务"));
    setIsBackBtn(true);
    setBackgroundColor(summaryPageGrey);
    CreatData();
}

// The draft is asked for at each use and not kept in a member, so late replies write to the draft
// that PublishDraft holds at that moment.
std::shared_ptr<MoneyRewardAddModel> MoneyRewardSubmitStepThree::draft() const
{
    return PublishDraft::ensure();
}

// The summary, the bar and the pay order all take their sum from here, so the figure shown and the
// one requested follow from the same two draft fields.
Money MoneyRewardSubmitStepThree::total() const
{
    return BountyPayResultRules::total(draft()->task_number, draft()->amount);
}

// Fills the display members, then takes one of two ways to the pictures. Title and content are
// kept percent-escaped in the draft and are decoded here for display only; the draft itself stays
// escaped.
void MoneyRewardSubmitStepThree::CreatData()
{
    const auto task = draft();
    TitleStr = ShareMethod::decodeFromPercentEscapeString(task->title);
    TaskContentStr = ShareMethod::decodeFromPercentEscapeString(task->content);
    RemainCount = task->task_number;
    RewardAmount = task->amount;
    TaskTimeStr = task->end_time;
    // Only a set value that reads "0" counts as publishing by hand. The settings page stores the
    // number 0 or 1, and 0 turns into the text "0"; an unset value or anything else is shown as
    // automatic.
    const bool byHand = task->is_auto.isValid() && !task->is_auto.isNull() && task->is_auto.toString().trimmed() == u"0";
    Is_Auto = byHand ? QStringLiteral("审核完成手动发布") : QStringLiteral("审核完成自动发布");
    Client_type = TaskAnnouncementRules::platformText(task->client_type);
    RewardType = task->reward_name;

    // In this case icon and imgstr hold addresses, which the decoding below could not read, so the
    // rest is left to loadFromList.
    if (!isFromStepTwo) {
        loadFromList();
        return;
    }
    // The icon is a JSON array whose first object carries the picture in "imgstr". Text that does
    // not parse gives an empty array, and the page is then built without an icon.
    const QJsonArray icon = QJsonDocument::fromJson(task->icon.toUtf8()).array();
    if (!icon.isEmpty())
        IconImage = MoneyRewardPhotoBrowerVC::decode(icon.first().toObject().value(QStringLiteral("imgstr")).toString());
    // TaskIMG and shownRecords grow together, and a record without data or with data that does not
    // decode is left out of both. With three records of which the second fails, tile 1 shows the
    // third record and shownRecords.at(1) is that same record.
    for (const auto &record : task->IMGArr) {
        if (!record || record->imgstr.isEmpty())
            continue;
        const QImage picture = MoneyRewardPhotoBrowerVC::decode(record->imgstr);
        if (picture.isNull())
            continue;
        TaskIMG.append(picture);
        shownRecords.append(record);
    }
    CreatUI();
}

// Loads the icon and the task pictures independently. The page waits for the pictures alone;
// CreatUI then lets go of the loading indicator taken here.
void MoneyRewardSubmitStepThree::loadFromList()
{
    const auto task = draft();
    m_loading.hold();
    const QUrl iconUrl(task->icon);
    if (!task->icon.isEmpty()) {
        Kit::ImageLoader::shared().load(iconUrl, this, [this](const QPixmap &pixmap) {
            if (pixmap.isNull())
                return;
            // The icon may arrive before or after the page is built. Kept in IconImage, an early
            // one is picked up by buildTitleSection; a late one is set on the existing view below.
            IconImage = pixmap.toImage();
            // Replaces the address in the draft with the JSON form that CreatData reads when the
            // page is opened with its pictures as data.
            draft()->icon = PublishDraft::iconJson(IconImage);
            draft()->IsFromList = 0;
            // A late icon still shows.
            if (iconView)
                iconView->setImage(pixmap);
        });
    }
    // With no pictures to wait for, the page is built now and the icon may follow.
    if (task->IMGArr.isEmpty()) {
        CreatUI();
        return;
    }
    // A null record still adds an empty address, so that a position in urls is the same position
    // in the draft's picture list.
    QList<QUrl> urls;
    for (const auto &record : task->IMGArr)
        urls.append(QUrl(record ? record->imgstr : QString()));
    // This copy of the list shares the draft's records. It keeps them alive and in the order of
    // urls until the fetch ends, even if the draft's own list changes meanwhile.
    const MoneyRewardIMGModelList records = task->IMGArr;
    BountyImageFetcher::fetch(urls, this, [this, records](const QList<QImage> &images, const QList<int> &sources) {
        for (int i = 0; i < images.size(); ++i) {
            // The images can be fewer than the addresses, so sources tells which address each one
            // came from. If sources holds 0 and 2, the second image belongs to records.at(2), not
            // to records.at(1).
            const int position = sources.at(i);
            const QString data = PublishDraft::jpegBase64(images.at(i), PublishDraft::downloadedPictureQuality);
            if (data.isEmpty() || position >= records.size() || !records.at(position))
                continue;
            // A fetched picture is sent again as data; one that failed keeps its name and address.
            records.at(position)->imgname = QStringLiteral("NewImgName%1").arg(position);
            // The record is shared with the draft, so writing here also changes what a later
            // submission reads.
            records.at(position)->imgstr = data;
            TaskIMG.append(images.at(i));
            shownRecords.append(records.at(position));
        }
        CreatUI();
    });
}

// Runs once the pictures are settled, on either path. The sections scroll, while the bar is a
// child of the page and stays in place.
void MoneyRewardSubmitStepThree::CreatUI()
{
    m_loading.release();
    ++builds;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();

    auto *question = new Kit::Button(QRectF(W - 35.8, 10, 30.8, 22), this);
    question->setImage(QStringLiteral("ioc_question"));
    question->setImage(QStringLiteral("ioc_question"), Kit::ControlState::Highlighted);
    question->setObjectName(QStringLiteral("faqButton"));
    question->addTarget(this, [this] { GOFAQ(); });

    // Leaves 60 free above and 51 below; the bar itself takes 50 of the lower part.
    MainScrollView = new Kit::ScrollView(QRectF(0, 60, W, H - 60 - 51), this);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    MainScrollView->setBackgroundColor(summaryPageGrey);

    // The strip is 13.8 times as wide as it is high and is centred in the first 50 points. At a
    // width of 375 it is about 25.7 high and starts at about 12.1.
    const double stripHeight = (W - 20) / 13.8;
    stateStrip = new Kit::ImageView(QRectF(10, (50 - stripHeight) / 2, W - 20, stripHeight), MainScrollView);
    stateStrip->setImageNamed(BountyPayResultRules::stripImage(draft()->task_state, draft()->pay_status));
    stateStrip->setObjectName(BountyPayResultRules::stripImage(draft()->task_state, draft()->pay_status));

    // The 50 is the room kept for the state strip. The order of these calls is the order on the
    // page, since each needs the bottom of the one before.
    double bottom = buildTitleSection(50);
    bottom = buildDescriptionSection(bottom);
    bottom = buildImageSection(bottom);
    bottom = buildSummarySection(bottom);
    MainScrollView->setContentSize(QSizeF(W, bottom + 20));
    MainScrollView->show();
    buildBottomBar();
}

// The section's height is known only after the title has been wrapped, so the frame starts with a
// provisional 100 and is corrected at the end. The text column runs beside the icon and moves down
// as the title grows.
double MoneyRewardSubmitStepThree::buildTitleSection(double top)
{
    const double W = Kit::Screen::width();
    TitleView = new Kit::View(QRectF(0, top, W, 100), MainScrollView);
    TitleView->setBackgroundColor(Qt::white);
    sectionHeader(QStringLiteral("   您即将发布的任务如下"), W, TitleView);
    iconView = new Kit::ImageView(QRectF(10, headerHeight + 10, 60, 60), TitleView);
    if (!IconImage.isNull())
        iconView->setImage(QPixmap::fromImage(IconImage));
    auto *title = wrapped(QRectF(80, headerHeight + 10, W - 90, 18), TitleStr, 15, Qt::black, TitleView);
    title->setObjectName(QStringLiteral("titleLabel"));
    double y = title->frame().bottom() + 5;
    auto *remain = new Kit::Label(QRectF(80, y, 90, 14), TitleView);
    remain->setFont(Kit::systemFont(12));
    remain->setText(QStringLiteral("剩余次数：%1").arg(RemainCount.toInt()));
    remain->setObjectName(QStringLiteral("remainLabel"));
    // The heat label follows the measured width of the count, not its frame. If the count measures
    // 70, the label starts at 180 and the flames run from 216 to 256 in steps of 10.
    const double hotLeft = 80 + remain->sizeThatFits(QSizeF(1000, 14)).width() + 30;
    auto *hot = new Kit::Label(QRectF(hotLeft, y, 40, 14), TitleView);
    hot->setFont(Kit::systemFont(12));
    hot->setText(QStringLiteral("热度："));
    for (int i = 0; i < 5; ++i) {
        auto *flame = new Kit::ImageView(QRectF(hotLeft + 36 + 10 * i, y + 2, 10, 10), TitleView);
        flame->setImageNamed(QStringLiteral("ioc_hot_gray"));
    }
    y += 14 + 5;
    auto *reward = new Kit::Label(QRectF(80, y, W - 90, 14), TitleView);
    reward->setFont(Kit::systemFont(12));
    // An amount that cannot be read as money is shown as "0.00".
    const auto perShare = Money::fromText(RewardAmount);
    reward->setText(QStringLiteral("赏金：%1元/次").arg(perShare ? perShare->toString() : QStringLiteral("0.00")));
    reward->setObjectName(QStringLiteral("rewardLabel"));
    // The taller of icon and text column decides. With a title 18 high the reward line ends at 111
    // and the icon at 115, so the section becomes 125 high; a longer title lets the text column
    // win.
    const double end = std::max(iconView->frame().bottom(), reward->frame().bottom()) + 10;
    TitleView->setFrame(QRectF(0, top, W, end));
    return TitleView->frame().bottom();
}

double MoneyRewardSubmitStepThree::buildDescriptionSection(double top)
{
    const double W = Kit::Screen::width();
    TaskDescribeView = new Kit::View(QRectF(0, top, W, 100), MainScrollView);
    TaskDescribeView->setBackgroundColor(Qt::white);
    sectionHeader(QStringLiteral("   任务说明"), W, TaskDescribeView);
    auto *content = wrapped(QRectF(10, headerHeight + 10, W - 20, 16), TaskContentStr, 13, QColor(28, 28, 28), TaskDescribeView);
    content->setObjectName(QStringLiteral("contentLabel"));
    TaskDescribeView->setFrame(QRectF(0, top, W, content->frame().bottom() + 10));
    return TaskDescribeView->frame().bottom();
}

// Lays the pictures out four to a row, with gaps of 20. The tiles follow TaskIMG, so a tile's
// index is also the index of its record in shownRecords.
double MoneyRewardSubmitStepThree::buildImageSection(double top)
{
    const double W = Kit::Screen::width();
    draft()->IsFromList = 0;
    TaskContentView = new Kit::View(QRectF(0, top, W, 0), MainScrollView);
    TaskContentView->setBackgroundColor(Qt::white);
    // Returning top unchanged puts the summary where this section would have begun; the empty view
    // keeps its height of 0.
    if (TaskIMG.isEmpty())
        return top;
    sectionHeader(QStringLiteral("  任务说明图片"), W, TaskContentView);
    // Four tiles and five gaps of 20 fill the width. At 375 a side is 68.75, and the fifth tile
    // starts the second row at y 153.75.
    const double side = (W - 100) / 4;
    double last = headerHeight;
    for (int i = 0; i < TaskIMG.size(); ++i) {
        const QRectF frame(20 + (side + 20) * (i % 4), headerHeight + 20 + (side + 20) * (i / 4), side, side);
        auto *tile = new Kit::Button(frame, TaskContentView);
        // GoTaskIMG takes the 1000 off again to get the picture's position.
        tile->setTag(1000 + i);
        // Scaled until both sides cover twice the tile's side with the proportions kept, so the
        // longer side of an oblong picture runs past that size.
        tile->setBackgroundImage(QPixmap::fromImage(TaskIMG.at(i).scaled(int(side * 2), int(side * 2), Qt::KeepAspectRatioByExpanding,
                                                                           Qt::SmoothTransformation)));
        tile->addTarget(this, [this, tile] { GoTaskIMG(tile->tag()); });
        last = frame.bottom();
    }
    TaskContentView->setFrame(QRectF(0, top, W, last + 10));
    return TaskContentView->frame().bottom();
}

double MoneyRewardSubmitStepThree::buildSummarySection(double top)
{
    const double W = Kit::Screen::width();
    AllPiceView = new Kit::View(QRectF(0, top, W, 100), MainScrollView);
    AllPiceView->setBackgroundColor(Qt::white);
    auto *line = new Kit::View(QRectF(0, 0, W, 1), AllPiceView);
    line->setBackgroundColor(QColor(247, 247, 247));
    const QString sum = total().toString();
    // The five values go in through one arg call, which fills all places in a single pass. Chained
    // calls would search the inserted text again, so a reward name containing "%1" could be
    // altered.
    const QString text = QStringLiteral("有效期：%1(%2)\n\n平台：%3\n\n赏金：%4元(%5)")
                             .arg(TaskTimeStr, Is_Auto, Client_type, sum, RewardType);
    auto *summary = wrapped(QRectF(10, 11, W - 20, 16), text, 13, summaryGrey, AllPiceView);
    summary->setObjectName(QStringLiteral("summaryLabel"));
    auto *rule = new Kit::View(QRectF(0, summary->frame().bottom() + 10, W, 1), AllPiceView);
    rule->setBackgroundColor(summaryPageGrey);
    auto *totalLine = new Kit::Label(QRectF(10, rule->frame().bottom(), W - 20, headerHeight), AllPiceView);
    totalLine->setObjectName(QStringLiteral("summaryTotalLabel"));
    const QString figure = sum + QStringLiteral("元");
    totalLine->setAttributedText(ShareMethod::SetStrColorWithKeyWord(figure, QStringLiteral("总计金额：") + figure, summaryAccent,
                                                                     Kit::systemFont(17)));
    AllPiceView->setFrame(QRectF(0, top, W, totalLine->frame().bottom()));
    return AllPiceView->frame().bottom();
}

// The rules turn the task's state into one of two layouts: a total with a button a quarter of the
// width, or a wide button with an optional cancel button beside it. Both leave actionButton set,
// and the name, enabled state and action are then applied in common.
void MoneyRewardSubmitStepThree::buildBottomBar()
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const auto bar = BountyPayResultRules::barFor(draft()->task_state);
    if (bar.totalBar) {
        auto *white = new Kit::View(QRectF(0, H - 50, W, 50), this);
        white->setBackgroundColor(Qt::white);
        totalLabel = new Kit::Label(QRectF(10, 0, W - 20 - W / 4, 50), white);
        totalLabel->setObjectName(QStringLiteral("barTotalLabel"));
        const QString figure = QStringLiteral("￥") + total().toString();
        totalLabel->setAttributedText(ShareMethod::SetStrColorWithKeyWord(figure, QStringLiteral("总计金额：") + figure, summaryAccent,
                                                                          Kit::systemFont(17)));
        actionButton = PublishBottomBar::button(QRectF(W - W / 4, 0, W / 4, 50), bar.title, bar.enabled ? summaryAccent : QColor(200, 200, 200), white);
        actionButton->titleLabel()->setFont(Kit::boldSystemFont(17));
    } else {
        // With a cancel button the width is split one third to two thirds: at 375 cancel takes 125
        // and the action 250. Without one the action starts at 0 and fills the bar.
        const double left = bar.cancel ? W / 3 : 0;
        const QColor colour = bar.action == BountyPayResultRules::Action::None ? QColor(0, 144, 255) : summaryAccent;
        actionButton = PublishBottomBar::button(QRectF(left, H - 50, W - left, 50), bar.title, colour, this);
        if (bar.cancel) {
            cancelButton = PublishBottomBar::button(QRectF(0, H - 50, left, 50), QStringLiteral("取消任务"), QColor(200, 200, 200), this);
            cancelButton->setObjectName(QStringLiteral("cancelButton"));
            cancelButton->addTarget(this, [this] { ShowCancelMessage(); });
        }
    }
    actionButton->setObjectName(QStringLiteral("actionButton"));
    actionButton->setEnabled(bar.enabled);
    // One handler at most is attached, chosen when the bar is built. A later change of the draft's
    // state does not alter what the button does until the page is built again.
    switch (bar.action) {
    case BountyPayResultRules::Action::Submit: actionButton->addTarget(this, [this] { Sumbmit(); }); break;
    case BountyPayResultRules::Action::PayNow: actionButton->addTarget(this, [this] { PayNow(); }); break;
    case BountyPayResultRules::Action::Publish: actionButton->addTarget(this, [this] { GoOnAction(); }); break;
    case BountyPayResultRules::Action::None: break;
    }
}

void MoneyRewardSubmitStepThree::GOFAQ()
{
    ShareView::open<MoneyRewardFAndQ>(Kit::Screen::bounds(), 1);
}

// The browser receives copies of the records, so nothing it does to them reaches the draft.
void MoneyRewardSubmitStepThree::GoTaskIMG(int tag)
{
    // The browser gets the pictures the grid shows, so that the tapped position is the one it opens.
    auto *browser = new MoneyRewardPhotoBrowerVC;
    MoneyRewardIMGModelList photos;
    for (const auto &record : shownRecords)
        photos.append(std::make_shared<MoneyRewardIMGModel>(*record));
    browser->setPhotoData(photos);
    browser->setIsNeedDelete(false);
    browser->setCurrentIndex(tag - 1000);
    browser->present();
}

// The outer lambda borrows the parameters by reference and so relies on being called before run
// returns. The completion outlives this call and therefore holds its own copies of done and
// finished.
bool MoneyRewardSubmitStepThree::send(const QString &action, QVariantMap body, std::function<void(const QVariant &)> done)
{
    return m_sending.run([&](OneAction::Done finished) {
        ++requests;
        auto *net = new CodeAwareNet(this);
        // The guard is released and done is called within the same reply, so a follow-up request
        // takes the guard again before another tap can be handled. Released after done, it would
        // still be held and the pay order would be refused.
        net->completion = [this, net, done, finished](const QVariant &reply, bool, bool networkError) {
            ++replies;
            finished(); // first: a submission's reply asks for its pay order next
            const auto verdict = net->loadVerdict(networkError);
            // On failure done is not called, but the guard is already free, so the user can tap
            // again.
            if (!verdict.answered) {
                if (verdict.notice)
                    Kit::Toast::show(*verdict.notice);
                return;
            }
            done(reply.toMap().value(QStringLiteral("Data")));
        };
        body.insert(QStringLiteral("RewardTaskAction"), action);
        body.insert(QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId());
        net->RequestData(173, body);
    });
}

// Sends the draft and, from the reply, either ends the publishing or goes on to the pay order.
void MoneyRewardSubmitStepThree::Sumbmit()
{
    // The guard in send would refuse a second submission too, but only after addTask had built the
    // whole request body.
    if (m_sending.isRunning())
        return; // one task per tap, however often it is tapped
    const auto task = draft();
    if (task->t_id.isNull())
        task->t_id = QLatin1String("");
    send(QStringLiteral("add_reward_task"), RewardTaskRequest::addTask(*task), [this](const QVariant &data) {
        // Without an id in the reply there is nothing to pay for, so the page stays as it is.
        if (ShareMethod::isEmpty(data))
            return;
        const auto task = draft();
        // PayNow and OnLine later read the id from the draft.
        task->t_id = data.toString();
        // State "3" together with pay status "1" skips the pay order: the publishing pages close
        // and the list is told to refresh. Any other combination goes on to payment.
        const bool paidRejected = task->task_state.toString() == u"3" && task->pay_status.toString() == u"1";
        if (paidRejected) {
            PublishDraft::closeAllPublishingPages();
            Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
            return;
        }
        requestPayOrder(data.toString());
    });
}

// The task already has its id here, so only a pay order is asked for and the task is not submitted
// again.
void MoneyRewardSubmitStepThree::PayNow()
{
    requestPayOrder(draft()->t_id);
}

// The sum is taken once and captured, so the payment page shows the amount the order was requested
// for even if the draft changes before the reply.
void MoneyRewardSubmitStepThree::requestPayOrder(const QString &taskId)
{
    const Money sum = total();
    send(QStringLiteral("add_reward_task_pay_info"), RewardTaskRequest::payInfo(taskId, sum), [sum](const QVariant &data) {
        if (ShareMethod::isEmpty(data))
            return;
        PublishDraft::ensure()->PayOrderID = data;
        ShareView::open<MoneyRewardPayView>(Kit::Screen::bounds(), 1, data, sum);
    });
}

void MoneyRewardSubmitStepThree::ShowCancelMessage()
{
    TaskCancellation::ask(this, cancelAlertTag);
}

// Only button 1 of the cancel question acts; its other answers, and alerts with another tag,
// change nothing.
void MoneyRewardSubmitStepThree::clickedButtonAtIndex(Kit::AlertView *alertView, int buttonIndex)
{
    if (alertView->tag() == cancelAlertTag && buttonIndex == 1)
        CanCelAction();
}

// Uses the same guard as send, so a cancellation cannot start while a submission, pay order or
// release is under way, nor the other way round.
void MoneyRewardSubmitStepThree::CanCelAction()
{
    m_sending.run([this](OneAction::Done finished) {
        ++requests;
        TaskCancellation::send(this, [this, finished] {
            ++replies;
            finished();
        });
    });
}

// RejectMaskView doubles as the sign that the confirmation is open: a second tap finds it set and
// does nothing until Hide clears it.
void MoneyRewardSubmitStepThree::GoOnAction()
{
    if (RejectMaskView)
        return;
    RejectMaskView = ReleaseConfirmation::show(this, this, [this] { OnLine(); }, [this] { Hide(); });
}

void MoneyRewardSubmitStepThree::OnLine()
{
    // The reply handler captures nothing from the page, because closing the publishing pages
    // closes this one as well.
    send(QStringLiteral("release_reward_task"), { { QStringLiteral("t_id"), draft()->t_id } }, [](const QVariant &) {
        PublishDraft::closeAllPublishingPages();
        Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("TaskRewardListRefresh"));
    });
}

// Deletion is deferred because the call can come from a control inside the mask. Hiding removes it
// from view at once, and clearing the pointer lets GoOnAction open a new one.
void MoneyRewardSubmitStepThree::Hide()
{
    if (!RejectMaskView)
        return;
    RejectMaskView->deleteLater();
    RejectMaskView->hide();
    RejectMaskView = nullptr;
}
