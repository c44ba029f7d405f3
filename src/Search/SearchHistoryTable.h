#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;
namespace Kit {
class Button;
class IndexPath;
class TableView;
class TableViewCell;
class View;
}

// The keyword history list of the search pages: grouped, 30-point rows of grey keywords
// under "历史记录", and the "清除搜索历史" button beneath.
namespace SearchHistoryTable {

// The table from the bottom of `page`'s top bar down, with its rows registered and the clear
// button (returned through `clearButton`) calling `clear` while `context` lives.
Kit::TableView *make(Kit::View *page, double top, QObject *context, std::function<void()> clear,
                     Kit::Button **clearButton = nullptr);
Kit::TableViewCell *cell(Kit::TableView *table, const Kit::IndexPath &indexPath, const QString &keyword);
QWidget *header();

} // namespace SearchHistoryTable
