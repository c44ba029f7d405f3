/*
 * A page view that slides in over a superview and out again, with showType choosing the path.
 * present() lays a touch mask on the root view and calls show(), which animates the page to the
 * screen's centre and drops the mask at the end; back() slides it out and removes it. A showType
 * unknown to PageMetrics appears and leaves without a slide or mask. The constructors build the
 * top bar, so the setters can be used from then on.
 */
#include "Common/ShareView.h"

#include "Common/AppRating.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PageMetrics.h"
#include "Kit/Animation.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/Screen.h"

#include <QMouseEvent>

namespace {

// A clear view that takes every touch within its frame, so that nothing below reacts while a
// page slides in.
class TouchMask : public Kit::View
{
public:
    using Kit::View::View;

protected:
    // Qt passes an ignored mouse or wheel event on to the parent widget; accepting it ends its
    // journey here.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }
};

const QColor kChromeColor = Kit::RGBColor(247, 247, 247);

} // namespace

ShareView::ShareView(const QRectF &frame)
    : SuperView(frame)
{
    buildChrome();
}

ShareView::ShareView(const QRectF &frame, qint64 type)
    : SuperView(frame)
    , showType(type)
{
    buildChrome();
}

ShareView::ShareView(const QRectF &frame, const QVariantList &data)
    : SuperView(frame, data)
    , showType(showTypeFromData(data))
{
    buildChrome();
}

void ShareView::buildChrome()
{
    const double w = Kit::Screen::width();
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    Timeview = new Kit::View(QRectF(0, 0, w, 20));
    Timeview->setBackgroundColor(kChromeColor);
    addSubview(Timeview);
    topImageView = new Kit::ImageView(QRectF(0, 20, w, 40));
    topImageView->setBackgroundColor(kChromeColor);
    topImageView->setUserInteractionEnabled(true);
    addSubview(topImageView);
    // Placed inside the bar, so its y of 39 is 59 on the page, and it is raised together with the
    // bar.
    lineView = new Kit::View(QRectF(0, 39, w, 1));
    lineView->setBackgroundColor(Kit::RGBColor(217, 217, 217));
    topImageView->addSubview(lineView);
    dataFrom = 1;
    dataLength = 10;
}

void ShareView::present(Kit::View *superview)
{
    Kit::View *root = Kit::View::rootView();
    if (!superview)
        superview = root;
    if (root && PageMetrics::isKnownShowType(showType)) {
        // Takes the frame before show() moves the page to its start position, so the mask covers
        // the place the page will fill rather than where the slide begins.
        auto *mask = new TouchMask(frame());
        root->addSubview(mask);
        maskView = mask;
        // Whatever ends the page (its back, or its opener removing it mid-slide) ends the mask.
        connect(this, &QObject::destroyed, mask, &Kit::View::removeFromSuperview);
    }
    // Runs before the page is added, so that the page enters its superview already at the slide's
    // start and does not flash at its final place.
    show();
    if (superview)
        superview->addSubview(this);
}

void ShareView::show()
{
    ShareMethod::UpdateIphoneInfo(pageName());
    if (!PageMetrics::isKnownShowType(showType)) {
        removeMask();
        return;
    }
    const QRectF screen = Kit::Screen::bounds();
    setCenter(PageMetrics::slideInStartCenter(showType, screen));
    // The page can be deleted during the slide, so the completion checks a guarded pointer before
    // it touches the mask.
    QPointer<ShareView> self(this);
    Kit::animate(
        PageMetrics::kSlideSeconds, [this, screen] { setCenter(screen.center()); },
        [self](bool) {
            if (self)
                self->removeMask();
        });
}

void ShareView::back()
{
    if (m_closing)
        return;
    // Not reset in back(), so a second tap during the slide starts no second animation and posts
    // no second notification.
    m_closing = true;
    // A page closed before it arrived must not leave its mask behind.
    removeMask();
    if (!PageMetrics::isKnownShowType(showType)) {
        removeFromSuperview();
        return;
    }
    // Worked out from the present frame, so a page closed before it arrived leaves from where it
    // stands.
    const QPointF target = PageMetrics::slideOutCenter(showType, frame());
    QPointer<ShareView> self(this);
    Kit::animate(
        PageMetrics::kSlideSeconds, [this, target] { setCenter(target); },
        [self](bool) {
            if (self)
                self->removeFromSuperview();
        });
    // Does not wait for the slide's completion: listeners are told once the slide has been
    // started. Other types post nothing.
    if (showType == 1)
        Kit::NotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("HomePageViewRefresh"));
}

void ShareView::removeMask()
{
    // Called from the end of the slide-in, from back() and from show() for an unknown type, so it
    // can run twice for one page; the cleared pointer makes the second run do nothing.
    if (maskView)
        maskView->removeFromSuperview();
    maskView = nullptr;
}

void ShareView::setTitleName(const QString &text)
{
    titleName = text;
    // One label is made on first use and reused, so later titles replace the text. The 50-point
    // margins keep it clear of the back button, which ends at x = 35.
    if (!titleLabel) {
        titleLabel = new Kit::Label(QRectF(50, 10, Kit::Screen::width() - 100, 20));
        titleLabel->setTextAlignment(Qt::AlignCenter);
        titleLabel->setFont(Kit::systemFont(17));
        titleLabel->setTextColor(Qt::black);
        topImageView->addSubview(titleLabel);
    }
    titleLabel->setText(text);
}

void ShareView::setAccentTopBar(const QColor &accent)
{
    topImageView->setImageNamed(QString());
    topImageView->setBackgroundColor(accent);
    // Only a label that exists already turns white; one made later by setTitleName() starts out
    // black, so the title has to be set first. Later text changes keep the white.
    if (titleLabel)
        titleLabel->setTextColor(Qt::white);
    Timeview->setBackgroundColor(accent);
    // Lifts the strip and the bar above sibling views added after them, which would otherwise
    // cover the coloured top.
    Timeview->raise();
    topImageView->raise();
}

void ShareView::setIsBackBtn(bool isBackBtn)
{
    if (!isBackBtn)
        return;
    auto *button = new Kit::Button(QRectF(5, 5, 30, 30));
    button->setTitleColor(Qt::black, Kit::ControlState::Normal);
    button->setImage(QStringLiteral("ic_menu_back"), Kit::ControlState::Normal);
    button->addTarget(this, [this] { back(); });
    topImageView->addSubview(button);
}

void ShareView::setIsSP(bool isSP)
{
    if (!isSP)
        return;
    // When the height has an entry, m_height is set afresh before the subtraction, so a repeated
    // call gives the same result.
    if (const auto size = PageMetrics::tabPageSize(Kit::Screen::height())) {
        btn_height = size->btnHeight;
        m_height = size->pageHeight;
        setFrame(QRectF(0, 0, Kit::Screen::width(), m_height));
    }
    // From here m_height is the room below the chrome, while the frame keeps the whole page
    // height.
    m_height -= float(PageMetrics::kChromeHeight);
}

void ShareView::GoAppstore()
{
    AppRating::offer();
}
