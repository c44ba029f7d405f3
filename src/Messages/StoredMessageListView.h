#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Messages/MessageBaseInfo.h"
#include "Messages/OrderMessageFromPush.h"
#include "Messages/StoredMessageListRules.h"
#include "Messages/StoredMessagePaging.h"

#include <QColor>
#include <QHash>

#include <functional>

// A list of the stored push messages of one kind for the logged-in seller, newest first, six
// at a time: pull-down reads page 1 again, load-more appends the next page, and both end
// after a one-shot second. One section per message under a 25-point header with its stored
// time; one card per section, tagged 11000 plus the section, whose fitted content makes the
// table measure its rows again. A tap asks the unread marks to recount; what it opens is the
// subclass's (openMessage). Closing asks them to recount too.
class StoredMessageListView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    struct Kind
    {
        int type = 0;
        StoredMessageListRules::Card card = StoredMessageListRules::Card::Content;
        // The display record of a stored record, read through the kind's own class.
        std::function<OrderMessageFromPush(const MessageBaseInfo &)> cardOf;
        // Order cards are reused under this identifier; content cards are made per display.
        QString reuseIdentifier;
        // The header: a strip of this colour (none when invalid) and the time in this colour
        // and size (default label look when invalid or 0).
        QColor headerBackground;
        QColor headerTextColor;
        double headerFontSize = 0;
    };

    StoredMessageListView(const QRectF &frame, qint64 showType, Kind kind);

    // The kind of the lists of order cards: reused under the identifier, the time in grey 15.
    static Kind orderCardKind(int type, const QString &reuseIdentifier,
                              std::function<OrderMessageFromPush(const MessageBaseInfo &)> cardOf);

    // true reads page 1 again, false appends the next page.
    void refreshViewBeginRefreshing(bool fromTop);
    void endRefresh();
    void back() override;

    int currentPage() const { return m_paging.currentPage(); }
    const QList<MessageBaseInfo> &messages() const { return m_messages; }

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *remotePushListTabView = nullptr;

    // A message's link in the discovery web page, titled with the message's title; nothing
    // for a link that is no web address.
    static void openLink(const QString &link, const QString &title);

protected:
    // The tap on a stored message (after the unread marks were asked to recount).
    virtual void openMessage(const MessageBaseInfo &message) = 0;

private:
    void append(const QList<MessageBaseInfo> &records);
    double fittedHeight(int section) const;

    Kind m_kind;
    StoredMessagePaging m_paging;
    QList<MessageBaseInfo> m_messages;
    QList<OrderMessageFromPush> m_cards;
    // The content height a card last fitted, kept while the card is out of sight so that rows
    // do not jump as cards come and go.
    QHash<int, double> m_fittedHeights;
};
