#include "Messages/MyMessageCell.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/MessageCentreRules.h"
#include "Messages/Models/MyMessageModel.h"

namespace {
const QColor kMessageCellGrey(116, 116, 116);
}

double MyMessageCell::rowHeight()
{
    return Kit::Screen::width() / 5.29;
}

MyMessageCell::MyMessageCell(Kit::TableViewCellStyle style, const QString &reuseIdentifier)
    : Kit::TableViewCell(style, reuseIdentifier)
{
    const double W = Kit::Screen::width();
    const double h = rowHeight();
    const double s = h / 1.61;
    const double m = (h - s) / 2;
    Kit::View *content = contentView();

    IconIMG = new Kit::ImageView(QRectF(10, m, s, s));
    IconIMG->setBackgroundColor(Qt::transparent);
    content->addSubview(IconIMG);

    // The badge sits on the icon's top-right corner, half outside it.
    CountLab = new Kit::Label(QRectF(10 + s - 7.5, m - 7.5, 15, 15));
    CountLab->setBackgroundColor(Qt::red);
    CountLab->setTextColor(Qt::white);
    CountLab->setTextAlignment(Qt::AlignCenter);
    CountLab->setFont(Kit::systemFont(9));
    CountLab->setAdjustsFontSizeToFitWidth(true);
    CountLab->setClipsToBounds(true);
    CountLab->setCornerRadius(7.5);
    CountLab->setHidden(true);

    const double left = 10 + s + 10;
    TitleLab = new Kit::Label(QRectF(left, m, W / 2, 20));
    TitleLab->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TitleLab->setTextColor(Qt::black);
    TitleLab->setFont(Kit::systemFont(15));
    content->addSubview(TitleLab);

    DesLab = new Kit::Label(QRectF(left, m + s - 20, W / 2, 20));
    DesLab->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DesLab->setTextColor(kMessageCellGrey);
    DesLab->setFont(Kit::systemFont(12));
    content->addSubview(DesLab);

    TimeLab = new Kit::Label(QRectF(0, m, W - 10, 20));
    TimeLab->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TimeLab->setTextColor(kMessageCellGrey);
    TimeLab->setFont(Kit::systemFont(12));
    content->addSubview(TimeLab);

    separator = new Kit::View(QRectF(0, h - 1, W, 1));
    separator->setBackgroundColor(QColor(247, 247, 247));
    content->addSubview(separator);

    for (Kit::Label *label : { CountLab, TitleLab, DesLab, TimeLab })
        if (label != CountLab)
            label->setBackgroundColor(Qt::transparent);
    // Above the labels, so the time's wide frame does not cover it.
    content->addSubview(CountLab);
}

void MyMessageCell::FillCellWithModle(const MyMessageModel &model)
{
    IconIMG->setImageNamed(model.img_url);
    TitleLab->setText(model.Name);
    DesLab->setText(model.title);
    TimeLab->setText(model.Rdate);
    const int count = MessageCentreRules::badgeCount(model.mcount);
    CountLab->setText(QString::number(count));
    CountLab->setHidden(count < 1);
}
