/*
 * Records the changes that view setters make inside a block and plays them from the shown to the
 * final value. Animator::run() puts a Block on the recording stack and calls the block; record()
 * adds an entry for each changed property and stamps its id on the view as owner. A later change
 * replaces that id, which silences the older animation without stopping it. At the end settle()
 * shows the final values that are still owned, and postCompletion() queues the callback. The stack
 * and the id counter are unguarded globals, so all of this belongs on one thread.
 */
#include "Kit/Animation.h"
#include "Kit/ClockAnimation.h"

#include "Kit/Animator.h"
#include "Kit/View.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

namespace Kit {

namespace {

struct Record
{
    // Weak, because a view may be destroyed while its animation is still running.
    QPointer<View> view;
    Animator::Property property;
    QVariant from;
    QVariant to;
    quint64 id;
};

using Block = QList<Record>;

// Points at Blocks that live on the stack of Animator::run(), which removes its own entry before
// it goes on. Nested animate() calls therefore record into the inner block only.
QList<Block *> s_recording; // innermost animation block last
// Incremented before use, so the first id is 1 and 0 is left to mean that no animation owns the
// value.
quint64 s_lastId = 0;
bool s_finishAtOnce = false;

QEasingCurve easing(AnimationCurve curve)
{
    // The phone's timing functions as cubic Bézier curves.
    QEasingCurve e(QEasingCurve::BezierSpline);
    // A segment takes two control points and its end point; the start at (0, 0) is implied, and
    // the curve has to end at (1, 1).
    switch (curve) {
    case AnimationCurve::Linear:
        return QEasingCurve(QEasingCurve::Linear);
    case AnimationCurve::EaseIn:
        e.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
        break;
    case AnimationCurve::EaseOut:
        e.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        break;
    case AnimationCurve::EaseInOut:
        e.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        break;
    }
    return e;
}

// Runs the completion on a later turn of the event loop; posted calls keep their order.
void postCompletion(std::function<void(bool)> completion, bool finished,
                    QList<QPointer<View>> views)
{
    if (!completion)
        return;
    // Queued even on the main thread, so a completion cannot run inside the animate() call that
    // supplied it.
    QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion = std::move(completion), finished, views = std::move(views)] {
                // An empty list counts as alive: a block that changed no view still gets its
                // completion.
                const bool anyAlive
                        = views.isEmpty()
                        || std::any_of(views.begin(), views.end(),
                                       [](const QPointer<View> &v) { return !v.isNull(); });
                if (anyAlive)
                    completion(finished);
            },
            Qt::QueuedConnection);
}

// Shows the end values of the records that still own their value; false when one does not.
bool settle(const Block &block, QList<QPointer<View>> *views)
{
    bool finished = true;
    for (const Record &r : block) {
        // Dead views are listed too. Were they left out, a block whose views have all gone would
        // look like one that had none, and its completion would run.
        views->append(r.view);
        if (!r.view) {
            finished = false;
            continue;
        }
        quint64 &owner = Animator::owner(r.view, r.property);
        // If animation 5 fades a view and animation 6 then takes over its alpha, the owner is 6;
        // settling 5 leaves the value alone and reports false.
        if (owner == r.id) {
            owner = 0;
            Animator::showModelValue(r.view, r.property);
        } else {
            finished = false;
        }
    }
    return finished;
}

} // namespace

void animate(double seconds, std::function<void()> changes, std::function<void(bool)> completion,
             AnimationCurve curve, double delay)
{
    Animator::run(seconds, std::move(changes), std::move(completion), curve, delay);
}

// Read when a block is run, so animations already playing are not affected.
void setAnimationsFinishAtOnce(bool atOnce) { s_finishAtOnce = atOnce; }
bool animationsFinishAtOnce() { return s_finishAtOnce; }

// Returns a reference into the view, so callers release or take over a value by assigning to the
// result.
quint64 &Animator::owner(View *view, Property property)
{
    return property == Property::Frame ? view->m_frameAnimation : view->m_alphaAnimation;
}

void Animator::show(View *view, Property property, const QVariant &value)
{
    if (property == Property::Frame)
        view->setDisplayFrame(value.toRectF());
    else
        view->setDisplayAlpha(value.toDouble());
}

// Uses the value stored in the view, not the end value of a record, so the screen agrees with what
// the view reports.
void Animator::showModelValue(View *view, Property property)
{
    if (property == Property::Frame)
        view->setDisplayFrame(view->m_frame);
    else
        view->setDisplayAlpha(view->m_alpha);
}

bool Animator::recordFrame(View *view, const QRectF &shown, const QRectF &end)
{
    return record(view, Property::Frame, shown, end);
}

bool Animator::recordAlpha(View *view, double shown, double end)
{
    return record(view, Property::Alpha, shown, end);
}

bool Animator::record(View *view, Property property, const QVariant &shown, const QVariant &end)
{
    if (s_recording.isEmpty()) {
        owner(view, property) = 0; // a plain change stops what an animation shows
        return false;
    }
    Block &block = *s_recording.last();
    for (Record &r : block) {
        if (r.view == view && r.property == property) {
            r.to = end; // set twice in one block: the last value wins, the start stays
            return true;
        }
    }
    const quint64 id = ++s_lastId;
    // Overwriting the owner takes the value away from an animation still running on it; the new
    // one starts from what is shown.
    owner(view, property) = id;
    block.append(Record { view, property, shown, end, id });
    return true;
}

void Animator::run(double seconds, std::function<void()> changes,
                   std::function<void(bool)> completion, AnimationCurve curve, double delay)
{
    Block block;
    s_recording.append(&block);
    if (changes)
        changes();
    // Removed before anything is played, so later setters act at once again, unless an outer block
    // is still recording.
    s_recording.removeLast();

    // A block that changed nothing ends here too, so its completion does not wait for seconds or
    // delay. A zero duration with a delay goes on below: the value changes after the pause.
    if (s_finishAtOnce || block.isEmpty() || (seconds <= 0 && delay <= 0)) {
        QList<QPointer<View>> views;
        const bool finished = settle(block, &views);
        postCompletion(std::move(completion), finished, std::move(views));
        return;
    }

    auto *sequence = new QSequentialAnimationGroup(QCoreApplication::instance());
    if (delay > 0)
        sequence->addPause(int(delay * 1000));
    auto *group = new QParallelAnimationGroup;
    // The sequence takes ownership of the group, and the group owns the animations, so deleting
    // the sequence frees them all.
    sequence->addAnimation(group);
    const QEasingCurve ease = easing(curve);
    for (const Record &r : block) {
        auto *a = new QVariantAnimation(group);
        a->setDuration(std::max(0, int(seconds * 1000)));
        a->setEasingCurve(ease);
        a->setStartValue(r.from);
        a->setEndValue(r.to);
        QObject::connect(a, &QVariantAnimation::valueChanged, a,
                         [view = r.view, property = r.property, id = r.id](const QVariant &v) {
                             // Without the id check, two animations of the same value would
                             // overwrite each other on every tick.
                             if (view && owner(view, property) == id)
                                 show(view, property, v);
                         });
    }
    // The block is captured by copy because the local one ends with this call. The lambda is
    // mutable so that the completion can be moved out.
    QObject::connect(sequence, &QAbstractAnimation::finished, sequence,
                     [block, completion = std::move(completion)]() mutable {
                         QList<QPointer<View>> views;
                         const bool finished = settle(block, &views);
                         postCompletion(std::move(completion), finished, std::move(views));
                     });
    playOnClock(sequence, QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Kit
