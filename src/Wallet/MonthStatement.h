#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

// A money statement that loads page by page and shows its entries in month sections. It keeps
// every entry loaded since the last load from the top, the page counter (page numbers from 1)
// or the cursor (the paging key of the last record shown), and regroups the whole of it after
// every page. The pages keep their own reply rules; this holds what they share.
//
// Record is any entry record; the statement reads it only through the key functions it is given.
template <typename Record>
class MonthStatement
{
public:
    using Entry = std::shared_ptr<Record>;
    using Entries = QList<Entry>;
    using TextOf = QString (*)(const Record &);
    using NumberOf = qint64 (*)(const Record &);

    // The month sections: one group of entries per section and its title, at the same index.
    struct Sections
    {
        QList<Entries> groups;
        QStringList titles;
    };

    // monthKey gives "yyyyMM" (the sort key), monthTitle the section's title; cursorKey the
    // paging key of a record for statements that page by the last record shown.
    MonthStatement(TextOf monthKey, TextOf monthTitle, NumberOf cursorKey = nullptr)
        : m_monthKey(monthKey)
        , m_monthTitle(monthTitle)
        , m_cursorKey(cursorKey)
    {
    }

    // A statement shown by month number (byMonthNumber) instead of month key.
    explicit MonthStatement(NumberOf monthNumber)
        : m_monthNumber(monthNumber)
    {
    }

    // ---- Paging ----
    // A load from the top: everything loaded goes at once and page 1 is the one to ask for. It
    // starts a new load: a reply of an earlier one (a next page still out) is no longer current.
    int reload()
    {
        m_entries.clear();
        m_sections = {};
        m_page = 1;
        ++m_generation;
        return m_page;
    }

    // A load from the top that keeps what is shown until its reply replaces it (a cursor
    // statement): only a new load, whose number it answers.
    quint64 newLoad()
    {
        return ++m_generation;
    }

    // Which load a request belongs to: taken when it is sent, checked when its reply comes.
    quint64 generation() const
    {
        return m_generation;
    }
    bool isCurrent(quint64 generation) const
    {
        return generation == m_generation;
    }

    // The next page to ask for. A page that brings nothing gives its number back (see
    // pageArrived), so that the next load asks for it again instead of skipping it.
    int nextPage()
    {
        return ++m_page;
    }

    // The cursor of the next page: the paging key of the last record of the last section, 0
    // while nothing is shown.
    qint64 nextCursor() const
    {
        if (m_sections.groups.isEmpty() || m_sections.groups.constLast().isEmpty() || !m_cursorKey)
            return 0;
        return m_cursorKey(*m_sections.groups.constLast().constLast());
    }

    // The page last asked for.
    int page() const
    {
        return m_page;
    }

    // A page's entries arrived: appended and regrouped. A page without entries (the end, or a
    // failure) changes nothing shown and takes its number back. Answers whether entries came.
    bool pageArrived(const Entries &records)
    {
        if (records.isEmpty()) {
            if (m_page > 1)
                --m_page;
            return false;
        }
        m_entries += records;
        regroup();
        return true;
    }

    // Replaces everything with these entries (a first page of a cursor statement).
    void replace(const Entries &records)
    {
        m_entries = records;
        regroup();
    }

    // ---- What is shown ----
    const Entries &entries() const
    {
        return m_entries;
    }
    const Sections &sections() const
    {
        return m_sections;
    }
    qsizetype sectionCount() const
    {
        return m_sections.groups.size();
    }
    // The entries of a section; 0 for a section that does not exist.
    int rowCount(qsizetype section) const
    {
        return section >= 0 && section < m_sections.groups.size() ? int(m_sections.groups.at(section).size()) : 0;
    }
    Entry entryAt(qsizetype section, qsizetype row) const
    {
        if (section < 0 || section >= m_sections.groups.size())
            return nullptr;
        const Entries &group = m_sections.groups.at(section);
        return row >= 0 && row < group.size() ? group.at(row) : nullptr;
    }

    // ---- The two groupings ----
    // By month key, newest month first; entries of one month keep their arrival order; each
    // section is titled by its first entry.
    static Sections byMonthKey(const Entries &entries, TextOf monthKey, TextOf monthTitle)
    {
        struct Keyed
        {
            QString key;
            Entry entry;
        };
        QList<Keyed> keyed;
        keyed.reserve(entries.size());
        for (const Entry &entry : entries)
            keyed.append({ monthKey(*entry), entry });
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) { return a.key > b.key; });
        Sections sections;
        for (qsizetype i = 0; i < keyed.size(); ++i) {
            if (i == 0 || keyed.at(i).key != keyed.at(i - 1).key) {
                sections.groups.append(Entries());
                sections.titles.append(monthTitle(*keyed.at(i).entry));
            }
            sections.groups.last().append(keyed.at(i).entry);
        }
        return sections;
    }

    // By month number, December first under "%d月"; the same month of different years shares
    // one section; numbers outside 1 to 12 are left out.
    static Sections byMonthNumber(const Entries &entries, NumberOf monthNumber)
    {
        QList<Entries> months(12);
        for (const Entry &entry : entries) {
            const qint64 month = monthNumber(*entry);
            if (month >= 1 && month <= 12)
                months[month - 1].append(entry);
        }
        Sections sections;
        for (int month = 12; month >= 1; --month) {
            if (months.at(month - 1).isEmpty())
                continue;
            sections.groups.append(months.at(month - 1));
            sections.titles.append(QStringLiteral("%1月").arg(month));
        }
        return sections;
    }

private:
    quint64 m_generation = 0;
    void regroup()
    {
        m_sections = m_monthNumber ? byMonthNumber(m_entries, m_monthNumber)
                                   : byMonthKey(m_entries, m_monthKey, m_monthTitle);
    }

    TextOf m_monthKey = nullptr;
    TextOf m_monthTitle = nullptr;
    NumberOf m_cursorKey = nullptr;
    NumberOf m_monthNumber = nullptr;
    Entries m_entries;
    Sections m_sections;
    int m_page = 1;
};
