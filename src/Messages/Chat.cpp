/*
 * Runs a chat page between `from` and `to` on stored messages and a socket. viewDidLoad() builds
 * the table and the input bar, makes the page the socket's delegate and requests the partner's
 * name and avatar; the rows are filled when that answer arrives. cellFrames then holds the
 * laid-out rows, with older pages put in front and new messages at the end, while previousTime is
 * what the next message's time is compared with to decide on a time label. m_hasRows keeps sent
 * and received messages from adding rows before the first fill.
 */
#include "Messages/Chat.h"

#include "Common/Community/ShareMethod.h"
#include "Common/MJDIYHeader.h"
#include "Common/Models/MineInfo.h"
#include "Common/Singleton.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/Animation.h"
#include "Kit/ImageView.h"
#include "Kit/Keyboard.h"
#include "Kit/NotificationCenter.h"
#include "Kit/RefreshHeader.h"
#include "Kit/Screen.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"
#include "Messages/BaiChuanKeFu.h"
#include "Messages/ChartCell.h"
#include "Messages/ChatBubbleImage.h"
#include "Messages/ChatTimeLabelRules.h"
#include "Messages/MessageRequestParams.h"
#include "Messages/MessageTimeRules.h"
#include "Messages/Models/ChatInfo.h"
#include "Messages/ReceiveMessage.h"
#include "Messages/SingleSocketInstance.h"
#include "Network/X_Net.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>

namespace {

constexpr double chatBottomBarHeight = 60;

QString chatOwnIcon()
{
    // Before the seller information is there, the own avatar is an empty address.
    const auto &info = Singleton::shareInstance()->sellerInfo;
    return info ? info->logo_url : QString();
}

} // namespace

Chat::Chat(const QRectF &frame)
    : ShareVC(frame)
{
}

Chat::~Chat()
{
    // Covers the pages closed by other means than the back button; the socket would otherwise keep
    // a pointer to a destroyed delegate.
    leaveDelegate();
}

void Chat::leaveDelegate()
{
    SingleSocketInstance &client = SingleSocketInstance::sharedInstance();
    // Another chat page may have taken the slot since, and clearing it then would cut that page
    // off.
    if (client.delegate() == this)
        client.setDelegate(nullptr);
}

void Chat::viewDidLoad()
{
    ShareVC::viewDidLoad();
    setBackgroundColor(Qt::white);
    currentPage = 1;
    SingleSocketInstance::sharedInstance().setDelegate(this);

    const double w = frame().width();
    const double h = frame().height();
    const double top = topImageView->frame().bottom();
    tableView = new Kit::TableView(QRectF(0, top, w, h - 120), Kit::TableViewStyle::Plain, this);
    tableView->setSeparatorStyle(Kit::TableViewCellSeparatorStyle::None);
    tableView->setAllowsSelection(false);
    tableView->setBackgroundColor(Qt::white);
    tableView->registerClass<ChartCell>(ChartCell::reuseIdentifier());
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setRefreshHeader(
        MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { refreshViewBeginRefreshing(); }));
    tableView->show();

    const double screenWidth = Kit::Screen::width();
    // The bar hangs from the table's lower edge, so a change to the table's height moves it as
    // well.
    auto *bottomBar = new Kit::ImageView(QRectF(0, tableView->frame().bottom(), screenWidth, chatBottomBarHeight));
    bottomBar->setUserInteractionEnabled(true);
    bottomBar->setImage(ChatBubbleImage::stretched(QStringLiteral("toolbar_bottom_bar.png"), 0.5, 0.5,
                                                   bottomBar->frame().size()));
    addSubview(bottomBar);
    // One frame serves both the background picture and the field, which is added later and so lies
    // on top of it.
    const QRectF fieldFrame(10, 6, screenWidth - 20, 48);
    auto *fieldBackground = new Kit::ImageView(fieldFrame);
    fieldBackground->setImage(ChatBubbleImage::stretched(QStringLiteral("chat_bottom_textfield.png"),
                                                         0.5, 0.5, fieldFrame.size()));
    bottomBar->addSubview(fieldBackground);
    textField = new Kit::TextField(fieldFrame);
    textField->setFont(Kit::fontWithName(QStringLiteral("HelveticaNeue"), 14));
    textField->setPlaceholder(QStringLiteral("请输入..."));
    textField->setBorderStyle(Kit::TextBorderStyle::RoundedRect);
    textField->setReturnKeyType(Kit::ReturnKeyType::Send);
    textField->setDelegate(this);
    bottomBar->addSubview(textField);

    // A tap on the conversation ends the editing.
    qApp->installEventFilter(this);

    backButton = new Kit::Button(QRectF(0, 20, 44, 44));
    backButton->setImage(QStringLiteral("ic_menu_back"), Kit::ControlState::Normal);
    backButton->addTarget(this, [this] { backClicked(); });
    addSubview(backButton);

    loadICON();
}

ChatConversationRules::Sides Chat::sides() const
{
    // Put together at each use, so that rows built after the partner's avatar arrived carry it.
    ChatConversationRules::Sides s;
    s.from = from;
    s.ownIcon = chatOwnIcon();
    s.partnerIcon = toIcon;
    s.screenWidth = Kit::Screen::width();
    return s;
}

