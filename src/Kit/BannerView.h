#pragma once

#include "Kit/View.h"
#include "Kit/WeakDelegate.h"

#include <QPixmap>
#include <QUrl>
#include <functional>

namespace Kit {

class BannerView;
class ImageView;
class PageControl;
class Timer;

class BannerViewDelegate
{
public:
    virtual ~BannerViewDelegate() = default;
    virtual void didSelectItemAtIndex(BannerView *bannerView, int index) { }
    virtual void didScrollToIndex(BannerView *bannerView, int index) { }
};

// The banner carousel: pictures (remote addresses with a placeholder, images, or any views)
// side by side, one shown at a time, moving on by itself every autoScrollTimeInterval seconds
// and wrapping from the last to the first. A sideways drag turns pages by hand (an enclosing
// list keeps only the drags up and down); a tap reports the index, a drag of any kind never
// does. The timer is a Kit::Timer owned by the carousel: it runs only while the carousel is
// shown, so it stops when the carousel is hidden, leaves the screen or is destroyed.
class BannerView : public View
{
    Q_OBJECT

public:
    explicit BannerView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~BannerView() override;

    BannerViewDelegate *delegate() const;
    void setDelegate(BannerViewDelegate *delegate);
    // Also called on a tap, after the delegate.
    std::function<void(int index)> clickItemOperationBlock;

    // Remote pictures; an empty address shows the placeholder and keeps its index.
    void setImageURLs(const QList<QUrl> &urls, const QString &placeholderName = QString());
    void setImages(const QList<QPixmap> &images);
    // Any views as pages (the carousel takes ownership).
    void setItemViews(const QList<QWidget *> &views);
    int numberOfItems() const { return m_count; }

    int currentIndex() const { return m_index; }
    void scrollToIndex(int index, bool animated = true);

    double autoScrollTimeInterval() const { return m_interval; }
    void setAutoScrollTimeInterval(double seconds);
    bool autoScroll() const { return m_autoScroll; }
    void setAutoScroll(bool on);
    bool infiniteLoop() const { return m_loop; }
    void setInfiniteLoop(bool on);
    // Whether the carousel's timer runs now.
    bool isTimerRunning() const;

    bool showPageControl() const { return m_showPageControl; }
    void setShowPageControl(bool show);
    PageControl *pageControl() const { return m_pageControl; }
    void setCurrentPageDotColor(const QColor &color);
    void setPageDotColor(const QColor &color);
    // Qt::AlignHCenter (default), Qt::AlignRight or Qt::AlignLeft for the dots.
    void setPageControlAlignment(Qt::Alignment alignment);

    static constexpr double pageSeconds = 0.3;
    // Points a finger may move and still tap.
    static constexpr double tapSlop = 5;

Q_SIGNALS:
    void itemSelected(int index);

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild(const QList<QWidget *> &pages);
    void placeStrip(double slot, bool animated);
    void goToSlot(int slot, bool animated);
    void tick();
    void updateTimer();
    void setIndex(int index);
    int slotCount() const;
    bool looping() const { return m_loop && m_count > 1; }

    View *m_strip = nullptr;
    QList<QPointer<QWidget>> m_pages; // the slots, wrap copies included
    PageControl *m_pageControl = nullptr;
    Timer *m_timer = nullptr;
    WeakDelegate<BannerViewDelegate> m_delegate;
    int m_count = 0;
    int m_index = 0;
    int m_slot = 0;
    double m_interval = 2.0;
    bool m_autoScroll = true;
    bool m_loop = true;
    bool m_showPageControl = true;
    Qt::Alignment m_dotAlignment = Qt::AlignHCenter;
    bool m_pressed = false;
    bool m_dragged = false; // moved sideways: the strip follows
    bool m_moved = false;   // moved any way: no tap
    QPointF m_pressPos;
    double m_lastX = 0;
    double m_stripX = 0;
};

} // namespace Kit
