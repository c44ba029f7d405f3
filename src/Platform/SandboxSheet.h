#pragma once

#include "Kit/View.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Platform {

// The small sheet that a local outside client shows where the real client would take over the
// screen ("沙箱支付" with the amount and pay / cancel / fail). It lies over the whole root view;
// each button gives an answer, and closing the sheet any other way (its close button, a tap
// beside it, the sheet being taken away) gives the empty answer, exactly once.
class SandboxSheet : public Kit::View
{
    Q_OBJECT

public:
    struct Choice
    {
        QString title;
        QString answer;
    };

    SandboxSheet(const QString &title, const QStringList &lines, const QList<Choice> &choices);
    ~SandboxSheet() override;

    // A picture shown above the lines (a share image); call before show().
    void setImage(const QImage &image);
    // An editable line (a nickname, a share text); call before show().
    QLineEdit *addTextField(const QString &placeholder, const QString &text);
    QString textFieldText() const;

    // Shows the sheet over the root view, or as a window of its own when there is none.
    void show(std::function<void(const QString &answer)> answered);

    QPushButton *buttonWithTitle(const QString &title) const;
    QPushButton *closeButton() const { return m_close; }
    // Answers as a button would (empty: closed without an answer) and takes the sheet away.
    void answer(const QString &answer);

    // The sheet now showing, if any (the last one shown).
    static SandboxSheet *visibleSheet();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void layoutSubviews() override;

private:
    void finish(const QString &answer);

    QWidget *m_panel;
    QVBoxLayout *m_layout;
    QPushButton *m_close;
    QLineEdit *m_field = nullptr;
    QList<QPushButton *> m_buttons;
    std::function<void(const QString &)> m_answered;
    bool m_done = false;
    QWidget *m_ownWindow = nullptr;
};

} // namespace Platform
