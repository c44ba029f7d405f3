/*
 * Lays pages side by side on a wide strip and turns them by moving the strip. A slot is a place on
 * the strip, an index a page as callers count them; with looping, a copy at each end puts page i
 * in slot i + 1. The three content setters fill the strip through rebuild(). Timer ticks, finished
 * drags and scrollToIndex() go through goToSlot(), which updates the index, tells the delegate and
 * moves the strip. updateTimer() decides whether the pages turn by themselves.
 */
#include "Kit/BannerView.h"

#include "Kit/Animation.h"
#include "Kit/ImageView.h"
#include "Kit/PageControl.h"
#include "Kit/Timer.h"

#include <QMouseEvent>
#include <cmath>

namespace Kit {

BannerView::BannerView(const QRectF &frame, QWidget *parent)
    : View(frame, parent)
    , m_strip(new View(QRectF(), this))
    , m_pageControl(new PageControl(QRectF(), this))
    , m_timer(new Timer(this))
{
    setClipsToBounds(true);
    // A sideways drag turns the pictures: an enclosing list leaves it to the carousel and
    // takes only the drags up and down.
    setProperty("kitKeepsDrag", int(Qt::Horizontal));
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setUserInteractionEnabled(false);
    connect(m_timer, &Timer::timeout, this, [this] { tick(); });
    layoutSubviews();
}

BannerView::~BannerView() = default;

BannerViewDelegate *BannerView::delegate() const
{
    return m_delegate.get();
}

void BannerView::setDelegate(BannerViewDelegate *delegate)
{
    m_delegate = delegate;
}

void BannerView::setImageURLs(const QList<QUrl> &urls, const QString &placeholderName)
{
    QList<QWidget *> pages;
    const int n = int(urls.size());
    // Looping adds a copy of the last page before the first and of the first after the last.
    auto make = [&](int i) {
        auto *v = new ImageView(QRectF(), m_strip);
        if (urls.at(i).isEmpty())
            v->setImageNamed(placeholderName);
        else
            v->setImageWithURL(urls.at(i), placeholderName);
        return v;
    };
    // Must be set before rebuild(), which detects the copies by comparing the slot count with
    // m_count + 2. Three looping pages fill five slots: 2, 0, 1, 2, 0.
    m_count = n;
    if (m_loop && n > 1)
        pages.append(make(n - 1));
    for (int i = 0; i < n; ++i)
        pages.append(make(i));
    if (m_loop && n > 1)
        pages.append(make(0));
    rebuild(pages);
}

void BannerView::setImages(const QList<QPixmap> &images)
{
    QList<QWidget *> pages;
    const int n = int(images.size());
    auto make = [&](int i) {
        auto *v = new ImageView(QRectF(), m_strip);
        v->setImage(images.at(i));
        return v;
    };
    m_count = n;
    if (m_loop && n > 1)
        pages.append(make(n - 1));
    for (int i = 0; i < n; ++i)
        pages.append(make(i));
    if (m_loop && n > 1)
        pages.append(make(0));
    rebuild(pages);
}

void BannerView::setItemViews(const QList<QWidget *> &views)
{
    // Views cannot be copied: the carousel wraps by turning back to the first page.
    m_count = int(views.size());
    // The strip becomes the parent, so the carousel owns the views from here on and deletes them
    // when other pages replace them.
    for (QWidget *v : views)
        v->setParent(m_strip);
    rebuild(views);
}

int BannerView::slotCount() const
{
    return int(m_pages.size());
}

void BannerView::rebuild(const QList<QWidget *> &pages)
{
    for (const QPointer<QWidget> &old : std::as_const(m_pages)) {
        // A page that is handed in again is kept; only those missing from the new list are
        // deleted.
        if (old && !pages.contains(old.data()))
            old->deleteLater();
    }
    m_pages.clear();
    for (QWidget *p : pages) {
        m_pages.append(p);
        // setParent() hides a widget, so pages that were moved to the strip have to be shown
        // explicitly.
        p->show();
    }
    m_pageControl->setNumberOfPages(m_count);
    // Assigned directly and not through setIndex(), so new content does not report a scroll to the
    // delegate.
    m_index = 0;
    m_pageControl->setCurrentPage(0);
    const bool copies = slotCount() == m_count + 2;
    // With copies, slot 0 holds the copy of the last page and the real first page is in slot 1.
    m_slot = copies ? 1 : 0;
    layoutSubviews();
    updateTimer();
}

void BannerView::layoutSubviews()
{
    if (!m_strip)
        return;
    const QSizeF size = frame().size();
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget *p = m_pages.at(i);
        if (!p)
            continue;
        const QRectF r(i * size.width(), 0, size.width(), size.height());
        if (auto *v = qobject_cast<View *>(p))
            v->setFrame(r);
        else
            p->setGeometry(r.toRect());
    }
    // Placed without animation, so after a resize the current slot lines up with the new width at
    // once.
    placeStrip(m_slot, false);
    const QSizeF dots = PageControl::sizeForNumberOfPages(m_count);
    // With a width of 320 and dots 60 wide, x is 130 when centred, 250 on the right and 10 on the
    // left.
    double x = (size.width() - dots.width()) / 2;
    if (m_dotAlignment & Qt::AlignRight)
        x = size.width() - dots.width() - 10;
    else if (m_dotAlignment & Qt::AlignLeft)
        x = 10;
    m_pageControl->setFrame(QRectF(x, size.height() - 30, dots.width(), 30));
    m_pageControl->setHidden(!m_showPageControl);
    m_pageControl->raise();
}

