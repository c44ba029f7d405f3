#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"
#include "Messages/Models/PlatformInfo.h"

// The two news pages of the platform: two built-in help articles, 300 points each, without a
// tap action. They differ in title, reuse identifier and the picture box (a grey label or an
// image view).
class PlatformNewsListView : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    static QList<PlatformInfo> builtInRows();

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    Kit::TableView *tableView = nullptr;
    QList<PlatformInfo> rows;

protected:
    PlatformNewsListView(const QRectF &frame, qint64 showType, const QString &title, const QString &reuseIdentifier,
                         bool pictureAsImage);

private:
    QString m_reuseIdentifier;
    bool m_pictureAsImage;
};
