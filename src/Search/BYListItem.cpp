/*
 * Lays out the row of sort buttons and passes taps on to the owner. The constructor takes frames,
 * tags and titles from SortBarRules; a tap runs through btnClicked, which lets SortBarRules::tap
 * work on the shared m_state, repaints the buttons and then calls the stored callback.
 */
#include "Search/BYListItem.h"

#include "Kit/Button.h"
#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Search/ButtonWithPic.h"

namespace {

const QColor sortBarRed(255, 61, 0);
const QColor sortBarGrey(116, 116, 116);

} // namespace

BYListItem::BYListItem(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
    setBackgroundColor(Qt::white);
    const QList<QRectF> frames = SortBarRules::buttonFrames(frame.size());
    const QList<int> tags = SortBarRules::tagsInOrder();
    // Frames and tags are matched by position, so both lists must keep the same order and length.
    for (int i = 0; i < tags.size(); ++i) {
        Kit::Button *button = nullptr;
        if (tags[i] == SortBarRules::Price) {
            priceButton = new ButtonWithPic(frames[i], this);
            priceButton->m_tag = 0;
            priceButton->setImage(m_state.priceImage);
            button = priceButton;
        } else {
            button = new Kit::Button(frames[i], this);
        }
        button->setTag(tags[i]);
        button->setTitle(SortBarRules::titleForTag(tags[i]));
        button->setTitleColor(tags[i] == SortBarRules::Overall ? sortBarRed : sortBarGrey);
        button->setBackgroundColor(Qt::transparent);
        button->titleLabel()->setFont(Kit::systemFont(13));
        button->addTarget(this, [this, button] { btnClicked(button); });
        arrayItem.append(button);
    }
    btnZH = arrayItem.first();
}

void BYListItem::setSortButtonClicked(std::function<void(int, bool)> block)
{
    sortButtonClicked = std::move(block);
}

void BYListItem::btnClicked(Kit::Button *button)
{
    // Every title goes grey first, so only the tapped one ends up red.
    for (Kit::Button *item : std::as_const(arrayItem))
        item->setTitleColor(sortBarGrey);
    const SortBarRules::TapResult result = SortBarRules::tap(m_state, button->tag());
    // Runs for a tap on any button, so the arrow follows m_state also when another sort is chosen.
    priceButton->m_tag = m_state.priceDirection;
    priceButton->setImage(m_state.priceImage);
    button->setTitleColor(sortBarRed);
    if (sortButtonClicked)
        sortButtonClicked(result.index, result.priceUp);
}
