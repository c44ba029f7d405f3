#pragma once

#include "sandbox/Dispatcher.h"
#include "sandbox/Reply.h"

#include <QDateTime>
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace Sandbox {

class Context;
class Store;

// Pieces that several subsystems' handlers share: phone checks, SMS codes, accounts and the
// seller summary.
namespace Handlers {

// The client accepts phone numbers of 8 or 11 characters; the sandbox wants 8 to 11 digits.
bool isPhoneNumber(const QString &text);

// A seed text "yyyy-MM-dd HH:mm:ss" as the Beijing-time moment it names; nothing when empty or
// unreadable.
std::optional<QDateTime> beijingMoment(const QVariant &text);
// A moment as such a seed text, in Beijing time.
QString beijingText(const QDateTime &moment);
// The same text in the server's date form "/Date(<ms>)/"; empty or unreadable gives "".
QString serverDateText(const QVariant &text);

// The name of a region id of the address tables; the text itself when no region has that id.
QString regionName(Store &store, const QString &regionId);

// A column value as a JSON number (whole numbers stay whole).
QJsonValue numberJson(const QVariant &value);
// The text of a column, or the empty text for null.
QString textOf(const QVariant &value);

qint64 accountIdByMobile(Store &store, const QString &mobile);
bool isGuest(Store &store, qint64 sellerId);
// The answer to the shared guest account where it may not act: code 1006, "游客账号不能进行此操作，请先登录".
Reply guestRefused();
// A handler that first refuses the shared guest account, as every request that moves money does.
Handler refusingGuest(Handler handler);

// The code an SMS to this phone carries: a registered account's fixed code, otherwise the
// sandbox's code for new numbers.
QString smsCodeFor(Store &store, const QString &mobile);
// Records an SMS code as sent for a purpose ("register", "reset", "change_mobile").
void issueSmsCode(Context &context, const QString &mobile, const QString &purpose);
// Checks a code against the last one sent for the purpose and still valid; a match marks it
// verified, a write of the caller's transaction when it runs in one (so that a step refused
// after the check rolls the mark back with the rest).
bool checkSmsCode(Context &context, const QString &mobile, const QString &purpose, const QString &code);
// Uses up a verified code; false when the phone has none.
bool takeVerifiedCode(Context &context, const QString &mobile, const QString &purpose);

// Creates an account with its summary and wallet; answers the new seller id.
qint64 createAccount(Context &context, const QString &mobile, const QString &passwordMd5,
                     const QString &sellerName, const QString &logoUrl, const QVariant &regionType,
                     qint64 upSellerId, const QString &registerType);

// The seller summary (the "Data" of "seller_basic_info").
QJsonObject sellerSummary(Context &context, qint64 sellerId);
// What a login answers under "Data": the seller id, kind and certification state.
QJsonObject loginData(Store &store, qint64 sellerId);
// The goods summary of a mall goods (good_type 0) or points goods (good_type 1) row.
QJsonObject goodsSummary(const QVariantMap &goods);
// A goods row by its number (or id); empty when there is none.
QVariantMap goodsByNumber(Store &store, const QString &number);

// A picture a client sent as Base64 text: its bytes and type, or the refusal's message ("图片数据无效",
// "图片太大" over the "max_upload_bytes" setting, "图片格式不正确" for what is no JPEG, PNG or GIF).
struct UploadedImage
{
    QByteArray data;
    QByteArray mime;
    QString error;
};
UploadedImage decodeUploadedImage(Context &context, const QString &base64);
// "image/jpeg", "image/png" or "image/gif" by the file's first bytes; empty for anything else.
QByteArray imageMime(const QByteArray &data);
// Keeps a decoded picture in `uploads` under a name of the sandbox's own making ("<prefix>-<seller>-<n>")
// and answers its address, "{base}/uploads/<name>".
QString storeUpload(Context &context, const QString &prefix, qint64 sellerId, const UploadedImage &image);

// Records a login of a device (its identifier and platform) for the recent-login check.
void recordLogin(Context &context, qint64 sellerId, const QString &deviceId);

} // namespace Handlers
} // namespace Sandbox
