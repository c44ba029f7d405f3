#pragma once

#include <QString>

class ChartContentView;

// Told of presses on a chat bubble view, with the bubble's text. Both are optional.
class ChartContentViewDelegate
{
public:
    virtual ~ChartContentViewDelegate() = default;
    virtual void chartContentViewLongPress(ChartContentView *view, const QString &content)
    {
        Q_UNUSED(view)
        Q_UNUSED(content)
    }
    virtual void chartContentViewTapPress(ChartContentView *view, const QString &content)
    {
        Q_UNUSED(view)
        Q_UNUSED(content)
    }
};
