/*
 * Shows a fixed list of help articles in a table under the title bar. The constructor hangs the
 * table on the view and makes the view its data source and delegate, so the table asks back here
 * for the row count, the heights and the cells. A cell's subviews are built once and carry number
 * tags; the row's texts are then written through those tags, for a new cell and a recycled one
 * alike. The two pages share all of this and differ only in constructor arguments.
 */
#include "Messages/PlatformNewsListView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TextView.h"

PlatformNewsListView::PlatformNewsListView(const QRectF &frame, qint64 showType, const QString &title,
                                           const QString &reuseIdentifier, bool pictureAsImage)
    : ShareView(frame, showType)
    , rows(builtInRows())
    , m_reuseIdentifier(reuseIdentifier)
    , m_pictureAsImage(pictureAsImage)
{
    setTitleName(title);
    setIsBackBtn(true);
    // The table starts where the title bar's image ends and takes the rest of the screen height,
    // so the bar must already have its frame here.
    const double top = topImageView->frame().bottom();
    tableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                   Kit::TableViewStyle::Plain, this);
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->show();
}

QList<PlatformInfo> PlatformNewsListView::builtInRows()
{
    PlatformInfo first;
    first.title = QStringLiteral("如何开通自己的微店？");
    first.time = QStringLiteral("3月5日 10:30");
    first.date = QStringLiteral("3月5日");
    first.des = QString(36, u'x');
    // The copy carries `des` over, so both articles share one description; the title, time and
    // date are replaced below.
    PlatformInfo second = first;
    second.title = QStringLiteral("佣金什么时候到账？");
    second.time = QStringLiteral("3月6日 16:05");
    second.date = QStringLiteral("3月6日");
    return { first, second };
}

int PlatformNewsListView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(rows.size());
}

double PlatformNewsListView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Has to cover the layout built in `cellForRowAtIndexPath`. Its frames run down to 290.5: time
    // 10 to 40, title 55 to 75, date 80 to 100, picture 115 to 215, text 220 to 260, line at 265,
    // last label 270.5 to 290.5. Growing one of them pushes the lower ones down, so this number
    // must follow.
    return 300;
}

Kit::TableViewCell *PlatformNewsListView::cellForRowAtIndexPath(Kit::TableView *table, const Kit::IndexPath &indexPath)
{
    // Null means there is no cell to recycle; only then are the subviews built, otherwise they
    // would pile up in the same cell.
    Kit::TableViewCell *cell = table->dequeueReusableCellWithIdentifier(m_reuseIdentifier);
    if (!cell) {
        const double W = Kit::Screen::width();
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, m_reuseIdentifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        Kit::View *content = cell->contentView();
        // Makes a tagged label inside the cell; the tag is how the filling code below finds it
        // again.
        auto label = [content](const QRectF &frame, int tag, double size) {
            auto *l = new Kit::Label(frame);
            l->setTag(tag);
            l->setBackgroundColor(Qt::transparent);
            l->setFont(Kit::systemFont(size));
            content->addSubview(l);
            return l;
        };
        auto *time = label(QRectF(W / 2 - 75, 10, 150, 30), 1100, 18);
        time->setBackgroundColor(Qt::gray);
        time->setTextAlignment(Qt::AlignCenter);
        time->setBorderWidth(1);
        time->setBorderColor(Qt::white);
        time->setCornerRadius(5);
        time->setClipsToBounds(true);
        auto *title = label(QRectF(10, time->frame().bottom() + 15, 200, 20), 1101, 16);
        title->setText(QStringLiteral("订单状态更新"));
        auto *date = label(QRectF(10, title->frame().bottom() + 5, 200, 20), 1102, 15);
        const QRectF pictureFrame(10, date->frame().bottom() + 15, W - 20, 100);
        Kit::View *picture = nullptr;
        // Read only while a cell is built, so a recycled cell keeps the kind of picture box it was
        // made with.
        if (m_pictureAsImage) {
            picture = new Kit::ImageView(pictureFrame);
            picture->setBackgroundColor(Qt::gray);
        } else {
            auto *box = new Kit::Label(pictureFrame);
            box->setBackgroundColor(QColor(116, 116, 116));
            box->setFont(Kit::systemFont(15));
            picture = box;
        }
        picture->setTag(1103);
        content->addSubview(picture);
        auto *des = new Kit::TextView(QRectF(10, picture->frame().bottom() + 5, W - 20, 40));
        des->setTag(1104);
        des->setBackgroundColor(Qt::transparent);
        des->setFont(Kit::systemFont(15));
        des->setUserInteractionEnabled(false);
        content->addSubview(des);
        auto *rule = new Kit::View(QRectF(5, des->frame().bottom() + 5, W - 5, 0.5));
        rule->setBackgroundColor(QColor(116, 116, 116));
        content->addSubview(rule);
        auto *more = label(QRectF(10, rule->frame().bottom() + 5, 70, 20), 1105, 15);
        more->setText(QStringLiteral("阅读全文"));
        auto *go = new Kit::ImageView(QRectF(W - 40, more->frame().y(), 20, 20));
        go->setImageNamed(QStringLiteral("xx_go"));
        go->setBackgroundColor(Qt::red);
        content->addSubview(go);
    }
    // `rows.at` needs a valid index. The table's count comes from `rows.size()`, so whoever
    // changes `rows` must reload the table.
    const PlatformInfo &row = rows.at(indexPath.row);
    Kit::View *content = cell->contentView();
    // The cast gives null when the tag is missing or belongs to another kind of view, and that
    // text is then skipped.
    if (auto *l = qobject_cast<Kit::Label *>(content->viewWithTag(1100)))
        l->setText(row.time);
    if (auto *l = qobject_cast<Kit::Label *>(content->viewWithTag(1101)))
        l->setText(row.title);
    if (auto *l = qobject_cast<Kit::Label *>(content->viewWithTag(1102)))
        l->setText(row.date);
    if (auto *t = qobject_cast<Kit::TextView *>(content->viewWithTag(1104)))
        t->setText(row.des);
    return cell;
}
