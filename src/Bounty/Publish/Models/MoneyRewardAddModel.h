#pragma once

#include "Bounty/Hall/Models/MoneyRewardIMGModel.h"

#include <QObject>
#include <QString>
#include <QVariant>

// The bounty task being published, handed from page to page through Singleton. Every field is
// unset until a page or the publisher's list writes it; texts hold what the user typed, and the
// field names are the keys the task is sent under.
class MoneyRewardAddModel
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString min_num_img MEMBER min_num_img)
    Q_PROPERTY(QString img_count MEMBER img_count)
    Q_PROPERTY(QString img_str MEMBER img_str)
    Q_PROPERTY(QString task_number MEMBER task_number)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString end_time MEMBER end_time)
    Q_PROPERTY(QVariant is_auto MEMBER is_auto)
    Q_PROPERTY(QVariant client_type MEMBER client_type)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QVariant task_type MEMBER task_type)
    Q_PROPERTY(QVariant reward_type MEMBER reward_type)
    Q_PROPERTY(QString reward_name MEMBER reward_name)
    Q_PROPERTY(QString t_id MEMBER t_id)
    Q_PROPERTY(QVariant task_state MEMBER task_state)
    Q_PROPERTY(QString review_content MEMBER review_content)
    Q_PROPERTY(QVariant pay_status MEMBER pay_status)
    Q_PROPERTY(QVariant PayOrderID MEMBER PayOrderID)
    Q_PROPERTY(QVariant IsFromList MEMBER IsFromList)

public:
    // The icon's two forms: an address, or the JSON text of the encoded picture.
    static constexpr const char *iconImageName = "TaskIcon.png";

    QString title;
    // An image address, or the pretty-printed JSON [{"imgstr": base64 JPEG, "imgname": "TaskIcon.png"}].
    QString icon;
    QString content;
    QString min_num_img;
    QString img_count;
    // The JSON text of the stored task's images: [{"img_url": address}, …].
    QString img_str;
    QString task_number;
    QString amount;
    // "yyyy-MM-dd".
    QString end_time;
    // 1 online by itself after review, 0 by hand.
    QVariant is_auto;
    // 1 iOS, 0 Android, 10 both.
    QVariant client_type;
    QString mobile;
    QVariant task_type;
    QVariant reward_type;
    QString reward_name;
    // Empty for a task not stored yet.
    QString t_id;
    // Unset for a new task; 0 to 6 as the publisher's list shows them.
    QVariant task_state;
    QString review_content;
    // 1 paid into escrow, 0 not paid.
    QVariant pay_status;
    QVariant PayOrderID;
    // 1 when the image records hold addresses (copied from the list), 0 when they hold data.
    QVariant IsFromList;
    // The description images in display order: kept old ones first, then new ones.
    MoneyRewardIMGModelList IMGArr;
};
