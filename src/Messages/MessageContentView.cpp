#include "Messages/MessageContentView.h"

#include "Kit/Font.h"
#include "Kit/ImageLoader.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>

namespace {

// A document that loads nothing by itself: pictures come only from what the view added.
class MessageContentDocument : public QTextDocument
{
public:
    QHash<QUrl, QPixmap> pictures;
    QSet<QUrl> asked;

protected:
    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        if (const auto it = pictures.constFind(name); it != pictures.constEnd() && !it.value().isNull())
            return it.value();
        if (!pictures.contains(name))
            asked.insert(name);
        // A blank stands in, so no broken-picture mark shows and no file is ever looked for.
        QPixmap blank(1, 1);
        blank.fill(Qt::transparent);
        return blank;
    }
};

MessageContentDocument *contentDocument(const std::unique_ptr<QTextDocument> &d)
{
    return static_cast<MessageContentDocument *>(d.get());
}

} // namespace

MessageContentView::MessageContentView(const QRectF &frame, QWidget *parent)
    : Kit::View(frame, parent)
    , m_document(std::make_unique<MessageContentDocument>())
{
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(Kit::systemFont(m_fontSize));
}

MessageContentView::~MessageContentView() = default;

void MessageContentView::setBaseFontSize(double size)
{
    m_fontSize = size;
    m_document->setDefaultFont(Kit::systemFont(size));
}

void MessageContentView::loadHTMLString(const QString &html)
{
    m_html = html;
    m_loading = true;
    const int generation = ++m_generation;
    QPointer<MessageContentView> self(this);
    QTimer::singleShot(0, this, [self, generation] {
        if (!self || generation != self->m_generation)
            return;
        self->layOut();
        auto *doc = contentDocument(self->m_document);
        // Remote pictures first; any other address (a file, a resource, data) stays blank.
        QList<QUrl> remote;
        for (const QUrl &url : std::as_const(doc->asked))
            if (Kit::ImageLoader::isRemoteImageAddress(url) && !doc->pictures.contains(url))
                remote.append(url);
        doc->asked.clear();
        self->m_pending = int(remote.size());
        if (remote.isEmpty()) {
            self->finishLoad(generation);
            return;
        }
        for (const QUrl &url : remote) {
            Kit::ImageLoader::shared().load(url, self, [self, url, generation](const QPixmap &picture) {
                if (!self || generation != self->m_generation)
                    return;
                contentDocument(self->m_document)->pictures.insert(url, picture);
                if (--self->m_pending == 0) {
                    self->layOut();
                    self->finishLoad(generation);
                }
            });
        }
    });
}

void MessageContentView::layOut()
{
    auto *doc = contentDocument(m_document);
    doc->setDefaultFont(Kit::systemFont(m_fontSize));
    // Rich text only: a plain-text guess would show the markup. Scripts are taken out whole,
    // so that not even their text shows.
    static const QRegularExpression scripts(QStringLiteral("<script\\b[^>]*>.*?(</script\\s*>|$)"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    doc->setHtml(QString(m_html).remove(scripts));
    doc->setTextWidth(frame().width());
    // Force the layout now, so that pictures are asked for before the load ends.
    doc->documentLayout()->documentSize();
    update();
}

void MessageContentView::finishLoad(int generation)
{
    if (generation != m_generation)
        return;
    m_loading = false;
    m_loaded = true;
    update();
    if (finished)
        finished();
}

double MessageContentView::fittingHeight() const
{
    if (!m_loaded)
        return 1;
    m_document->setTextWidth(frame().width());
    return std::ceil(m_document->size().height());
}

QString MessageContentView::plainText() const
{
    return m_loaded ? m_document->toPlainText() : QString();
}

void MessageContentView::paintEvent(QPaintEvent *event)
{
    Kit::View::paintEvent(event);
    if (!m_loaded)
        return;
    QPainter painter(this);
    m_document->setTextWidth(width());
    m_document->drawContents(&painter, QRectF(QPointF(0, 0), size()));
}
