#pragma once

#include "Common/OneAction.h"
#include "Common/SharePictureRules.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <optional>

namespace Kit {
class AlertView;
class View;
}

// Shares an activity result as a picture: asks the services for the seller's share link
// (request 101 "get_share_url"), takes a screen shot, composes it with the page's banner and
// the link's QR code, and posts it to the WeChat timeline; without WeChat it asks first
// (alert 10010) and saves the picture to the photo album. The wheel, the shake page and the
// pocket-money result own one each; it lives and dies with its page.
class SharePicture : public QObject
{
    Q_OBJECT

public:
    static constexpr int AlertTag = 10010;

    SharePicture(SharePictureRules::Kind kind, Kit::View *page);

    // Starts one share. A tap while a share is on its way or the album question is open does
    // nothing, so that one tap gives one picture.
    void start();
    bool isBusy() const { return m_requesting.isRunning() || m_alert; }
    // The album question's title in place of "提示"; an empty one asks nothing and saves
    // nothing (an application of no known edition).
    void setAlertTitle(const QString &title) { m_alertTitle = title; }

    // The last composed picture (what went to the timeline or the album).
    QImage picture() const { return m_picture; }

private:
    void linkArrived(const QVariant &reply, bool succ);
    void deliver();
    void askToSave();
    void saved(const QString &error);

    SharePictureRules::Kind m_kind;
    QPointer<Kit::View> m_page;
    OneAction m_requesting;
    QPointer<Kit::AlertView> m_alert;
    QImage m_picture;
    std::optional<QString> m_alertTitle;
};
