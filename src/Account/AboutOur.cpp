/*
 * Builds a page that stacks an icon, a name and a table of agreement titles from the top down,
 * with the version text near the bottom edge. The constructor takes the titles and paths from
 * HelpPages once, and the table callbacks then read both lists by row, so a title and its path
 * must keep the same index. A tap joins the path to the web host and opens the address in a web
 * page.
 */
#include "Account/AboutOur.h"

#include "Account/HelpPages.h"
#include "Account/UseHelpView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/UseTipWebView.h"
#include "Common/WebHosts.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"

AboutOur::AboutOur(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
{
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    const HelpPages::AboutEdition edition = HelpPages::aboutEdition();
    titles = HelpPages::agreementTitles(edition.name);
    paths = HelpPages::agreementPaths();
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(edition.title);

    // Each view down to the table is placed from the bottom edge of the one before it, so the
    // order of creation matters.
    const double top = topImageView->frame().bottom();
    // One seventh of the width, starting at three sevenths, centres the icon: at W = 350 it runs
    // from x 150 to 200.
    iconView = new Kit::ImageView(QRectF(3 * W / 7, top + 10, W / 7, W / 7));
    iconView->setCornerRadius(10);
    iconView->setClipsToBounds(true);
    // Without an icon name the view stays blank but keeps its space, so the name and table do not
    // move up.
    if (!edition.icon.isEmpty())
        iconView->setImageNamed(edition.icon);
    addSubview(iconView);

    nameLabel = new Kit::Label(QRectF(3 * W / 7, iconView->frame().bottom() + 10, W / 7, 20));
    nameLabel->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 14));
    nameLabel->setTextAlignment(Qt::AlignHCenter);
    nameLabel->setTextColor(Qt::lightGray);
    nameLabel->setText(edition.name);
    addSubview(nameLabel);

    tableView = new Kit::TableView(QRectF(0, nameLabel->frame().bottom(), W, 300));
    tableView->setRowHeight(50);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    addSubview(tableView);

    versionLabel = new Kit::Label(QRectF(0, H - 30, W, 20));
    versionLabel->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 12));
    versionLabel->setTextAlignment(Qt::AlignHCenter);
    versionLabel->setText(HelpPages::versionText());
    addSubview(versionLabel);
    tableView->reloadData();
}

int AboutOur::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(titles.size());
}

Kit::TableViewCell *AboutOur::cellForRowAtIndexPath(Kit::TableView *table,
                                                    const Kit::IndexPath &indexPath)
{
    return UseHelpView::topicCell(table, titles.value(indexPath.row));
}

void AboutOur::didSelectRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    const QString url = WebHosts::webHost() + paths.value(indexPath.row);
    auto *page = new UseTipWebView(Kit::Screen::bounds(), url, titles.value(indexPath.row));
    page->present(ShareMethod::getRootView());
}
