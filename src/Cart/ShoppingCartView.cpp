/*
 * Shows the older cart as a grouped table and sends its edits to the server. Construction builds
 * the table and requests the cart; the reply becomes dataList, which the rows, headers, footers
 * and checkout read through ShoppingCartRules. The cells report the row being edited, a changed
 * quantity or a deletion back to the view, which finds the line concerned and sends the request.
 * Bought counts are fetched synchronously during loading and checkout, and the view may be gone
 * when they return, so it is tested again before its members are used.
 */
#include "Cart/ShoppingCartView.h"

#include "Cart/BuyViewDelegate2.h"
#include "Cart/ShoppingCartCell.h"
#include "Checkout/SubmitOrderView.h"
#include "Common/Community/ShareMethod.h"
#include "Common/EditionLogo.h"
#include "Common/Singleton.h"
#include "Kit/Bundle.h"
#include "Kit/Button.h"
#include "Kit/Clock.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Kit/Toast.h"
#include "Network/SynchronousRequest.h"
#include "Network/X_Net.h"

namespace {

const QColor oldCartGrey(116, 116, 116);

} // namespace

// The unnamed arguments are ignored and the base always gets type 1. IsFromMy matters only in
// back().
ShoppingCartView::ShoppingCartView(const QRectF &frame, const QVariant &, int, bool IsFromMy)
    : ShareView(frame, 1)
    , isfromMine(IsFromMy)
{
    build();
}

ShoppingCartView::ShoppingCartView(const QRectF &frame, qint64 type)
    : ShareView(frame, type)
{
    build();
}

void ShoppingCartView::build()
{
    setIsBackBtn(true);
    setTitleName(QStringLiteral("购物车"));
    const double W = Kit::Screen::width();
    PVTableView = new Kit::TableView(QRectF(0, topImageView->frame().bottom(), W, Kit::Screen::height() - 64),
                                     Kit::TableViewStyle::Grouped, this);
    PVTableView->setTag(1300);
    // The id must equal the one dequeued in cellForRowAtIndexPath, whose static_cast relies on
    // this factory making ShoppingCartCell objects.
    PVTableView->registerCellFactory(QStringLiteral("ShoppingCartView"),
                                     [](const QString &id) { return new ShoppingCartCell(id); });
    PVTableView->setDataSource(this);
    PVTableView->setDelegate(this);
    // Requested last, when the table is ready to be reloaded. Until the reply comes dataList is
    // empty and the table has no sections.
    searchGouWuChe();
}

void ShoppingCartView::back()
{
    ShareView::back();
    // The delegate loads its cart again to pick up changes made here, unless this view was opened
    // with IsFromMy set.
    if (!isfromMine && delegate)
        delegate->searchGouWuChe();
}