void BannerView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void BannerView::placeStrip(double slot, bool animated)
{
    const QSizeF size = frame().size();
    // Slot 2 at a width of 320 puts the strip at x = -640. Without pages it stays one page wide.
    const QRectF r(-slot * size.width(), 0, std::max(1, slotCount()) * size.width(), size.height());
    if (animated)
        animate(pageSeconds, [&] { m_strip->setFrame(r); });
    else
        m_strip->setFrame(r);
}

void BannerView::setIndex(int index)
{
    if (index == m_index)
        return;
    // The index and the dots are updated before the delegate is called, so it finds the banner in
    // its new state.
    m_index = index;
    m_pageControl->setCurrentPage(index);
    if (BannerViewDelegate *d = delegate())
        d->didScrollToIndex(this, index);
}

void BannerView::goToSlot(int slot, bool animated)
{
    const int slots = slotCount();
    if (slots == 0)
        return;
    const bool copies = slots == m_count + 2;
    // C++ keeps the sign of a remainder, hence the added slots: of three, slot 3 wraps to 0 and
    // slot -1 to ((-1) + 3) % 3 = 2.
    if (!copies)
        slot = ((slot % slots) + slots) % slots;
    slot = std::clamp(slot, 0, slots - 1);
    m_slot = slot;
    // With three pages and copies, slot 0 gives -1 and so page 2, while slot 4 gives 3 and so page
    // 0.
    int index = copies ? slot - 1 : slot;
    if (index < 0)
        index = m_count - 1;
    else if (index >= m_count)
        index = 0;
    // setIndex() calls the delegate, which may delete the banner; no member may be touched after
    // that without this check.
    QPointer<BannerView> self(this);
    setIndex(index);
    if (!self)
        return;
    const QSizeF size = frame().size();
    const QRectF r(-slot * size.width(), 0, slots * size.width(), size.height());
    auto settle = [this, copies, slot, index] {
        // On a copy, jump unseen to the page it copies.
        if (copies && (slot == 0 || slot == slotCount() - 1)) {
            // Of five slots, slot 4 shows the copy of page 0, so the strip moves to slot 1, which
            // looks the same and leaves room to go on.
            m_slot = index + 1;
            placeStrip(m_slot, false);
        }
    };
    if (!animated) {
        m_strip->setFrame(r);
        settle();
        return;
    }
    // The first lambda may capture r by reference because animate() runs it before returning. The
    // completion runs later and therefore goes through the weak pointer.
    animate(pageSeconds, [&] { m_strip->setFrame(r); },
            [self, settle](bool) {
                if (self)
                    settle();
            });
}

void BannerView::scrollToIndex(int index, bool animated)
{
    if (index < 0 || index >= m_count)
        return;
    // The copy in front shifts every page by one slot, so index 2 lies in slot 3.
    goToSlot(slotCount() == m_count + 2 ? index + 1 : index, animated);
    updateTimer(); // a page turned by hand waits a whole interval for the next
}

