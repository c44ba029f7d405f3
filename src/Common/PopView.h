#pragma once

#include "Kit/View.h"

#include <QPointer>

namespace Kit {
class Control;
}

// A pop-over: a content view that drops in from above the screen over a dimmed background
// (black at half opacity) and falls out below it when dismissed. A tap on the background
// dismisses it unless dismissWithButton is set (the page then closes it from its own button).
// Keep it in a QPointer: it deletes itself at the end of dismiss().
class PopView : public Kit::View
{
    Q_OBJECT

public:
    explicit PopView(Kit::View *popverView, int height = 0, QWidget *parent = nullptr);
    ~PopView() override;

    // In the root view, or in the given view.
    void show();
    void showInView(Kit::View *view);
    void dismiss();
    // Replaces the content, centres it and shows the pop-over again.
    void resetPopverView(Kit::View *popverView);

    void setDismissWithButton(bool on) { dismissWithButton = on; }
    void setPopverViewHeight(int height) { popverViewHeight = height; }

    // Where the content rests: its centre height by screen height, plus the offset.
    static double restingCenterY(double screenHeight, int offset);

    QPointer<Kit::View> popverView;
    int popverViewHeight = 0;
    bool dismissWithButton = false;
    Kit::Control *overlayView() const { return _overlayView; }

private:
    Kit::Control *_overlayView = nullptr;
    QPointer<Kit::View> m_host;
    bool m_dismissing = false;
};
