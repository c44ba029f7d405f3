/*
 * Builds the lasting controls once in the constructor, then lets fill adapt them to an item each
 * time the cell is handed out. fill replaces the pictures, moves the lower controls to the row's
 * height and recreates the shelf button when the item calls for one. Taps go out through the
 * std::function members together with the item held at that moment, so the page needs no row
 * numbers. The layout fits only while the page reports the same rowHeight that fill computes.
 */
#include "Promotion/WeArmsTableViewCell.h"

#include "Kit/Button.h"
#include "Kit/Control.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Promotion/WeArmsRules.h"

namespace {

// removeNewGoodsButton finds the two views by these tags, so they must differ from the tags of
// other views in the content view.
constexpr int armsGoodsButtonTag = 1002;
constexpr int armsGoodsLabelTag = 2002;

Kit::Label *armsSmallLabel(const QRectF &frame, const QString &text)
{
    auto *label = new Kit::Label(frame);
    label->setText(text);
    label->setFont(Kit::systemFont(10));
    label->setTextColor(QColor(128, 128, 128));
    label->setTextAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

WeArmsTableViewCell::WeArmsTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    createUI();
}

void WeArmsTableViewCell::createUI()
{
    createRightButton();
    const double W = Kit::Screen::width();
    // The width W - 80 and the font size 14 match the page's textHeight; changing one side alone
    // would give the text a wrong height. The 10 here is a placeholder until fill sets the
    // measured height.
    titleLabel = new Kit::Label(QRectF(10, 10, W - 80, 10));
    titleLabel->setNumberOfLines(0);
    titleLabel->setFont(Kit::systemFont(14));
    contentView()->addSubview(titleLabel);
}

void WeArmsTableViewCell::createRightButton()
{
    const double W = Kit::Screen::width();
    Kit::View *content = contentView();
    copysButton = new Kit::Button(QRectF(W - 50, 10, 30, 30));
    copysButton->setBackgroundImage(QStringLiteral("wwq_copy_icon"));
    // Both members are read at tap time, not when the button is built: the page sets copyText
    // after construction, and item changes whenever the cell is reused.
    copysButton->addTarget(this, [this] {
        if (copyText && item)
            copyText(item);
    });
    content->addSubview(copysButton);
    m_copyLabel = armsSmallLabel(QRectF(W - 60, 40, 50, 20), QStringLiteral("复制文字"));
    content->addSubview(m_copyLabel);
    downloadButton = new Kit::Button(QRectF(W - 50, 200, 30, 30));
    downloadButton->setBackgroundImage(QStringLiteral("wwq_download_icon"));
    downloadButton->addTarget(this, [this] {
        if (savePictures && item)
            savePictures(item);
    });
    content->addSubview(downloadButton);
    downloadLabel = armsSmallLabel(QRectF(W - 60, 230, 50, 20), QStringLiteral("保存图片"));
    content->addSubview(downloadLabel);
    bottomLabel = new Kit::Label(QRectF(10, 0, W - 80, 20));
    bottomLabel->setFont(Kit::systemFont(12));
    content->addSubview(bottomLabel);
    m_strip = new Kit::View(QRectF(0, 0, W, 5));
    m_strip->setBackgroundColor(QColor(0xEF, 0xEF, 0xF3));
    content->addSubview(m_strip);
}

void WeArmsTableViewCell::addNewGoodsButton()
{
    if (goodsButton)
        return;
    const double W = Kit::Screen::width();
    goodsButton = new Kit::Button(QRectF(W - 50, 20, 30, 30));
    goodsButton->setBackgroundImage(QStringLiteral("wwq_puton_icon"));
    goodsButton->setTag(armsGoodsButtonTag);
    goodsButton->addTarget(this, [this] {
        if (putOnShelf && item)
            putOnShelf(item);
    });
    contentView()->addSubview(goodsButton);
    goodsLabel = armsSmallLabel(QRectF(W - 60, 10, 50, 20), QStringLiteral("商品上架"));
    goodsLabel->setTag(armsGoodsLabelTag);
    contentView()->addSubview(goodsLabel);
}

// Deleting a view takes it out of its parent, and clearing both pointers is what lets
// addNewGoodsButton get past its early return the next time.
void WeArmsTableViewCell::removeNewGoodsButton()
{
    for (int tag : { armsGoodsButtonTag, armsGoodsLabelTag }) {
        if (Kit::View *view = contentView()->viewWithTag(tag))
            delete view;
    }
    goodsButton = nullptr;
    goodsLabel = nullptr;
}

// With width 375, textHeight 34 and four pictures, R is 34 + 196.67 + 60 = 290.67: the share count
// sits at 260.67, the download button at 230.67 and the strip at 285.67. A null item gives empty
// text and no pictures.
void WeArmsTableViewCell::fill(const std::shared_ptr<WeArmsGoodsModel> &shown, double textHeight)
{
    item = shown;
    const double W = Kit::Screen::width();
    const QStringList pictures = shown ? WeArmsRules::picturesOf(*shown) : QStringList();
    const double R = WeArmsRules::rowHeight(W, textHeight, pictures.size());
    titleLabel->setText(shown ? shown->desc : QString());
    titleLabel->setFrame(QRectF(10, 10, W - 80, textHeight));
    bottomLabel->setText(QStringLiteral("已经分享%1次").arg(shown ? shown->share_times : 0));
    bottomLabel->setFrame(QRectF(10, R - 30, W - 80, 20));

    // A reused cell drops the pictures of its previous item.
    qDeleteAll(pictureViews);
    // The tap controls are children of the pictures and were deleted with them; clearing drops the
    // dangling pointers.
    pictureViews.clear();
    for (int i = 0; i < pictures.size(); ++i) {
        auto *picture = new Kit::ImageView(WeArmsRules::pictureFrame(W, textHeight, i, pictures.size()));
        picture->setContentMode(Kit::ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        picture->setImageWithURL(QUrl(pictures.at(i)));
        picture->setUserInteractionEnabled(true);
        auto *tap = new Kit::Control(QRectF(QPointF(0, 0), picture->frame().size()), picture);
        // The index is captured by value and stays valid for item, since fill rebuilds the
        // pictures whenever it changes the item.
        tap->addTarget(this, [this, i] {
            if (openPicture && item)
                openPicture(item, i);
        });
        contentView()->addSubview(picture);
        pictureViews << picture;
    }
    const bool withPictures = !pictures.isEmpty();
    downloadButton->setHidden(!withPictures);
    downloadLabel->setHidden(!withPictures);
    downloadButton->setFrame(QRectF(W - 50, R - 60, 30, 30));
    downloadLabel->setFrame(QRectF(W - 60, R - 30, 50, 20));
    if (shown && shown->goodsButtonFlag == u"1") {
        showSaved();
    } else {
        // Undoes what showSaved may have left on a reused cell; the saved state itself lives in
        // the item's goodsButtonFlag, so it survives scrolling.
        downloadButton->setEnabled(true);
        downloadButton->setBackgroundImage(QStringLiteral("wwq_download_icon"));
        downloadLabel->setText(QStringLiteral("保存图片"));
    }
    m_strip->setFrame(QRectF(0, R - 5, W, 5));

    // Removing first gives a fresh button and label, so a disabled state or an "已上架" text from the
    // previous item cannot linger.
    removeNewGoodsButton();
    if (shown && WeArmsRules::hasShelfControl(*shown)) {
        addNewGoodsButton();
        goodsButton->setFrame(QRectF(W - 50, R / 2 - 30, 30, 30));
        goodsLabel->setFrame(QRectF(W - 60, R / 2, 50, 20));
        // No goods with onSell "0" and a readable id means there is nothing to send, so the button
        // is shown but cannot be tapped.
        if (WeArmsRules::goodsToPutOnShelf(*shown).isEmpty()) {
            goodsButton->setEnabled(false);
            goodsLabel->setText(QStringLiteral("已上架"));
        }
    }
}

// Changes the controls alone. The caller must also set the item's flag, as finishSave does, or the
// next fill brings the download button back.
void WeArmsTableViewCell::showSaved()
{
    downloadButton->setEnabled(false);
    downloadButton->setBackgroundImage(QStringLiteral("wwq_downloaded_icon"));
    downloadLabel->setText(QStringLiteral("保存成功"));
}
