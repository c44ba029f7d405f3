#pragma once

#include "Kit/View.h"

#include <QPixmap>
#include <QPointer>
#include <functional>

class QVariantAnimation;

namespace Kit {

struct PopMenuItem
{
    QString title;
    QString image; // a named image, may be empty
};

// The pop-up menu service: one menu at a time over the whole screen, on a black backdrop at
// 10 % opacity. The menu grows out of its anchor point over 0.3 s and shrinks back into it over
// 0.15 s when it closes. Choosing a row calls the action with the row's index and then closes
// the menu; a touch on the backdrop closes it without a choice. Showing a menu first closes
// the one shown.
class PopMenu : public View
{
    Q_OBJECT

public:
    // A list of titled rows (40 points each, `width` wide) whose top-right corner lies at
    // `anchor` (screen points), with a small arrow above it pointing up. The action runs while
    // `context` lives (null: always).
    static PopMenu *showMenu(const QPointF &anchor, double width, const QList<PopMenuItem> &items,
                             QObject *context, std::function<void(int index)> action);
    // Any view laid out in screen points (a page's own menu rows), shown the same way; it
    // reports its choice by itself and calls hide().
    static PopMenu *showContent(View *content, const QPointF &anchor);
    static void hide();
    static PopMenu *current();

    View *content() const { return m_content; }
    // The row rectangle in screen points (showMenu only).
    QRectF rowRect(int index) const;
    // 0 while hidden, 1 when fully grown (follows the animation).
    double scale() const { return m_scale; }
    bool isClosing() const { return m_closing; }

    static constexpr double showSeconds = 0.3;
    static constexpr double hideSeconds = 0.15;
    static constexpr double rowHeight = 40;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    PopMenu(View *content, const QPointF &anchor);
    void open();
    void close();
    void runScale(double from, double to, double seconds, std::function<void()> done);
    friend class PopMenuList;
    void choose(int index);

    QPointer<View> m_content;
    QPointF m_anchor; // in this view's coordinates
    QPixmap m_snapshot;
    double m_scale = 0;
    bool m_closing = false;
    QVariantAnimation *m_animation = nullptr;
    QPointer<QObject> m_context;
    bool m_hasContext = false;
    std::function<void(int)> m_action;
};

} // namespace Kit
