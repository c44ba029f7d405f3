#pragma once

#include "Kit/ScrollView.h"

namespace Kit {

class WebView;

// The scroll view a web view carries its page on, so that a refresh header can hang over the
// top of the page: the content is the page at the web view's size, and the view moves only
// to pull the header into sight, by a downward drag while the page stands at its top. Other
// drags leave it where it is.
class WebScrollView : public ScrollView
{
    Q_OBJECT

public:
    explicit WebScrollView(WebView *owner);

    // Whether the page is scrolled to its top, where a pull can begin.
    bool isPageAtTop() const;

protected:
    bool pressBegan(QWidget *target) override;
    bool panShouldBegin(QWidget *target, Qt::Orientation axis) override;
    void panBegan(Qt::Orientation axis) override;
    void panMoved(const QPointF &fingerDelta) override;
    void panEnded(const QPointF &velocity) override;

private:
    bool isPulledOpen() const;

    WebView *m_owner;
    bool m_panAccepted = false; // the gesture asked for began at the page's top
    bool m_mayPull = false;     // the gesture under way may pull
    bool m_pulling = false;     // ... and has moved the view
};

} // namespace Kit
