#pragma once

#include <QString>
#include <QVariant>

namespace Kit {
class Label;
class View;
}

// The body of a page whose own work comes later: its class name and the data it was opened
// with, so that every route that opens it can be followed and checked.
class PlaceholderBody
{
public:
    // Lays the two labels into the view from `top` down; returns the data label.
    static Kit::Label *fill(Kit::View *page, const QString &className, const QString &dataText,
                            double top = 80);
    // A readable text of opening data (lists and dictionaries as JSON, others as text).
    static QString describe(const QVariant &data);
    // The label tags, so that tests find them.
    static constexpr int NameTag = 990001;
    static constexpr int DataTag = 990002;
};
