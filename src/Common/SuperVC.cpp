/*
 * Gives controller pages their life cycle: build the view once, slide it up over a superview,
 * slide it down and remove it.
 */
#include "Common/SuperVC.h"

#include "Common/PageMetrics.h"
#include "Common/PageName.h"
#include "Kit/Animation.h"
#include "Kit/Screen.h"

SuperVC::SuperVC(const QRectF &frame)
    : Kit::View(frame.isNull() ? Kit::Screen::bounds() : frame)
{
}

void SuperVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
}

void SuperVC::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    // Set before the call, so that a viewDidLoad() that comes back here does not build the page
    // twice.
    m_loaded = true;
    viewDidLoad();
}

void SuperVC::present(Kit::View *superview, bool animated)
{
    loadViewIfNeeded();
    if (!superview)
        superview = Kit::View::rootView();
    const QRectF target = frame();
    // Moved off screen before it is added, so the page never appears at its final place first.
    // With a height of 568 and a target top of 0 it slides from 568 to 0.
    if (animated) {
        QRectF start = target;
        start.moveTop(target.top() + Kit::Screen::height());
        setFrame(start);
    }
    if (superview)
        superview->addSubview(this);
    if (animated)
        Kit::animate(PageMetrics::kSlideSeconds, [this, target] { setFrame(target); });
}

void SuperVC::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    // A repeated call is dropped together with its completion.
    if (m_dismissing)
        return;
    m_dismissing = true;
    if (!animated) {
        removeFromSuperview();
        if (completion)
            completion();
        return;
    }
    QRectF end = frame();
    end.moveTop(end.top() + Kit::Screen::height());
    // The page may be destroyed during the slide; the guarded pointer skips the removal then, and
    // the completion still runs.
    QPointer<SuperVC> self(this);
    Kit::animate(
        PageMetrics::kSlideSeconds, [this, end] { setFrame(end); },
        [self, completion](bool) {
            if (self)
                self->removeFromSuperview();
            if (completion)
                completion();
        });
}

QString SuperVC::pageName() const { return PageName(this); }