void Chat::loadICON()
{
    // The request is a child of the page and is deleted with it, since its completion works on the
    // page through `this`.
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool succ, bool) {
        // A failed, empty or null answer ends here: the title stays as it was and the stored
        // messages are not loaded.
        if (!succ)
            return;
        const ChatInfoList partners = data.value<ChatInfoList>();
        if (partners.isEmpty() || !partners.first())
            return;
        // Must be set before initwithData(), which takes the partner's avatar for its rows from
        // sides().
        toIcon = partners.first()->zlogo_url;
        m_title = partners.first()->nick_name;
        setTitleName(m_title);
        initwithData();
        tableView->reloadData();
        tableViewScrollCurrentIndexPath();
    };
    // The contact is sent as a list of one, and the answer is read as a list whose first entry is
    // the partner.
    net->RequestData(147, MessageRequestParams::build({{QStringLiteral("sellerAction"), QStringLiteral("get_seller_chatinfo")},
                                                       {QStringLiteral("seller_id"), from},
                                                       {QStringLiteral("contact_id"), QVariantList{to}}}));
}

// Rebuilds the rows from the first stored page. It does not touch the table, so the caller has to
// reload it.
void Chat::initwithData()
{
    cellFrames.clear();
    // Set even when nothing is stored, so that a new conversation accepts its first message.
    m_hasRows = true;
    previousTime.clear();
    const ChatConversationRules::Sides s = sides();
    cellFrames = ChatConversationRules::rowsOfPage(
        ReceiveMessage::getMessages(from, 1, ChatConversationRules::pageSize), s, previousTime);
    // The greeting is appended after the stored rows with the present time; it is only a row and
    // is not saved as a record here.
    cellFrames << ChatConversationRules::greetingRow(BaiChuanKeFu::greetingText(), currentTimestamp(), s);
    ReceiveMessage::setAllMessageRead(Singleton::shareInstance()->sellerIdText());
}

bool Chat::isShowTime(const QString &time) const
{
    // Only compares: previousTime stays as it is, and the caller has to move it on afterwards.
    return ChatTimeLabelRules::isShowTime(time, previousTime);
}

bool Chat::containMessage(const ReceiveMessage &message) const
{
    for (const ChartCellFrame &row : cellFrames)
        if (row.message().msgID == message.messageId)
            return true;
    return false;
}

void Chat::refreshViewBeginRefreshing()
{
    // The older page is judged for time labels from its own start instead of against the newest
    // row.
    previousTime.clear();
    // Page 1 was loaded by initwithData(), so the first pull asks for page 2.
    ++currentPage;
    if (m_hasRows) {
        // Messages stored since the first load can shift the page boundaries, so the next page may
        // contain rows already on screen. Their ids are passed along to keep them from appearing
        // twice.
        QSet<QString> shown;
        for (const ChartCellFrame &row : std::as_const(cellFrames))
            shown.insert(row.message().msgID);
        const QList<ChartCellFrame> older = ChatConversationRules::rowsOfPage(
            ReceiveMessage::getMessages(from, currentPage, ChatConversationRules::pageSize), sides(),
            previousTime, shown);
        if (!older.isEmpty()) {
            cellFrames = older + cellFrames;
            tableView->reloadData();
        }
    }
    // The refresh header is ended after a second whether or not anything older was found.
    Kit::Timer::singleShot(1000, this, [this] { endRefresh(); });
}

void Chat::endRefresh()
{
    if (Kit::RefreshHeader *header = tableView->refreshHeader())
        header->endRefreshing();
}

void Chat::sendMessage()
{
    // Text and ids are copied before the wait, because the record below is built from them even if
    // the page is gone by then.
    const QString text = textField->text();
    const QString sender = from;
    const QString receiver = to;
    // The send waits for its answer while the window runs on: the page may close meanwhile, so
    // after the wait it is reached only through `self`.
    QPointer<Chat> self(this);
    const std::optional<ChatConversationRules::Sent> sent = ChatConversationRules::readSendReply(
        SingleSocketInstance::sharedInstance().sendMessage(text, sender, receiver, 0));
    // No value means that the reply did not confirm the message. Nothing is saved, and the text
    // stays in the field for another try.
    if (!sent) {
        if (self)
            Kit::Toast::show(QStringLiteral("发送失败"));
        return;
    }
    // The mall stored the message: it is kept with the conversation even when the page went.
    ReceiveMessage record;
    record.sender = sender;
    record.receiver = receiver;
    // Time and id are taken from the reply instead of the local clock, so the record and the row
    // carry the same values.
    record.time = sent->time;
    record.messageType = 0;
    record.content = text;
    // Already read, since the user wrote it.
    record.isread = 1;
    record.messageId = sent->id;
    ReceiveMessage::save(record);
    if (!self)
        return;
    self->showSent(text, *sent);
}

