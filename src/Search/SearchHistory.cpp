/*
 * Keeps a list of searched texts in the user defaults and holds no copy of it: stored() reads the
 * key afresh on each call, and add() and clear() write through store(). add() asks refusal()
 * first, then runs the insertion rule on the stored list. shown() is the same list reversed.
 */
#include "Search/SearchHistory.h"

#include "Kit/UserDefaults.h"

#include <algorithm>

// An empty rule falls back to appendIfNew, so add() can call m_rule without a check; calling an
// empty std::function would throw.
SearchHistory::SearchHistory(QString key, InsertionRule rule)
    : m_key(std::move(key))
    , m_rule(rule ? std::move(rule) : InsertionRule(appendIfNew))
{
}

QStringList SearchHistory::appendIfNew(const QStringList &stored, const QString &keyword)
{
    if (stored.contains(keyword, Qt::CaseSensitive))
        return stored;
    QStringList out = stored;
    out.append(keyword);
    return out;
}

std::optional<QString> SearchHistory::refusal(const QString &keyword)
{
    if (keyword.isEmpty())
        return QStringLiteral("请输入搜索关键字");
    return std::nullopt;
}

QStringList SearchHistory::stored() const
{
    QStringList out;
    const QVariantList list = Kit::UserDefaults::standardUserDefaults().arrayForKey(m_key);
    for (const QVariant &item : list) {
        if (item.typeId() == QMetaType::QString)
            out.append(item.toString());
    }
    return out;
}

QStringList SearchHistory::shown() const
{
    QStringList out = stored();
    std::reverse(out.begin(), out.end());
    return out;
}

bool SearchHistory::add(const QString &keyword) const
{
    if (refusal(keyword))
        return false;
    const QStringList before = stored();
    const QStringList after = m_rule(before, keyword);
    // A rule that returns the list unchanged saves a write; add() still answers true, as the
    // keyword was accepted.
    if (after != before)
        store(after);
    return true;
}

void SearchHistory::clear() const
{
    store({});
}

void SearchHistory::store(const QStringList &list) const
{
    QVariantList values;
    values.reserve(list.size());
    for (const QString &item : list)
        values.append(item);
    Kit::UserDefaults::standardUserDefaults().setObject(values, m_key);
}
