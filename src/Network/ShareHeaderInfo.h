#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <utility>

// The request-header credentials of the current login. Each field that holds a value (a null
// text holds none; the empty text is a value) is written into every request's SecurityHeader
// under its own name.
class ShareHeaderInfo
{
    Q_GADGET
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString Pwd MEMBER Pwd)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString usertype MEMBER usertype)

public:
    QString username;
    QString Pwd;
    QString key;
    QString usertype;

    // The client's version code, sent in `key`.
    static constexpr int versionCode = 162;
    // "versionCode=162;clienttype=ios"
    static QString clientKey();

    // Login kinds of `usertype`.
    static inline const QString PhoneLogin = QStringLiteral("0");
    static inline const QString WeChatLogin = QStringLiteral("2");
    static inline const QString QQLogin = QStringLiteral("3");
    static inline const QString WeiboLogin = QStringLiteral("4");

    // The credentials of a login kind from the stored login values: phone ("mall_phone",
    // "mall_md5_password"), WeChat ("unionId", "WXOpenid"), QQ ("WXOpenid" twice) or Weibo
    // (the empty name, "unionId"). Nothing for an unknown kind.
    struct StoredLogin
    {
        QString mall_phone;
        QString mall_md5_password;
        QString unionId;
        QString WXOpenid;
    };
    static std::shared_ptr<ShareHeaderInfo> forLogin(const QString &usertype,
                                                     const StoredLogin &stored);

    // The fields in the order they are written.
    QList<std::pair<QString, QString>> headerFields() const;

    // The process-wide credentials that every request reads when its envelope is built;
    // nothing before the first login.
    static std::shared_ptr<ShareHeaderInfo> currentHeaderInfo();
    static void setCurrentHeaderInfo(std::shared_ptr<ShareHeaderInfo> info);
};
