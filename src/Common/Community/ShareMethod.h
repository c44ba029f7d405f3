#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "DataBase/UserBehaviorInfo.h"
#include "Kit/AttributedText.h"

class QImage;
class QWidget;
namespace Kit {
class Label;
class View;
} // namespace Kit

// Class utilities shared by almost every page: the pure helpers that the reply decoders use
// (emptiness tests, JSON texts inside replies, MD5, the server's date texts), device and screen,
// dates, texts, small view makers, and the helpers that write state or call services.
//
// Dates: every date the server sends (its millisecond texts and its "yyyy-MM-dd HH:mm:ss" texts)
// is read and shown in Beijing time (UTC+8) whatever the machine's zone, as are the day
// comparisons, the chat-list dates and the weekday of weekDayStr. Only the now-number of
// GetNowData, which is compared with numbers this device wrote, uses the device's zone. "Now"
// comes from Kit::Clock.
class ShareMethod
{
public:
    ShareMethod() = delete;

    // YES for no value, the JSON null, a text of white space only, an empty list or an empty
    // dictionary; NO for any other value (a number included).
    static bool isEmpty(const QVariant &value);

    // The JSON list or dictionary held as text in a reply field; nothing for a blank text or a
    // text that does not parse. A value that already is a list or a dictionary is returned as
    // it is.
    static QVariant getArrayOrDic(const QVariant &text);

    // MD5 of the text's UTF-8 bytes as 32 upper-case hexadecimal digits.
    static QString md5(const QString &text);
    static QString md5(const QByteArray &bytes);

    // The server's date texts carry the milliseconds since 1970 between "(" and ")"; anything
    // after the digits (a zone suffix) is ignored.
    // "yyyy-MM-dd HH:mm:ss" in Beijing time; an empty text for no text or an empty text.
    static QString stringFromInterval(const QString &text);
    // "yyyy/MM/dd" in Beijing time; an empty text for no text or an empty text.
    static QString stringFromInterval2(const QString &text);
    // The month key "yyyyMM" in Beijing time.
    static QString GetIntTimeFromStr(const QString &text);
    // The month title "yyyy年MM月" in Beijing time.
    static QString GetTimeFromStr(const QString &text);
    // The moment of a server date text in Beijing time, formatted with the pattern (the
    // statement rows' times), in the locale given ("en_us" unless given); "" for a text
    // without a parenthesised number.
    static QString GetHBUseDate(const QString &text, const QString &pattern,
                                const QString &locale = QStringLiteral("en_us"));

    // The millisecond count of a server date text, when it has one.
    static std::optional<qint64> millisecondsFromServerDate(const QString &text);
    // The zone every server date is read and shown in: Beijing, UTC+8, without summer time.
    static const QTimeZone &beijingZone();
    // The moment of a server date text, cut to the whole second, in Beijing time; invalid for a
    // text without a parenthesised number. Every reader of these texts goes through it.
    static QDateTime serverMoment(const QString &text);

    // ---- Device and screen ----
    // The root view of the window: the page stack on which pages lay themselves.
    static Kit::View *getRootView();
    // Whether the main screen is 480, 568, 667 or 736 points high.
    static bool isIPhone4();
    static bool isIPhone5();
    static bool isIPhone6();
    static bool isIPhone6Plus();
    // The device model name of the hardware identifier (the machine field of uname); an
    // identifier not in the table comes back unchanged.
    static QString deviceString();
    static QString deviceStringForIdentifier(const QString &identifier);
    // The device UUID kept in the keychain (account "uuid"), made once.
    static QString getIOSUUID();
    // A new random UUID text: 36 characters, upper case.
    static QString stringWithUUID();
    // Whether the internet can be reached.
    static bool getNetStatus();
    // The network kind: 0 none, 1 2G, 2 3G, 3 4G, 4 LTE, 5 Wi-Fi.
    static int getNetStatus2();

    // ---- Dates ----
    // A "yyyy-MM-dd HH:mm:ss" text of the server (Beijing time) as a moment; invalid when it
    // does not parse.
    static QDateTime ConvertToDate(const QString &text);
    // "MM-dd" of a "yyyy-MM-dd HH:mm:ss" text; a null text when it does not parse.
    static QString stringFromString(const QString &text);
    // The "yyyy-MM-dd HH:mm:ss" text as read back (a valid text unchanged); a null text when
    // it does not parse.
    static QString stringFromString2(const QString &text);
    // "MM-dd" of a server date text in Beijing time (isFromGWC), or stringFromString of a
    // "yyyy-MM-dd HH:mm:ss" text.
    static QString GetGWCDate(const QString &text, bool isFromGWC);
    // 1 when the first day (second) is later, -1 when earlier, 0 when the same or either is
    // missing; days of Beijing.
    static int compareOneDay(const QDateTime &oneDay, const QDateTime &anotherDay);
    static int compareDateTime(const QDateTime &oneDay, const QDateTime &anotherDay);
    // The chat-list date in Beijing time: "今天 HH:mm", "昨天 HH:mm", the weekday name for
    // 2 to 7 days ago, else "yyyy/MM/dd HH:mm"; without the time when needTime is false.
    static QString getMessageDateString(const QDateTime &date, bool needTime);
    // "星期日" … "星期六" for 1 to 7; an empty text for any other number.
    static QString getWeekdayWithNumber(int number);
    // Today's short weekday in Beijing ("周日" … "周六"); any day but Wednesday sets the user
    // default "GetHaoPin" to 1.
    static QString weekDayStr();
    // Now in the device's zone as the ten-digit number text "yyyyMMddHH" (calendar year, 24-hour
    // clock).
    static QString GetNowData();
    // "hh:mm:ss" of a count of seconds; the hours may have more than two digits.
    static QString TimeformatFromSeconds(qint64 seconds);

