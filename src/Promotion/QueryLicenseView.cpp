/*
 * Builds a page with one picture under a red notice, and supplies the two static helpers that
 * QueryCodeView calls as well, so both pages place the notice and set up their pictures the same
 * way.
 */
#include "Promotion/QueryLicenseView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

QueryLicenseView::QueryLicenseView(const QRectF &frame, const QString &licenseUrl)
    : ShareView(frame, qint64(1))
    , business_license(licenseUrl)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("营业执照"));
    setIsBackBtn(true);
    addPrivacyNotice(this);
    licenseImageView = privateImage(QRectF(W / 6, 140, 2 * W / 3, H / 3), business_license);
    addSubview(licenseImageView);
}

void QueryLicenseView::addPrivacyNotice(ShareView *page)
{
    const double W = Kit::Screen::width();
    auto *notice = new Kit::Label(QRectF(0, 70, W, 20));
    notice->setFont(Kit::boldSystemFont(12));
    notice->setTextColor(QColor(0xFF, 0, 0));
    notice->setTextAlignment(Qt::AlignCenter);
    notice->setText(QStringLiteral("商业个人信息严禁泄露给其他第三方。"));
    notice->setObjectName(QStringLiteral("privacyNotice"));
    page->addSubview(notice);
    // Stands at a fixed distance from the middle, whatever the text's width: on a 360 wide screen
    // it spans x 50 to 70.
    auto *mark = new Kit::ImageView(QRectF(W / 2 - 130, 70, 20, 20));
    mark->setImageNamed(QStringLiteral("提示"));
    page->addSubview(mark);
}

// The view comes back without a superview; the caller has to add it to its page, as both
// constructors do.
Kit::ImageView *QueryLicenseView::privateImage(const QRectF &frame, const QString &url)
{
    auto *image = new Kit::ImageView(frame);
    // Set before the address, so the choice is in place when a picture is asked for.
    image->setKeepsImagesOnDisk(false);
    image->setContentMode(Kit::ContentMode::ScaleAspectFit);
    image->setImageWithURL(QUrl(url));
    return image;
}
