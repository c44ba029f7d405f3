#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Messages/Models/MessagaInfo.h"

#include <QVariantList>

// 消息: four fixed rows (customer service, platform, order and account messages), each with its
// latest stored message and a red count of unread ones, read anew at every reload. The
// customer-service row opens the chat; the others mark their messages read and slide their
// stored list in over this page. Reloads when the unread marks are recounted anywhere.
class MessageView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int kIconTag = 1100;
    static constexpr int kNameTag = 1101;
    static constexpr int kSummaryTag = 1102;
    static constexpr int kTimeTag = 1103;
    static constexpr int kCircleTag = 1104;
    static constexpr int kCountTag = 1105;

    MessageView(const QRectF &frame, qint64 showType);
    ~MessageView() override;

    void setInfoData();
    void refreshViewBeginRefreshing();
    void endRefresh();
    void showPushNoticeRedlabel();
    // The root controller is about to disappear: nothing to do.
    void saveUnReadNoticeFlag() {}

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(Kit::TableView *tableView, int section) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *MGTableView = nullptr;
    QList<MessagaInfo> rows;
    QVariantList noticeFlagarr;
    QVariantList noticnumearr;
    bool isFirstappear = false;
};
