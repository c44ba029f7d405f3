/*
 * Builds the request parameters for submitting a task and for paying for it. addTask() reads the
 * draft without changing it and takes its picture text from imageList().
 */
#include "Bounty/Publish/RewardTaskRequest.h"

#include "Bounty/Publish/Models/MoneyRewardAddModel.h"
#include "Bounty/Publish/PublishDraft.h"
#include "Common/Community/ShareMethod.h"

#include <QVariantList>

namespace RewardTaskRequest {

QString imageList(const MoneyRewardAddModel &draft)
{
    if (draft.IMGArr.isEmpty())
        return QString();
    QVariantList list;
    for (const auto &record : draft.IMGArr) {
        // "NewImgName" in the name marks a picture whose data must be sent: its entry has an empty
        // name and the data. Another picture goes by name with empty data. A null record still
        // adds an entry with both empty, keeping count and order equal to IMGArr.
        const bool isNew = record && record->imgname.contains(QStringLiteral("NewImgName"));
        QVariantMap entry;
        entry.insert(QStringLiteral("imgname"), isNew || !record ? QString() : record->imgname);
        entry.insert(QStringLiteral("imgstr"), isNew ? record->imgstr : QString());
        list.append(entry);
    }
    return PublishDraft::prettyJson(list);
}

QVariantMap addTask(const MoneyRewardAddModel &draft)
{
    // Title and content alone are percent-escaped here; the other values go as the draft holds
    // them.
    return {
        { QStringLiteral("title"), ShareMethod::encodeToPercentEscapeString(draft.title) },
        { QStringLiteral("icon"), draft.icon },
        { QStringLiteral("content"), ShareMethod::encodeToPercentEscapeString(draft.content) },
        { QStringLiteral("min_num_img"), draft.min_num_img },
        { QStringLiteral("img_count"), draft.img_count },
        { QStringLiteral("img_str"), imageList(draft) },
        { QStringLiteral("task_number"), draft.task_number },
        { QStringLiteral("amount"), draft.amount },
        { QStringLiteral("end_time"), draft.end_time },
        { QStringLiteral("is_auto"), draft.is_auto },
        { QStringLiteral("client_type"), draft.client_type },
        { QStringLiteral("mobile"), draft.mobile },
        { QStringLiteral("task_type"), draft.task_type },
        { QStringLiteral("reward_type"), draft.reward_type },
        { QStringLiteral("t_id"), draft.t_id },
    };
}

QVariantMap payInfo(const QString &taskId, Money total)
{
    // "amount" is the caller's total here, while addTask() fills the same key from draft.amount.
    return { { QStringLiteral("t_id"), taskId }, { QStringLiteral("amount"), total.toString() } };
}

} // namespace RewardTaskRequest
