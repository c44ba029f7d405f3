#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A keyword history kept as a list of texts under one user-defaults key, oldest first. The
// goods search history ("SearchList") appends a keyword unless the exact same text is already
// listed; it has no limit and keeps keywords untrimmed. Other search pages keep their history
// the same way under their own key, with their own insertion rule.
class SearchHistory
{
public:
    // The stored list and the keyword searched; returns the list to store.
    using InsertionRule = std::function<QStringList(const QStringList &stored, const QString &keyword)>;

    explicit SearchHistory(QString key = QStringLiteral("SearchList"),
                           InsertionRule rule = appendIfNew);

    // Appends at the end unless the exact text (case-sensitive) is listed already.
    static QStringList appendIfNew(const QStringList &stored, const QString &keyword);

    // The message that refuses a keyword: only the empty text is refused.
    static std::optional<QString> refusal(const QString &keyword);

    // Oldest first; an absent value reads as the empty list.
    QStringList stored() const;
    // As shown: newest first.
    QStringList shown() const;
    // Adds the keyword by the insertion rule; false (nothing stored) for a refused keyword.
    bool add(const QString &keyword) const;
    // Stores the empty list.
    void clear() const;

    const QString &key() const { return m_key; }

private:
    void store(const QStringList &list) const;

    QString m_key;
    InsertionRule m_rule;
};
