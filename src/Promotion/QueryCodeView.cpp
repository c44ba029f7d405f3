/*
 * Builds a page with two pictures, the front above the back, reusing QueryLicenseView's static
 * notice and picture helpers; all the work happens in the constructor.
 */
#include "Promotion/QueryCodeView.h"

#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Promotion/QueryLicenseView.h"

QueryCodeView::QueryCodeView(const QRectF &frame, const QString &cardUrl, const QString &cardBackUrl)
    : ShareView(frame, qint64(1))
    , card_photo(cardUrl)
    , card_photo_back(cardBackUrl)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    setTitleName(QStringLiteral("身份证"));
    setIsBackBtn(true);
    QueryLicenseView::addPrivacyNotice(this);
    frontImageView = QueryLicenseView::privateImage(QRectF(W / 6, 120, 2 * W / 3, H / 3), card_photo);
    addSubview(frontImageView);
    // Starts 50 below the first picture: on a 600 high screen that one spans 120 to 320 and this
    // one 370 to 570.
    backImageView = QueryLicenseView::privateImage(QRectF(W / 6, 120 + H / 3 + 50, 2 * W / 3, H / 3), card_photo_back);
    addSubview(backImageView);
}
