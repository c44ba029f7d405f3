/*
 * Declares a cell that keeps a content view at its own size, holds selected and highlighted flags
 * that subclasses can react to, and reports taps to its collection view.
 */
#pragma once

#include "Kit/CollectionReusableView.h"

namespace Kit {

class CollectionView;

// An item of a collection view. Pages add their subviews to contentView().
class CollectionViewCell : public CollectionReusableView
{
    Q_OBJECT

public:
    explicit CollectionViewCell(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    View *contentView() const { return m_contentView; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    CollectionView *collectionView() const;

protected:
    void layoutSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    View *m_contentView = nullptr;
    bool m_selected = false;
    bool m_highlighted = false;
    // Set by an accepted press and cleared by the next release; a release without it is ignored.
    bool m_pressed = false;
};

} // namespace Kit