    // ---- Texts and values ----
    // The text without line-break characters; spaces and tabs stay.
    static QString ReplacingNewLineAndWhitespaceCharactersFromJson(const QString &text);
    // An address as a reply carries it, with the "&amp;" the result element keeps turned back
    // into "&".
    static QString unescapedAddress(const QString &text);
    // Masks an identity number of 15 or 18 characters, keeping the first and last four.
    static QString CardNoHandle(const QString &cardNo);
    // UTF-8 percent escapes for all but A-Z a-z 0-9 - . _ ~.
    static QString encodeToPercentEscapeString(const QString &text);
    // "+" becomes " ", then percent escapes are decoded; a null text for a broken escape.
    static QString decodeFromPercentEscapeString(const QString &text);
    // The order state name of 1 to 6; a null text for any other number.
    static QString getState(int state);
    static bool isContainsEmoji(const QString &text);
    // The alert title for a text that holds characters its type does not allow (0 digits,
    // 1 digits and lower-case letters, 2 amounts); an empty text when it is fine or the type
    // is none of these.
    static QString textFieldCheckMessage(const QString &text, int type);
    // 32 random characters of a-z and 0-9.
    static QString nonceStr();

    // ---- Numbers and places ----
    // The amount in the currency style of the current locale.
    static QString convertFloatToAmount(double amount);
    // Great-circle distance in metres between two points given in degrees.
    static double distanceBetweenOrderBy(double latitude1, double latitude2, double longitude1,
                                         double longitude2);
    // The IPv4 address of the interface "en0" (the last one listed), or "error".
    static QString getIPAddress();

    // ---- Views ----
    // A separator of the frame in grey 221, added to the view and returned.
    static Kit::View *AddLineWithFrame(const QRectF &frame, Kit::View *superView);
    // A full-screen grey mask (tag 22222) for the caller to place.
    static Kit::View *getMaskView();
    // Removes every subview of the root view with the tag 22222.
    static void removeMaskView();
    // The view drawn into a 150 × 30 image at a scale of 150 / its width.
    static QImage copyScreenWithTheView(QWidget *view);
    // Writes the view as one PDF page of its size under a plain file name in the documents
    // folder (atomically); false for a name with a folder part or when writing fails.
    static bool createPDFfromUIView(QWidget *view, const QString &fileName);
    // The documents folder.
    static QString getFilePath();

    // ---- State and services ----
    // Writes one usage-log row for a page view (the page's class name or a name of the
    // caller's). A failure to write is silent: the log is then simply not kept.
    static void UpdateIphoneInfo(const QString &page);
    // The row UpdateIphoneInfo writes, without writing it.
    static UserBehaviorInfo pageViewRow(const QString &page);
    // Between these, page-view rows (made at once, with their time) wait in memory and are
    // written in their order when released: the start writes none before its first frame.
    static void holdPageViews();
    static void releasePageViews();
    // Asks every red dot to recount ("showPushNoticebtn"); the number is not used.
    static void addBadge(int count);
    // Replaces all pending local notifications with the daily reminders: sign-in at 10:00
    // (only while "QDStats" is on; "Typeid" 8) and shake at 12:00 ("Typeid" 7), device zone,
    // today when that time has not passed yet, else tomorrow.
    static void addLocalNotify();
    // The input filter with its alert: false (after showing the alert "请输入数字" or
    // "请输入数字或字母" with "确定") when the text holds a character its type does not allow.
    static bool textFieldCheck(const QString &text, int type);

    // Opens the goods page, or the points goods page, of a goods number (requests 48 and 26) on
    // the root view, and clears Singleton's GoodsNo. A goods number that names no goods opens
    // nothing; a refusal shows the reply's "Message".
    static void GoGoodsInfoWithGoodsNo(const QVariant &goodsNo);

    // The level badges: each character of the logged-in seller's "leveldis"; none without one.
    static QStringList getLevel();
    // The logged-in seller's unread push messages; 0 before a login.
    static int getBadge();
    // Uploads the annual-meeting activity log (the documents file named by the user default
    // "SpringFileName" and ".txt"; request 174) and deletes it once the server took it. False
    // when there is nothing to send (no file, or a stored name that is no plain file name).
    static bool UpdateSpringInfo();
    // The log's file name, or nothing for a stored name that is no plain file name.
    static QString springLogFileName();

    // ---- Text measuring and colouring ----
    // The size of the text laid out in the font within the width and height (the last visible
    // line cut).
    static QSizeF sizeWithString(const QString &text, const QFont &font, double width,
                                 double height);
    // The whole text, its first occurrence of the keyword in the colour and the font; the
    // plain text when the keyword does not occur.
    static Kit::AttributedText SetStrColorWithKeyWord(const QString &keyWord,
                                                      const QString &allStr, const QColor &color,
                                                      const QFont &font);
    // The small bordered price tag ("特价"): 25 x 15, centred, black, font 10.
    static Kit::Label *GetSpecialPricelabel(const QString &text);
};
