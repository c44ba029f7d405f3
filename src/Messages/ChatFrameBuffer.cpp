/*
 * Splits a byte stream at its end bytes, either collecting into m_pending or, once the cap is
 * passed, skipping to the next end byte. Both states outlive a call, so clear() must come before
 * bytes of an unrelated stream.
 */
#include "Messages/ChatFrameBuffer.h"

#include "Messages/ChatFrameRules.h"

QList<QByteArray> ChatFrameBuffer::feed(const QByteArray &bytes)
{
    QList<QByteArray> frames;
    qsizetype from = 0;
    while (from < bytes.size()) {
        const qsizetype end = bytes.indexOf(ChatFrameRules::frameEnd, from);
        if (end < 0) {
            if (!m_skipping) {
                m_pending.append(bytes.constData() + from, bytes.size() - from);
                if (m_pending.size() > m_cap) {
                    m_pending.clear();
                    m_skipping = true;
                }
            }
            break;
        }
        if (!m_skipping) {
            m_pending.append(bytes.constData() + from, end - from);
            // A frame can cross the cap in the same read that ends it, so the size is checked here
            // too.
            if (m_pending.size() <= m_cap && ChatFrameRules::isKeptFrame(m_pending))
                frames.append(m_pending);
        }
        m_pending.clear();
        m_skipping = false;
        from = end + 1;
    }
    return frames;
}

void ChatFrameBuffer::clear()
{
    m_pending.clear();
    m_skipping = false;
}
