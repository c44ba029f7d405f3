/*
 * Lists the help topics in a table and opens the chosen one as a web page. The titles and paths
 * come from HelpPages as two parallel lists, so one row index picks both the label and the
 * address. The static topicCell builds or reuses a row and needs nothing from the instance.
 */
#include "Account/UseHelpView.h"

#include "Account/HelpPages.h"
#include "Account/UseHelpWebView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/WebHosts.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableViewCell.h"

namespace {
// Finds the title label again inside a reused cell.
constexpr int kTitleTag = 501;
}

UseHelpView::UseHelpView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , titles(HelpPages::helpTitles())
    , paths(HelpPages::helpPaths())
{
    setBackgroundColor(Qt::white);
    setIsBackBtn(true);
    setTitleName(QStringLiteral("使用帮助"));
    // At 50 points a row, the 300 points show six rows at once.
    tableView
        = new Kit::TableView(QRectF(0, topImageView->frame().bottom(), Kit::Screen::width(), 300));
    tableView->setRowHeight(50);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    addSubview(tableView);
    tableView->reloadData();
}

Kit::TableViewCell *UseHelpView::topicCell(Kit::TableView *tableView, const QString &title)
{
    auto *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("cell"));
    Kit::Label *label = nullptr;
    if (cell) {
        label = qobject_cast<Kit::Label *>(cell->viewWithTag(kTitleTag));
    } else {
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, QStringLiteral("cell"));
        cell->setAccessoryType(Kit::TableViewCellAccessoryType::DisclosureIndicator);
        label = new Kit::Label(QRectF(15, 0, Kit::Screen::width() - 50, 50));
        label->setTag(kTitleTag);
        label->setFont(Kit::fontWithName(QStringLiteral("Helvetica-Bold"), 16));
        cell->contentView()->addSubview(label);
    }
    // Stays null when a reused cell holds no label under the tag; the row is then returned with
    // its text unchanged.
    if (label)
        label->setText(title);
    return cell;
}

int UseHelpView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(titles.size());
}

Kit::TableViewCell *UseHelpView::cellForRowAtIndexPath(Kit::TableView *table,
                                                       const Kit::IndexPath &indexPath)
{
    return topicCell(table, titles.value(indexPath.row));
}

void UseHelpView::didSelectRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    // The path is appended to the host as it stands, so any separating slash must come from one of
    // the two.
    const QString url = WebHosts::mobileWebHost() + paths.value(indexPath.row);
    auto *page = new UseHelpWebView(Kit::Screen::bounds(), url, titles.value(indexPath.row));
    page->present(ShareMethod::getRootView());
}
