#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

// The hand-out records' rules: a record's state label and count line, the new-user badge of a
// receiver, and the paging of the records.
namespace RedRecordRules {

struct State
{
    QString text;          // three characters stacked: "领\n取\n中"
    QColor background;     // invalid for none
    bool countInRed = false;
};
// By the record's `type`: 0 being received, 1 expired, 2 all received; others show no state.
State state(const QVariant &type);

QString codeText(const QVariant &redCoding);
QString amountText(const QVariant &amount);
QString phraseText(const QVariant &contents);
QString deadlineText(const QVariant &endtime);
QString countText(const QVariant &received, const QVariant &total);

// A receiver is new when `is_new` reads as the integer 0, a missing flag included.
bool isNewUser(const QVariant &isNew);

// The page counter of the records: a pull-down restarts at 1, a pull-up asks for the next, and
// a failed page is taken back so that the next pull-up asks for it again. Replies to loads sent
// before the latest pull-down are stale.
class Paging
{
public:
    struct Load
    {
        int page = 1;
        int epoch = 0;
    };
    Load refresh();
    Load more();
    bool isCurrent(const Load &load) const { return load.epoch == m_epoch; }
    // A current load failed: its page is asked again next time.
    void failed(const Load &load);
    int page() const { return m_page; }

private:
    int m_page = 1;
    int m_epoch = 0;
};

} // namespace RedRecordRules
