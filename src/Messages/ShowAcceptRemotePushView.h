#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QVariantList>

#include <functional>

// The kept order pushes, one 275-point row each with the push's alert text. The list is taken
// once, when the page is built; a tap only takes the selection away.
class ShowAcceptRemotePushView : public ShareView,
                                 public Kit::TableViewDataSource,
                                 public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    ShowAcceptRemotePushView(const QRectF &frame, qint64 showType);

    void getData(const QVariant &data) { Q_UNUSED(data) }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView,
                                   const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;

    QVariantList remotePushArr;
    Kit::TableView *remotePushListTabView = nullptr;
    std::function<void()> myblock;
};
