#include "Messages/MessageView.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/UserDefaults.h"
#include "Messages/AccountInform.h"
#include "Messages/AccountMessage.h"
#include "Messages/KeFuOpener.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/OrderDetaillView.h"
#include "Messages/OrderMessage.h"
#include "Messages/PlatformInformView.h"
#include "Messages/PlatformMessage.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/showmessageCell.h"

namespace {

// The stored-message kind of rows 1 to 3.
int kindOfRow(int row)
{
    static const int kinds[] = { 0, 2, 4, 5 };
    return row >= 0 && row < 4 ? kinds[row] : 0;
}

QString titleOfLatest(int kind, const MessageBaseInfo &record)
{
    switch (kind) {
    case 2: {
        PlatformMessage m;
        m.initMessage(record);
        return m.messageTitle;
    }
    case 4: {
        OrderMessage m;
        m.initMessage(record);
        return m.messageTitle;
    }
    default: {
        AccountMessage m;
        m.initMessage(record);
        return m.messageTitle;
    }
    }
}

} // namespace

MessageView::MessageView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("消息"));
    setInfoData();
    isFirstappear = true;
    noticnumearr = Kit::defaults().arrayForKey(QStringLiteral("noticnumearr"));
    noticeFlagarr = Kit::defaults().arrayForKey(QStringLiteral("flagarr"));

    const double top = topImageView->frame().bottom();
    MGTableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - 60 - btn_height),
                                     Kit::TableViewStyle::Grouped, this);
    MGTableView->setDelegate(this);
    MGTableView->setDataSource(this);
    MGTableView->setShowsVerticalScrollIndicator(false);
    MGTableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(); }));
    MGTableView->show();

    auto &center = Kit::NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("forshowPushNotice"),
                       [this](const Kit::Notification &) { showPushNoticeRedlabel(); });
    center.addObserver(this, QStringLiteral("saveNoticeFlag"),
                       [this](const Kit::Notification &) { saveUnReadNoticeFlag(); });
}

MessageView::~MessageView()
{
    Kit::NotificationCenter::defaultCenter().removeObserver(this);
}

void MessageView::setInfoData()
{
    rows.clear();
    const QList<QPair<QString, QString>> fixed = {
        { QStringLiteral("cs"), QStringLiteral("客服喵") },
        { QStringLiteral("xx_message_pt"), QStringLiteral("平台消息") },
        { QStringLiteral("xx_message_dd"), QStringLiteral("订单消息") },
        { QStringLiteral("xx_message_zh"), QStringLiteral("账户消息") },
    };
    for (const auto &[image, name] : fixed) {
        MessagaInfo info;
        info.imageName = image;
        info.name = name;
        rows.append(info);
    }
}

void MessageView::refreshViewBeginRefreshing()
{
    MGTableView->reloadData();
    Kit::Timer::singleShot(1000, this, [this] { endRefresh(); });
}

void MessageView::endRefresh()
{
    if (Kit::RefreshHeader *header = MGTableView->refreshHeader())
        header->endRefreshing();
}

void MessageView::showPushNoticeRedlabel()
{
    MGTableView->reloadData();
}

int MessageView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(rows.size());
}

