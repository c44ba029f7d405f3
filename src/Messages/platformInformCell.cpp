/*
 * Builds the view tree of the card once and lays it out anew for each record. The constructor sets
 * no frames; setPlatformCell places the views from top to bottom, each taking its position from
 * the frame above it, so the order of the steps matters. Except for the creatTime label, the
 * visible parts sit inside bigbg and use its coordinates.
 */
#include "Messages/platformInformCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/MessageContentView.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/labelAdaptHeight.h"

#include <QUrl>

platformInformCell::platformInformCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
    Kit::View *content = contentView();
    bigbg = new Kit::View();
    bigbg->setBackgroundColor(Qt::white);
    bigbg->setCornerRadius(10);
    // Without clipping, the children would paint over the rounded corners: the picture spans the
    // full card width.
    bigbg->setClipsToBounds(true);
    content->addSubview(bigbg);
    creatTime = new Kit::Label();
    creatTime->setCornerRadius(10);
    creatTime->setClipsToBounds(true);
    creatTime->setTextAlignment(Qt::AlignCenter);
    content->addSubview(creatTime);
    bgview = new Kit::View();
    bigbg->addSubview(bgview);
    title = new Kit::Label();
    title->setFont(Kit::boldSystemFont(17));
    bigbg->addSubview(title);
    time = new Kit::Label();
    bigbg->addSubview(time);
    picture = new Kit::ImageView();
    bigbg->addSubview(picture);
    bgcontent = new Kit::View();
    bigbg->addSubview(bgcontent);
    hengxian = new Kit::Label();
    hengxian->setBackgroundColor(QColor(240, 240, 240));
    bigbg->addSubview(hengxian);
    action = new Kit::Label();
    bigbg->addSubview(action);
    imageicon = new Kit::ImageView();
    imageicon->setImageNamed(QStringLiteral("xx_go_h"));
    bigbg->addSubview(imageicon);
}

void platformInformCell::setPlatformCell(const OrderMessageFromPush &record)
{
    const double W = Kit::Screen::width();
    creatTime->setText(record.timestamp);
    creatTime->setFrame(QRectF(10, 10, W - 20, 20));
    title->setText(record.title);
    title->setFrame(QRectF(10, 5, W - 20, 20));
    time->setFrame(QRectF(10, title->frame().bottom() + 10, 200, 20));
    // May be negative for a short text, hence the clamp where the frame is set: a measured height
    // of 40 gives -15 and a frame 0 high, while 200 gives 145.
    const double h = labelAdaptHeight::getLabelsize(record.content).height() - 55;

    // The lowest view placed so far. Picture and content each move it down, so the rule follows
    // whatever is shown; with neither, time ends at 55 and the rule starts at 65.
    Kit::View *anchor = time;
    double rule = 1;
    const bool hasContent = !record.content.isEmpty();
    if (!record.imgurl.isEmpty()) {
        picture->setHidden(false);
        picture->setImageWithURL(QUrl(record.imgurl), QStringLiteral("1.jpg"));
        picture->setFrame(QRectF(0, time->frame().bottom(), W - 20, (W - 20) * 0.5));
        anchor = picture;
        rule = 2;
    } else {
        // The cell can be filled again, so a picture left from an earlier record has to be hidden.
        picture->setHidden(true);
    }
    bgcontent->setHidden(!hasContent);
    if (hasContent) {
        bgcontent->setFrame(QRectF(0, anchor->frame().bottom() + 10, W - 20, qMax(0.0, h)));
        anchor = bgcontent;
    }
    hengxian->setFrame(QRectF(0, anchor->frame().bottom() + 10, W - 20, rule));
    action->setText(record.action);
    action->setFrame(QRectF(5, hengxian->frame().bottom() + 5, 200, 20));
    imageicon->setFrame(QRectF(W - 50, hengxian->frame().bottom() + 10, 13, 13));
    bigbg->setFrame(QRectF(10, creatTime->frame().bottom(), W - 20,
                           imageicon->frame().bottom() - creatTime->frame().bottom() + 40));

    // One content view at most: a second filling replaces the first.
    if (Kit::View *old = bgcontent->viewWithTag(kContentTag))
        old->removeFromSuperview();
    if (hasContent) {
        // Sized from the frame of bgcontent, so it can only be made after the layout above.
        auto *web = new MessageContentView(QRectF(5, 0, bgcontent->frame().width() - 10, bgcontent->frame().height() + 1));
        // The next filling finds this view by its tag; without it, old content views would pile
        // up.
        web->setTag(kContentTag);
        web->setBackgroundColor(Qt::black);
        web->setUserInteractionEnabled(false);
        bgcontent->addSubview(web);
        web->loadHTMLString(record.content);
    }
    setFrame(QRectF(0, 0, W, action->frame().bottom() + 20));
}
