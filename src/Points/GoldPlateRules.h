#pragma once

#include "Common/Money.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// What every gold-ticket page shows the same way: server dates, amounts, the action button's
// two lines, the state colours, the running notice and the 30-character inputs.
class GoldPlateRules
{
public:
    GoldPlateRules() = delete;

    // "yyyy.MM.dd" of a server date text "/Date(ms)/" in the device's zone, the milliseconds
    // cut before the day is taken; a text without "(" or ")" shows empty.
    static QString GetHBUseDate(const QString &text);
    // "有效期:<begin>-<end>".
    static QString validityText(const QString &beginDt, const QString &endDt);
    // A server amount in yuan: numbers and texts alike, a text read from its leading number
    // ("12.5元" is 12.50), anything else 0; more than two decimals rounded half up.
    static Money moneyOf(const QVariant &value);
    // A reply's value as text; a missing or null value is the empty text.
    static QString textOf(const QVariantMap &map, const char *key);
    // "%.2f" of an amount.
    static QString moneyText(const QVariant &value) { return moneyOf(value).toString(); }
    // The action button: the first two characters over the rest; a shorter text on the first
    // line alone; no text, no lines.
    static QString buttonLines(const QString &btnTxt);
    // The colour of a trade state text; invalid for an unknown one (the row keeps its own).
    static QColor stateColor(const QString &stateDesc);

    // The running notice: where the icon and the text stand after one step of `step` points to
    // the left. Once the icon would lie further left than the text is wide, both start again at
    // 10 and 30.
    struct NoticePlace
    {
        double iconX = 10;
        double textX = 30;
    };
    static NoticePlace noticeStep(NoticePlace now, double textWidth, double step = 1);

    // The inputs of the selling page keep at most `limit` characters: a change that fits is
    // taken as it is; a longer one puts in only the leading characters of the inserted text
    // that still fit. The text after the change.
    static QString limitedChange(const QString &text, int location, int length, const QString &inserted,
                                 int limit = inputLimit);
    static constexpr int inputLimit = 30;
};
