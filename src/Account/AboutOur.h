#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

#include <QStringList>

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// About the edition: its icon and name, its agreements (on the edition's own mall web address)
// and the program's version.
class AboutOur : public ShareView, public Kit::TableViewDataSource, public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    AboutOur(const QRectF &frame, qint64 showType);

    Kit::ImageView *iconView = nullptr;
    Kit::Label *nameLabel = nullptr;
    Kit::TableView *tableView = nullptr;
    Kit::Label *versionLabel = nullptr;
    QStringList titles;
    QStringList paths;

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView,
                                 const Kit::IndexPath &indexPath) override;
};
