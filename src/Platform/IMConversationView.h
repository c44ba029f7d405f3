#pragma once

#include "Platform/IMClient.h"

#include "Kit/View.h"

#include <QPointer>

#include <functional>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Platform {

// The chat client's conversation page: a 64-point top bar (the client's own with "返回", or a
// custom top view that replaces it), the messages as bubbles (the user's on the right), and an
// input line with "发送". It follows the client's messages of its conversation while it lives.
// Placed and taken away like any page (the default back button removes it from its superview).
class IMConversationView : public Kit::View
{
    Q_OBJECT

public:
    IMConversationView(IMClient *client, const QString &conversationId, QWidget *parent = nullptr);

    QString conversationId() const { return m_conversationId; }
    // Replaces the top bar; the page takes the view over.
    void setCustomTopView(QWidget *topView);
    QWidget *topView() const { return m_topView; }
    // Makes the bubble of a message; null keeps the client's own bubble.
    void setBubbleFactory(std::function<QWidget *(const IMMessage &message, QWidget *parent)> factory);

    int messageCount() const { return m_bubbles; }
    QLineEdit *inputField() const { return m_input; }
    QPushButton *sendButton() const { return m_send; }

protected:
    void layoutSubviews() override;

private:
    void appendBubble(const IMMessage &message);
    void sendTyped();

    QPointer<IMClient> m_client;
    QString m_conversationId;
    QWidget *m_topView = nullptr;
    QScrollArea *m_scroll;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QWidget *m_inputBar;
    QLineEdit *m_input;
    QPushButton *m_send;
    std::function<QWidget *(const IMMessage &, QWidget *)> m_factory;
    int m_bubbles = 0;
};

} // namespace Platform
