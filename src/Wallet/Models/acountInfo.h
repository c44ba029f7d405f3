#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// One withdrawal account. `keyid` is what a withdrawal sends as the account number (for a
// WeChat account the union id); type 3 is a WeChat account.
class acountInfo
{
    Q_GADGET
    Q_PROPERTY(QString keyid MEMBER keyid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(int user_id MEMBER user_id)

public:
    static constexpr int WeChatType = 3;

    QString keyid;
    QString name;
    int type = 0;
    int user_id = 0;
};

using acountInfoList = QList<std::shared_ptr<acountInfo>>;
