/*
 * Builds a full-screen guide of side-by-side pictures and leaves it through GoApp. The constructor
 * lays out one page per name from pictureNames(), and scrollViewDidScroll keeps the page dots in
 * step with the paging. GoApp is reached from a tap on the last picture or, when there are no
 * pictures, from a timer started in showEvent. The opener has to set Login before either happens,
 * because GoApp does nothing without it.
 */
#include "Home/FirstOpenImage.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/PageControl.h"
#include "Kit/Screen.h"
#include "Kit/UserDefaults.h"
#include "Messages/MessageBaseInfo.h"

#include <QMouseEvent>
#include <QTimer>
#include <cmath>

namespace {

// The last guide picture: a tap on it enters the application.
class GuideLastPictureView : public Kit::ImageView
{
public:
    GuideLastPictureView(const QRectF &frame, std::function<void()> tapped)
        : Kit::ImageView(frame)
        , m_tapped(std::move(tapped))
    {
        setUserInteractionEnabled(true);
    }

protected:
    // Accepting the press makes Qt deliver the matching release to this view; an ignored press
    // would pass to the parent.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the picture cancels the tap. Nothing follows the callback, since it
        // may take the guide, and this view with it, off the screen.
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

FirstOpenImage::FirstOpenImage(const QRectF &frame)
    : ShareView(frame)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setBackgroundColor(Qt::white);
    Kit::UserDefaults::standardUserDefaults().setObject(ShareMethod::GetNowData(),
                                                        QStringLiteral("Last_UpInfo_Time"));
    const QStringList names = pictureNames();

    MainScrollView = new Kit::ScrollView(QRectF(0, 0, W, H));
    // One screen width per picture: three pictures on a 375 wide screen give 1125.
    MainScrollView->setContentSize(QSizeF(W * names.size(), H));
    MainScrollView->setPagingEnabled(true);
    MainScrollView->setBounces(false);
    MainScrollView->setShowsHorizontalScrollIndicator(false);
    MainScrollView->setShowsVerticalScrollIndicator(false);
    MainScrollView->setUserInteractionEnabled(true);
    MainScrollView->setDelegate(this);
    addSubview(MainScrollView);

    initScrollWithImg(names);

    // Centred at the bottom: on a 375 wide screen the dots start at x 147.5.
    pagecontroler = new Kit::PageControl(QRectF((W - 80) / 2, H - 50, 80, 50));
    pagecontroler->setNumberOfPages(int(names.size()));
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Lunebra:
        pagecontroler->setCurrentPageIndicatorTintColor(Qt::red);
        pagecontroler->setPageIndicatorTintColor(Qt::black);
        break;
    case Kit::Bundle::Edition::Tovima:
    case Kit::Bundle::Edition::Q7R2:
    case Kit::Bundle::Edition::Velhar:
        pagecontroler->setCurrentPageIndicatorTintColor(Qt::white);
        break;
    case Kit::Bundle::Edition::None:
        break;
    }
    // The dots only show the page.
    pagecontroler->setUserInteractionEnabled(false);

    dataBaseOperate();
    addSubview(pagecontroler);
}

QStringList FirstOpenImage::pictureNames()
{
    const QVariant list = Kit::Bundle::appSet().value(QStringLiteral("LauchIMG"));
    // Any value that is no list counts as no pictures, which makes the guide leave by itself in
    // showEvent.
    if (list.typeId() != QMetaType::QVariantList)
        return {};
    QStringList names;
    for (const QVariant &name : list.toList())
        names << name.toString();
    return names;
}

void FirstOpenImage::initScrollWithImg(const QStringList &names)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    for (int i = 0; i < names.size(); ++i) {
        const QRectF frame(i * W, 0, W, H);
        // A single picture is first and last at once, so it takes the tap; with no names the loop
        // does not run.
        Kit::ImageView *picture = i == names.size() - 1
            ? new GuideLastPictureView(frame, [this] { GoApp(); })
            : new Kit::ImageView(frame);
        // A name the bundle lacks leaves the page blank.
        picture->setImageNamed(names.at(i));
        MainScrollView->addSubview(picture);
    }
}

void FirstOpenImage::dataBaseOperate()
{
    MessageBaseInfo::createDataTable();
}

void FirstOpenImage::scrollViewDidScroll(Kit::ScrollView *scrollView)
{
    // Guards the division below while the view has no width.
    const double width = scrollView->frame().width();
    if (width <= 0)
        return;
    // Rounding down means the dot moves on only when the next page has fully arrived: at width
    // 375, offset 374 is still page 0 and 375 is page 1.
    pagecontroler->setCurrentPage(int(std::floor(scrollView->contentOffset().x() / width)));
}

void FirstOpenImage::GoApp()
{
    // Without a login block the guide stays. m_left lets it be left only once, however many taps
    // or show events arrive.
    if (!Login || m_left)
        return;
    // Set before Login runs, so that a call coming back here from inside Login is stopped.
    m_left = true;
    Login();
    Kit::UserDefaults::standardUserDefaults().setObject(1, QStringLiteral("FirstLogin"));
    removeFromSuperview();
}

void FirstOpenImage::showEvent(QShowEvent *event)
{
    ShareView::showEvent(event);
    // Without pictures there is no last page to tap: leave as if it had been tapped, once the
    // opener has set the login block.
    if (pictureNames().isEmpty())
        QTimer::singleShot(0, this, [this] { GoApp(); });
}
