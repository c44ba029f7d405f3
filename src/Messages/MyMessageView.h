#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Messages/Models/MyMessageModel.h"

// 消息中心: the server's message categories with their unread badges and, always last, the
// customer-service row. A tap clears the stored push messages (and the badges), then opens the
// category's page (order and account categories once the server marked them read) or the chat.
class MyMessageView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    MyMessageView(const QRectF &frame, qint64 showType);

    void CreatUI();
    // Request 117 "GetMessageList" for the logged-in seller.
    void GetData();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *MainTableView = nullptr;
    MyMessageModelList DataSource;

private:
    void readList(const QVariant &reply);
    // Deletes the seller's stored push messages; on success both badges go to 0 and the
    // pages with unread marks recount.
    void markStoredMessagesRead();
    void openList(const MyMessageModel &row, int type);
    void readThenOpen(std::shared_ptr<MyMessageModel> row, int type);
};
