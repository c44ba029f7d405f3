#pragma once

#include "Kit/View.h"

#include <QHash>
#include <QSet>
#include <QUrl>
#include <functional>
#include <memory>

class QTextDocument;

// The HTML content of a message card, laid out by Qt's rich-text document instead of a
// browser view: the server's text shows inside the app, so nothing in it runs (scripts, forms
// and links are inert) and nothing is read from local files; only http(s) pictures are
// fetched, through the image loader. Not interactive.
//
// A load is asynchronous, like a web view's: the text is laid out on a later turn of the event
// loop, once every picture it names has come (or failed), and then `finished` runs once.
class MessageContentView : public Kit::View
{
    Q_OBJECT

public:
    explicit MessageContentView(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~MessageContentView() override;

    // The base font size of the text, in points (before or after a load).
    void setBaseFontSize(double size);
    void loadHTMLString(const QString &html);
    bool isLoading() const { return m_loading; }
    // The height the laid-out content needs at the view's width (1 before the first load ends).
    double fittingHeight() const;
    // The plain text shown (for tests and accessibility).
    QString plainText() const;

    std::function<void()> finished;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layOut();
    void finishLoad(int generation);

    std::unique_ptr<QTextDocument> m_document;
    QString m_html;
    double m_fontSize = 15;
    bool m_loading = false;
    bool m_loaded = false;
    int m_generation = 0;
    int m_pending = 0;
};
