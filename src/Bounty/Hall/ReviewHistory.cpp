/*
 * Draws a history of submissions and rejections into a scroll view and opens the pictures behind
 * its thumbnails. `build` takes the block positions from BountyTakingRules::historyLayout and
 * gives each thumbnail a tag made of entry and image index. The caller's `tapped` receives that
 * tag, and openImages splits it again to find the entry and the picture, so both need the same
 * `entries` in the same order.
 */
#include "Bounty/Hall/ReviewHistory.h"

#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyTakingRules.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Common/LoadingHold.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"

#include <QPointer>
#include <QUrl>

namespace {

const QColor historyAccent(QRgb(0xFB4100));

// Serves both the layout and the labels drawn in `build`; the two must measure alike, or texts
// would no longer fit their blocks. The height is limited to 1000.
double historyTextHeight(const QString &text, double width)
{
    return ShareMethod::sizeWithString(text, Kit::systemFont(15), width, 1000).height();
}

Kit::View *historyDot(double y, Kit::View *parent)
{
    // The radius is half the side of 5, which makes the square a round dot. With y = 0 it spans 19
    // to 24, about the middle of the 40 high title strip.
    auto *view = new Kit::View(QRectF(15, y + 19, 5, 5), parent);
    view->setBackgroundColor(historyAccent);
    view->setCornerRadius(2.5);
    view->show();
    return view;
}

Kit::Label *historyLabel(const QRectF &frame, const QString &text, Kit::View *parent, int lines = 1)
{
    auto *view = new Kit::Label(frame, parent);
    view->setFont(Kit::systemFont(15));
    view->setNumberOfLines(lines);
    view->setText(text);
    view->show();
    return view;
}

// The loading indicator of one picture fetch: a child of its page, so that a page removed while
// the pictures load (a push jump, a log-out) lets the indicator go with it.
class ImagesLoading : public QObject
{
public:
    // The hold is taken on the page's window but owned by this object, so it ends when the object
    // is deleted, by the fetch's callback or along with the page.
    explicit ImagesLoading(QWidget *page) : QObject(page), m_hold(page->window()) { m_hold.hold(); }

private:
    LoadingHold m_hold;
};

} // namespace

namespace ReviewHistory {

double build(Kit::ScrollView *scrollView, const QVariantList &entries, double top, QObject *context,
             const std::function<void(int tag)> &tapped)
{
    const double W = Kit::Screen::width();
    // Blocks are read by the entry's index below, so the layout has to answer one block for each
    // entry, in the same order. Views from an earlier call are not removed here; building twice
    // into one scroll view would stack them.
    const auto blocks = BountyTakingRules::historyLayout(entries, top, W, historyTextHeight);
    for (int k = 0; k < entries.size(); ++k) {
        const QVariantMap entry = entries.at(k).toMap();
        const auto &block = blocks.at(k);
        if (block.reviewShown) {
            auto *review = new Kit::View(QRectF(0, block.reviewTop, W, block.reviewHeight), scrollView);
            historyDot(0, review);
            auto *date = historyLabel(QRectF(30, 0, W - 40, 40), QStringLiteral("%1 审核驳回").arg(entry.value(QStringLiteral("review_date")).toString()), review);
            date->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
            date->setTextColor(historyAccent);
            const QString reason = entry.value(QStringLiteral("review_content")).toString();
            // The title strip takes the first 40 of the block's height, the white box the rest.
            // The submission below is divided the same way.
            auto *box = new Kit::View(QRectF(0, 40, W, block.reviewHeight - 40), review);
            box->setBackgroundColor(Qt::white);
            historyLabel(QRectF(10, 10, W - 20, historyTextHeight(reason, W - 20)), reason, box, 0);
            box->show();
            review->show();
        }
        auto *submission = new Kit::View(QRectF(0, block.submitTop, W, block.submitHeight), scrollView);
        historyDot(0, submission);
        historyLabel(QRectF(30, 10, W - 40, 20), QStringLiteral("%1 提交").arg(entry.value(QStringLiteral("submit_date")).toString()), submission)
            ->setTextColor(historyAccent);
        auto *box = new Kit::View(QRectF(0, 40, W, block.submitHeight - 40), submission);
        box->setBackgroundColor(Qt::white);
        const QString content = entry.value(QStringLiteral("submit_content")).toString();
        const double contentHeight = historyTextHeight(content, W - 20);
        historyLabel(QRectF(10, 10, W - 20, contentHeight), content, box, 0);
        // Leaves 10 above and below the text: a text 36 high runs from 10 to 46, the line lies at
        // 56 and the thumbnails are placed from its bottom, 57.
        auto *line = new Kit::View(QRectF(0, 20 + contentHeight, W, 1), box);
        line->setBackgroundColor(QColor(QRgb(0xDDDDDD)));
        line->show();
        const QVariantList images = BountyTakingRules::entryImages(entry);
        const double side = W / 4 - 20;
        for (int j = 0; j < images.size(); ++j) {
            // Only the cell's corner is used; the size is `side`, so on a screen 375 wide a
            // thumbnail measures 73.75 each way.
            const QRectF frame = BountyTakingRules::proofCell(j, line->frame().bottom(), W);
            auto *image = new Kit::ImageView(QRectF(frame.topLeft(), QSizeF(side, side)), box);
            image->setTag(BountyTakingRules::imageTag(k, j));
            image->setUserInteractionEnabled(true);
            image->setImageWithURL(QUrl(images.at(j).toMap().value(QStringLiteral("img_url")).toString()),
                                   QStringLiteral("image_BountyMissions_none"));
            // The button covers the whole thumbnail and takes the tap for it. Its handler outlives
            // this call, so it holds copies of `tapped` and the tag rather than references.
            auto *tap = new Kit::Button(QRectF(0, 0, side, side), image);
            const int tag = image->tag();
            tap->addTarget(context, [tapped, tag] { tapped(tag); });
            tap->show();
            image->show();
        }
        box->show();
        submission->show();
    }
    return blocks.isEmpty() ? top : blocks.last().bottom();
}

void openImages(QWidget *page, const QVariantList &entries, int tag, std::function<void(const QList<QImage> &)> fetched,
                std::function<void()> opened)
{
    const int k = BountyTakingRules::tagEntry(tag);
    const int position = BountyTakingRules::tagPosition(tag);
    // A tag may come from a list that has changed since it was drawn; one that matches no entry is
    // ignored before any indicator appears.
    if (k < 0 || k >= entries.size())
        return;
    // The full pictures come from the entry's "img_str", while the thumbnails above use the
    // "img_url" of each image.
    const QList<QUrl> urls = BountyImageFetcher::descriptionImageUrls(entries.at(k).toMap().value(QStringLiteral("img_str")));
    // The page owns the indicator and may delete it first. The QPointer then turns null, and
    // deleting null is harmless, where a plain pointer would be deleted twice.
    QPointer<ImagesLoading> loading(new ImagesLoading(page));
    BountyImageFetcher::fetch(urls, page, [loading, position, fetched, opened](const QList<QImage> &images, const QList<int> &) {
        delete loading.data();
        // Called before the check below, so the caller also hears of a fetch that brought no
        // pictures, in which case `opened` doesn't run.
        fetched(images);
        // The tapped index may lie past the pictures that loaded: position 3 with only two loaded
        // opens at index 1.
        const auto start = BountyTakingRules::browserStart(position, int(images.size()));
        if (!start)
            return;
        MoneyRewardPhotoBrowerVC::presentImages(images, *start);
        opened();
    });
}

} // namespace ReviewHistory
