/*
 * Stores the opening data of a page and adds the page to its superview, reading the leading array
 * elements leniently.
 */
#include "Common/SuperView.h"

#include "Common/PageName.h"

SuperView::SuperView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
{
}

SuperView::SuperView(const QRectF &frame, qint64)
    : Kit::View(frame)
{
}

SuperView::SuperView(const QRectF &frame, const QVariantList &data)
    : Kit::View(frame)
    , superType(superTypeFromData(data))
    , superData(data)
{
}

void SuperView::present(Kit::View *superview)
{
    if (!superview)
        superview = Kit::View::rootView();
    if (superview)
        superview->addSubview(this);
}

QString SuperView::pageName() const { return PageName(this); }

// {2, 3} gives 2, while an empty array or {"abc"} leaves ok false and gives the fallback. A valid
// 0 is kept.
qint64 SuperView::showTypeFromData(const QVariantList &data, qint64 fallback)
{
    bool ok = false;
    const qint64 value = data.isEmpty() ? 0 : data.at(0).toLongLong(&ok);
    return ok ? value : fallback;
}

// A one-element array gives mode 0, as does a non-numeric element.
int SuperView::superTypeFromData(const QVariantList &data)
{
    return data.size() > 1 ? data.at(1).toInt() : 0;
}
