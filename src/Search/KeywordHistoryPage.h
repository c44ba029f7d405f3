#pragma once

#include "Common/ShareView.h"
#include "Kit/SearchBar.h"
#include "Kit/TableView.h"

#include <QColor>

namespace Kit {
class Button;
}

// A search entry page: a search bar with "取消" in the top bar and, below, the earlier keywords
// of one history (oldest first, each text once, kept as typed) with "清除搜索历史". A keyword typed
// (only the empty text is refused) is stored and opens the page's results; a history row opens
// them without storing. Cancel and clearing ask nothing.
class KeywordHistoryPage : public ShareView,
                           public Kit::SearchBarDelegate,
                           public Kit::TableViewDataSource,
                           public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    struct Look
    {
        QColor text = Qt::gray; // the history's header and rows
        Kit::TableViewStyle style = Kit::TableViewStyle::Grouped;
    };

    void setKeyWord(const QString &text);
    void searchBarSearchButtonClicked(Kit::SearchBar *searchBar) override;
    void CanCel();
    void ClearHistory();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    QString KeyWord;
    QStringList HistoryData;
    Kit::SearchBar *searchBar = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *clearButton = nullptr;
    Kit::TableView *historyTable = nullptr;

protected:
    // Shown at once, without a slide.
    KeywordHistoryPage(const QRectF &frame, const QString &historyKey, const Look &look);
    // Slides in by the show type.
    KeywordHistoryPage(const QRectF &frame, qint64 showType, const QString &historyKey, const Look &look);

    // Replaces this page by the results of the keyword.
    virtual void openResults(const QString &keyword) = 0;

private:
    void build();

    QString m_historyKey;
    Look m_look;
};
