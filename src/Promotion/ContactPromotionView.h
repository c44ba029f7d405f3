#pragma once

#include "Common/ShareView.h"

#include <QPointer>

namespace Kit {
class Control;
class ImageView;
class Label;
class WebView;
} // namespace Kit

// 联系推广: the user's own promoter (avatar with certification badge, nickname, rank and medal,
// phone and e-mail) and a large call button. The call button works once the promoter's number
// has come; the call goes through one zero-sized web view, so the system asks first.
class ContactPromotionView : public ShareView
{
    Q_OBJECT

public:
    ContactPromotionView(const QRectF &frame, qint64 showType);

    void createUI();
    // Asks for the promoter (155).
    void getData();
    // Dials the promoter.
    void tapAction();

    Kit::ImageView *imageView = nullptr;
    Kit::ImageView *smallImageView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::ImageView *rankImageView = nullptr;
    Kit::Label *rankLabel = nullptr;
    Kit::Label *phoneLabel = nullptr;
    Kit::Label *emailLabel = nullptr;
    Kit::ImageView *phoneImageView = nullptr;
    QString phoneStr;
    QPointer<Kit::WebView> phoneCallWebView;
    // The call button's tap area, laid on it once the reply came.
    Kit::Control *callTapArea = nullptr;
    bool replied = false;

private:
    void takeReply(const QVariant &reply);
};
