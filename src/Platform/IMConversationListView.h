#pragma once

#include "Kit/View.h"

#include <QPointer>
#include <QString>

#include <functional>

class QVBoxLayout;

namespace Platform {

class IMClient;

// The chat client's list of conversations: one row per conversation (its person, and the last
// message when there is one); choosing a row hands its conversation id to the selection block.
class IMConversationListView : public Kit::View
{
    Q_OBJECT

public:
    using SelectItemBlock = std::function<void(const QString &conversationId)>;
    IMConversationListView(IMClient *client, SelectItemBlock block, QWidget *parent = nullptr);

    // Rebuilds the rows from the client's conversations.
    void reload();
    int rowCount() const { return m_rows; }
    // Chooses a row, as a tap does.
    void selectRow(int row);

protected:
    void layoutSubviews() override;

private:
    QPointer<IMClient> m_client;
    SelectItemBlock m_block;
    QWidget *m_list;
    QVBoxLayout *m_layout;
    QStringList m_ids;
    int m_rows = 0;
};

} // namespace Platform