void BannerView::tick()
{
    // The step past the last page is left to goToSlot(), which ends on a copy or wraps to the
    // start.
    if (m_count > 1)
        goToSlot(m_slot + 1, true);
}

void BannerView::setAutoScrollTimeInterval(double seconds)
{
    // Zero or a negative interval falls back to two seconds.
    m_interval = seconds > 0 ? seconds : 2.0;
    updateTimer();
}

void BannerView::setAutoScroll(bool on)
{
    m_autoScroll = on;
    updateTimer();
}

void BannerView::setInfiniteLoop(bool on)
{
    // Read only while setImageURLs() or setImages() builds the pages, so a change shows with the
    // next content.
    m_loop = on;
}

bool BannerView::isTimerRunning() const
{
    return m_timer->isActive();
}

void BannerView::updateTimer()
{
    // Each of these can change on its own, so whatever changes one must call this again or stop
    // the timer itself.
    const bool run = m_autoScroll && m_count > 1 && isVisible() && !m_pressed;
    if (!run) {
        m_timer->stop();
        return;
    }
    m_timer->start(int(std::lround(m_interval * 1000)), true);
}

void BannerView::setShowPageControl(bool show)
{
    m_showPageControl = show;
    m_pageControl->setHidden(!show);
}

void BannerView::setCurrentPageDotColor(const QColor &color)
{
    m_pageControl->setCurrentPageIndicatorTintColor(color);
}

void BannerView::setPageDotColor(const QColor &color)
{
    m_pageControl->setPageIndicatorTintColor(color);
}

void BannerView::setPageControlAlignment(Qt::Alignment alignment)
{
    m_dotAlignment = alignment;
    layoutSubviews();
}

void BannerView::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    updateTimer();
}

void BannerView::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    // Stopped directly, since minimising a window sends a hide event while isVisible() can still
    // be true.
    m_timer->stop();
}

void BannerView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_count == 0) {
        // An ignored press goes on to the parent widget.
        event->ignore();
        return;
    }
    m_pressed = true;
    m_dragged = false;
    m_moved = false;
    m_pressPos = event->position();
    m_lastX = m_pressPos.x();
    // Moves are added to this starting position and not to the previous one, so the strip follows
    // the finger without accumulating error.
    m_stripX = m_strip->frame().x();
    m_timer->stop();
}

void BannerView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF d = event->position() - m_pressPos;
    m_lastX = event->position().x();
    // A finger that wanders is no tap, whichever way it went.
    if (std::abs(d.x()) > tapSlop || std::abs(d.y()) > tapSlop)
        m_moved = true;
    // Once set, this holds for the whole press, so the strip keeps following even when the finger
    // comes back near its start. A purely vertical move sets m_moved alone and neither turns nor
    // selects a page.
    if (std::abs(d.x()) > tapSlop)
        m_dragged = true;
    if (m_dragged) {
        QRectF r = m_strip->frame();
        r.moveLeft(m_stripX + d.x());
        m_strip->setFrame(r);
    }
}

void BannerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // Cleared first, because updateTimer() at the end would refuse to start the timer while a
    // press is held.
    m_pressed = false;
    QPointer<BannerView> self(this);
    if (m_dragged) {
        // Measured to the last move: an enclosing list that took the drag over ends the press
        // with a release far outside, which is no distance of the finger. A third of the width
        // (or more) turns the page; less springs back.
        const double dx = m_lastX - m_pressPos.x();
        const double w = frame().width();
        // At a width of 300, dx = -100 gives step 1, the next page; dx = 99 gives 0, and
        // goToSlot() then slides the strip back to the slot it left.
        const int step = std::abs(dx) >= w / 3 ? (dx < 0 ? 1 : -1) : 0;
        goToSlot(m_slot + step, true);
    } else if (!m_moved && rect().contains(event->position().toPoint())) {
        // Copied, so the delegate, the callback and the signal all report the same page even if
        // one of them turns the banner.
        const int index = m_index;
        if (BannerViewDelegate *d = delegate())
            d->didSelectItemAtIndex(this, index);
        if (self && clickItemOperationBlock)
            clickItemOperationBlock(index);
        if (self)
            Q_EMIT itemSelected(index);
    }
    if (self)
        updateTimer();
}

} // namespace Kit
