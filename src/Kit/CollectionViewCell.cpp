/*
 * Turns a press and release inside a cell into a tap for its collection view, highlighting the
 * cell in between.
 */
#include "Kit/CollectionViewCell.h"

#include "Kit/CollectionView.h"

#include <QMouseEvent>

namespace Kit {

CollectionViewCell::CollectionViewCell(const QRectF &frame, QWidget *parent)
    : CollectionReusableView(frame, parent)
{
    m_contentView = new View(bounds(), this);
}

CollectionView *CollectionViewCell::collectionView() const
{
    // Only a direct parent counts; with another widget in between this gives null and presses are
    // ignored.
    return qobject_cast<CollectionView *>(parentWidget());
}

void CollectionViewCell::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void CollectionViewCell::layoutSubviews() { m_contentView->setFrame(bounds()); }

void CollectionViewCell::mousePressEvent(QMouseEvent *event)
{
    if (!collectionView()) {
        event->ignore();
        return;
    }
    event->accept();
    m_pressed = true;
    setHighlighted(true);
}

void CollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    setHighlighted(false);
    // The press state is cleared first, so a release outside the cell ends the highlight without
    // reporting a tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    if (CollectionView *cv = collectionView())
        cv->cellTapped(this);
}

} // namespace Kit
