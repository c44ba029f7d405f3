/*
 * Shows the client's conversations as a column of flat buttons. reload() takes a snapshot of the
 * ids and builds one button for each, and selectRow() uses that snapshot to turn a row into an id
 * for the block. Every message added to the client rebuilds all the rows.
 */
#include "Platform/IMConversationListView.h"

#include "Platform/IMClient.h"

#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

namespace Platform {

IMConversationListView::IMConversationListView(IMClient *client, SelectItemBlock block,
                                               QWidget *parent)
    : Kit::View(QRectF(), parent)
    , m_client(client)
    , m_block(std::move(block))
    , m_list(new QWidget(this))
    , m_layout(new QVBoxLayout(m_list))
{
    setBackgroundColor(Qt::white);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    reload();
    if (m_client)
        connect(m_client, &IMClient::messageAdded, this, [this] { reload(); });
}

void IMConversationListView::reload()
{
    // Deleting a layout item does not delete its widget, so both are deleted. takeAt(0) returns
    // null once the layout is empty.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Without a client there are no ids, so the loop below never touches the null pointer.
    m_ids = m_client ? m_client->conversationIds() : QStringList();
    m_rows = int(m_ids.size());
    for (int i = 0; i < m_rows; ++i) {
        const QString id = m_ids.at(i);
        const QList<IMMessage> messages = m_client->messages(id);
        QString text = m_client->personOfConversation(id).personId;
        if (!messages.isEmpty())
            text += QLatin1Char('\n') + (messages.last().isCustom ? messages.last().customSummary
                                                                  : messages.last().text);
        auto *row = new QPushButton(text, m_list);
        row->setFlat(true);
        row->setMinimumHeight(60);
        row->setStyleSheet(QStringLiteral("text-align:left;padding-left:12px;"
                                          "border-bottom:1px solid #ddd;"));
        connect(row, &QPushButton::clicked, this, [this, i] { selectRow(i); });
        m_layout->addWidget(row);
    }
    // The height of the list depends on the row count, so it is set again after each rebuild.
    layoutSubviews();
}

void IMConversationListView::layoutSubviews()
{
    // Must match the 60 of the rows' minimum height: 3 rows give 180, and an empty list still
    // keeps 60.
    m_list->setGeometry(0, 0, int(frame().width()), qMax(1, m_rows) * 60);
}

void IMConversationListView::selectRow(int row)
{
    if (row < 0 || row >= m_rows || !m_block)
        return;
    m_block(m_ids.at(row));
}

} // namespace Platform
