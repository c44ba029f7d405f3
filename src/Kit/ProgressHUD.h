#pragma once

#include "Kit/View.h"

class QTimer;

namespace Kit {

class Label;

// A busy indicator with a label in a dark box, laid over a view, which it keeps from touches
// while shown.
class ProgressHUD : public View
{
    Q_OBJECT

public:
    // A HUD covering the view (not shown yet).
    explicit ProgressHUD(QWidget *view);
    ~ProgressHUD() override;

    // Makes a HUD on the view, with the text, and shows it with a fade.
    static ProgressHUD *showHUDAddedTo(QWidget *view, const QString &text);
    // Hides the topmost HUD of the view; false when it has none.
    static bool hideHUDForView(QWidget *view, bool animated = true);
    static ProgressHUD *HUDForView(QWidget *view);

    QString labelText() const;
    void setLabelText(const QString &text);

    void show(bool animated = true);
    // Fades out and deletes itself.
    void hide(bool animated = true);
    bool isHiding() const { return m_hiding; }
    // Moves the HUD onto another view, on top of its subviews, covering it.
    void moveTo(QWidget *view);

protected:
    void layoutSubviews() override;
    void presentationAlphaChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layoutBox();

    Label *m_label = nullptr;
    QTimer *m_spin = nullptr;
    int m_step = 0;
    bool m_hiding = false;
    bool m_boxPending = false;
    QRectF m_boxRect;
};

} // namespace Kit
