/*
 * Turns a list of Base64 pictures into pages side by side in a paging scroll view, each page being
 * a zooming scroll view with one image view. The setters only store state, viewDidLoad makes the
 * fixed widgets, and buildPages creates the pages from PhotoData, at the start and again after a
 * delete. This object is the delegate of the pager and of every page, so the scroll callbacks
 * first tell which one is calling. CurrentIndex follows the pager and drives the title and the
 * delete.
 */
#include "Bounty/Hall/MoneyRewardPhotoBrowerVC.h"

#include "Common/PhotoEncoding.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QImage>
#include <QPixmap>
#include <cmath>

MoneyRewardPhotoBrowerVC::MoneyRewardPhotoBrowerVC()
    : ShareVC(Kit::Screen::bounds())
{
}

// Copies the models, not just the pointers, so later changes by the caller do not show here. A
// null entry becomes an empty model and keeps its place, which leaves the indexes unchanged. Pages
// are not rebuilt here, so the list must be set before the view loads.
void MoneyRewardPhotoBrowerVC::setPhotoData(const MoneyRewardIMGModelList &photos)
{
    PhotoData.clear();
    for (const auto &photo : photos)
        PhotoData.append(photo ? std::make_shared<MoneyRewardIMGModel>(*photo) : std::make_shared<MoneyRewardIMGModel>());
}

void MoneyRewardPhotoBrowerVC::setIsNeedDelete(bool needDelete)
{
    isNeedDelete = needDelete;
    // The button does not exist until viewDidLoad, which then reads the stored flag.
    if (deleteButton)
        deleteButton->setHidden(!needDelete);
}

void MoneyRewardPhotoBrowerVC::setCurrentIndex(int index)
{
    // Only the lower bound is applied here, as the list may not be set yet; buildPages applies the
    // upper one.
    CurrentIndex = std::max(0, index);
}

void MoneyRewardPhotoBrowerVC::setDeleteBlock(std::function<void(int)> block)
{
    DeleteBlock = std::move(block);
}

int MoneyRewardPhotoBrowerVC::pageForOffset(double x, double width)
{
    // Written as a negated test so that a NaN width gives page 0 as well.
    if (!(width > 0))
        return 0;
    // Adding half a width switches the page at the middle: with a width of 400, offset 199 gives
    // page 0 and offset 200 gives page 1.
    return int(std::floor((x + width / 2) / width));
}

QImage MoneyRewardPhotoBrowerVC::decode(const QString &base64)
{
    // Decoding is strict: a single invalid character rejects the whole text instead of being
    // skipped.
    const auto bytes = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes || bytes.decoded.isEmpty())
        return QImage();
    return QImage::fromData(bytes.decoded);
}

void MoneyRewardPhotoBrowerVC::viewDidLoad()
{
    ShareVC::viewDidLoad();
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    auto *backButton = new Kit::Button(QRectF(5, 25, 30, 30), this);
    backButton->setImage(QStringLiteral("ic_menu_back"));
    backButton->addTarget(this, [this] { back(); });
    backButton->show();
    deleteButton = new Kit::Button(QRectF(W - 40, 25, 30, 30), this);
    deleteButton->setImage(QStringLiteral("ico_delate"));
    deleteButton->addTarget(this, [this] { deleteAction(); });
    deleteButton->setHidden(!isNeedDelete);
    titleLabel = new Kit::Label(QRectF(50, 0, W - 100, 40), topImageView);
    titleLabel->setFont(Kit::systemFont(17));
    titleLabel->setTextColor(Qt::black);
    titleLabel->setTextAlignment(Qt::AlignHCenter);
    titleLabel->show();
    const double top = topImageView->frame().bottom();
    MainScrollView = new Kit::ScrollView(QRectF(0, top, W, H - top), this);
    MainScrollView->setPagingEnabled(true);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setBackgroundColor(Qt::white);
    MainScrollView->setDelegate(this);
    MainScrollView->show();
    // Both buttons were made before the pager and would lie under it where they overlap, so they
    // are lifted above it.
    backButton->raise();
    deleteButton->raise();
    // Comes last because it needs the pager's height and the title label.
    buildPages();
}

