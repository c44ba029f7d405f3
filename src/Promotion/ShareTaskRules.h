#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class ShareTaskModel;

// The share-task list's rules, free of widgets: what a reply does to the list, a task's reward
// text and its highlighted figure (exact amounts through Money), the remaining-count rule, the
// end time and the addresses a tapped task opens.
namespace ShareTaskRules {

// What one reply of "get_share_list" does to the page.
struct ListReply
{
    // "0000" with "Data": the list is replaced by `tasks` (empty when "Data" is no list) and
    // the header shows `notice`.
    bool replacesList = false;
    QList<std::shared_ptr<ShareTaskModel>> tasks;
    QString notice; // the top-level "Content" when it is a text, else ""
    // Another "Code": the reply's "Message" to show, "" when blank or absent.
    QString toast;
};
ListReply readListReply(const QVariant &reply);

// The reward text by (amount_type, reward_type); "" for any other pair.
QString rewardText(const ShareTaskModel &task);
// The figure of a two-reward task to colour ("%.2f" of red_total, virtual_total or
// integral_total by amount type); "" when the task has no two-reward text or the field is
// absent.
QString highlightFigure(const ShareTaskModel &task);

// The counter is hidden for no shares left or when share_total equals reward_total.
bool counterHidden(const ShareTaskModel &task);
// "剩余次数：%d" of surplus_number.
QString countText(const ShareTaskModel &task);

// The end time "yyyy-MM-dd HH:mm" in the device's zone; "" without a bracketed number.
QString endTimeText(const QString &endTime);

// Turns every "&amp;" of link_url and share_url into "&" (texts only), as a tapped task opens.
void unescapeAddresses(ShareTaskModel &task);

} // namespace ShareTaskRules
