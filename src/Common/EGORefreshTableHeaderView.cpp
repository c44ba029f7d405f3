/*
 * Drives a pull control from the scroll events its owner passes in. While the finger drags, the
 * scroll handler switches between Normal and Pulling by how far the offset lies past the edge; the
 * release handler asks the delegate to start the work and enters Loading, which opens room for the
 * control. When the data has come, the owner calls the finishing method, which closes that room
 * and leads back to Normal. setState() changes the control's own labels, arrow and spinner, while
 * the handlers change the list's insets and offset. The delegate's busy answer blocks new pulls in
 * between.
 */
#include "Common/EGORefreshTableHeaderView.h"

#include "Kit/ActivityIndicator.h"
#include "Kit/Animation.h"
#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/Label.h"
#include "Kit/ScrollView.h"
#include "Kit/TableView.h"
#include "Kit/Timer.h"
#include "Kit/UserDefaults.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace {

// Moves a scroll view's insets to a target over a time (at once under the test switch).
void animateInsets(Kit::ScrollView *scrollView, const Kit::EdgeInsets &target, double seconds)
{
    if (!scrollView)
        return;
    const Kit::EdgeInsets from = scrollView->contentInset();
    if (Kit::animationsFinishAtOnce() || seconds <= 0 || from == target) {
        scrollView->setContentInset(target);
        return;
    }
    // The scroll view is the parent, so the animation dies with it; DeleteWhenStopped frees it
    // earlier, when the run ends.
    auto *animation = new QVariantAnimation(scrollView);
    animation->setDuration(int(seconds * 1000));
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QPointer<Kit::ScrollView> guard(scrollView);
    QObject::connect(animation, &QVariantAnimation::valueChanged, scrollView,
                     [guard, from, target](const QVariant &value) {
                         const double t = value.toDouble();
                         // Closing a top inset from 60 to 0, t = 0.25 gives 60 + (0 - 60) * 0.25 =
                         // 45.
                         auto mix = [t](double a, double b) { return a + (b - a) * t; };
                         if (guard)
                             guard->setContentInset({ mix(from.top, target.top),
                                                      mix(from.left, target.left),
                                                      mix(from.bottom, target.bottom),
                                                      mix(from.right, target.right) });
                     });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// The arrow picture, turned about the axis facing the user.
class EGORefreshTableHeaderView::Arrow : public Kit::View
{
public:
    explicit Arrow(const QRectF &frame)
        : Kit::View(frame)
        , m_image(Kit::Image::named(QStringLiteral("blueArrow.png")))
    {
    }

    double rotation() const { return m_rotation; }
    void setRotation(double degrees)
    {
        m_rotation = degrees;
        update();
    }
    // A new turn stops the running one and starts from the angle it had reached: stopped at 90 on
    // the way to 180, a turn back to 0 runs from 90 without a jump.
    void turnTo(double degrees, double seconds)
    {
        if (m_animation)
            m_animation->stop();
        if (Kit::animationsFinishAtOnce() || seconds <= 0) {
            setRotation(degrees);
            return;
        }
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(int(seconds * 1000));
        m_animation->setStartValue(m_rotation);
        m_animation->setEndValue(degrees);
        connect(m_animation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { setRotation(v.toDouble()); });
        m_animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Leaves the arrow at the angle it has reached. setState() calls this before it sets the angle
    // to 0, since a later tick of the animation would overwrite that angle.
    void stopTurning()
    {
        if (m_animation)
            m_animation->stop();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Fitted inside with its aspect kept, turned about the centre.
        QSizeF size = Kit::Image::size(m_image);
        // The tighter side decides: a picture of 40 by 100 in a view of 30 by 55 scales by 0.55 to
        // 22 by 55.
        size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
        // The origin must move to the centre before the rotation, because the painter rotates
        // about its origin; the picture is then drawn half its size to each side of that point.
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_rotation);
        p.drawPixmap(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                     m_image, QRectF(m_image.rect()));
    }

private:
    QPixmap m_image;
    double m_rotation = 0;
    // DeleteWhenStopped destroys the animation after its run; the QPointer then reads null, so
    // turnTo() and stopTurning() don't touch a dead object.
    QPointer<QVariantAnimation> m_animation;
};

EGORefreshTableHeaderView::EGORefreshTableHeaderView(const QRectF &frame, int direction,
                                                     QWidget *parent)
    : Kit::View(frame, parent)
    , pullDirection(direction)
{
    setBackgroundColor(Qt::white);
    const QColor grey = Kit::RGBColor(155, 155, 155);
    _lastUpdatedLabel = new Kit::Label();
    _lastUpdatedLabel->setFont(Kit::systemFont(12));
    _lastUpdatedLabel->setTextColor(grey);
    _lastUpdatedLabel->setTextAlignment(Qt::AlignCenter);
    addSubview(_lastUpdatedLabel);
    _statusLabel = new Kit::Label();
    _statusLabel->setFont(Kit::boldSystemFont(13));
    _statusLabel->setTextColor(grey);
    _statusLabel->setTextAlignment(Qt::AlignCenter);
    addSubview(_statusLabel);
    _arrowImage = new Arrow(QRectF());
    addSubview(_arrowImage);
    _activityView = new Kit::ActivityIndicator(QRectF(), Kit::ActivityIndicatorStyle::Gray);
    addSubview(_activityView);
    // Both calls use the four child views, so they come after all of them exist. The texts are
    // still empty and no delegate is set, so the labels stay blank until the owner calls
    // setStringsForNormal().
    layoutSubviews();
    setState(Normal);
}

// Positions count up from the control's bottom edge: with a height of 65 the arrow starts at 0 and
// the labels at 45. The spinner of the bottom control is the exception, placed 18 points below its
// top edge.
void EGORefreshTableHeaderView::layoutSubviews()
{
    const double w = width();
    const double h = frame().height();
    _lastUpdatedLabel->setFrame(QRectF(0, h - 20, w, 20));
    _statusLabel->setFrame(QRectF(0, h - 20, w, 20));
    _arrowImage->setFrame(QRectF(25, h - 65, 30, 55));
    _activityView->setFrame(pullDirection == 1 ? QRectF(100, 18, 20, 20)
                                               : QRectF(100, h - 20, 20, 20));
}

void EGORefreshTableHeaderView::setEGOBackGroundColor(const QColor &color)
{
    setBackgroundColor(color);
}

// Ends in Normal to show the new text at once, which also stops a running spinner, so set the
// strings before a load starts.
void EGORefreshTableHeaderView::setStringsForNormal(const QString &normal, const QString &pulling,
                                                    const QString &loading,
                                                    const QString &updated)
{
    normalText = normal;
    pullingText = pulling;
    loadingText = loading;
    updatedText = updated;
    setState(Normal);
}

void EGORefreshTableHeaderView::turnArrow(double degrees, bool animated)
{
    _arrowImage->turnTo(degrees, animated ? 0.18 : 0);
}

void EGORefreshTableHeaderView::setState(int state)
{
    switch (state) {
    case Pulling:
        _statusLabel->setText(pullingText);
        turnArrow(180, true);
        break;
    case Normal:
        if (_state == Pulling)
            turnArrow(0, true);
        _statusLabel->setText(normalText);
        _activityView->stopAnimating();
        // Then at once: the arrow shown and upright.
        _arrowImage->stopTurning();
        _arrowImage->setHidden(false);
        _arrowImage->setRotation(0);
        refreshLastUpdatedDate();
        break;
    case Loading:
        _statusLabel->setText(loadingText);
        _activityView->startAnimating();
        _arrowImage->setHidden(true);
        break;
    default:
        break;
    }
    // Stored last, because the Normal case still compares against the state being left.
    _state = state;
}

// Asks the delegate for the time on each entry into Normal. An invalid time, or no delegate,
// clears the label and returns before the defaults are written, so the text stored earlier stays.
void EGORefreshTableHeaderView::refreshLastUpdatedDate()
{
    const QDateTime date
        = delegate ? delegate->egoRefreshTableHeaderDataSourceLastUpdated(this) : QDateTime();
    if (!date.isValid()) {
        _lastUpdatedLabel->setText(QString());
        return;
    }
    if (pullDirection == 0) {
        // The hour comes with its day half, so that the time reads unambiguously.
        const QString when = QLocale(QLocale::English).toString(date.toLocalTime(),
                                                                QStringLiteral("MM/dd/yyyy hh:mm AP"));
        _lastUpdatedLabel->setText(updatedText + QLatin1Char(' ') + when);
    } else {
        _lastUpdatedLabel->setText(QString());
    }
    Kit::UserDefaults &defaults = Kit::UserDefaults::standardUserDefaults();
    defaults.setObject(_lastUpdatedLabel->text(), QStringLiteral("EGORefreshTableView_LastRefresh"));
    defaults.synchronize();
}

// Without a delegate the answer is no, so the pull states still work on a control nobody owns.
bool EGORefreshTableHeaderView::isBusy()
{
    return delegate && delegate->egoRefreshTableHeaderDataSourceIsLoading(this);
}

void EGORefreshTableHeaderView::egoRefreshScrollViewDidScroll(Kit::ScrollView *scrollView)
{
    if (!scrollView)
        return;
    const double y = scrollView->contentOffset().y();
    if (pullDirection == 0) {
        if (_state == Loading) {
            // The inset follows the offset within 0 to 60 while loading: an offset of -80 gives
            // 60, -25 gives 25, and 10 gives 0, so the gap shrinks as the list is scrolled up over
            // it.
            const double top = std::min(std::max(-y, 0.0), kLoadingInset);
            scrollView->setContentInset(Kit::EdgeInsetsMake(top, 0, 0, 0));
            return;
        }
        // Past this point the state changes only under the finger; the list's own movement after a
        // release leaves it alone.
        if (!scrollView->isDragging())
            return;
        const bool busy = isBusy();
        // From Normal, an offset of -70 gives Pulling, and moving back to -50 gives Normal again.
        // At exactly -65 neither test holds, so the state stays as it was.
        if (_state == Pulling && y > -kTriggerDistance && y < 0 && !busy)
            setState(Normal);
        else if (_state == Normal && y < -kTriggerDistance && !busy)
            setState(Pulling);
        // Room left open by an earlier load is closed when a new drag moves the list; the test
        // avoids setting the inset again on each event.
        if (scrollView->contentInset().top != 0)
            scrollView->setContentInset(Kit::EdgeInsets());
        return;
    }
    const double overflow = scrollView->contentSize().height() - scrollView->frame().height();
    // Distance pulled past the end of the content. With content 1000 high in a frame of 600, the
    // end lies at offset 400, so 470 is 70 beyond. Content shorter than the frame has its end at
    // offset 0, hence the max().
    const double beyond = y - std::max(overflow, 0.0);
    if (_state == Loading) {
        // Long content gets room for the control from a bottom inset; content that fits in the
        // frame is held at an offset of 60 instead.
        if (overflow > 0)
            scrollView->setContentInset(Kit::EdgeInsetsMake(0, 0, kLoadingInset, 0));
        else
            scrollView->setContentOffset(QPointF(0, kLoadingInset));
        return;
    }
    if (!scrollView->isDragging())
        return;
    const bool busy = isBusy();
    if (_state == Pulling && beyond > 0 && beyond < kTriggerDistance && !busy)
        setState(Normal);
    else if (_state == Normal && beyond > kTriggerDistance && !busy)
        setState(Pulling);
    if (scrollView->contentInset().bottom != 0)
        scrollView->setContentInset(Kit::EdgeInsets());
}

void EGORefreshTableHeaderView::egoRefreshScrollViewDidEndDragging(Kit::ScrollView *scrollView)
{
    if (!scrollView)
        return;
    const double y = scrollView->contentOffset().y();
    if (pullDirection == 0) {
        // The offset at release decides, not the Pulling state, and exactly -65 counts here.
        // isBusy() is asked before the trigger, so work that the delegate starts in the callback
        // does not keep this pull from entering Loading.
        if (y <= -kTriggerDistance && !isBusy()) {
            if (delegate)
                delegate->egoRefreshTableHeaderDidTriggerRefresh(this);
            setState(Loading);
            animateInsets(scrollView, Kit::EdgeInsetsMake(kLoadingInset, 0, 0, 0), 0.2);
        }
        return;
    }
    const double overflow = scrollView->contentSize().height() - scrollView->frame().height();
    const double beyond = y - std::max(overflow, 0.0);
    // Same order as for the top control: the busy check, the trigger, then Loading. Here the
    // distance is measured from the content's end.
    if (beyond >= kTriggerDistance && !isBusy()) {
        if (delegate)
            delegate->egoRefreshTableHeaderDidTriggerRefresh(this);
        setState(Loading);
        if (overflow > 0)
            animateInsets(scrollView, Kit::EdgeInsetsMake(0, 0, 40, 0), 0.2);
        else
            scrollView->setContentOffset(QPointF(0, kLoadingInset), true);
    }
}

void EGORefreshTableHeaderView::egoRefreshScrollViewDataSourceDidFinishedLoading(
    Kit::ScrollView *scrollView)
{
    if (!scrollView)
        return;
    if (pullDirection == 0) {
        setScrollViewPositon(scrollView);
        return;
    }
    const double overflow = scrollView->contentSize().height() - scrollView->frame().height();
    // A table is scrolled to its last full screen, for example to offset 300 for content of 900 in
    // a frame of 600; other scroll views only have their insets cleared.
    if (qobject_cast<Kit::TableView *>(scrollView))
        scrollView->setContentOffset(QPointF(0, std::max(overflow, 0.0)), true);
    else
        scrollView->setContentInset(Kit::EdgeInsets());
    // Content shorter than the frame keeps the Loading look for one more second before test()
    // resets it; otherwise Normal comes at once. The list is held by a QPointer because it may be
    // destroyed during that second, and test() accepts null.
    if (overflow < 0) {
        QPointer<Kit::ScrollView> list(scrollView);
        Kit::Timer::singleShot(1000, this, [this, list] { test(list); });
    } else {
        setState(Normal);
    }
}

// Closes the top control: the inset shrinks, the state returns to Normal and the list scrolls to
// its top. The delegate is read when the timer fires, so one replaced in the meantime is not
// called.
void EGORefreshTableHeaderView::setScrollViewPositon(Kit::ScrollView *scrollView)
{
    if (!scrollView)
        return;
    animateInsets(scrollView, Kit::EdgeInsets(), 0.3);
    setState(Normal);
    scrollView->setContentOffset(QPointF(0, 0), true);
    setState(Normal);
    // The close takes 0.3 s; then the owner hears of it.
    QPointer<EGORefreshTableHeaderView> self(this);
    auto done = [self] {
        if (self && self->delegate)
            self->delegate->egoRefreshEndRefresh();
    };
    // Even when animations finish at once, the callback waits for the event loop, so the owner
    // never gets egoRefreshEndRefresh() from inside its own finishing call.
    if (Kit::animationsFinishAtOnce())
        QTimer::singleShot(0, this, done);
    else
        QTimer::singleShot(300, this, done);
}

// Delayed end of the bottom control's load for short content. The state is reset even if the list
// is gone by then.
void EGORefreshTableHeaderView::test(Kit::ScrollView *scrollView)
{
    setState(Normal);
    if (scrollView)
        scrollView->setContentOffset(QPointF(0, 0), true);
}

QString EGORefreshTableHeaderView::statusText() const { return _statusLabel->text(); }
QString EGORefreshTableHeaderView::lastUpdatedText() const { return _lastUpdatedLabel->text(); }
bool EGORefreshTableHeaderView::isArrowHidden() const { return _arrowImage->isHidden(); }
double EGORefreshTableHeaderView::arrowRotation() const { return _arrowImage->rotation(); }
bool EGORefreshTableHeaderView::isSpinning() const { return _activityView->isAnimating(); }
