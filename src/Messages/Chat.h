#pragma once

#include "Common/ShareVC.h"
#include "Kit/TableView.h"
#include "Kit/TextField.h"
#include "Messages/ChartCellFrame.h"
#include "Messages/ChatConversationRules.h"
#include "Messages/SocketStateDeletegate.h"

#include <QList>
#include <QString>

namespace Kit {
class Button;
struct Notification;
}

// The chat page between the logged-in seller and one partner over the mall's chat service: the
// stored conversation as bubbles (oldest at the top), older pages on a pull-down, a typed
// message sent on the return key and stored, and the messages the chat client receives while the
// page is open. The opener sets `from` (the own seller id) and `to` (the partner) and presents it.
class Chat : public ShareVC,
             public Kit::TableViewDataSource,
             public Kit::TableViewDelegate,
             public Kit::TextFieldDelegate,
             public SocketStateDeletegate
{
    Q_OBJECT

public:
    explicit Chat(const QRectF &frame = QRectF());
    ~Chat() override;

    void viewDidLoad() override;

    int currentPage = 1;
    QString previousTime;
    QString toIcon;
    Kit::TableView *tableView = nullptr;
    QList<ChartCellFrame> cellFrames;
    Kit::TextField *textField = nullptr;
    QString from;
    QString to;
    Kit::Button *backButton = nullptr;
    // The page's title, once the partner is known.
    QString titleText() const { return m_title; }
    // Whether the row list exists: only once the partner information arrived.
    bool hasRowList() const { return m_hasRows; }

    void loadICON();
    void initwithData();
    void refreshViewBeginRefreshing();
    bool containMessage(const ReceiveMessage &message) const;
    bool isShowTime(const QString &time) const;
    void endRefresh();
    void sendMessage();
    void tableViewScrollCurrentIndexPath();
    static QString currentDate();
    static QString currentTimestamp();
    static QString stringFromInterval(const QString &milliseconds);
    void backClicked();
    // Move the page up by the keyboard's height and back; not subscribed to the keyboard's
    // notifications, as the application's keyboard manager keeps the input line in sight.
    void keyboardShow(const Kit::Notification &notification);
    void keyboardHide(const Kit::Notification &notification);

    void receiveMessage(const ReceiveMessage &message) override;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    void scrollViewWillBeginDragging(Kit::ScrollView *scrollView) override;
    void textFieldDidBeginEditing(Kit::TextField *textField) override;
    bool textFieldShouldReturn(Kit::TextField *textField) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChatConversationRules::Sides sides() const;
    void leaveDelegate();
    // A sent message's own bubble, and the field emptied.
    void showSent(const QString &text, const ChatConversationRules::Sent &sent);

    QString m_title;
    bool m_hasRows = false;
};
