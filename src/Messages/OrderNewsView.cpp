/*
 * Shows built-in order updates in a table, with this page as its data source and delegate. The
 * rows are made once, before the table exists, and supply both the row count and the cell texts. A
 * cell's labels are built when no reusable cell is left, and every request then writes the row's
 * texts into them by tag. The tags given at creation and those in the refill list must therefore
 * stay the same.
 */
#include "Messages/OrderNewsView.h"

#include "Common/Money.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Messages/OrderMessageListRules.h"

OrderNewsView::OrderNewsView(const QRectF &frame, qint64 showType)
    : ShareView(frame, showType)
    , rows(builtInRows())
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("订单消息"));
    const double top = topImageView->frame().bottom();
    ONTableView = new Kit::TableView(QRectF(0, top, Kit::Screen::width(), Kit::Screen::height() - top),
                                     Kit::TableViewStyle::Plain, this);
    ONTableView->setDataSource(this);
    ONTableView->setDelegate(this);
    ONTableView->setShowsVerticalScrollIndicator(false);
    ONTableView->show();
}

QList<OrderNewsInfo> OrderNewsView::builtInRows()
{
    OrderNewsInfo base;
    base.date = QStringLiteral("3月5日");
    base.buy = QStringLiteral("测试买家");
    base.buyPhone = QStringLiteral("138****0000");
    base.number = QStringLiteral("1040001");
    // The amount is given in fen: 12800 reads "人民币 128.00元".
    base.amount = OrderMessageListRules::yuanText(Money::fromFen(12800));
    const QList<QPair<QString, QString>> steps = {
        { QStringLiteral("3月5日 09:12"), QStringLiteral("买家已付款，请尽快发货。") },
        { QStringLiteral("3月5日 15:40"), QStringLiteral("订单已发货，正在运送途中。") },
        { QStringLiteral("3月7日 11:05"), QStringLiteral("买家已签收，交易完成。") },
    };
    QList<OrderNewsInfo> out;
    for (const auto &[time, state] : steps) {
        // Each row starts as a copy of the shared order, so the rows differ only in time and
        // state.
        OrderNewsInfo row = base;
        row.time = time;
        row.state = state;
        out.append(row);
    }
    return out;
}

int OrderNewsView::numberOfRowsInSection(Kit::TableView *, int)
{
    return int(rows.size());
}

double OrderNewsView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    // Must hold the fixed layout built in cellForRowAtIndexPath(), whose last caption ends at
    // 291.5; a taller layout needs a larger value here.
    return 300;
}

Kit::TableViewCell *OrderNewsView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("indentify");
    Kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    // Only a new cell gets its labels; a reused one already has them, and adding them again would
    // stack duplicates.
    if (!cell) {
        const double W = Kit::Screen::width();
        cell = new Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
        Kit::View *content = cell->contentView();
        // Captions get tag 0 because no later step looks them up; a label refilled per row needs
        // its tag from the list below.
        auto label = [content](const QRectF &frame, int tag, const QString &text, double size = 15) {
            auto *l = new Kit::Label(frame);
            l->setTag(tag);
            l->setBackgroundColor(Qt::transparent);
            l->setFont(Kit::systemFont(size));
            l->setText(text);
            content->addSubview(l);
            return l;
        };
        auto *time = label(QRectF(W / 2 - 75, 10, 150, 30), 1100, QString(), 18);
        time->setBackgroundColor(Qt::gray);
        time->setTextAlignment(Qt::AlignCenter);
        time->setCornerRadius(10);
        time->setClipsToBounds(true);
        time->setBorderWidth(1);
        time->setBorderColor(Qt::white);
        auto *headline = label(QRectF(10, time->frame().bottom() + 15, 200, 20), 1101, QStringLiteral("订单状态更新"), 16);
        auto *date = label(QRectF(10, headline->frame().bottom() + 5, 200, 20), 1102, QString());
        // The four fields sit at 115, 140, 165 and 190, so y leaves the loop at 215 and the state
        // row starts at 225.
        double y = date->frame().bottom() + 15;
        const QList<QPair<QString, int>> fields = {
            { QStringLiteral("买家:"), 1103 },
            { QStringLiteral("买家手机:"), 1104 },
            { QStringLiteral("订单编号:"), 1105 },
            { QStringLiteral("订单金额:"), 1106 },
        };
        const QStringList firstTexts = { QStringLiteral("买家:"), QStringLiteral("买家:"), QStringLiteral("订单编号:"),
                                         QStringLiteral("订单金额:") };
        for (int i = 0; i < fields.size(); ++i) {
            label(QRectF(10, y, 70, 20), 0, fields.at(i).first);
            label(QRectF(100, y, 200, 20), fields.at(i).second, firstTexts.at(i));
            y += 25;
        }
        y += 10;
        label(QRectF(10, y, 70, 20), 0, QStringLiteral("订单状态:"));
        auto *state = label(QRectF(100, y, W - 100, 40), 1107, QStringLiteral("订单状态:"));
        state->setNumberOfLines(0);
        auto *rule = new Kit::ImageView(QRectF(5, state->frame().bottom() + 1, W - 5, 0.5));
        rule->setBackgroundColor(QColor(116, 116, 116));
        content->addSubview(rule);
        label(QRectF(10, rule->frame().bottom() + 5, 70, 20), 1101, QStringLiteral("订单详情"));
        auto *go = new Kit::ImageView(QRectF(W - 40, rule->frame().bottom() + 5, 20, 20));
        go->setImageNamed(QStringLiteral("xx_go"));
        go->setBackgroundColor(Qt::red);
        content->addSubview(go);
    }
    // at() needs a valid index; numberOfRowsInSection() reports rows.size(), which keeps the
    // table's requests in range.
    const OrderNewsInfo &row = rows.at(indexPath.row);
    const QList<QPair<int, QString>> texts = {
        { 1100, row.time }, { 1102, row.date }, { 1103, row.buy }, { 1104, row.buyPhone },
        { 1105, row.number }, { 1106, row.amount }, { 1107, row.state },
    };
    // Every text is written on each request, since a reused cell still shows the row it served
    // before. A tag without a label is skipped.
    for (const auto &[tag, text] : texts)
        if (auto *l = qobject_cast<Kit::Label *>(cell->contentView()->viewWithTag(tag)))
            l->setText(text);
    return cell;
}
