#pragma once

#include "MineFixture.h"
#include "Search/HouseVCCell.h"
#include "sandbox/Store.h"

#include <QJsonDocument>
#include <QJsonObject>

// What the cross-border list tests share: the list queries the sandbox logged, and a goods row
// brought into view and ready for a tap.
namespace SeaListSteps {

// The parameters of the logged list queries of `action` (every action when empty), oldest first.
inline QList<QJsonObject> queries(MineFixture &f, const QString &action = QString())
{
    QList<QJsonObject> out;
    const auto rows = f.sandbox.server().store().all(
        QStringLiteral("SELECT params FROM cross_border_queries WHERE ? = '' OR action = ? ORDER BY rowid"),
        { action, action });
    for (const QVariantMap &row : rows)
        out << QJsonDocument::fromJson(row.value(QStringLiteral("params")).toString().toUtf8()).object();
    return out;
}

inline HouseVCRow *cell(Kit::TableView *table, int row)
{
    table->scrollToRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0), Kit::TableViewScrollPosition::Top, false);
    // Near the end the footer may ask for the next page: its loading indicator takes taps.
    MineFixture::settle();
    return qobject_cast<HouseVCRow *>(table->cellForRowAtIndexPath(Kit::IndexPath::indexPathForRow(row, 0)));
}

} // namespace SeaListSteps
