#pragma once

#include "Kit/RefreshFooter.h"

#include <QPointer>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The load-more footer: 50 points high, "正在加载更多的数据..." while loading, and at the end
// of the list either the picture LogoName or the text Message ("已经全部加载完毕" by default).
class MJDIYAutoFooter : public Kit::RefreshFooter
{
    Q_OBJECT

public:
    MJDIYAutoFooter();

    void setState(Kit::RefreshState state) override;

    QString LogoName;
    QString Message;
    QPointer<Kit::Label> label;
    QPointer<Kit::ImageView> Logo;

protected:
    void prepare() override;
    void placeSubviews() override;
};
