#pragma once

#include "Common/ListLoadRules.h"
#include "Common/PageCursor.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QRectF;
namespace Kit {
class TableView;
class View;
} // namespace Kit

// What every paged task list does the same whatever its records.
struct PagedTaskListBase
{
    // The list request (173) of a task page: `action` for the logged-in seller, `key` = `value`
    // (the order or the state), the page and its size.
    static QVariantMap params(const QString &action, const QString &key, int value, qint64 page,
                              int pageSize);

    // The empty list's notice ("ico_BM_list_none" over "亲，当前页面暂无数据哦!") at `frame` of
    // `page`, once: none is added while one with `tag` is there.
    static void showEmptyNotice(Kit::View *page, const QRectF &frame, int tag);
    static void removeEmptyNotice(Kit::View *page, int tag);

protected:
    // A failed load: the reason as a toast, the pulls at rest.
    static void failed(Kit::TableView *table, const ListLoadRules::Verdict &verdict);
    // A taken page: the table drawn again, the pulls at rest (load-more offered again).
    static void shown(Kit::TableView *table);
};

// One paged list of the hall's task pages (a sort order, or a tab of the publisher's own tasks):
// its rows, where its pages stand, and the table that shows them. A reply fills only the list it
// was sent for; one of a load replaced since is dropped.
template<typename Model> struct PagedTaskList : PagedTaskListBase
{
    QList<std::shared_ptr<Model>> rows;
    PageCursor cursor;
    Kit::TableView *table = nullptr;

    // Takes the list reply of `request`: the records `records` reads from its "Data" replace or
    // extend the rows; a failure keeps the rows shown and says why. The pulls come to rest either
    // way. True when an answer with "Data" leaves the list empty (the page's empty notice).
    template<typename Records>
    bool take(const PageCursor::Request &request, const QVariant &reply,
              const ListLoadRules::Verdict &verdict, Records records)
    {
        const QVariant data = reply.toMap().value(QStringLiteral("Data"));
        const QList<std::shared_ptr<Model>> received
            = verdict.answered ? records(data) : QList<std::shared_ptr<Model>>();
        const bool nullData = verdict.answered && (data.isNull() || !data.isValid());
        const auto outcome = cursor.take(request, verdict.answered, received.size());
        if (outcome == PageCursor::Outcome::Stale)
            return false;
        if (outcome == PageCursor::Outcome::Failed) {
            failed(table, verdict);
            return false;
        }
        if (outcome == PageCursor::Outcome::Replaced)
            rows = received;
        else
            rows.append(received);
        shown(table);
        return !nullData && rows.isEmpty();
    }
};
