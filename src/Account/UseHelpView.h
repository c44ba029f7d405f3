#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QStringList>

// The help topics; a topic opens its page on the mall's mobile web address.
class UseHelpView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    UseHelpView(const QRectF &frame, qint64 showType);

    Kit::TableView *tableView = nullptr;
    QStringList titles;
    QStringList paths;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;

    // A titled row with a disclosure arrow, as the help and about lists show them.
    static Kit::TableViewCell *topicCell(Kit::TableView *tableView, const QString &title);
};
