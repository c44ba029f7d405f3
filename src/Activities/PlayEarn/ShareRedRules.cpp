/*
 * Holds the hand-out page's decisions as functions without state: checking and cutting the phrase,
 * reading a reply's outcome, choosing the button's next step and writing server numbers as text.
 * Lengths are counted in UTF-16 units.
 */
#include "Activities/PlayEarn/ShareRedRules.h"

namespace ShareRedRules {

// Looks only at where the edit starts: a long paste at position 9 passes, and cutPhrase trims the
// result later.
bool acceptsEditAt(int rangeStart)
{
    return rangeStart < maxPhraseLength;
}

QString cutPhrase(const QString &text)
{
    return text.size() > maxPhraseLength ? text.left(maxPhraseLength) : text;
}

bool isPhraseSet(const QString &contents)
{
    return contents.size() >= minPhraseLength;
}

QString phraseProblem(const QString &text)
{
    if (text.size() < minPhraseLength)
        return QStringLiteral("红包口令长度小于4");
    // UTF-16 units: a character outside the basic plane fails through its surrogates.
    for (const QChar unit : text) {
        if (unit.unicode() < 0x4E00 || unit.unicode() > 0x9FFF)
            return QStringLiteral("请输入中文");
    }
    return QString();
}

Load loadOutcome(const QVariantMap &reply)
{
    const QString code = reply.value(QStringLiteral("Code")).toString();
    if (code == u"2222")
        return Load::NotStarted;
    if (code != u"0000")
        return Load::Failed;
    const QVariantMap data = reply.value(QStringLiteral("Data")).toMap();
    // A missing or non-numeric flag reads as 0 and so counts as running.
    return data.value(QStringLiteral("is_Loading")).toDouble() != 0 ? Load::Closed : Load::Running;
}

HandOut handOutStep(bool isGuest, bool phraseLocked)
{
    if (isGuest)
        return HandOut::Login;
    // A locked phrase can no longer be changed, so there is nothing left to confirm.
    return phraseLocked ? HandOut::Send : HandOut::Confirm;
}

QString numberText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("(null)");
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        // Whole doubles lose their fraction part, 12.0 becoming "12"; others keep up to 15
        // significant digits, so 0.35 stays "0.35".
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return value.toString();
}

QString totalText(const QVariant &count)
{
    return QStringLiteral("您有%1个红包哦！").arg(numberText(count));
}

QString receivedText(const QVariant &received, const QVariant &count)
{
    return QStringLiteral("(已领取%1/%2个)").arg(numberText(received), numberText(count));
}

QString receiverAmountText(const QVariant &amount)
{
    return numberText(amount) + QStringLiteral("元");
}

} // namespace ShareRedRules
