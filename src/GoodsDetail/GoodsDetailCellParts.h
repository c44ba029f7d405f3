/*
 * Builds the small widgets that row cells are made of and empties a cell's content again. The
 * makers attach each new view to the given parent and return it, so a caller needs the pointer
 * only to change the view later.
 */
#pragma once

#include "Kit/Font.h"
#include "Kit/Label.h"
#include "Kit/View.h"

// The row cells' shared pieces: colours and the label and line makers.
namespace GoodsDetailCellParts {

inline QColor grey() { return QColor(116, 116, 116); }
inline QColor separator() { return QColor(247, 247, 247); }
inline QColor band() { return QColor(240, 240, 240); }
inline QColor lightGrey() { return QColor(170, 170, 170); }
inline QColor red() { return QColor(255, 0, 0); }

inline Kit::Label *label(Kit::View *parent, const QRectF &frame, const QFont &font,
                         const QColor &color, const QString &text = QString(),
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new Kit::Label(frame);
    l->setFont(font);
    l->setTextColor(color);
    l->setTextAlignment(alignment);
    l->setBackgroundColor(Qt::transparent);
    l->setText(text);
    parent->addSubview(l);
    return l;
}

inline Kit::View *line(Kit::View *parent, const QRectF &frame, const QColor &color)
{
    auto *v = new Kit::View(frame);
    v->setBackgroundColor(color);
    parent->addSubview(v);
    return v;
}

inline void clear(Kit::View *content)
{
    // The list is complete before the first delete, so deleting does not disturb the loop. It
    // holds direct children only: deeper ones die with their parent and would otherwise be deleted
    // twice.
    for (QWidget *child : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

} // namespace GoodsDetailCellParts
