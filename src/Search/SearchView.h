#pragma once

#include "Common/Models/PMInfo.h"
#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Search/HouseVCCellDelegate.h"
#include "Search/SearchHistory.h"

class UITextFieldSBar;
namespace Kit {
class Button;
}

// The opener of the goods search page.
class SearchViewDelegate
{
public:
    virtual ~SearchViewDelegate() = default;
    virtual void didClick(const QVariant &value) = 0;
};

// The goods search page: a keyword history while the field is edited, the result rows otherwise,
// ten goods a page with pull-down and load-more. Type 1 slides in from the right, Type 2 from
// the top.
class SearchView : public ShareView,
                   public Kit::TableViewDataSource,
                   public Kit::TableViewDelegate,
                   public Kit::TextFieldDelegate,
                   public HouseVCCellDelegate
{
    Q_OBJECT

public:
    SearchView(const QRectF &frame, qint64 Type);

    void setDelegate(SearchViewDelegate *d) { m_delegate = d; }
    SearchViewDelegate *delegate() const { return m_delegate; }

    void SBtnFlag();
    void ClearSearchHistory();
    void sureOKClicked();
    void LoadData();
    void refreshViewBeginRefreshing(bool isPullDown);
    void btnClick(ShareButton *button) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void scrollViewWillBeginDragging(Kit::ScrollView *scrollView) override;
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

    qint64 type = 0;
    UITextFieldSBar *m_textField = nullptr;
    Kit::Button *SBtn = nullptr;
    Kit::TableView *SVTableview = nullptr;
    Kit::TableView *SRTableView = nullptr;
    QStringList SearchHistoryData; // newest first
    PMInfoList SRData;
    int offset = 1;
    SearchHistory history;

private:
    // Replaces the list (a search) or appends to it (pull-down, load-more) with the goods of
    // page `page`; only the reply to the latest request counts.
    void request(int page, bool replace);
    void setEditingLook(bool editing);

    SearchViewDelegate *m_delegate = nullptr;
    quint64 m_latestRequest = 0;
};
