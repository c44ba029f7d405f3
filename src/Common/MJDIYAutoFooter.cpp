/*
 * Stacks a label and a picture in the same frame, so setState() has to show one and hide the
 * other. prepare() builds both views, placeSubviews() stretches them over the footer, and
 * setState() then picks text or picture.
 */
#include "Common/MJDIYAutoFooter.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

MJDIYAutoFooter::MJDIYAutoFooter() = default;

void MJDIYAutoFooter::prepare()
{
    Kit::RefreshFooter::prepare();
    setHeight(50);
    auto *text = new Kit::Label();
    text->setFont(Kit::boldSystemFont(16));
    text->setTextColor(Kit::RGBColor(116, 116, 116));
    text->setTextAlignment(Qt::AlignCenter);
    addSubview(text);
    label = text;
    auto *picture = new Kit::ImageView();
    picture->setContentMode(Kit::ContentMode::ScaleAspectFit);
    addSubview(picture);
    Logo = picture;
}

void MJDIYAutoFooter::placeSubviews()
{
    Kit::RefreshFooter::placeSubviews();
    if (label)
        label->setFrame(bounds());
    if (Logo)
        Logo->setFrame(bounds());
}

void MJDIYAutoFooter::setState(Kit::RefreshState state)
{
    // A repeated state changes nothing, so a LogoName or Message set after the end was reached
    // shows only at the next change of state.
    if (state == this->state())
        return;
    Kit::RefreshFooter::setState(state);
    // Both pointers are null until prepare() has built the views.
    if (!label || !Logo)
        return;
    switch (state) {
    case Kit::RefreshState::Idle:
        label->setText(QString());
        label->setHidden(false);
        Logo->setHidden(true);
        break;
    case Kit::RefreshState::Refreshing:
        Logo->setHidden(true);
        label->setHidden(false);
        label->setText(QStringLiteral("正在加载更多的数据..."));
        break;
    case Kit::RefreshState::NoMoreData:
        // The picture wins over Message when both are set.
        if (!LogoName.isEmpty()) {
            Logo->setImageNamed(LogoName);
            Logo->setHidden(false);
            label->setHidden(true);
        } else {
            Logo->setHidden(true);
            label->setHidden(false);
            label->setText(ShareMethod::isEmpty(Message) ? QStringLiteral("已经全部加载完毕")
                                                         : Message);
        }
        break;
    // Other states leave the views as they were.
    default:
        break;
    }
}
