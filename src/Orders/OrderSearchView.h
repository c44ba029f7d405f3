#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Orders/OrderListData.h"
#include "Search/SearchHistory.h"

class UITextFieldSBar;
class OrderActions;
namespace Kit {
class Button;
} // namespace Kit

// Finding one's own orders by a keyword: the keyword history while the field is edited, the
// found orders otherwise, one section per order as on the my-orders page with the same
// actions (pay always through the cashier; buy again opens the cart page once). Pull-down
// searches again, pull-up asks the next page; a reply of a search or page that a newer one has
// overtaken is dropped. The results reload on a cancelled, received or paid order.
class OrderSearchView : public ShareView,
                        public Kit::TableViewDataSource,
                        public Kit::TableViewDelegate,
                        public Kit::TextFieldDelegate
{
    Q_OBJECT

public:
    OrderSearchView(const QRectF &frame, qint64 showType);

    // The search button, the return key and a history row.
    void SBtnFlag();
    // Page 1 for the field's text.
    void sureOKClicked();
    void ClearSearchHistory();
    // true: pull-down (page 1 again); false: the next page.
    void refreshViewBeginRefreshing(bool pullDown);
    void payButtonAction(Kit::Button *button);
    void cancelButtonAction(Kit::Button *button);

    std::shared_ptr<OrderInfo> orderAt(int section) const;

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForFooterInSection(Kit::TableView *tableView, int section) override;
    bool shouldHighlightRowAtIndexPath(Kit::TableView *tableView,
                                       const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;

    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    void textFieldDidEndEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

    UITextFieldSBar *m_textField = nullptr;
    Kit::Button *SBtn = nullptr;
    Kit::TableView *SVTableview = nullptr;
    QStringList SearchHistoryData;
    Kit::TableView *SRTableView = nullptr;
    // The found orders (SRData) and the page counter (dataFrom, the last page received).
    OrderListData SRData;
    OrderActions *actions = nullptr;
    // "OrderSearchList": newest first, each keyword once.
    SearchHistory history;

private:
    void setEditingLook(bool editing);
    void send(const OrderListData::Ticket &ticket, const QString &keyword);
    void runAction(Kit::Button *button, int offset);
    // The keyword of the results shown (what a reload asks again).
    QString m_keyword;
};