void MoneyRewardPhotoBrowerVC::buildPages()
{
    // Deleting a page also deletes the image view inside it, so imageViews is only cleared, not
    // deleted a second time.
    for (auto *zoom : std::as_const(zoomViews))
        delete zoom;
    zoomViews.clear();
    imageViews.clear();
    const double W = Kit::Screen::width();
    const double pageHeight = MainScrollView->frame().height();
    // A page deleted while zoomed in may have left paging switched off; the new pages start at
    // scale 1.
    MainScrollView->setScrollEnabled(true);
    for (int k = 0; k < PhotoData.size(); ++k) {
        auto *zoom = new Kit::ScrollView(QRectF(k * W, 0, W, pageHeight), MainScrollView);
        zoom->setMinimumZoomScale(1);
        zoom->setMaximumZoomScale(2);
        zoom->setBouncesZoom(false);
        zoom->setBackgroundColor(Qt::white);
        zoom->setShowsHorizontalScrollIndicator(false);
        zoom->setShowsVerticalScrollIndicator(false);
        auto *image = new Kit::ImageView(QRectF(0, 0, W, pageHeight), zoom);
        image->setContentMode(Kit::ContentMode::ScaleAspectFit);
        image->setBackgroundColor(Qt::white);
        // An image that cannot be read leaves its page empty.
        const QImage picture = decode(PhotoData.at(k)->imgstr);
        if (!picture.isNull())
            image->setImage(QPixmap::fromImage(picture));
        image->show();
        zoom->setContentSize(QSizeF(W, pageHeight));
        zoom->setDelegate(this);
        zoom->show();
        zoomViews.append(zoom);
        imageViews.append(image);
    }
    MainScrollView->setContentSize(QSizeF(W * PhotoData.size(), pageHeight));
    // Brings a start index past the end, or the index left after deleting the last page, back into
    // range. With 3 photos, index 7 becomes 2.
    CurrentIndex = PhotoData.isEmpty() ? 0 : std::clamp(CurrentIndex, 0, int(PhotoData.size()) - 1);
    MainScrollView->setContentOffset(QPointF(W * CurrentIndex, 0));
    updateTitle();
}

void MoneyRewardPhotoBrowerVC::updateTitle()
{
    if (titleLabel)
        titleLabel->setText(QStringLiteral("%1/%2").arg(CurrentIndex + 1).arg(PhotoData.size()));
}

void MoneyRewardPhotoBrowerVC::back()
{
    dismissViewControllerAnimated(true);
}

void MoneyRewardPhotoBrowerVC::deleteAction()
{
    // A further press while the browser is closing must not remove another photo.
    if (!isNeedDelete || PhotoData.isEmpty() || isBeingDismissed())
        return;
    const int index = std::clamp(CurrentIndex, 0, int(PhotoData.size()) - 1);
    // The photo is gone from PhotoData before the block runs, while the index passed on still
    // refers to the list with it.
    PhotoData.removeAt(index);
    if (DeleteBlock)
        DeleteBlock(index);
    if (PhotoData.isEmpty()) {
        dismissViewControllerAnimated(true);
        return;
    }
    // The index stays, so the next photo moves into view: after deleting 1 of 0, 1, 2 the former 2
    // is shown. buildPages clamps it when the last one was deleted.
    CurrentIndex = index;
    buildPages();
}

QWidget *MoneyRewardPhotoBrowerVC::viewForZoomingInScrollView(Kit::ScrollView *scrollView)
{
    // zoomViews and imageViews are filled in step, so one index serves both. The pager is not in
    // the list and gets null, meaning nothing to zoom.
    const qsizetype at = zoomViews.indexOf(scrollView);
    return at < 0 ? nullptr : imageViews.at(at);
}

void MoneyRewardPhotoBrowerVC::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // Moving a zoomed picture reports here too and must not change the page number.
    if (scrollView != MainScrollView || PhotoData.isEmpty())
        return;
    const int page = pageForOffset(scrollView->contentOffset().x(), Kit::Screen::width());
    // An offset beyond either end, as in a bounce, would otherwise give page -1 or one past the
    // last.
    CurrentIndex = std::clamp(page, 0, int(PhotoData.size()) - 1);
    updateTitle();
}

void MoneyRewardPhotoBrowerVC::scrollViewDidEndZooming(Kit::ScrollView *, QWidget *, double scale)
{
    // Zoomed in, a swipe moves the image, not the pages.
    MainScrollView->setScrollEnabled(scale <= 1.0);
}

MoneyRewardPhotoBrowerVC *MoneyRewardPhotoBrowerVC::presentImages(const QList<QImage> &images, int currentIndex)
{
    MoneyRewardIMGModelList photos;
    for (const QImage &image : images) {
        auto photo = std::make_shared<MoneyRewardIMGModel>();
        // A picture that cannot be encoded stays in the list as an empty text, so it shows as a
        // blank page and currentIndex still fits.
        photo->imgstr = PhotoEncoding::jpegBase64(image, 100).value_or(QString());
        photos.append(photo);
    }
    auto *browser = new MoneyRewardPhotoBrowerVC;
    // Photos, flag and index are set before present, so they are in place when viewDidLoad builds
    // the pages.
    browser->setPhotoData(photos);
    browser->setIsNeedDelete(false);
    browser->setCurrentIndex(currentIndex);
    browser->present();
    return browser;
}
