#pragma once

#include "Cart/Models/AddressInfo.h"
#include "Common/Money.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>

namespace Kit {
class AttributedText;
class Button;
class Label;
class Switch;
class TextField;
class TextFieldDelegate;
class View;
} // namespace Kit
class QObject;
class QWidget;
class SubProductInfo;

// The pieces both order confirmations (the goods-list cashier's and the cross-border page) lay
// out the same way: rows and their labels, a goods row, the delivery row, the invoice panel and
// its content buttons, the pocket-money tip and the way to choose or add an address.
namespace OrderFormParts {

QColor grey();
Kit::Label *label(const QRectF &frame, QWidget *parent, const QString &text, double size, const QColor &color = grey());
// A white row of the full width.
Kit::View *row(double height, int tag, QWidget *parent);
// The switch at the right end of a row.
Kit::Switch *rowSwitch(int tag, QWidget *parent);
void place(QWidget *view, double y);
void resize(Kit::View *view, double height);
// Removes every child of a block.
void clear(Kit::View *block);
// "-12.30元" of a deduction.
QString minus(Money amount);

// The address area without an address: the empty-list picture and "您暂时没有地址，新增？？？";
// a tap anywhere on it goes to `tapped`.
void noAddressBlock(Kit::View *area, QObject *context, const std::function<void()> &tapped);
// Shows every child of the area (they are made while it is laid out).
void showChildren(Kit::View *area);

// Goods row `index` (90 high for the first, 70 for the others) at `y`: picture, name, price by
// points kind, the "特价"/"促销" and "私" marks, spec and count.
Kit::View *goodsRow(const SubProductInfo &line, int index, double y, bool fromScoreMall, QWidget *parent);

// "快递" (red, tag 4201) and "自提" (grey, tag 4202) under the "配送方式" title at `y`; a tap
// goes to `tapped`. Returns the row.
Kit::View *deliveryRow(double y, QWidget *parent, QObject *context, const std::function<void(Kit::Button *)> &tapped);

// The invoice panel (tag 10704, 140 high, hidden): paper type, the title field (tag 16004)
// with its preset, and the "发票内容:" caption the content buttons go under.
struct InvoicePanel
{
    Kit::View *view = nullptr;
    Kit::TextField *titleField = nullptr;
    Kit::Label *contentLabel = nullptr;
};
InvoicePanel invoicePanel(QWidget *parent, const QString &titlePreset, Kit::TextFieldDelegate *delegate);
// Content button `index` after `previous` (nullptr for the first, which is red and narrower).
Kit::Button *invoiceContentButton(Kit::View *panel, Kit::Label *contentLabel, Kit::Button *previous,
                                  const QString &text, int tag);
// Marks `chosen` red and every other button grey.
void markInvoiceContent(const QList<Kit::Button *> &buttons, Kit::Button *chosen);

// The deduction rows under the goods: coupon (its button disabled with the reason of the last
// rule that applies: special goods, points goods, a pocket-money-only line), balance with its
// switch and amount field, the pocket-money title row and panel, and the gold-ticket row. The
// coupon button's tap goes to `tapped`; the switches are the caller's to connect.
struct DeductionRows
{
    Kit::View *yhView = nullptr;
    Kit::Label *yhqLabel = nullptr;
    Kit::Button *yhqButton = nullptr;
    Kit::View *yeView = nullptr;
    Kit::Label *yeLabel = nullptr;
    Kit::Switch *yeSwitch = nullptr;
    Kit::Label *yeUnavailable = nullptr;
    Kit::TextField *yeTextField = nullptr;
    Kit::View *doughTitleView = nullptr;
    Kit::Label *doughLabel = nullptr;
    Kit::Switch *doughSwitch = nullptr;
    Kit::View *doughView = nullptr;
    Kit::TextField *doughTextField = nullptr;
    Kit::Label *tipdoughLabel = nullptr;
    Kit::View *goldenView = nullptr;
    Kit::Label *goldCountLabel = nullptr;
    Kit::Label *goldenLabel = nullptr;
};
struct DeductionTerms
{
    bool specialGoods = false;
    bool fromScoreMall = false;
    bool allDough = false;
};
DeductionRows deductionRows(QWidget *parent, const DeductionTerms &terms, Kit::TextFieldDelegate *delegate,
                            QObject *context, const std::function<void(Kit::Button *)> &tapped);

// "元私房钱，使用X元" with the amount in red.
Kit::AttributedText doughTip(Money amount);

// The address choice of an order page: the picker when the buyer has addresses (`picked` with
// the address and its row; `chosenId` with an id, or nothing when left without a choice), else
// the new-address editor for a first address (`chosenId` with the saved id). Both callbacks
// run only while `guard` lives.
void chooseAddress(bool hasAddress, int row, bool fromSea, QObject *guard,
                   const std::function<void(const std::shared_ptr<AddressInfo> &, int)> &picked,
                   const std::function<void(const QVariant &)> &chosenId);

} // namespace OrderFormParts
