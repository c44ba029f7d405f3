/*
 * Shows a content view over a dimming layer and slides it in and out. Until shown, both parts are
 * hidden children of the pop-over; showInView() moves them and the pop-over itself into the host,
 * and dismiss() removes all three once the fall has ended. m_host remembers the last host for
 * resetPopverView(), and m_dismissing keeps a second dismiss() from starting while one runs.
 */
#include "Common/PopView.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Animation.h"
#include "Kit/Control.h"
#include "Kit/Screen.h"

PopView::PopView(Kit::View *content, int height, QWidget *parent)
    : Kit::View(QRectF(0, 0, Kit::Screen::width(), 88), parent)
    , popverView(content)
    , popverViewHeight(height)
{
    // The pop-over itself only marks the top of the screen; it takes no touches.
    setUserInteractionEnabled(false);
    _overlayView = new Kit::Control(Kit::Screen::bounds());
    _overlayView->setBackgroundColor(Kit::RGBColor(0, 0, 0, 0.5));
    _overlayView->setParent(this);
    _overlayView->hide();
    // The flag is read at the tap, so it can still be changed after construction.
    _overlayView->addTarget(this, [this] {
        if (!dismissWithButton)
            dismiss();
    });
    if (popverView) {
        popverView->setParent(this);
        popverView->hide();
        popverView->setCenter(QPointF(Kit::Screen::width() / 2,
                                      Kit::Screen::height() / 2 + popverViewHeight));
    }
}

PopView::~PopView()
{
    // The background and the content live in the host while shown; they go with the pop-over.
    if (_overlayView && _overlayView->parent() != this)
        _overlayView->deleteLater();
    if (popverView && popverView->parent() != this)
        popverView->deleteLater();
}

double PopView::restingCenterY(double screenHeight, int offset)
{
    // With offset 20 the centre rests at 152 on a 480-high screen and at 196 on any other.
    return (screenHeight == 480 ? 132 : 176) + offset;
}

void PopView::show()
{
    showInView(ShareMethod::getRootView());
}

void PopView::showInView(Kit::View *view)
{
    if (!view || !popverView)
        return;
    m_host = view;
    m_dismissing = false;
    // A negative height counts as no offset.
    const int offset = popverViewHeight > 0 ? popverViewHeight : 0;
    view->addSubview(this);
    view->addSubview(_overlayView);
    view->addSubview(popverView);
    // Above the top edge, then down to rest.
    popverView->setCenter(QPointF(view->bounds().width() / 2, -88 + offset));
    const QPointF rest(view->bounds().width() / 2, restingCenterY(Kit::Screen::height(), offset));
    QPointer<Kit::View> content = popverView;
    Kit::animate(0.35, [content, rest] {
        if (content)
            content->setCenter(rest);
    });
}

void PopView::dismiss()
{
    if (m_dismissing || !popverView)
        return;
    m_dismissing = true;
    const int offset = popverViewHeight > 0 ? popverViewHeight : 0;
    // On a 568-high screen without an offset the centre falls to 867.
    const QPointF below(popverView->center().x(), 1.5 * Kit::Screen::height() + 15 + offset);
    // Either may be deleted during the fall; the content is removed even when the pop-over is
    // already gone.
    QPointer<PopView> self(this);
    QPointer<Kit::View> content = popverView;
    Kit::animate(
        0.35,
        [content, below] {
            if (content)
                content->setCenter(below);
        },
        [self, content](bool) {
            if (content)
                content->removeFromSuperview();
            if (!self)
                return;
            if (self->_overlayView)
                self->_overlayView->removeFromSuperview();
            self->_overlayView = nullptr;
            self->removeFromSuperview();
        });
}

void PopView::resetPopverView(Kit::View *content)
{
    if (popverView && popverView != content)
        popverView->removeFromSuperview();
    popverView = content;
    // m_host is null before the first show and once the host is deleted; the root view is used
    // then.
    if (m_host)
        showInView(m_host);
    else
        show();
}
