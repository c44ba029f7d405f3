/*
 * Draws one coupon as a ticket picture with labels placed on top. The constructor creates the
 * views without frames; fillcellwithmodel then computes the frames from the screen width and
 * rowHeight, sets the texts and chooses ticket and stamp. The ticket is rendered for the current
 * size of its image view, so setSelectedImage, which swaps the picture, belongs after a fill.
 */
#include "Cart/YHJTableViewCell.h"

#include "Common/Community/ShareMethod.h"
#include "Common/Money.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

#include <QPainter>

namespace {

// The ticket picture stretched to a size with cap insets left 50 and right 50 points: only the
// middle band stretches.
QPixmap yhjStretched(const QString &name, const QSizeF &size)
{
    const QPixmap source = Kit::Image::named(name);
    // A missing picture or an empty target size is returned as it is, because there would be
    // nothing to paint from or onto.
    if (source.isNull() || size.width() <= 0 || size.height() <= 0)
        return source;
    // The result has two pixels per point. Setting the same device pixel ratio lets the painter
    // below work in points.
    const double ratio = 2;
    QPixmap out(QSize(int(size.width() * ratio), int(size.height() * ratio)));
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    const double cap = 50;
    // Source rectangles are in pixels, so the cap is converted first: a picture 200 pixels and 100
    // points wide gives sx 2 and a source cap of 100 pixels.
    const double sx = source.width() / Kit::Image::size(source).width();
    const double capSource = cap * sx;
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = size.width();
    const double h = size.height();
    // On targets narrower than 100 points the caps shrink to half the width each, so they cannot
    // overlap: a width of 80 gives two caps of 40 and no middle.
    const double c = qMin(cap, w / 2);
    p.drawPixmap(QRectF(0, 0, c, h), source, QRectF(0, 0, capSource, source.height()));
    // The source band is kept at least one pixel wide for pictures that the two caps use up
    // entirely. Vertically all three pieces are scaled to the full height.
    p.drawPixmap(QRectF(c, 0, qMax(0.0, w - 2 * c), h), source,
                 QRectF(capSource, 0, qMax(1.0, source.width() - 2 * capSource), source.height()));
    p.drawPixmap(QRectF(w - c, 0, c, h), source, QRectF(source.width() - capSource, 0, capSource, source.height()));
    return out;
}

Kit::Label *yhjLabel(Kit::View *parent, const QFont &font, const QColor &color)
{
    auto *label = new Kit::Label(QRectF(), parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

YHJTableViewCell::YHJTableViewCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
    Kit::View *content = contentView();
    YHJImgView = new Kit::ImageView(QRectF(), content);
    RMBLab = yhjLabel(content, Kit::boldSystemFont(16), Qt::white);
    YHJMoneyLab = yhjLabel(content, Kit::boldSystemFont(34), Qt::white);
    YHJMoneyLab->setAdjustsFontSizeToFitWidth(true);
    YHJYHMLab = yhjLabel(content, Kit::systemFont(9), Qt::white);
    YHJYHMLab->setTextAlignment(Qt::AlignCenter);
    YHJMeet_Money_Lab = yhjLabel(content, Kit::boldSystemFont(14), Kit::RGBColor(255, 87, 34));
    YHJUseFrameLab = yhjLabel(content, Kit::boldSystemFont(10), Kit::RGBColor(80, 80, 80));
    YHJSYFWLab = yhjLabel(content, Kit::boldSystemFont(10), Kit::RGBColor(80, 80, 80));
    YHJSYFWLab->setNumberOfLines(0);
    YHJBMLab = yhjLabel(content, Kit::boldSystemFont(10), Kit::RGBColor(80, 80, 80));
    YHJYXQLab = yhjLabel(content, Kit::systemFont(9), Kit::RGBColor(116, 116, 116));
    YHJ_Over_Time_Lab = yhjLabel(content, Kit::systemFont(10), Kit::RGBColor(116, 116, 116));
    Over_Time_IMG = new Kit::ImageView(QRectF(), content);
    Over_Time_IMG->setHidden(true);
}

// Works on exact screen heights: 480 gives about 118.7, 568 about 116.9, 667 gives 115.75 and 736
// gives 113. Any other height takes the plain third, so 812 gives about 229.3.
double YHJTableViewCell::rowHeight(double H)
{
    if (H == 480)
        return (H - 124) / 3;
    if (H == 568)
        return (H - 124) / 3.5 - 10;
    if (H == 667)
        return (H - 124) / 4 - 20;
    if (H == 736)
        return (H - 124) / 4 - 40;
    return (H - 124) / 3;
}

// Repeats the formulas of the overload above but picks them by device class, so a change to one
// set of numbers belongs in both.
double YHJTableViewCell::rowHeight()
{
    const double H = Kit::Screen::height();
    if (ShareMethod::isIPhone4())
        return (H - 124) / 3;
    if (ShareMethod::isIPhone5())
        return (H - 124) / 3.5 - 10;
    if (ShareMethod::isIPhone6())
        return (H - 124) / 4 - 20;
    if (ShareMethod::isIPhone6Plus())
        return (H - 124) / 4 - 40;
    return (H - 124) / 3;
}

// Decides by the remainder in fen: 100 yuan is 10000 fen and shows no decimals, 9.9 is 990 fen and
// shows one, 9.95 is 995 fen and shows two. An amount Money cannot take gives an empty text.
QString YHJTableViewCell::faceValueText(double amount)
{
    const auto money = Money::fromDouble(amount);
    if (!money)
        return QString();
    if (money->fen() % 100 == 0)
        return money->toString(0);
    if (money->fen() % 10 == 0)
        return money->toString(1);
    return money->toString(2);
}

QString YHJTableViewCell::thresholdText(double meetAmount)
{
    const auto money = Money::fromDouble(meetAmount);
    if (!money || money->fen() <= 0)
        return QString();
    return QStringLiteral("满%1使用").arg(money->toString(2));
}

// Needs the image view's final frame, since the picture is rendered for that size and is not
// redrawn when the frame changes later.
void YHJTableViewCell::setBackground(const QString &name)
{
    backgroundName = name;
    YHJImgView->setImage(yhjStretched(name, YHJImgView->frame().size()));
}

void YHJTableViewCell::fillcellwithmodel(const std::shared_ptr<YHJModel> &model)
{
    YHJ_Over_Time_Lab->setHidden(true);
    yhqModel = model;
    // A null model is shown as a default-made record, which overwrites the texts left by the row's
    // previous coupon. yhqModel stays null then, and callers test it before using the record.
    const YHJModel empty;
    const YHJModel &m = model ? *model : empty;
    const double W = Kit::Screen::width();
    const double h = rowHeight();
    const double s = h / 2;

    YHJImgView->setFrame(QRectF(10, 5, W - 20, h - 5));
    // Any nonzero state turns the ticket grey, while the stamp further down asks for exact values,
    // so a grey ticket without a stamp is possible.
    setBackground(m.is_use != 0 || m.overdue != 0 ? QStringLiteral("ticket_gray") : QStringLiteral("ticket_deeporange"));
    RMBLab->setFrame(QRectF(20, 20, 30, s));
    RMBLab->setText(QStringLiteral("￥"));
    YHJMoneyLab->setFrame(QRectF(50, 20, W / 2 - 70, s));
    YHJMoneyLab->setText(faceValueText(m.amount));
    YHJYHMLab->setFrame(QRectF(0, YHJMoneyLab->frame().bottom(), W / 2 - 20, 20));
    YHJYHMLab->setText(QStringLiteral("优惠码(点击复制):%1").arg(m.promo_code));
    Over_Time_IMG->setFrame(QRectF(W - s - 10, 5, s, s));
    // Works out to half the screen width: at W 320 the amount runs from 50 to 140, and the right
    // column starts at 160.
    const double x0 = YHJMoneyLab->frame().right() + 20;
    YHJMeet_Money_Lab->setFrame(QRectF(x0, 10, W / 2, 20));
    YHJMeet_Money_Lab->setText(thresholdText(m.meet_amount));
    YHJUseFrameLab->setFrame(QRectF(x0, YHJMeet_Money_Lab->frame().bottom(), W / 2, 12));
    YHJUseFrameLab->setText(m.seller_scope);
    const QString scope = QStringLiteral("使用范围:%1").arg(m.goods_scope);
    // The scope text may wrap, so its measured height, within a limit of 100, sets where the
    // coupon number and the validity below it begin.
    const QSizeF scopeSize = ShareMethod::sizeWithString(scope, Kit::boldSystemFont(10), W / 2 - 20, 100);
    YHJSYFWLab->setFrame(QRectF(x0, YHJUseFrameLab->frame().bottom(), scopeSize.width(), scopeSize.height()));
    YHJSYFWLab->setText(scope);
    YHJBMLab->setFrame(QRectF(x0, YHJSYFWLab->frame().bottom(), W / 2, 15));
    YHJBMLab->setText(QStringLiteral("编码:%1").arg(m.Id));
    YHJYXQLab->setFrame(QRectF(x0, YHJBMLab->frame().bottom(), W / 2, 10));
    YHJYXQLab->setText(QStringLiteral("有效期:%1 至 %2").arg(m.begin_date, m.end_date));

    // A used coupon carries "YSY", an expired unused one "YGQ"; anything else no stamp (never
    // the stamp of the record the row showed before).
    if (m.is_use == 1)
        stampName = QStringLiteral("YSY");
    else if (m.is_use == 0 && m.overdue == 1)
        stampName = QStringLiteral("YGQ");
    else
        stampName.clear();
    Over_Time_IMG->setHidden(stampName.isEmpty());
    if (!stampName.isEmpty())
        Over_Time_IMG->setImageNamed(stampName);
}

void YHJTableViewCell::setSelectedImage(bool selected)
{
    // False means the orange ticket whatever fillcellwithmodel chose, so a grey ticket does not
    // survive this call.
    setBackground(selected ? QStringLiteral("ticket_green") : QStringLiteral("ticket_deeporange"));
}
