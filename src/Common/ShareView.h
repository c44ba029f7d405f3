#pragma once

#include "Common/SuperView.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// The base of every full-screen page: the chrome (20-point status strip, 40-point top bar with
// title and optional back button; content starts at y = 60), the slide in and out by show type
// (0 bottom, 1 right, 2 top, 3 left), the paging defaults, the page-view log entry and the
// rate-the-app sheet.
//
// Deriving: build the page in the constructor (never call virtual steps there), override
// back() to stop the page's own work before calling ShareView::back(), and open the page with
// ShareView::open<Page>(frame, showType or data, ...). A page class needs Q_OBJECT so that its
// class name reaches the page-view log. Tab pages are made with the frame alone, then
// setIsSP(true), and added by the root controller: no slide, no mask, no log.
class ShareView : public SuperView
{
    Q_OBJECT

public:
    // The chrome and the paging defaults only (tab pages).
    explicit ShareView(const QRectF &frame = QRectF());
    // A page that slides in from the side of its show type when presented.
    ShareView(const QRectF &frame, qint64 showType);
    // Show type from element 0, superType from element 1, superData the whole array.
    ShareView(const QRectF &frame, const QVariantList &data);

    // Lays the clear mask over the root view, runs show() and adds the page to the superview
    // (the root view when none is given), above the mask.
    void present(Kit::View *superview = nullptr) override;

    // The page-view log entry with the page's class name and the slide in (0.3 s). This hides
    // QWidget::show(), which a page gets through addSubview.
    virtual void show();
    // The slide out (0.3 s) and the removal; show type 1 posts "HomePageViewRefresh" as the
    // slide starts. The back button's action. A second call while sliding out does nothing.
    virtual void back();

    void setTitleName(const QString &text);
    // A top bar in an accent colour: no picture, a white title and the status strip above it in
    // the same colour, so that the status bar's light text stands on the bar's colour as on
    // every other page, never on a band of its own.
    void setAccentTopBar(const QColor &accent);
    // true adds a back button to the top bar (every call adds one); false does nothing.
    void setIsBackBtn(bool isBackBtn);
    // true sizes the page as a tab page by the screen height; false does nothing.
    void setIsSP(bool isSP);
    // Offers the rate-the-app sheet of the edition (AppRating; none for an unknown edition).
    void GoAppstore();

    qint64 showType = 0;
    Kit::View *Timeview = nullptr;
    Kit::ImageView *topImageView = nullptr;
    Kit::View *lineView = nullptr;
    QString titleName;
    Kit::Label *titleLabel = nullptr;
    int dataFrom = 1;
    int dataLength = 10;
    float m_height = 0;
    float btn_height = 0;

private:
    void buildChrome();
    void removeMask();

    bool m_closing = false;
};