Kit::TableViewCell *MessageView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("MessageView");
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        const double W = Kit::Screen::width();
        cell = new showmessageCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::Gray);
        auto *icon = new Kit::ImageView(QRectF(10, 10, 40, 40));
        icon->setTag(kIconTag);
        cell->contentView()->addSubview(icon);
        auto *name = new Kit::Label(QRectF(icon->frame().right() + 15, 15, 200, 20));
        name->setTag(kNameTag);
        name->setBackgroundColor(Qt::transparent);
        name->setFont(Kit::systemFont(18));
        cell->contentView()->addSubview(name);
        auto *summary = new Kit::Label(QRectF(icon->frame().right() + 15, name->frame().bottom(), 200, 20));
        summary->setTag(kSummaryTag);
        summary->setFont(Kit::systemFont(12));
        cell->contentView()->addSubview(summary);
        auto *time = new Kit::Label(QRectF(W - 120, 15, 120, 20));
        time->setTag(kTimeTag);
        time->setFont(Kit::systemFont(12));
        cell->contentView()->addSubview(time);
        // At (30, -5) of the icon, laid on the row so that the icon's edge does not cut it.
        auto *circle = new Kit::ImageView(QRectF(icon->frame().x() + 30, icon->frame().y() - 5, 15, 15));
        circle->setTag(kCircleTag);
        circle->setImageNamed(QStringLiteral("circlered"));
        cell->contentView()->addSubview(circle);
        auto *count = new Kit::Label(QRectF(0, 0, 15, 15));
        count->setTag(kCountTag);
        count->setTextColor(Qt::white);
        count->setTextAlignment(Qt::AlignCenter);
        count->setFont(Kit::systemFont(10));
        count->setText(QStringLiteral("0"));
        circle->addSubview(count);
    }
    const int row = indexPath.row;
    const MessagaInfo &info = rows.at(row);
    auto *icon = qobject_cast<Kit::ImageView *>(cell->viewWithTag(kIconTag));
    auto *name = qobject_cast<Kit::Label *>(cell->viewWithTag(kNameTag));
    auto *summary = qobject_cast<Kit::Label *>(cell->viewWithTag(kSummaryTag));
    auto *time = qobject_cast<Kit::Label *>(cell->viewWithTag(kTimeTag));
    auto *circle = qobject_cast<Kit::ImageView *>(cell->viewWithTag(kCircleTag));
    auto *count = qobject_cast<Kit::Label *>(cell->viewWithTag(kCountTag));
    icon->setImageNamed(info.imageName);
    name->setText(info.name);
    // A reused cell must not keep the latest message of another row.
    summary->setText(QString());
    time->setText(QString());

    const QString seller = Singleton::shareInstance()->sellerIdText();
    qint64 unread = 0;
    if (row == 0) {
        unread = Kit::defaults().integerForKey(QStringLiteral("LiXianCount"));
        if (const std::optional<ReceiveMessage> latest = ReceiveMessage::getLatestMessage(seller)) {
            time->setText(latest->time);
            summary->setText(latest->content);
        }
    } else {
        const int kind = kindOfRow(row);
        unread = MessageBaseInfo::getUnreadMessageCountByType(seller, kind);
        if (const std::optional<MessageBaseInfo> latest = MessageBaseInfo::getLatestMessage(seller, kind)) {
            time->setText(latest->timestamp);
            summary->setText(titleOfLatest(kind, *latest));
        }
    }
    const bool shown = unread >= 1;
    circle->setHidden(!shown);
    count->setHidden(!shown);
    if (shown)
        count->setText(QString::number(unread));
    return cell;
}

double MessageView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 60;
}

double MessageView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 0;
}

double MessageView::heightForFooterInSection(Kit::TableView *, int)
{
    return 0;
}

void MessageView::didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    const int row = indexPath.row;
    if (row == 0) {
        KeFuOpener::open(this);
        return;
    }
    const int kind = kindOfRow(row);
    if (kind == 0)
        return;
    MessageBaseInfo::setMessageRead(Singleton::shareInstance()->sellerIdText(), kind);
    ShareMethod::addBadge(-1);
    const QRectF screen = Kit::Screen::bounds();
    ShareView *list = nullptr;
    if (kind == 2) {
        list = new PlatformInformView(screen, qint64(1));
        list->setTitleName(QStringLiteral("平台消息"));
    } else if (kind == 4) {
        list = new OrderDetaillView(screen, qint64(1));
        list->setTitleName(QStringLiteral("订单消息列表"));
    } else {
        list = new AccountInform(screen, qint64(1));
        list->setTitleName(QStringLiteral("账户消息"));
    }
    list->present(this);
}
