/*
 * Builds the keyword history list out of Kit views and leaves its content to the caller. make()
 * lays out the table, registers the row class under "cell" and hangs the clear button in the
 * footer; it sets neither data source nor delegate. cell() and header() supply the views for the
 * caller's own table callbacks, and cell() needs a table that came from make().
 */
#include "Search/SearchHistoryTable.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/TableView.h"
#include "Kit/TableViewCell.h"

#include <algorithm>

namespace {

const QColor historyText(116, 116, 116);

class HistoryKeywordCell : public Kit::TableViewCell
{
public:
    explicit HistoryKeywordCell(const QString &identifier)
        : Kit::TableViewCell(Kit::TableViewCellStyle::Default, identifier)
    {
        label = new Kit::Label(QRectF(15, 0, 300, 30), contentView());
        label->setFont(Kit::systemFont(12));
        label->setTextColor(historyText);
    }
    // The width in the constructor is only a starting value; here the label follows the cell with
    // 15 points free on both sides. A cell 375 wide gives a label of 345, and one narrower than 30
    // gives 0 rather than a negative width.
    void layoutSubviews() override
    {
        Kit::TableViewCell::layoutSubviews();
        label->setFrame(QRectF(15, 0, std::max(0.0, contentView()->frame().width() - 30), 30));
    }
    Kit::Label *label = nullptr;
};

} // namespace

namespace SearchHistoryTable {

Kit::TableView *make(Kit::View *page, double top, QObject *context, std::function<void()> clear,
                     Kit::Button **clearButton)
{
    const double W = Kit::Screen::bounds().width();
    const double H = Kit::Screen::bounds().height();
    auto *table = new Kit::TableView(QRectF(0, top, W, H - top), Kit::TableViewStyle::Grouped, page);
    table->setRowHeight(30);
    table->setSectionHeaderHeight(30);
    table->registerCellFactory(QStringLiteral("cell"), [](const QString &id) { return new HistoryKeywordCell(id); });

    auto *footer = new Kit::View(QRectF(0, 0, W, 40));
    footer->setBackgroundColor(Qt::transparent);
    auto *button = new Kit::Button(QRectF(W * 0.25, 5, W * 0.5, 30), footer);
    button->setBackgroundColor(Qt::transparent);
    button->setTitle(QStringLiteral("清除搜索历史"));
    button->setTitleColor(historyText);
    button->setBorderColor(historyText);
    button->setBorderWidth(1);
    button->titleLabel()->setFont(Kit::systemFont(14));
    button->addTarget(context, std::move(clear));
    table->setTableFooterView(footer);
    if (clearButton)
        *clearButton = button;
    return table;
}

Kit::TableViewCell *cell(Kit::TableView *table, const Kit::IndexPath &indexPath, const QString &keyword)
{
    // The cast is unchecked: it holds because make() registered a factory for "cell" that creates
    // HistoryKeywordCell. Change the identifier or the class in both places.
    auto *row = static_cast<HistoryKeywordCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("cell"), indexPath));
    row->label->setText(keyword);
    return row;
}

QWidget *header()
{
    const double W = Kit::Screen::bounds().width();
    auto *header = new Kit::View(QRectF(0, 0, W, 30));
    header->setBackgroundColor(Qt::white);
    auto *icon = new Kit::ImageView(QRectF(10, 5, 20, 20), header);
    icon->setImageNamed(QStringLiteral("ico_history"));
    auto *title = new Kit::Label(QRectF(40, 5, W - 50, 20), header);
    title->setText(QStringLiteral("历史记录"));
    title->setTextColor(historyText);
    title->setFont(Kit::systemFont(14));
    return header;
}

} // namespace SearchHistoryTable
