#pragma once

#include "Common/ShareView.h"

#include <functional>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit
class SharePicture;

// What the grab result pages have in common: their own back button on the top bar, the
// background picture, the message and amount lines, the "去炫耀一下" label of a win, and the way
// out (the opener's block with 1, the slide right, then "tableTimerStop" and the removal, with no
// "HomePageViewRefresh"). Each page asks for its own grab and fills the lines.
class GrabResultView : public ShareView
{
    Q_OBJECT

public:
    GrabResultView(const QRectF &frame, const QString &title, const QString &sellerUrl,
                   const QString &sellerName, qint64 count, qint64 num);

    void backClicked();
    void back() override;
    // The share of a win's picture (the show-off label's tap).
    virtual void tapAction() = 0;

    bool isGet = false;
    Kit::ImageView *bgImageView = nullptr;
    Kit::Label *messageLabel = nullptr;
    Kit::Label *moneyLabel = nullptr;
    Kit::Label *showOffLabel = nullptr; // "去炫耀一下", after a win
    QString sellerUrl;
    QString sellerName;
    qint64 count = 0;
    qint64 valid_num = 0;
    SharePicture *sharePicture = nullptr;
    std::function<void(int)> BackBlock;

protected:
    // A label of the page centred at `centre`, its text centred.
    Kit::Label *centredLabel(const QSizeF &size, const QPointF &centre, const QFont &font,
                             const QColor &color);
    // The message line and the amount line in its font.
    void addLines(const QFont &moneyFont);
    // "去炫耀一下" under the amount, once; a tap runs tapAction().
    void addShowOff();

private:
    bool m_leaving = false;
};
