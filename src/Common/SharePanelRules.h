#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

// The rules of the share panel apart from its widgets: which buttons each variant offers,
// their places, the texts handed to the share client and the reports sent to the services.
namespace SharePanelRules {

enum class Variant {
    Full,      // every target; the QR variant is the full one with a QR image on top
    ShareOnly, // the five share-client targets
    Compact,   // timeline, Qzone and Weibo (challenge and activity pages)
    Task       // timeline and Qzone, for a share task
};

enum class Target { WXSession, WXTimeLine, QQChat, QZone, Sina, SMS, CopyLink, SaveQR };

// The buttons of a variant, in order, by whether WeChat and QQ are installed. Weibo's button
// keeps its place when Weibo is missing (it is hidden, see isHiddenWithoutWeibo).
QList<Target> buttons(Variant variant, bool weChatInstalled, bool qqInstalled);
bool isHiddenWithoutWeibo(Variant variant, Target target);

QString label(Target target);
QString imageName(Target target);

// Button i of a four-column grid inside the button area (50 x 50), and its label (60 x 20).
QPointF buttonOrigin(int index, double screenWidth);
QPointF labelOrigin(int index, double screenWidth);

// What the share client gets for one of the four share-client targets.
struct ShareContent
{
    QString title;
    QString text;
    QString url;
};
ShareContent contentFor(Target target, const QString &title, const QString &name,
                        const QString &url);
// Weibo's editor text, SMS body and pasteboard text.
QString weiboText(const QString &title, const QString &name, const QString &url);
QString smsBody(const QString &name, const QString &url);
QString copyText(const QString &name, const QString &url);

// Request parameters of the reports (requests 110, 131 and 162). successReport is empty for
// a panel type without a report (types other than 1 shop and 2 invitation).
constexpr int kSuccessReportRequest = 110;
constexpr int kCompactReportRequest = 131;
constexpr int kTaskReportRequest = 162;
QVariantMap successReport(int type, const QVariant &sellerId);
QVariantMap compactReport(const QVariant &sellerId);
QVariantMap taskReport(const QVariant &sellerId, const QVariant &shareId);

} // namespace SharePanelRules
