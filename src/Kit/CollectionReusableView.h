#pragma once

#include "Kit/View.h"

namespace Kit {

// A view that a collection view shows and reuses by identifier (section headers and footers;
// the base of its cells).
class CollectionReusableView : public View
{
    Q_OBJECT

public:
    explicit CollectionReusableView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }
    // Called when the collection view hands the view out again.
    virtual void prepareForReuse() { }

private:
    QString m_reuseIdentifier;
};

} // namespace Kit
