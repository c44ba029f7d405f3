#pragma once

#include "Kit/View.h"

#include <QImage>
#include <QStringList>

namespace Kit {
class Button;
}

// A share panel for one image of its owner's: WeChat Moments, Qzone, Weibo or the photo album,
// the image alone. The owner lays it out and hides it on "HideShareView"; "ShootShareView" says
// that a share or save has finished, whatever its outcome.
class ShootShareView : public Kit::View
{
    Q_OBJECT

public:
    ShootShareView(const QRectF &frame, const QImage &image);

    void ShareClick(Kit::Button *button);
    void ShareToWXTimeLine();
    void ShareToQQZone();
    void ShareToSina();
    void SaveIMGToPhotos();

    QImage MainIMG;
    QStringList dataArray;

private:
    void shareTo(int platform);
    void finished();
};
