/*
 * Builds the detail page of one task from its model. The constructor hands the ids to
 * BountyTaskPage and starts the load with getData. createUI reads `*model`, so the model must be
 * there by then; it discards the previous content and lays out header, description and state
 * button anew.
 */
#include "Bounty/Hall/MoneyRewardView.h"

#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"
#include "Kit/WebView.h"

#include <QUrl>

MoneyRewardView::MoneyRewardView(const QRectF &frame, qint64, const QString &taskId, const QString &detailId,
                                 int joinType)
    : BountyTaskPage(frame, taskId, detailId, joinType, false)
{
    getData();
}

void MoneyRewardView::createUI()
{
    // Deleting the container takes the header, scroll view and labels of the previous build with
    // it; on the first build it is null and nothing happens. The two pointers are reset because
    // each build sets only one of them.
    delete m_content;
    describeLabel = nullptr;
    webView = nullptr;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    // The content lies under the top bar, never over it: its back button stays within reach.
    const double top = topImageView->frame().bottom();
    m_content = new Kit::View(QRectF(0, top, W, H - top), this);
    m_content->show();
    header = TaskDetailHeader::build(m_content, 0, *model, TaskDetailHeader::Style::Single, [this] { tapAction(); });

    // `headerBottom` counts from the page's top, the scroll view's frame from `m_content`'s, hence
    // the `- top`. With top 64 and a header 200 high it is 264: the scroll view starts at 205 in
    // the content, 269 on the page, and ends at H - 40.
    const double headerBottom = top + header.view->frame().bottom();
    scrollView = new Kit::ScrollView(QRectF(0, headerBottom + 5 - top, W, H - 40 - headerBottom - 5), m_content);
    scrollView->setBackgroundColor(Qt::white);
    scrollView->setShowsVerticalScrollIndicator(false);
    auto *heading = new Kit::Label(QRectF(10, 10, 100, 30), scrollView);
    heading->setText(QStringLiteral("任务说明"));
    heading->setFont(Kit::systemFont(15));
    heading->setTextColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    heading->show();
    if (!model->content_img.isEmpty()) {
        webView = new Kit::WebView(QRectF(0, 45, W, H - headerBottom - 50), scrollView);
        webView->loadRequest(QUrl(model->content_img));
        webView->show();
    } else {
        const QFont font = Kit::systemFont(12);
        // Measured with the label's own font and width, and a height limit large enough not to cut
        // ordinary text.
        const QSizeF size = ShareMethod::sizeWithString(model->content, font, W - 20, 100000);
        describeLabel = new Kit::Label(QRectF(10, 50, W - 20, size.height()), scrollView);
        describeLabel->setFont(font);
        describeLabel->setNumberOfLines(0);
        describeLabel->setText(model->content);
        describeLabel->show();
        // A long description scrolls to its end instead of being cut at the area's foot.
        scrollView->setContentSize(QSizeF(W, describeLabel->frame().bottom() + 10));
    }
    scrollView->show();
    createStateButton();
}
