/*
 * Builds the page for a finished participation in two passes. The constructor creates the widgets
 * and lays them out around an empty note, then getData asks for the detail and showReply puts in
 * the proof text, the thumbnails and the remark. Both passes end in layoutBelowBox, which places
 * what hangs under centerView and so needs that view's final frame first. Thumbnails load by URL
 * on their own, while the pictures for the browser come through BountyImageFetcher into
 * imgMutArray; the second layout waits for that fetch.
 */
#include "Bounty/Hall/MoneyRewardFinishView.h"

#include "App/CodeAwareNet.h"
#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Common/Community/ShareMethod.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/Toast.h"

#include <QUrl>

// Most widgets start with a height or a y of 0, which layoutBelowBox and showReply replace.
// getData comes last because its reply handler writes to the widgets made here. The second
// argument is ignored: the base class gets 1 whatever the caller passes.
MoneyRewardFinishView::MoneyRewardFinishView(const QRectF &frame, qint64 /* bounty pages always slide in from the right */, const QVariant &detailNumber, std::shared_ptr<MoneyRewardModel> task)
    : ShareView(frame, 1)
    , number(detailNumber)
    , model(std::move(task))
{
    setTitleName(QStringLiteral("赏金任务"));
    setIsBackBtn(true);
    const double W = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    setBackgroundColor(QColor(240, 240, 240));
    scrollView = new Kit::ScrollView(QRectF(0, top, W, Kit::Screen::height() - top), this);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->show();
    // The strip is the banner's height plus 10 above and 10 below: with W = 420 the banner is 30
    // high and the strip 50.
    bigView = new Kit::View(QRectF(0, 0, W, W / 14 + 20), scrollView);
    bigView->setBackgroundColor(Qt::white);
    stateImageView = new Kit::ImageView(QRectF(10, 10, W - 20, W / 14), bigView);
    stateImageView->setImageNamed(QStringLiteral("pic_wanchengrenwu"));
    stateImageView->show();
    bigView->show();
    centerView = new Kit::View(QRectF(0, bigView->frame().bottom() + 10, W, 31), scrollView);
    centerView->setBackgroundColor(Qt::white);
    contentLabel = new Kit::Label(QRectF(10, 10, W - 20, 0), centerView);
    contentLabel->setFont(Kit::systemFont(14));
    contentLabel->setNumberOfLines(0);
    contentLabel->show();
    lineLabel = new Kit::View(QRectF(0, 15, W, 1), centerView);
    lineLabel->setBackgroundColor(QColor(221, 221, 221));
    lineLabel->show();
    centerView->show();
    describeLabel = new Kit::Label(QRectF(20, 0, W - 40, 0), scrollView);
    describeLabel->setFont(Kit::systemFont(14));
    describeLabel->setTextColor(Qt::gray);
    describeLabel->setNumberOfLines(0);
    describeLabel->show();
    moneyLabel = new Kit::Label(QRectF(20, 0, W - 40, 30), scrollView);
    moneyLabel->setFont(Kit::systemFont(14));
    moneyLabel->setTextColor(Qt::red);
    moneyLabel->setText(QStringLiteral(" *请前往【我的】-> 【红包】领取任务 "));
    moneyLabel->show();
    stateButton = new Kit::Button(QRectF(20, 0, W - 40, 35), scrollView);
    stateButton->setBackgroundColor(Qt::red);
    stateButton->setCornerRadius(5);
    stateButton->setTitle(QStringLiteral("任务完成,奖励红包"));
    stateButton->setTitleColor(Qt::white);
    stateButton->show();
    // A first layout with no remark gives the labels, the button and the scroll range real
    // positions before the reply. The page stays like this when the load fails.
    layoutBelowBox(centerView->frame().bottom(), QString());
    getData();
}

// Stacks the note, the red hint and the button from boxBottom down, each frame taken from the one
// before, so the order of these lines matters. With boxBottom = 100 and a note 40 high, the note
// covers 130 to 170, the hint 180 to 210, the button 210 to 245, and the content ends at 265.
void MoneyRewardFinishView::layoutBelowBox(double boxBottom, const QString &remark)
{
    const double W = Kit::Screen::width();
    const double noteHeight = ShareMethod::sizeWithString(remark, Kit::systemFont(14), W - 40, 1000).height();
    describeLabel->setText(remark);
    describeLabel->setFrame(QRectF(20, boxBottom + 30, W - 40, noteHeight));
    moneyLabel->setFrame(QRectF(20, describeLabel->frame().bottom() + 10, W - 40, 30));
    stateButton->setFrame(QRectF(20, moneyLabel->frame().bottom(), W - 40, 35));
    scrollView->setContentSize(QSizeF(W, stateButton->frame().bottom() + 20));
}

