#pragma once

#include "Platform/ShareLoginClient.h"

namespace Platform {

class SandboxSheet;

// The share-and-login client of this machine. QQ counts as installed unless the setting
// "qqInstalled" is off, Weibo likewise with "weiboInstalled". A share shows a sheet with the
// content and 发送 / 取消 / 失败 (Weibo: its editor, whose text can be changed); a login shows
// "微信登录" ("QQ登录", "微博登录") with an editable sandbox nickname (the setting
// "sandboxSocialUser" at first) and 确认登录 / 取消. The sandbox identity follows the platform
// and the nickname, so the same name always gives the same ids. Closing a sheet otherwise is a
// cancel.
class LocalShareLoginClient : public ShareLoginClient
{
    Q_OBJECT

public:
    explicit LocalShareLoginClient(QObject *parent = nullptr);
    ~LocalShareLoginClient() override;

    bool isQQInstalled() const override;
    bool canOpenWeibo() const override;

    // The sandbox account of a platform for a nickname.
    static SocialAccount sandboxAccount(SharePlatform platform, const QString &nickname);

protected:
    void startShare(quint64 request, SharePlatform platform, const ShareContent &content) override;
    void startLogin(quint64 request, SharePlatform platform) override;

private:
    void present(SandboxSheet *sheet, std::function<void(const QString &)> answered);

    QPointer<SandboxSheet> m_sheet;
    quint64 m_shown = 0;
};

} // namespace Platform
