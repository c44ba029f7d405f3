/*
 * Builds the page of a repeatable task after its description images have been fetched. createUI
 * collects the image URLs and starts the fetch, and the callback stores the pictures and calls
 * createDetailView, which replaces the whole scroll view. Grid positions and loaded pictures can
 * differ in number, so m_loadedPositions links the two and browserIndexFor translates a tap
 * through it. Nothing is drawn by createUI itself, and a fetch overtaken by a newer one is
 * dropped.
 */
#include "Bounty/Hall/MoneyRewardMoreView.h"

#include "Bounty/Hall/BountyImageFetcher.h"
#include "Bounty/Hall/BountyImageGrid.h"
#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PhotoEncoding.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"

// getData runs in this body, where the object is already a MoneyRewardMoreView, so a virtual call
// to createUI reaches the override below.
MoneyRewardMoreView::MoneyRewardMoreView(const QRectF &frame, qint64, const QString &taskId,
                                         const QString &detailId, int joinType)
    : BountyTaskPage(frame, taskId, detailId, joinType, true)
{
    getData();
}

QString MoneyRewardMoreView::ImageToNSdataStr(const QImage &image)
{
    return PhotoEncoding::jpegBase64(image, 100).value_or(QString());
}

void MoneyRewardMoreView::createUI()
{
    // Only the newest task's images build the page.
    const quint64 generation = ++m_fetchGeneration;
    // The callback holds this task and puts it back into model, so the page is built from the same
    // task whose URLs were fetched.
    const auto task = model;
    QList<int> positions;
    QList<QUrl> urls;
    if (task->img_str.typeId() == QMetaType::QVariantList) {
        const QVariantList entries = task->img_str.toList();
        for (int i = 0; i < entries.size(); ++i) {
            // Entries are asked one by one so that each URL keeps its grid position. If entry 1 of
            // three has no URL, positions becomes {0, 2}.
            const auto one = BountyImageFetcher::descriptionImageUrls(QVariantList { entries.at(i) });
            if (!one.isEmpty()) {
                urls.append(one.first());
                positions.append(i);
            }
        }
    }
    BountyImageFetcher::fetch(urls, this, [this, generation, task, positions](const QList<QImage> &images, const QList<int> &sources) {
        if (generation != m_fetchGeneration)
            return;
        imgMutArray = images;
        m_loadedPositions.clear();
        // A source is an index into the URLs, not into the grid. With positions {0, 2} and only
        // source 1 loaded, the result is {2}.
        for (int source : sources)
            m_loadedPositions.append(positions.value(source));
        model = task;
        createDetailView();
    });
}

void MoneyRewardMoreView::createDetailView()
{
    // Deleting the scroll view takes the old header, labels and image card with it; the pointers
    // to them are set anew below. On the first build it is null, which delete accepts.
    delete mainScrollView;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const double top = topImageView->frame().bottom();
    // The 40 left free at the foot is the room for the state button, which is not part of the
    // scrolled content.
    mainScrollView = new Kit::ScrollView(QRectF(0, top, W, H - 40 - top), this);
    mainScrollView->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    mainScrollView->setShowsVerticalScrollIndicator(false);
    header = TaskDetailHeader::build(mainScrollView, 0, *model, TaskDetailHeader::Style::Repeatable,
                                     [this] { tapAction(); });
    createSecondView(header.view);
    mainScrollView->show();
    createStateButton();
    ++builds;
}

// Each block takes its y from the bottom of the one above, starting at the header, so the header
// must have its final frame by now.
void MoneyRewardMoreView::createSecondView(Kit::View *headerView)
{
    const double W = Kit::Screen::width();
    const QFont font = Kit::systemFont(13);
    auto *heading = new Kit::Label(QRectF(10, headerView->frame().bottom() + 10, 120, 20), mainScrollView);
    heading->setText(QStringLiteral("任务说明"));
    heading->setFont(font);
    heading->show();

    const double textHeight = ShareMethod::sizeWithString(model->content, font, W - 40, 10000).height();
    auto *card = new Kit::View(QRectF(0, heading->frame().bottom() + 10, W, textHeight + 20), mainScrollView);
    card->setBackgroundColor(Qt::white);
    auto *text = new Kit::Label(QRectF(10, 10, W - 40, textHeight), card);
    text->setFont(font);
    text->setNumberOfLines(0);
    text->setText(model->content);
    text->show();
    card->show();

    auto *imagesHeading = new Kit::Label(QRectF(10, card->frame().bottom() + 10, 200, 20), mainScrollView);
    imagesHeading->setText(QStringLiteral("任务说明图片"));
    imagesHeading->setFont(font);
    imagesHeading->show();

    // The height of 10 is provisional: the grid needs its parent first and returns the real height
    // only once it is built.
    imageCard = new Kit::View(QRectF(0, imagesHeading->frame().bottom() + 10, W, 10), mainScrollView);
    imageCard->setBackgroundColor(Qt::white);
    const QVariantList entries = model->img_str.typeId() == QMetaType::QVariantList ? model->img_str.toList() : QVariantList();
    const double height = BountyImageGrid::build(imageCard, entries, [this](int position) { imageViewTapAction(position); });
    imageCard->setFrame(QRectF(imageCard->frame().topLeft(), QSizeF(W, height)));
    imageCard->show();
    mainScrollView->setContentSize(QSizeF(W, imageCard->frame().bottom() + 100));
}

// With pictures loaded for positions {0, 2, 3}, a tap on 2 gives 1, a tap on the failed 1 also
// gives 1, and a tap on 5 gives the last index, 2. With none loaded the result is -1.
int MoneyRewardMoreView::browserIndexFor(int position) const
{
    // The tapped image's place among those that loaded; a failed one starts at the next that did.
    for (int k = 0; k < m_loadedPositions.size(); ++k)
        if (m_loadedPositions.at(k) >= position)
            return k;
    return int(m_loadedPositions.size()) - 1;
}

void MoneyRewardMoreView::imageViewTapAction(int position)
{
    // Turns the -1 for no loaded picture into 0, so the browser gets no negative index.
    MoneyRewardPhotoBrowerVC::presentImages(imgMutArray, std::max(0, browserIndexFor(position)));
}
