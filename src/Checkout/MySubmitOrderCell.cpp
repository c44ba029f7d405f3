/*
 * Builds a table row for one goods line out of freshly created labels and pictures. Each fill
 * first empties the content view and then lays the parts out from top to bottom, every block
 * starting where the measured height of the one above it ends. Name and spec text are measured
 * before their labels are made, so the tags and the price move down with long texts. The labels
 * share one helper, and spec text comes from the shared cart rules with this page's own separator.
 */
#include "Checkout/MySubmitOrderCell.h"

#include "Cart/MyShoppingCartRules.h"
#include "Checkout/MySubmitOrderAmounts.h"
#include "Common/Community/ShareMethod.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Screen.h"
#include "Network/ReplyValue.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QColor goodsCellRed(255, 61, 0);
const QColor goodsCellBlue(0, 147, 252);
const QColor goodsCellGrey(116, 116, 116);

// The frame is in the parent's coordinates and the parent owns the label. The background starts
// transparent; tag labels set their colour afterwards.
Kit::Label *goodsCellLabel(const QRectF &frame, QWidget *parent, const QString &text, const QFont &font,
                           const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new Kit::Label(frame, parent);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

MySubmitOrderCell::MySubmitOrderCell(const QString &reuseIdentifier)
    : Kit::TableViewCell(Kit::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(Kit::TableViewCellSelectionStyle::None);
}

// Yields a list for a JSON array only. Empty text, text that does not parse and a JSON object all
// give an invalid QVariant, so callers can test isValid() instead of handling errors.
QVariant MySubmitOrderCell::jiexiFromJsonString(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isArray() ? QVariant(doc.array().toVariantList()) : QVariant();
}

QString MySubmitOrderCell::specText(const QString &specArray)
{
    return MyShoppingCellRules::specText(specArray, u";");
}

void MySubmitOrderCell::FillCellWith(const MyShoppingCartModel &line)
{
    const double W = Kit::Screen::width();
    Kit::View *content = contentView();
    // Detaching a child keeps it out of the next search, and deleteLater() puts its destruction
    // off until the event loop runs again. Without this step a second fill would stack its labels
    // over the old ones.
    for (QWidget *child : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    auto *picture = new Kit::ImageView(QRectF(10, 5, 70, 70), content);
    if (!line.img.isEmpty())
        picture->setImageWithURL(QUrl(line.img));

    // Measured with the same font and width as the label below, so the height fits the wrapped
    // name. W - 90 is the 85 points left of the text plus 5 on the right.
    const double nameHeight = ShareMethod::sizeWithString(line.name, Kit::systemFont(12), W - 90, 1000).height();
    auto *name = goodsCellLabel(QRectF(85, 5, W - 90, nameHeight), content, line.name, Kit::systemFont(12), Qt::black);
    name->setNumberOfLines(0);

    const QString spec = specText(line.spec_array);
    // With a name 30 points high and no spec, specTop is 40, tagTop is 45 and the price runs from
    // 60 to 90.
    const double specTop = 5 + nameHeight + 5;
    const double specHeight = spec.isEmpty() ? 0 : ShareMethod::sizeWithString(spec, Kit::systemFont(10), W - 90, 1000).height();
    auto *specLab = goodsCellLabel(QRectF(85, specTop, W - 90, specHeight), content, spec, Kit::systemFont(10), goodsCellGrey);
    specLab->setNumberOfLines(0);

    const double tagTop = specTop + specHeight + 5;
    auto *tags = new Kit::View(QRectF(85, tagTop, 0, 15), content);
    // Draws the kind on a filled 30 point block and the end date in an outlined 60 point block
    // beside it.
    const auto addTag = [&](const QString &kind, const QColor &color) {
        auto *mark = goodsCellLabel(QRectF(0, 0, 30, 15), tags, kind, Kit::boldSystemFont(10), Qt::white, Qt::AlignCenter);
        mark->setBackgroundColor(color);
        auto *end = goodsCellLabel(QRectF(30, 0, 60, 15), tags,
                                   QStringLiteral("%1截止").arg(ShareMethod::GetGWCDate(line.zend_date, true)),
                                   Kit::boldSystemFont(10), color, Qt::AlignCenter);
        end->setBorderWidth(1);
        end->setBorderColor(color);
        // The tag view starts with width 0 and grows to 90 only here. The purchase-limit box reads
        // that width to find its own left edge.
        tags->setFrame(QRectF(85, tagTop, 90, 15));
    };
    if (line.Is_special_price())
        addTag(QStringLiteral("特价"), goodsCellRed);
    if (line.isCX())
        addTag(QStringLiteral("促销"), goodsCellBlue);

    auto *price = goodsCellLabel(QRectF(85, tagTop + 15, W / 2, 30), content,
                                 QStringLiteral("￥%1").arg(MySubmitOrderAmounts::readAmount(line.cost_price).toString()),
                                 Kit::boldSystemFont(15), goodsCellRed);
    Q_UNUSED(price);

    if (line.isXG()) {
        const QString limit = QStringLiteral("限购%1台").arg(ReplyValue::intValue(line.xgnum));
        const double width = ShareMethod::sizeWithString(limit, Kit::systemFont(12), 1000, 20).width();
        // Starts 5 points after the tags: at 90 when there is no tag, because the tag view is
        // still 0 wide, and at 180 when there is one.
        auto *box = goodsCellLabel(QRectF(tags->frame().right() + 5, tagTop, width + 10, 15), content, limit,
                                   Kit::systemFont(10), Qt::black, Qt::AlignCenter);
        box->setBorderWidth(1);
        box->setBorderColor(Qt::black);
    }
    goodsCellLabel(QRectF(0, (W / 5 + 10 - 20) * 0.5, W - 30, 20), content,
                   QStringLiteral("x %1").arg(ReplyValue::intValue(line.number)), Kit::systemFont(12), goodsCellGrey,
                   Qt::AlignRight | Qt::AlignVCenter);
}
