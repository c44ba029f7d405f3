#pragma once

#include <QByteArray>
#include <QList>

// Cuts the bytes read from the chat socket into frames at each 0x08. Bytes are kept across reads
// until their 0x08 arrives, so a frame split over reads (even inside a character) is read whole;
// a frame that grows past the cap without ending is dropped up to its 0x08, so the buffer stays
// bounded.
class ChatFrameBuffer
{
public:
    static constexpr qsizetype defaultCap = 1024 * 1024;

    explicit ChatFrameBuffer(qsizetype cap = defaultCap) : m_cap(cap) {}

    // The message frames (see ChatFrameRules::isKeptFrame) completed by these bytes, oldest first.
    QList<QByteArray> feed(const QByteArray &bytes);
    qsizetype pending() const { return m_pending.size(); }
    void clear();

private:
    qsizetype m_cap;
    QByteArray m_pending;
    bool m_skipping = false; // inside an over-long frame, dropping until its 0x08
};
