#pragma once

#include "Kit/Bundle.h"
#include "Kit/Control.h"
#include "Kit/Screen.h"

#include <QPointer>
#include <functional>

namespace Kit {
class Button;
class ImageView;
class Label;
}

// The pocket-money ticket card: goods paid wholly with pocket money show it before they can be
// bought. A tap on the card claims the ticket; its close button dismisses it. The goods page and
// the buy panel both show it, each with its own card image; the text follows the edition.
class TuoTicketCard : public Kit::Control
{
    Q_OBJECT

public:
    // The card under a top bar whose bottom is `barBottom`, on a page `pageWidth` wide.
    static QRectF frameBelow(double barBottom, double pageWidth);
    // The card's text for an edition; empty for none.
    static QString textForEdition(Kit::Bundle::Edition edition);
    // The grey mask laid under the card over a host of that frame; it takes no touches.
    static Kit::View *makeMask(const QRectF &frame);

    // The card of a host page (the goods page or the buy panel) below its top bar, with the
    // running edition's text: a tap claims through the host's BuyGoodsFormTuoPiao, the close
    // button calls its AllUseCaushViewRemove, while the host lives.
    template<class Host> static TuoTicketCard *forHost(Host *host, double barBottom, const QString &imageName)
    {
        auto *card = new TuoTicketCard(frameBelow(barBottom, Kit::Screen::width()), imageName,
                                       textForEdition(Kit::Bundle::edition()));
        QPointer<Host> self(host);
        card->setClaimBlock([self] {
            if (self)
                self->BuyGoodsFormTuoPiao();
        });
        card->setCloseBlock([self] {
            if (self)
                self->AllUseCaushViewRemove();
        });
        return card;
    }

    // `imageName` empty: the card shows no picture (a bundle of no edition).
    TuoTicketCard(const QRectF &frame, const QString &imageName, const QString &text);

    // The card is tapped (claim) or closed; the host removes the card and its mask.
    void setClaimBlock(std::function<void()> block) { claimBlock = std::move(block); }
    void setCloseBlock(std::function<void()> block) { closeBlock = std::move(block); }

    // Lays the card and its mask (made on first use, over the whole host) on top of the host.
    void showOn(Kit::View *host);
    // Takes the card and its mask off the screen; both are kept for the next time.
    void dismiss();
    Kit::View *mask() const { return m_mask; }
    // A claimed ticket: the card (if any) leaves, "领取成功" shows, and `buy` runs one second
    // later (on Kit::Clock) while `context` lives.
    static void claim(TuoTicketCard *card, QObject *context, std::function<void()> buy);

    Kit::ImageView *picture() const { return m_picture; }
    Kit::Button *closeButton() const { return m_close; }
    Kit::Label *textLabel() const { return m_text; }

private:
    std::function<void()> claimBlock;
    std::function<void()> closeBlock;
    Kit::ImageView *m_picture = nullptr;
    Kit::Button *m_close = nullptr;
    Kit::Label *m_text = nullptr;
    QPointer<Kit::View> m_mask;
};
