/*
 * Shows one shop's facts as a plain table under a header with logo, name and number of goods. The
 * constructor stores the model, CreatUI builds the table and reads the model for the header, and
 * GetData turns the model into rows and reloads. The table then calls back into the page for
 * counts, cells and heights, which all come from DataSource. No request is made here; what is
 * shown is what the caller passed in.
 */
#include "Plaza/ShopFront/PGShopMessageView.h"

#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Plaza/ShopFront/ShopMessageCell.h"

// Model has to be set before CreatUI, which fills the header from it, and CreatUI has to run
// before GetData, which reloads the table made there. The caller's show type is ignored in favour
// of 1.
PGShopMessageView::PGShopMessageView(const QRectF &frame, qint64, std::shared_ptr<ShopMessageModel> model)
    : ShareView(frame, qint64(1))
    , Model(std::move(model))
{
    setTitleName(QStringLiteral("店铺信息"));
    setIsBackBtn(true);
    setBackgroundColor(Kit::RGBColor(240, 240, 240));
    CreatUI();
    GetData();
}

PGShopMessageView::~PGShopMessageView()
{
    // The table holds this page as data source and delegate, so both are cleared to keep it from
    // calling into a page that is being destroyed.
    MainTableView->setDataSource(nullptr);
    MainTableView->setDelegate(nullptr);
}

void PGShopMessageView::CreatUI()
{
    const double W = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    MainTableView = new Kit::TableView(QRectF(0, top, W, Kit::Screen::height() - top), Kit::TableViewStyle::Plain);
    MainTableView->setBackgroundColor(Qt::transparent);
    MainTableView->setShowsVerticalScrollIndicator(false);
    MainTableView->setSeparatorInset(Kit::EdgeInsets { 0, 0, 0, 0 });
    MainTableView->setTableFooterView(new Kit::View(QRectF(0, 0, W, 0)));
    MainTableView->registerClass<ShopMessageCell>(QStringLiteral("Cell"));
    MainTableView->setDataSource(this);
    MainTableView->setDelegate(this);
    addSubview(MainTableView);

    // A third of the header's white part. At W = 319 that part is 100 high and k is about 33.3, so
    // the logo fills the middle third, and name and count share the same band at half of k each.
    const double k = W / 3.19 / 3;
    auto *header = new Kit::View(QRectF(0, 0, W, W / 3.19 + 5));
    header->setBackgroundColor(Qt::white);
    auto *logo = new Kit::ImageView(QRectF(20, k, k, k));
    logo->setBackgroundColor(Qt::transparent);
    if (Model && !Model->logo.trimmed().isEmpty())
        logo->setImageWithURL(QUrl(Model->logo.trimmed()));
    header->addSubview(logo);
    auto *name = new Kit::Label(QRectF(logo->frame().right() + 20, k, W / 2, k / 2));
    name->setFont(Kit::systemFont(15));
    name->setTextColor(Qt::black);
    name->setText(Model ? Model->name : QString());
    header->addSubview(name);
    auto *count = new Kit::Label(QRectF(name->frame().x(), name->frame().bottom(), W / 2, k / 2));
    count->setFont(Kit::systemFont(13));
    count->setTextColor(Kit::RGBColor(116, 116, 116));
    count->setText(QStringLiteral("商品数量:%1").arg(Model ? Model->goods_num.toInt() : 0));
    header->addSubview(count);
    // The 5 points added to the header's height hold this strip, which has the page's background
    // colour and so looks like a gap before the first section.
    auto *strip = new Kit::View(QRectF(0, W / 3.19, W, 5));
    strip->setBackgroundColor(Kit::RGBColor(240, 240, 240));
    header->addSubview(strip);
    MainTableView->setTableHeaderView(header);
}

// A null model gives the same two sections of one and three rows with empty contents, so the
// table's shape does not depend on the data.
QList<QList<PGShopModel>> PGShopMessageView::rowsFor(const ShopMessageModel *model)
{
    auto fact = [](const char *title, const QString &content) {
        PGShopModel row;
        row.Title = QString::fromUtf8(title);
        row.Content = content;
        return row;
    };
    // Several numbers arrive in one text parted by commas; each comma becomes a line break, so
    // "a,b" takes two lines and the row grows with them through rowHeight.
    QString telephone = model ? model->telephone : QString();
    telephone.replace(QLatin1Char(','), QLatin1Char('\n'));
    return { { fact("店铺简介", model ? model->summary : QString()) },
             { fact("所在地", model ? model->address : QString()), fact("店铺网址", model ? model->website : QString()),
               fact("客服电话", telephone) } };
}

double PGShopMessageView::rowHeight(const QString &content, double W)
{
    // Measured at the width the cell lays the text out in, so that no line is cut off.
    return ShopMessageCell::textHeight(content, ShopMessageCell::contentWidth(W)) + 20;
}

void PGShopMessageView::GetData()
{
    DataSource = rowsFor(Model.get());
    MainTableView->reloadData();
}

int PGShopMessageView::numberOfSectionsInTableView(Kit::TableView *)
{
    return int(DataSource.size());
}

int PGShopMessageView::numberOfRowsInSection(Kit::TableView *, int section)
{
    // A section past the end has no rows, which keeps at() within range.
    return section < DataSource.size() ? int(DataSource.at(section).size()) : 0;
}

Kit::TableViewCell *PGShopMessageView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    // The cast relies on "Cell" being registered for ShopMessageCell in CreatUI.
    auto *cell = static_cast<ShopMessageCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"), indexPath));
    cell->FillCellWithModel(DataSource.at(indexPath.section).at(indexPath.row));
    return cell;
}

double PGShopMessageView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &indexPath)
{
    return rowHeight(DataSource.at(indexPath.section).at(indexPath.row).Content, Kit::Screen::width());
}

double PGShopMessageView::heightForFooterInSection(Kit::TableView *, int)
{
    return 5;
}

bool PGShopMessageView::shouldHighlightRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return false;
}
