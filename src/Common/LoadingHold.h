#pragma once

class QWidget;

// The shared loading indicator held over one page while it loads: held at most once at a time
// and let go with its holder, so a page closed while it loads leaves no indicator behind.
class LoadingHold
{
public:
    explicit LoadingHold(QWidget *page) : m_page(page) { }
    ~LoadingHold() { release(); }
    LoadingHold(const LoadingHold &) = delete;
    LoadingHold &operator=(const LoadingHold &) = delete;

    void hold();
    void release();
    bool isHeld() const { return m_held; }

private:
    QWidget *m_page;
    bool m_held = false;
};
