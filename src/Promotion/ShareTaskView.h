#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QList>
#include <memory>

class ShareTaskModel;
namespace Kit {
class Label;
} // namespace Kit

// 分享任务: the share tasks open to the seller, one section each, under the notice of the
// reply's "Content". The whole list comes in one request; a tapped task opens its web page
// with the share button.
class ShareTaskView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    ShareTaskView(const QRectF &frame, qint64 showType);

    void CreatUI();
    void GetDataFromNet();

    int numberOfSectionsInTableView(Kit::TableView *tableView) override;
    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForFooterInSection(Kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    // The reply of the list request as it arrived (also the way a test hands one in).
    void handleListReply(const QVariant &reply);

    Kit::TableView *TableView = nullptr;
    // One single-task list per section.
    QList<QList<std::shared_ptr<ShareTaskModel>>> DataSource;
    Kit::View *HeaderView = nullptr;
    Kit::Label *MessageLab = nullptr;

private:
    void layOutHeader(const QString &notice);
};
