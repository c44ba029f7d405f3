/*
 * Builds the subviews once in the constructor, mostly without frames, and gives them their texts
 * and places in setAccountCell. That method works from the top down, taking frames from the bottom
 * of views placed before, so its steps must keep their order. It can run again on the same cell:
 * texts and frames are overwritten and the HTML view is replaced.
 */
#include "Messages/AccountInformCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/MessageContentView.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/labelAdaptHeight.h"

AccountInformCell::AccountInformCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    setCornerRadius(10);
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Kit::View *content = contentView();
    content->setClipsToBounds(true);
    headtime = new Kit::Label(QRectF(0, 0, 0, 0));
    content->addSubview(headtime);
    bgview = new Kit::View();
    bgview->setBackgroundColor(Qt::white);
    content->addSubview(bgview);
    title = new Kit::Label();
    title->setFont(Kit::boldSystemFont(19));
    content->addSubview(title);
    creattime = new Kit::Label();
    content->addSubview(creattime);
    bgcontent = new Kit::View();
    content->addSubview(bgcontent);
    hengxian = new Kit::Label();
    hengxian->setBackgroundColor(QColor(240, 240, 240));
    content->addSubview(hengxian);
    xiangqing = new Kit::Label();
    xiangqing->setText(QStringLiteral("查看详情"));
    content->addSubview(xiangqing);
    imgflag = new Kit::ImageView();
    imgflag->setImageNamed(QStringLiteral("xx_go_h"));
    content->addSubview(imgflag);
}

void AccountInformCell::setAccountCell(const OrderMessageFromPush &record, int)
{
    const double W = Kit::Screen::width();
    title->setText(record.title);
    title->setFrame(QRectF(10, 0, W - 20, 20));
    creattime->setText(record.timestamp);
    creattime->setFrame(QRectF(10, title->frame().bottom() + 5, W - 20, 20));
    const double h = labelAdaptHeight::getLabelsize(record.content).height();
    bgcontent->setFrame(QRectF(0, creattime->frame().bottom() + 10, W - 20, h));
    // With W 375 the title ends at 20, the time at 45 and the content starts at 55; a content
    // height of 100 puts the rule at 165 and the details line at 171. Without content the rule
    // moves up to 50, five points under the time.
    const double ruleY = record.content.isEmpty() ? creattime->frame().bottom() + 5 : bgcontent->frame().bottom() + 10;
    hengxian->setFrame(QRectF(0, ruleY, W - 20, 1));
    xiangqing->setFrame(QRectF(10, hengxian->frame().bottom() + 5, 200, 20));
    imgflag->setFrame(QRectF(W - 40, hengxian->frame().bottom() + 7, 13, 13));
    // headtime gets no frame here, so while its frame stays empty the white background starts at
    // 0.
    bgview->setFrame(QRectF(10, headtime->frame().bottom(), W - 20, xiangqing->frame().bottom() + 5));

    // One content view at most: a second filling replaces the first.
    if (Kit::View *old = bgcontent->viewWithTag(kContentTag))
        old->removeFromSuperview();
    // Placed in the holder's own coordinates and sized from it, so bgcontent must have its frame
    // by now.
    auto *web = new MessageContentView(QRectF(0, 0, bgcontent->frame().width(), bgcontent->frame().height()));
    // The next filling finds this view by its tag in order to remove it.
    web->setTag(kContentTag);
    web->setBaseFontSize(14);
    web->setUserInteractionEnabled(false);
    bgcontent->addSubview(web);
    web->loadHTMLString(record.content);

    contentView()->setFrame(QRectF(5, 0, W - 10, bgcontent->frame().bottom() + 10));
    contentView()->setCornerRadius(20);
}
