/*
 * Shows a ticket picture over a grey mask and passes taps on to its owner. showOn puts mask and
 * card on a host view, and dismiss only hides them, so the same card can be shown again. The
 * constructor ties the close button to closeBlock and the card itself to claimBlock; both are
 * looked up at tap time, so they may be set after construction, and an unset one makes the tap do
 * nothing.
 */
#include "GoodsDetail/TuoTicketCard.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"
#include "Kit/Timer.h"
#include "Kit/Toast.h"

// Margins of 40 on both sides and a height of 1.5 times the width: a 375-point page gives 295 by
// 442.5.
QRectF TuoTicketCard::frameBelow(double barBottom, double pageWidth)
{
    const double w = pageWidth - 80;
    return QRectF(40, barBottom + 20, w, 1.5 * w);
}

QString TuoTicketCard::textForEdition(Kit::Bundle::Edition edition)
{
    QString ticket;
    switch (edition) {
    case Kit::Bundle::Edition::Tovima:
        ticket = QStringLiteral("托票");
        break;
    case Kit::Bundle::Edition::Lunebra:
        ticket = QStringLiteral("露票");
        break;
    case Kit::Bundle::Edition::Q7R2:
        ticket = QStringLiteral("Q票");
        break;
    case Kit::Bundle::Edition::Velhar:
        ticket = QStringLiteral("维票");
        break;
    case Kit::Bundle::Edition::None:
        return QString();
    }
    // One arg call fills both places of "%1" with the same ticket name.
    return QStringLiteral("私房钱直接全额购买商品需要先领取对应“%1”后才能获得购买资格，“%1”限时免费，先到先得")
        .arg(ticket);
}

Kit::View *TuoTicketCard::makeMask(const QRectF &frame)
{
    auto *mask = new Kit::View(frame);
    QColor grey = QColor::fromRgbF(0.4, 0.4, 0.4);
    grey.setAlphaF(0.4);
    mask->setBackgroundColor(grey);
    mask->setUserInteractionEnabled(false);
    return mask;
}

void TuoTicketCard::showOn(Kit::View *host)
{
    // The mask is made on the first call, at the host's size then, and reused afterwards.
    if (!m_mask) {
        m_mask = makeMask(host->rect());
        host->addSubview(m_mask);
    }
    if (parentWidget() != host)
        host->addSubview(this);
    m_mask->setHidden(false);
    setHidden(false);
    // Mask first, card second: the reverse order would leave the card under the mask.
    host->bringSubviewToFront(m_mask);
    host->bringSubviewToFront(this);
}

void TuoTicketCard::dismiss()
{
    if (m_mask)
        m_mask->setHidden(true);
    setHidden(true);
}

void TuoTicketCard::claim(TuoTicketCard *card, QObject *context, std::function<void()> buy)
{
    // Without a card the toast and the delayed purchase still go ahead.
    if (card)
        card->dismiss();
    Kit::Toast::show(QStringLiteral("领取成功"));
    Kit::Timer::singleShot(1000, context, std::move(buy));
}

TuoTicketCard::TuoTicketCard(const QRectF &frame, const QString &imageName, const QString &text)
    : Kit::Control(frame)
{
    const double w = frame.width();
    const double h = frame.height();
    setCornerRadius(5);
    setClipsToBounds(true);

    m_picture = new Kit::ImageView(QRectF(0, 0, w, h));
    if (!imageName.isEmpty())
        m_picture->setImageNamed(imageName);
    addSubview(m_picture);

    m_text = new Kit::Label(QRectF(10, h - 60, w - 20, 60));
    m_text->setFont(Kit::systemFont(12));
    m_text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setNumberOfLines(0);
    m_text->setBackgroundColor(Qt::transparent);
    m_text->setTextColor(QColor(254, 245, 61));
    m_text->setText(text);
    m_text->setUserInteractionEnabled(false);
    addSubview(m_text);

    m_close = new Kit::Button(QRectF(w - 40, 10, 30, 30));
    m_close->setImage(QStringLiteral("ico_cancel"));
    m_close->addTarget(this, [this] {
        if (closeBlock)
            closeBlock();
    });
    addSubview(m_close);

    addTarget(this, [this] {
        if (claimBlock)
            claimBlock();
    });
}
