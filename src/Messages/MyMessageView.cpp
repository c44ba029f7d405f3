#include "Messages/MyMessageView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/ImageView.h"
#include "Kit/AppBadge.h"
#include "Kit/Bundle.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Kit/UserDefaults.h"
#include "Kit/WebAddress.h"
#include "Messages/KeFuOpener.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/MessageCentreRules.h"
#include "Messages/MessageRequestParams.h"
#include "Messages/MyMessageCell.h"
#include "Messages/MyMessageListView.h"
#include "Messages/ReceiveMessage.h"
#include "Network/X_Net.h"
#include "Platform/PushClient.h"

MyMessageView::MyMessageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setTitleName(QStringLiteral("消息中心"));
    setIsBackBtn(true);
    CreatUI();
    GetData();
}

void MyMessageView::CreatUI()
{
    const double top = topImageView->frame().bottom();
    MainTableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                       Kit::TableViewStyle::Plain, this);
    MainTableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->registerClass<MyMessageCell>(QStringLiteral("Cell"));
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    MainTableView->setRefreshHeader(MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { GetData(); }));
    MainTableView->show();
}

void MyMessageView::GetData()
{
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &reply, bool, bool) {
        readList(reply);
        if (Kit::RefreshHeader *header = MainTableView->refreshHeader())
            header->endRefreshing();
    };
    net->RequestData(117, MessageRequestParams::build({ { QStringLiteral("FAction"), QStringLiteral("GetMessageList") },
                                                        { QStringLiteral("uid"), Singleton::shareInstance()->sellerId() } }));
}

void MyMessageView::readList(const QVariant &reply)
{
    const QString seller = Singleton::shareInstance()->sellerIdText();
    int systemUnread = 0;
    for (int type = 1; type <= 3; ++type)
        systemUnread += MessageBaseInfo::getUnreadMessageCountByType(seller, type);
    MessageCentreRules::ServiceRow service;
    if (const auto latest = ReceiveMessage::getLatestMessage(seller)) {
        service.latestContent = latest->content;
        service.latestTime = latest->time;
    }
    service.unread = int(Kit::defaults().integerForKey(QStringLiteral("LiXianCount")));
    const MessageCentreRules::ListReply read
        = MessageCentreRules::readList(reply, systemUnread, Kit::Bundle::edition(), service);
    switch (read.kind) {
    case MessageCentreRules::ListReply::Unchanged:
        return;
    case MessageCentreRules::ListReply::Refused:
        if (!read.message.isEmpty())
            Kit::Toast::show(read.message);
        return;
    case MessageCentreRules::ListReply::Rows:
        DataSource = read.rows;
        MainTableView->reloadData();
        return;
    }
}

int MyMessageView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(DataSource.size());
}

Kit::TableViewCell *MyMessageView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<MyMessageCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    if (indexPath.row >= 0 && indexPath.row < DataSource.size())
        cell->FillCellWithModle(*DataSource.at(indexPath.row));
    return cell;
}

double MyMessageView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return MyMessageCell::rowHeight();
}

void MyMessageView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, false);
    if (indexPath.row < 0 || indexPath.row >= DataSource.size())
        return;
    const std::shared_ptr<MyMessageModel> row = DataSource.at(indexPath.row);
    markStoredMessagesRead();
    row->mcount = 0;
    tableView->reloadData();

    const int type = MessageCentreRules::typeOf(*row);
    switch (MessageCentreRules::tapOf(type)) {
    case MessageCentreRules::Tap::CustomerService:
        KeFuOpener::open(this);
        return;
    case MessageCentreRules::Tap::OpenAtOnce:
        openList(*row, type);
        return;
    case MessageCentreRules::Tap::ReadThenOpen:
        readThenOpen(row, type);
        return;
    case MessageCentreRules::Tap::Nothing:
        return;
    }
}

void MyMessageView::markStoredMessagesRead()
{
    // Read, not deleted: the newest-messages fetch of every activation would store them again unread.
    if (!MessageBaseInfo::setAllMessageRead(Singleton::shareInstance()->sellerIdText()))
        return;
    Kit::AppBadge::setApplicationIconBadgeNumber(0);
    Platform::PushClient::instance().setBadge(0);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
}

void MyMessageView::openList(const MyMessageModel &row, int type)
{
    // A category page is a web page of the mall: any other link opens nothing.
    if (!Kit::WebAddress::isWebAddress(row.link_url))
        return;
    (new MyMessageListView(Kit::Screen::bounds(), row.link_url, MessageCentreRules::pageTitle(type), type))
        ->present(ShareMethod::getRootView());
}

void MyMessageView::readThenOpen(std::shared_ptr<MyMessageModel> row, int type)
{
    auto *net = new X_Net(this);
    net->completion = [this, row, type](const QVariant &reply, bool, bool) {
        // A refusal or no answer opens nothing and says nothing (the client has said "网络异常").
        if (reply.toMap().value(QStringLiteral("Code")).toString() == u"0000")
            openList(*row, type);
    };
    net->RequestData(117, MessageRequestParams::build({ { QStringLiteral("FAction"), QStringLiteral("ReadMsg") },
                                                        { QStringLiteral("gid"), row->gid } }));
}
