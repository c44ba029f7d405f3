#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QGraphicsOpacityEffect;

namespace Kit {

class Animator;

// The base of every view: a widget placed at an absolute frame (logical points, floating
// point) inside its superview, with the phone's view properties. Subviews are child widgets;
// removing a view from its superview deletes it on the next turn of the event loop.
class View : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QRectF frame READ frame WRITE setFrame)
    Q_PROPERTY(QPointF center READ center WRITE setCenter)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)

public:
    explicit View(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~View() override;

    QRectF frame() const { return m_frame; }
    virtual void setFrame(const QRectF &frame);
    QPointF center() const { return m_frame.center(); }
    void setCenter(const QPointF &center);
    QRectF bounds() const { return QRectF(QPointF(0, 0), m_frame.size()); }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);

    // Hidden as the phone has it: independent of whether the window is shown yet.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    bool isUserInteractionEnabled() const { return m_interaction; }
    void setUserInteractionEnabled(bool enabled);

    bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);

    // The view hierarchy. Any widget may be a subview; Kit views keep their frames.
    void addSubview(QWidget *view);
    void insertSubviewBelow(QWidget *view, QWidget *sibling);
    void removeFromSuperview();
    void bringSubviewToFront(QWidget *view);
    void sendSubviewToBack(QWidget *view);
    View *superview() const;
    QList<QWidget *> subviews() const;
    // Depth-first search of this view and its subviews, this view first.
    View *viewWithTag(int tag);

    // Called after the frame changed size; subclasses lay out their subviews here.
    virtual void layoutSubviews() { }

    // What is on screen right now: equal to frame() and alpha() except while an animation of
    // them runs (frame() and alpha() hold the end values at once, as on the phone).
    QRectF presentationFrame() const { return m_displayFrame; }
    double presentationAlpha() const { return m_displayAlpha; }

    // Converts a point between this view's and another view's coordinates.
    QPointF convertPointToView(const QPointF &point, const QWidget *view) const;

    // The root view of the window's screen (the page stack), set by the window.
    static View *rootView();
    static void setRootView(View *view);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The alpha on screen changed (an animation step, or a change without one).
    virtual void presentationAlphaChanged() { }

private:
    friend class Animator;
    void applyGeometry();
    void applyMask();
    void applyOpacity();
    void updateTouchTransparency();
    void setDisplayFrame(const QRectF &frame);
    void setDisplayAlpha(double alpha);

    QRectF m_frame;
    QRectF m_displayFrame;
    double m_displayAlpha = 1.0;
    // Which running animation owns the displayed frame / alpha (0: none).
    quint64 m_frameAnimation = 0;
    quint64 m_alphaAnimation = 0;
    int m_tag = 0;
    QColor m_backgroundColor;
    double m_alpha = 1.0;
    bool m_hidden = false;
    bool m_interaction = true;
    bool m_clips = false;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor = Qt::black;
    QGraphicsOpacityEffect *m_opacity = nullptr;
};

// Frame helpers with the phone's names.
inline QRectF CGRectMake(double x, double y, double w, double h) { return QRectF(x, y, w, h); }
inline QColor RGBColor(int r, int g, int b, double a = 1.0)
{
    QColor c(r, g, b);
    c.setAlphaF(a);
    return c;
}

} // namespace Kit