void Chat::showSent(const QString &text, const ChatConversationRules::Sent &sent)
{
    if (m_hasRows) {
        ChartMessage message;
        message.messageType = ChartMessage::Own;
        message.icon = chatOwnIcon();
        message.content = text;
        message.type = 0;
        message.msgID = sent.id;
        message.isSendOK = true;
        message.time = ChatConversationRules::displayTime(sent.time);
        ChartCellFrame row(Kit::Screen::width());
        // Decided before previousTime moves on below; otherwise the message would be compared with
        // its own time. Both showTime and the display time must be set before setMessage(), which
        // measures them.
        row.showTime = isShowTime(sent.time);
        row.setMessage(message);
        cellFrames << row;
    }
    previousTime = sent.time;
    tableView->reloadData();
    tableViewScrollCurrentIndexPath();
    textField->setText(QString());
}

void Chat::receiveMessage(const ReceiveMessage &message)
{
    // A message for this side becomes a row once the first fill is done. Before that only its time
    // is kept, for the next comparison.
    if (message.receiver == from && m_hasRows) {
        cellFrames << ChatConversationRules::row(message, sides(), previousTime);
        tableView->reloadData();
        tableViewScrollCurrentIndexPath();
    } else if (message.receiver == from) {
        previousTime = message.time;
    }
    ReceiveMessage::setMessageRead(message.messageId);
}

void Chat::tableViewScrollCurrentIndexPath()
{
    // With no rows the index below would be -1. With 12 rows it is 11, and the table must have
    // been reloaded first to know that row.
    if (cellFrames.isEmpty())
        return;
    tableView->scrollToRowAtIndexPath(Kit::IndexPath{0, int(cellFrames.size()) - 1},
                                      Kit::TableViewScrollPosition::Bottom, true);
}

QString Chat::currentDate()
{
    return Kit::Clock::beijingNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString Chat::currentTimestamp()
{
    // Milliseconds as text, the form stringFromInterval() takes.
    return QString::number(Kit::Clock::msecsSinceEpoch());
}

QString Chat::stringFromInterval(const QString &milliseconds)
{
    return MessageTimeRules::stringFromInterval(milliseconds);
}

void Chat::backClicked()
{
    // Left before the dismissal starts, so that the socket no longer has this page as its delegate
    // while it closes.
    leaveDelegate();
    dismissViewControllerAnimated(true);
    Kit::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("forshowPushNotice"));
}

void Chat::keyboardShow(const Kit::Notification &notification)
{
    const double height = notification.userInfo.value(Kit::Keyboard::frameEndKey()).toRectF().height();
    const double seconds = notification.userInfo.value(Kit::Keyboard::animationDurationKey()).toDouble();
    QRectF moved = frame();
    // The whole page moves up by the keyboard's height: 300 gives a top of -300. The position is
    // absolute, so a second notification with another height replaces the shift instead of adding
    // to it.
    moved.moveTop(-height);
    Kit::animate(seconds, [this, moved] { setFrame(moved); });
}

void Chat::keyboardHide(const Kit::Notification &notification)
{
    const double seconds = notification.userInfo.value(Kit::Keyboard::animationDurationKey()).toDouble();
    QRectF back = frame();
    // Returns to 0 whatever the shift was, so it needs no memory of the keyboard's height.
    back.moveTop(0);
    Kit::animate(seconds, [this, back] { setFrame(back); });
}

int Chat::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(cellFrames.size());
}

Kit::TableViewCell *Chat::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    auto *cell = qobject_cast<ChartCell *>(
        table->dequeueReusableCellWithIdentifier(ChartCell::reuseIdentifier(), indexPath));
    // A row index outside the list leaves the cell's content alone, as heightForRowAtIndexPath()
    // gives such a row no height.
    if (cell && indexPath.row >= 0 && indexPath.row < cellFrames.size())
        cell->setMessageFrame(cellFrames.at(indexPath.row));
    return cell;
}

double Chat::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    // The height was computed when the row's message was set, so asking for it measures no text.
    return indexPath.row >= 0 && indexPath.row < cellFrames.size() ? cellFrames.at(indexPath.row).cellHeight() : 0;
}

void Chat::scrollViewWillBeginDragging(Kit::ScrollView *)
{
    textField->resignFirstResponder();
}

void Chat::textFieldDidBeginEditing(Kit::TextField *)
{
    tableViewScrollCurrentIndexPath();
}

bool Chat::textFieldShouldReturn(Kit::TextField *field)
{
    // The send key works only when there is text.
    if (field->text().isEmpty())
        return false;
    // Done before sending, because the page, and the field with it, may be gone when sendMessage()
    // returns.
    field->resignFirstResponder();
    sendMessage();
    return true;
}

bool Chat::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and sees the events of all its widgets, so it reacts only
    // to a press while the field is being edited.
    if (event->type() == QEvent::MouseButtonPress && tableView && textField && textField->isEditing()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // A press usually lands on a widget inside the table, such as a bubble, so descendants
        // count too. The event is not consumed and still reaches its target.
        if (widget && (widget == tableView || tableView->isAncestorOf(widget)))
            textField->resignFirstResponder();
    }
    return ShareVC::eventFilter(watched, event);
}
