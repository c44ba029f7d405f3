#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

// The bookkeeping of the result pages that list goods ten at a time: which page the next
// load-more asks, which replies still count, and what a reply of the shop goods request means.
namespace ResultListRules {

// One request's place in the list: the list's generation when it went out and its page.
struct Ticket
{
    quint64 generation = 0;
    int page = 1;
};

// A pull-down or a sort change starts a new generation: replies to loads sent before it are
// dropped, and the footer's no-more-data state is lifted so that load-more works again.
class PagedLoad
{
public:
    // Page 1 of a new generation.
    Ticket restart();
    // The page after `offset`.
    Ticket more();
    // Whether a reply to `ticket` still belongs to the list shown.
    bool current(const Ticket &ticket) const { return ticket.generation == m_generation; }
    // The page brought goods.
    void arrived(const Ticket &ticket);
    // The page failed: `offset` goes back to the last page that arrived, so the next load-more
    // asks the failed page again.
    void failed(const Ticket &ticket);
    // An answered page without goods: nothing more to load until the next restart.
    void exhausted(const Ticket &ticket);

    int offset() const { return m_offset; }
    bool noMoreData() const { return m_noMoreData; }
    quint64 generation() const { return m_generation; }

private:
    quint64 m_generation = 0;
    int m_offset = 1;
    int m_lastArrived = 0;
    bool m_noMoreData = false;
};

// What a reply of the shop goods request (181) asks of the page.
struct ShopGoodsReply
{
    enum Kind {
        Nothing,    // no reply at all: only the pull-down ends
        NoMoreData, // answered, no goods ("Data" empty or not a list)
        Goods,      // answered with goods
        Refused,    // another "Code": its "Message" is shown
    };
    Kind kind = Nothing;
    QVariantList goods;
    QString message;
};
ShopGoodsReply readShopGoodsReply(const QVariant &reply);

// The id of the goods group as the cross-border search takes it: its integer value, 0 when it
// is no number.
qint64 groupIdNumber(const QVariant &groupId);

} // namespace ResultListRules