void MoneyRewardFinishView::getData()
{
    auto *net = new CodeAwareNet(this);
    net->completion = [this, net](const QVariant &reply, bool, bool networkError) {
        // Counted before the verdict, so a failed load is a reply too.
        ++replies;
        const auto verdict = net->loadVerdict(networkError);
        if (!verdict.answered) {
            // loadFailureNotice may return nothing, and then the failure passes without a toast.
            if (const auto notice = BountyTakingRules::loadFailureNotice(reply, verdict.notice))
                Kit::Toast::show(*notice);
            return;
        }
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        // A reply whose Data is not a filled map changes nothing: the first layout stays and
        // laidOut remains false.
        if (data.typeId() != QMetaType::QVariantMap || data.toMap().isEmpty())
            return;
        showReply(data.toMap());
    };
    ++requests;
    net->RequestData(173, { { QStringLiteral("RewardTaskAction"), QStringLiteral("get_task_detail_Info") },
                            { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
                            { QStringLiteral("detail_id"), number } });
}

void MoneyRewardFinishView::showReply(const QVariantMap &data)
{
    const double W = Kit::Screen::width();
    if (MoneyRewardModel::whole(data.value(QStringLiteral("state")), -1) == 5)
        stateImageView->setImageNamed(QStringLiteral("pic_wanchengrenwu"));
    const QString content = MoneyRewardModel::text(data.value(QStringLiteral("submit_content")));
    const double contentHeight = ShareMethod::sizeWithString(content, Kit::systemFont(14), W - 40, 1000).height();
    contentLabel->setText(content);
    contentLabel->setFrame(QRectF(10, 10, W - 20, contentHeight));
    lineLabel->setFrame(QRectF(0, contentLabel->frame().bottom() + 5, W, 1));
    const QVariant imgstr = data.value(QStringLiteral("imgstr"));
    // Anything but a list counts as no images; the card then ends 10 below the line.
    const QVariantList entries = imgstr.typeId() == QMetaType::QVariantList ? imgstr.toList() : QVariantList();
    // The old thumbnails go before new ones are made, and their tap buttons, being their children,
    // go with them.
    qDeleteAll(thumbnails);
    thumbnails.clear();
    const double side = W / 4 - 20;
    double boxHeight = lineLabel->frame().bottom() + 10;
    for (int i = 0; i < entries.size(); ++i) {
        // Cells are placed by the entry's index, so an entry without a URL still takes its cell.
        const QRectF frame = BountyTakingRules::proofCell(i, lineLabel->frame().bottom(), W);
        auto *thumb = new Kit::ImageView(frame, centerView);
        const QVariantMap entry = entries.at(i).toMap();
        thumb->setImageWithURL(QUrl(entry.value(QStringLiteral("img_url")).toString()), QString());
        thumb->setUserInteractionEnabled(true);
        auto *tap = new Kit::Button(QRectF(0, 0, side, side), thumb);
        tap->addTarget(thumb, [this, i] { imageViewTapAction(i); });
        tap->show();
        thumb->show();
        thumbnails.append(thumb);
        // Overwritten on each pass, so the card ends 10 below the cell of the last entry.
        boxHeight = frame.bottom() + 10;
    }
    // Must be set before the fetch starts, because the callback takes centerView's bottom as the
    // start of the final layout.
    centerView->setFrame(QRectF(0, bigView->frame().bottom() + 10, W, boxHeight));
    const QString remark = MoneyRewardModel::text(data.value(QStringLiteral("remark")));
    // The full images come away from the main thread; the layout ends when they are in.
    BountyImageFetcher::fetch(BountyImageFetcher::descriptionImageUrls(imgstr), this, [this, remark](const QList<QImage> &images, const QList<int> &) {
        // The remark was captured by value, since the reply map is gone by the time the pictures
        // arrive.
        imgMutArray = images;
        layoutBelowBox(centerView->frame().bottom(), remark);
        laidOut = true;
    });
}

void MoneyRewardFinishView::imageViewTapAction(int position)
{
    // The position is weighed against the number of fetched pictures; without a start index the
    // tap does nothing and is not counted.
    const auto start = BountyTakingRules::browserStart(position, int(imgMutArray.size()));
    if (!start)
        return;
    MoneyRewardPhotoBrowerVC::presentImages(imgMutArray, *start);
    ++browsersOpened;
}
