/*
 * Turns the values of a hand-out record into texts, colours and flags for display, and counts
 * pages for a list loaded piece by piece. The text functions put a fixed label around what
 * ShareRedRules::numberText makes of a value. In Paging, refresh starts a new epoch at page 1,
 * more asks for the next page within the epoch, and failed takes back a page that did not arrive.
 */
#include "Activities/PlayEarn/RedRecordRules.h"

#include "Activities/PlayEarn/ShareRedRules.h"

namespace RedRecordRules {

// A text "1" works like the number 1; a missing, non-numeric or other type gives a default State.
// The line breaks in the labels stack their characters vertically.
State state(const QVariant &type)
{
    bool ok = false;
    const int kind = type.toInt(&ok);
    if (!ok || type.isNull())
        return {};
    switch (kind) {
    case 0:
        return { QStringLiteral("领\n取\n中"), QColor(240, 182, 10), true };
    case 1:
        return { QStringLiteral("已\n过\n期"), QColor(Qt::gray), false };
    case 2:
        return { QStringLiteral("已\n领\n完"), QColor(Qt::gray), false };
    default:
        return {};
    }
}

QString codeText(const QVariant &redCoding)
{
    return QStringLiteral("红包编码:%1").arg(ShareRedRules::numberText(redCoding));
}

QString amountText(const QVariant &amount)
{
    return QStringLiteral("金额:¥%1").arg(ShareRedRules::numberText(amount));
}

QString phraseText(const QVariant &contents)
{
    return QStringLiteral("口令:%1").arg(ShareRedRules::numberText(contents));
}

QString deadlineText(const QVariant &endtime)
{
    return QStringLiteral("截止:%1").arg(ShareRedRules::numberText(endtime));
}

QString countText(const QVariant &received, const QVariant &total)
{
    return QStringLiteral("已领取%1/%2个").arg(ShareRedRules::numberText(received), ShareRedRules::numberText(total));
}

bool isNewUser(const QVariant &isNew)
{
    if (!isNew.isValid() || isNew.isNull())
        return true;
    // Read as an integer: leading digits of a text, 0 for none.
    const QString text = isNew.toString().trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // An empty text or a lone sign converts to 0, so "abc" counts as a new user, while "12x" reads
    // as 12 and does not.
    return text.left(end).toLongLong() == 0;
}

Paging::Load Paging::refresh()
{
    m_page = 1;
    // Loads handed out earlier keep the old epoch, which tells them apart from those after the
    // refresh.
    return { m_page, ++m_epoch };
}

Paging::Load Paging::more()
{
    return { ++m_page, m_epoch };
}

void Paging::failed(const Load &load)
{
    // If page 3 fails while m_page is 3, it drops to 2 and the next more() asks for 3 again. If
    // page 4 has been requested meanwhile, m_page stays at 4. Page 1 is not taken back, so the
    // count cannot fall below 1.
    if (isCurrent(load) && load.page > 1 && m_page == load.page)
        --m_page;
}

} // namespace RedRecordRules
