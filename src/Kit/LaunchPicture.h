#pragma once

#include <QWidget>

namespace Kit {

// The application's launch picture, as the phone shows its launch image while the application
// starts: the start-up's grey with the mall's shopping bag in the middle. Drawn, not decoded
// from a file, and without text, so that it is on screen before any picture decoder or font
// has loaded.
class LaunchPicture : public QWidget
{
public:
    explicit LaunchPicture(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Kit
