/*
 * Swaps file descriptor 2 for a temporary file while an object lives, so output is caught however
 * it is written; text() or the destructor swaps it back.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

// Collects what is written to stderr while it lives (for checking the messages of fall-backs).
class StderrCapture
{
public:
    StderrCapture()
    {
        m_file.open();
        // Text still buffered belongs to the real stderr.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }

    QString text()
    {
        restore();
        QFile in(m_file.fileName());
        in.open(QIODevice::ReadOnly);
        return QString::fromUtf8(in.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        // Makes a second call, such as the destructor after text(), do nothing.
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};