void ShoppingCartView::searchGouWuChe()
{
    // The panel of an earlier empty result must not cover the new one. BGIMG is a child of BGView
    // and goes with it, so both pointers are cleared together.
    if (BGView) {
        BGView->deleteLater();
        BGView = nullptr;
        BGIMG = nullptr;
    }
    auto *net = new X_Net(this);
    net->completion = [this](const QVariant &data, bool, bool) {
        // A failure only shows its message; the lines already on the page stay.
        if (!ShoppingCartRules::succeeded(data)) {
            Kit::Toast::show(ShoppingCartRules::failureText(data));
            return;
        }
        showCart(data.toMap());
    };
    net->RequestData(8, { { QStringLiteral("orderAction"), QStringLiteral("getcart_info") },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

void ShoppingCartView::showCart(const QVariantMap &reply)
{
    const QVariant data = reply.value(QStringLiteral("Data"));
    // An empty "Data" is a valid answer and clears the page, unlike a "Data" that is no list,
    // which leaves the page as it was.
    if (ShareMethod::isEmpty(data)) {
        dataList.clear();
        PVTableView->reloadData();
        showEmptyPanel();
        return;
    }
    QPointer<ShoppingCartView> self(this);
    // The count already bought of each limited line, asked while loading.
    const auto lines = ShoppingCartRules::linesFromData(data, quotaQuery());
    // The view can be destroyed while the counts are being fetched, so self is tested before
    // dataList is touched.
    if (!self || !lines)
        return;
    dataList = *lines;
    PVTableView->reloadData();
    // Also reached when "Data" held something but no readable line, for example only entries
    // without an id.
    if (dataList.isEmpty())
        showEmptyPanel();
}

// Builds the callback that both linesFromData and GetXGGood use. The seller id is read once here,
// so one pass over the cart asks for the same user throughout. The requests run one after another:
// three limited lines mean three requests before the pass ends.
ShoppingCartRules::QuotaQuery ShoppingCartView::quotaQuery()
{
    QPointer<ShoppingCartView> self(this);
    const QVariant seller = Singleton::shareInstance()->sellerId();
    return [self, seller](const ShoppingCartInfo &line) {
        // A view that is gone counts as a failed request. The type is spelled out because both
        // returns of the lambda must have the same one.
        if (!self)
            return std::optional<QString>();
        return SynchronousRequest::run(self, 46, { { QStringLiteral("goodAction"), QStringLiteral("get_quota_num") },
                                                   { QStringLiteral("goods_id"), line.goodsId },
                                                   { QStringLiteral("user_id"), seller },
                                                   { QStringLiteral("products_id"), line.productsId },
                                                   { QStringLiteral("user_type"), 0 } })
            .reply();
    };
}

// Does not look for an earlier panel; searchGouWuChe has removed it before the reply arrives. The
// picture is a square of half the free height, centred: with W 400 and H 600 its side is 300 and
// its left edge 50, and the label starts at 320.
void ShoppingCartView::showEmptyPanel()
{
    const double W = Kit::Screen::width();
    const double top = topImageView->frame().bottom();
    const double H = Kit::Screen::height() - top;
    BGView = new Kit::View(QRectF(0, top, W, H), this);
    BGView->setBackgroundColor(Qt::white);
    BGIMG = new Kit::ImageView(QRectF((W - H / 2) / 2, 20, H / 2, H / 2), BGView);
    BGIMG->setImageNamed(QStringLiteral("empty_cart"));
    auto *label = new Kit::Label(QRectF(0, BGIMG->frame().bottom(), W, 30), BGView);
    label->setText(QStringLiteral("亲，您的购物车很空……"));
    label->setTextAlignment(Qt::AlignCenter);
    label->setFont(Kit::systemFont(15));
    label->setTextColor(oldCartGrey);
    BGView->setHidden(false);
}

int ShoppingCartView::numberOfSectionsInTableView(Kit::TableView *)
{
    // An empty cart gives 0 sections, so neither a header nor a checkout footer appears.
    return ShoppingCartRules::GetSection(dataList);
}

int ShoppingCartView::numberOfRowsInSection(Kit::TableView *, int section)
{
    return int(ShoppingCartRules::GetGoodsArray(dataList, section).size());
}

Kit::TableViewCell *ShoppingCartView::cellForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath)
{
    auto *cell = static_cast<ShoppingCartCell *>(
        tableView->dequeueReusableCellWithIdentifier(QStringLiteral("ShoppingCartView"), indexPath));
    const auto lines = ShoppingCartRules::GetGoodsArray(dataList, indexPath.section);
    const auto line = lines.value(indexPath.row);
    // Row and section are how a cell names its line when it reports an edit, so both are set anew
    // each time the cell is reused.
    cell->setTag(indexPath.row);
    cell->section = indexPath.section;
    cell->CellEdited = this;
    // Entries gathered for another line must not be carried over to this one; a reload with the
    // same line keeps them. The comparison has to come before setProduct hands the cell its new
    // line.
    if (cell->product != line)
        cell->mutArray.clear();
    cell->setProduct(line);
    QPointer<ShoppingCartView> self(this);
    // Held weakly, so the closure does not keep a line alive by itself. If the line is gone when
    // the button is pressed, nothing happens.
    std::weak_ptr<ShoppingCartInfo> weak = line;
    cell->deleteGouWuBlk = [self, weak] {
        if (self && weak.lock())
            self->deleteLine(weak.lock());
    };
    return cell;
}

double ShoppingCartView::heightForRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    return 150;
}

double ShoppingCartView::heightForHeaderInSection(Kit::TableView *, int)
{
    return 40;
}

// Matches the 40 high view made in viewForFooterInSection; change the two together.
double ShoppingCartView::heightForFooterInSection(Kit::TableView *, int)
{
    return 40;
}

QWidget *ShoppingCartView::viewForHeaderInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::width();
    auto *header = new Kit::View(QRectF(0, 0, W, 40));
    header->setBackgroundColor(QColor::fromRgbF(0.85, 0.85, 0.85, 0.9));
    auto *logo = new Kit::ImageView(QRectF(5, 0, 40, 40), header);
    const QString image = editionLogo(QStringLiteral("shop_cart"));
    if (!image.isEmpty())
        logo->setImageNamed(image);
    auto *name = new Kit::Label(QRectF(47, 5, 50, 40), header);
    name->setText(Kit::Bundle::editionName());
    name->setTextColor(Qt::gray);
    name->setFont(Kit::systemFont(16));
    const auto lines = ShoppingCartRules::GetGoodsArray(dataList, section);
    // The first line speaks for the section. With two sections the badge falls on section 0, which
    // holds vendor group 1; a single section shows it only when its first line is of that group.
    if (!lines.isEmpty() && lines.first()->vendor_id == 1) {
        auto *circle = new Kit::ImageView(QRectF(W - 40, 5, 30, 30), header);
        circle->setImageNamed(QStringLiteral("circlered"));
        auto *official = new Kit::Label(QRectF(5, 10, 20, 10), circle);
        official->setText(QStringLiteral("官"));
        official->setTextColor(Qt::white);
        official->setTextAlignment(Qt::AlignCenter);
        official->setFont(Kit::systemFont(16));
    }
    return header;
}

