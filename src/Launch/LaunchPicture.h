#pragma once

#include <QWidget>

// The application's launch picture, as the phone shows its launch image while the application
// starts: the start-up's grey with the mall's shopping bag in the middle. Drawn, not decoded
// from a file, and without text, so that it is on screen before any picture decoder or font
// has loaded. The launcher shows it as a window of its own; a main window shown without that
// window covers its root view with it for its first frame.
class LaunchPicture : public QWidget
{
public:
    explicit LaunchPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
