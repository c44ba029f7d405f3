#pragma once

#include <QList>
#include <QStringList>
#include <functional>

namespace Kit {
class Button;
class ScrollView;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class View;
} // namespace Kit

// The tab bar under the top bar, its red underline and the paging lists below it, one table per
// tab (tags 2400 + tab and 5500 + tab), each with the pull-down header and the load-more footer:
// my gold tickets and the trade records share them.
class GoldTabPager
{
public:
    struct Handlers
    {
        std::function<void(int tab)> tapped;
        std::function<void(int tab)> pulled;
        std::function<void(int tab)> reachedEnd;
    };

    GoldTabPager(Kit::View *page, const QStringList &titles, Kit::TableViewDataSource *dataSource,
                 Kit::TableViewDelegate *delegate, const Handlers &handlers);

    // Marks the tab, moves the underline and pages the lists to it.
    void select(int tab, bool animated);
    // The tab the lists stopped at after a swipe.
    int pageShown() const;

    Kit::View *buttonView = nullptr;
    QList<Kit::Button *> buttons;
    Kit::View *hView = nullptr;
    Kit::ScrollView *scrollView = nullptr;
    QList<Kit::TableView *> tables;
};