QWidget *ShoppingCartView::viewForFooterInSection(Kit::TableView *, int section)
{
    const double W = Kit::Screen::width();
    const auto lines = ShoppingCartRules::GetGoodsArray(dataList, section);
    auto *footer = new Kit::View(QRectF(0, 0, W, 40));
    footer->setBackgroundColor(Qt::white);
    auto *caption = new Kit::Label(QRectF(10, 10, 64, 20), footer);
    caption->setText(QStringLiteral("总价:￥"));
    auto *amount = new Kit::Label(QRectF(74, 10, 150, 20), footer);
    amount->setText(ShoppingCartRules::total(lines).toString());
    amount->setObjectName(QStringLiteral("total"));
    for (Kit::Label *label : { caption, amount }) {
        label->setTextColor(oldCartGrey);
        label->setFont(Kit::systemFont(16));
    }
    auto *checkout = new Kit::Button(QRectF(W - 120, 0, 115, 40), footer);
    checkout->setBackgroundColor(Qt::red);
    checkout->setCornerRadius(5);
    checkout->setTitleColor(Qt::white);
    // The button counts units of this section only: lines with quantities 2 and 1 show 3.
    checkout->setTitle(QStringLiteral("去结算(%1)").arg(ShoppingCartRules::pieces(lines)));
    // The tag carries the section to BtnClicked, which subtracts 16000 again: 16001 means section
    // 1.
    checkout->setTag(16000 + section);
    checkout->addTarget(this, [this, checkout] { BtnClicked(checkout); });
    return footer;
}

void ShoppingCartView::didSelectRowAtIndexPath(Kit::TableView *, const Kit::IndexPath &)
{
    endEditing();
}

void ShoppingCartView::mousePressEvent(QMouseEvent *event)
{
    // Closes an open quantity field before the press is passed on to the base class.
    endEditing();
    ShareView::mousePressEvent(event);
}

// Remembers the row so that endEditing can find its field later.
void ShoppingCartView::CellEdited(int row, int section)
{
    EditCellIndex = row;
    EditCellSection = section;
}

// The remembered row may have no cell any more after a reload or deletion, so the cell is tested
// before its field is used.
void ShoppingCartView::endEditing()
{
    auto *cell = qobject_cast<ShoppingCartCell *>(PVTableView->cellForRowAtIndexPath({ EditCellSection, EditCellIndex }));
    if (cell && cell->buyCountText->isEditing())
        cell->buyCountText->resignFirstResponder();
}

