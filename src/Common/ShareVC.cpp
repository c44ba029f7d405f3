/*
 * Lays out a page's fixed top, a 20-point strip above a 40-point bar, and offers setters that add
 * to it. viewDidLoad() creates topImageView, so setTitleName() and setIsBackBtn(true) have to come
 * after it, as both add their view to that bar. setIsSP() touches only the frame and the stored
 * heights.
 */
#include "Common/ShareVC.h"

#include "Common/AppRating.h"
#include "Common/Community/ShareMethod.h"
#include "Common/PageMetrics.h"
#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

ShareVC::ShareVC(const QRectF &frame)
    : SuperVC(frame)
{
}

void ShareVC::viewDidLoad()
{
    SuperVC::viewDidLoad();
    const double w = Kit::Screen::width();
    const QColor chrome = Kit::RGBColor(247, 247, 247);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    auto *statusStrip = new Kit::View(QRectF(0, 0, w, 20));
    statusStrip->setBackgroundColor(chrome);
    addSubview(statusStrip);
    topImageView = new Kit::ImageView(QRectF(0, 20, w, 40));
    topImageView->setBackgroundColor(chrome);
    topImageView->setUserInteractionEnabled(true);
    addSubview(topImageView);
    // The bar spans y 20 to 60, so the line takes its last point and is added after it to lie on
    // top.
    lineView = new Kit::View(QRectF(0, 59, w, 1));
    lineView->setBackgroundColor(Kit::RGBColor(217, 217, 217));
    addSubview(lineView);
    dataFrom = 1;
    dataLength = 10;
    ShareMethod::UpdateIphoneInfo(pageName());
}

void ShareVC::setTitleName(const QString &text)
{
    auto *label = new Kit::Label(QRectF((Kit::Screen::width() - 150) / 2, 10, 150, 20));
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(Kit::systemFont(17));
    label->setTextColor(Qt::black);
    label->setText(text);
    topImageView->addSubview(label);
}

void ShareVC::setIsBackBtn(bool isBackBtn)
{
    if (!isBackBtn)
        return;
    auto *button = new Kit::Button(QRectF(30, 5, 30, 30));
    button->setTitle(QStringLiteral("返回"), Kit::ControlState::Normal);
    button->setTitleColor(Qt::black, Kit::ControlState::Normal);
    button->setImage(QStringLiteral("ic_menu_back"), Kit::ControlState::Normal);
    // Goes through the virtual back(), so a page that overrides it gets the tap.
    button->addTarget(this, [this] { back(); });
    topImageView->addSubview(button);
}

void ShareVC::setIsSP(bool isSP)
{
    if (!isSP)
        return;
    if (const auto size = PageMetrics::tabPageSize(Kit::Screen::height())) {
        // Without a size for this screen height, the frame and btn_height stay as they were.
        btn_height = size->btnHeight;
        m_height = size->pageHeight;
        setFrame(QRectF(0, 0, Kit::Screen::width(), m_height));
    }
    // The frame keeps the full page height while m_height becomes what is left below the chrome,
    // so the two differ on purpose.
    m_height -= float(PageMetrics::kChromeHeight);
}

void ShareVC::GoAppstore()
{
    AppRating::offer();
}

void ShareVC::back()
{
    dismissViewControllerAnimated(true);
}
