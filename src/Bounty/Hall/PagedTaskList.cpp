/*
 * Holds the parts of a paged list that don't depend on its record type: the request parameters,
 * the end of a load and the notice for an empty list. PagedTaskList::take updates its rows first
 * and then calls `shown`, or leaves them alone and calls `failed`.
 */
#include "Bounty/Hall/PagedTaskList.h"

#include "Common/Singleton.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/Toast.h"
#include "Shop/Setup/PagedRefresh.h"

QVariantMap PagedTaskListBase::params(const QString &action, const QString &key, int value,
                                      qint64 page, int pageSize)
{
    return { { QStringLiteral("RewardTaskAction"), action },
             { QStringLiteral("seller_id"), Singleton::shareInstance()->sellerId() },
             { key, value },
             { QStringLiteral("curPage"), page },
             { QStringLiteral("pageSize"), pageSize } };
}

void PagedTaskListBase::failed(Kit::TableView *table, const ListLoadRules::Verdict &verdict)
{
    // A failure is no empty answer: the rows shown stay, the page number stays, and the user is
    // told why.
    if (verdict.notice)
        Kit::Toast::show(*verdict.notice);
    // Runs with or without a notice, so a silent failure also brings the pulls to rest.
    PagedRefresh::end(table, false);
}

void PagedTaskListBase::shown(Kit::TableView *table)
{
    // Reads the rows as they are now, so they must be replaced or extended before this call.
    table->reloadData();
    // An empty next page leaves the list as it was and offers load-more again.
    PagedRefresh::end(table, false);
}

void PagedTaskListBase::showEmptyNotice(Kit::View *page, const QRectF &frame, int tag)
{
    // The tag is the only record that the notice is up. It must belong to no other view of the
    // page: otherwise no notice would be added here, and removeEmptyNotice would delete that other
    // view.
    if (page->viewWithTag(tag))
        return;
    const double W = Kit::Screen::width();
    const double H = Kit::Screen::height();
    auto *notice = new Kit::View(frame, page);
    notice->setTag(tag);
    notice->setBackgroundColor(QColor(QRgb(0xF0F0F0)));
    // Centred by the screen's width, not the notice's: on a screen 375 wide the image starts at
    // 137.5.
    auto *image = new Kit::ImageView(QRectF((W - 100) / 2, H / 4, 100, 100), notice);
    image->setImageNamed(QStringLiteral("ico_BM_list_none"));
    image->show();
    auto *label = new Kit::Label(QRectF(10, image->frame().bottom() + 20, W - 20, 20), notice);
    label->setText(QStringLiteral("亲，当前页面暂无数据哦!"));
    label->setFont(Kit::systemFont(15));
    label->setTextColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    label->setTextAlignment(Qt::AlignHCenter);
    label->show();
    notice->show();
}

void PagedTaskListBase::removeEmptyNotice(Kit::View *page, int tag)
{
    // Deleting the notice takes its image and label along and frees the tag, so that a later empty
    // answer can show it again. Without a notice this does nothing.
    if (auto *notice = page->viewWithTag(tag))
        delete notice;
}