// Shows the new quantity at once and sends it afterwards. Going from 2 to 3, the row and the
// footer show 3 straight away, and a refusal puts 2 back.
void ShoppingCartView::SellCountChanged(const QString &productsId, int newNum, int tag, int section)
{
    // The row's own line: two lines of one product keep their own quantities.
    auto line = ShoppingCartRules::GetGoodsArray(dataList, section).value(tag);
    // The row may hold another line by now if the list changed after the edit began; the product
    // id catches a different product.
    if (!line || line->productsId != productsId)
        return;
    const QString accepted = line->number;
    line->number = QString::number(newNum);
    PVTableView->reloadData();
    QPointer<ShoppingCartView> self(this);
    auto *net = new X_Net(this);
    // The closure shares ownership of the line, so the old quantity can be put back even if the
    // line has left dataList meanwhile.
    net->completion = [self, line, accepted](const QVariant &data, bool, bool) {
        if (!self || ShoppingCartRules::succeeded(data))
            return;
        // Refused or unanswered: the quantity the server holds comes back.
        line->number = accepted;
        self->PVTableView->reloadData();
        Kit::Toast::show(ShoppingCartRules::failureText(data));
    };
    net->RequestData(10, { { QStringLiteral("orderAction"), QStringLiteral("update_cart") },
                           { QStringLiteral("car"), QVariantList { QVariantMap { { QStringLiteral("id"), line->gouWuCheId },
                                                                                 { QStringLiteral("num"), line->number } } } },
                           { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

// The row disappears only once the server has confirmed, so a refused deletion leaves the page
// unchanged.
void ShoppingCartView::deleteLine(const std::shared_ptr<ShoppingCartInfo> &line)
{
    QPointer<ShoppingCartView> self(this);
    auto *net = new X_Net(this);
    net->completion = [self, line](const QVariant &data, bool, bool) {
        if (!self)
            return;
        if (!ShoppingCartRules::succeeded(data)) {
            Kit::Toast::show(ShoppingCartRules::failureText(data));
            return;
        }
        // Compares pointers, not contents, so another line of the same product stays.
        self->dataList.removeAll(line);
        self->PVTableView->reloadData();
    };
    net->RequestData(9, { { QStringLiteral("orderAction"), QStringLiteral("delcart_info") },
                          { QStringLiteral("id"), QVariantList { line->gouWuCheId } },
                          { QStringLiteral("user_id"), Singleton::shareInstance()->sellerId() } });
}

// Removes every line of the product, and only from the local list: it sends no request and does
// not reload the table, which is left to the caller.
void ShoppingCartView::RemoveGood(const QString &productsId)
{
    dataList.removeIf([&productsId](const auto &line) { return line->productsId == productsId; });
}

void ShoppingCartView::BtnClicked(Kit::Button *button)
{
    endEditing();
    const int section = button->tag() - 16000;
    // Both checks cover the whole cart, not just the section of the button, so an ended promotion
    // in the other section refuses the checkout too. This one needs no request and therefore runs
    // first.
    if (const auto ended = ShoppingCartRules::GetExpriedGood(dataList, Kit::Clock::now())) {
        Kit::Toast::show(QStringLiteral("%1活动已经结束,不能购买").arg(*ended));
        return;
    }
    QPointer<ShoppingCartView> self(this);
    const auto refusal = ShoppingCartRules::GetXGGood(dataList, Kit::Clock::now(), quotaQuery());
    if (!self)
        return;
    if (refusal) {
        Kit::Toast::show(*refusal);
        return;
    }
    // Read only after the requests, since dataList may have changed while they ran.
    const auto lines = ShoppingCartRules::GetGoodsArray(dataList, section);
    if (lines.isEmpty())
        return;
    auto *order = new SubmitOrderView(Kit::Screen::bounds(), ShoppingCartRules::orderLines(lines),
                                      ShoppingCartRules::distributionMode(lines));
    // The root is fetched while this view is still in place. After removeFromSuperview only the
    // local pointers are used, so the last step does not depend on this view.
    Kit::View *root = ShareMethod::getRootView();
    removeFromSuperview();
    order->present(root);
}
