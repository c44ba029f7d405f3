/*
 * Keeps titles, colours, images and backgrounds in one map per kind, keyed by control state, and
 * shows the entries that fit the current state. Setters of content store a value and call
 * refresh(), which copies the chosen title and image into the two child views and then calls
 * layoutSubviews() to place them; setters of insets and alignment need just the layout. The
 * background has no child view: paintEvent() picks and draws it. Remote images go into the same
 * map as plain ones, with a counter per state deciding whether a late answer still counts.
 */
#include "Kit/Button.h"

#include "Kit/Font.h"
#include "Kit/Image.h"
#include "Kit/ImageLoader.h"
#include "Kit/ImageView.h"
#include "Kit/Label.h"

#include <QPainter>
#include <QPointer>

namespace Kit {

namespace {

// SourceAtop paints black only where the picture has pixels, so transparent corners stay
// transparent. Alpha 85 of 255 is a third: a channel of 255 drops to 170. Painting detaches the
// copy, so the source is unchanged.
QPixmap darkened(const QPixmap &source)
{
    if (source.isNull())
        return source;
    QPixmap out = source;
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(QRectF(QPointF(0, 0), Image::size(out)), QColor(0, 0, 0, 85));
    return out;
}

QPixmap faded(const QPixmap &source)
{
    if (source.isNull())
        return source;
    QPixmap out(source.size());
    // Must match the source before painting. A 40x40 pixmap of ratio 2 draws as 20x20 points,
    // which would fill just a quarter of a 40x40 target of ratio 1.
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(0.5);
    p.drawPixmap(0, 0, source);
    return out;
}

} // namespace

Button::Button(const QRectF &frame, QWidget *parent)
    : Control(frame, parent)
{
    m_imageView = new ImageView(QRectF(), this);
    m_imageView->setHidden(true);
    m_titleLabel = new Label(QRectF(), this);
    m_titleLabel->setFont(systemFont(15));
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateMiddle);
    m_titleLabel->setHidden(true);
    // The base entry that lookup() ends on, so a title is white in any state without a colour of
    // its own.
    m_titleColors.insert(int(ControlState::Normal), Qt::white);
    // Catches changes made directly on titleLabel(), such as its font, which alter the space the
    // title needs. Connected after the setup above, so those calls cannot start a layout.
    connect(m_titleLabel, &Label::contentChanged, this, [this] {
        if (!m_refreshing)
            layoutSubviews();
    });
}

Button::~Button() = default;

// The exact entry without any fallback; an unset state gives a null text, invalid colour or null
// pixmap.
template<class T> T Button::valueFor(const QHash<int, T> &map, ControlState state) const
{
    const auto it = map.constFind(int(state));
    return it == map.constEnd() ? T() : *it;
}

// Tries the full state, then Selected if that bit is set, then Normal. Selected with Highlighted
// thus falls back to the Selected entry, while Highlighted alone goes straight to Normal. An entry
// that exists but is empty ends the search: an empty title set for Highlighted hides the title
// while pressed.
template<class T> T Button::lookup(const QHash<int, T> &map) const
{
    const ControlState s = state();
    for (ControlState candidate : { s, ControlState::Selected, ControlState::Normal }) {
        if (candidate == ControlState::Selected && !(s & ControlState::Selected))
            continue;
        const auto it = map.constFind(int(candidate));
        if (it != map.constEnd())
            return *it;
    }
    return T();
}

void Button::setTitle(const QString &title, ControlState state)
{
    m_titles.insert(int(state), title);
    refresh();
}

QString Button::title(ControlState state) const { return valueFor(m_titles, state); }
QString Button::currentTitle() const { return lookup(m_titles); }

void Button::setTitleColor(const QColor &color, ControlState state)
{
    m_titleColors.insert(int(state), color);
    refresh();
}

QColor Button::titleColor(ControlState state) const { return valueFor(m_titleColors, state); }
QColor Button::currentTitleColor() const { return lookup(m_titleColors); }

void Button::setImage(const QString &name, ControlState state)
{
    setImage(Image::named(name), state);
}

void Button::setImage(const QPixmap &image, ControlState state)
{
    // Makes any load still under way for this state out of date; other states have their own
    // counters.
    ++m_imageGenerations[int(state)];
    m_imageURLs.remove(int(state));
    m_images.insert(int(state), image);
    refresh();
}

void Button::setImageWithURL(const QUrl &url, ControlState state, const QString &placeholderName,
                             std::function<void(bool)> completed)
{
    const int key = int(state);
    // If a second address follows while the first loads, the counter goes from 1 to 2, and the
    // answer carrying 1 is dropped.
    const quint64 generation = ++m_imageGenerations[key];
    m_imageURLs.insert(key, url);
    ImageLoader &loader = ImageLoader::shared();
    const QPixmap cached = loader.cachedImage(url);
    // Without a placeholder a null pixmap is stored, not nothing, so this state shows no image
    // during the load instead of falling back to another state's.
    m_images.insert(key, !cached.isNull()        ? cached
                             : placeholderName.isEmpty() ? QPixmap()
                                                         : Image::named(placeholderName));
    refresh();
    if (!cached.isNull()) {
        if (completed) {
            QPointer<Button> self(this);
            // Queued so that the callback runs after this method has returned, even for a cached
            // picture. The counter is compared again then, because another image may have been set
            // in between.
            QMetaObject::invokeMethod(
                    this,
                    [self, key, generation, completed] {
                        if (self && self->m_imageGenerations.value(key) == generation)
                            completed(true);
                    },
                    Qt::QueuedConnection);
        }
        return;
    }
    loader.load(url, this, [this, key, generation, completed](const QPixmap &image) {
        if (m_imageGenerations.value(key) != generation)
            return; // a newer image was set meanwhile (a reused cell)
        if (!image.isNull()) {
            m_images.insert(key, image);
            refresh();
        }
        // Also reached on failure, with false; the placeholder stays in the map.
        if (completed)
            completed(!image.isNull());
    });
}

QUrl Button::imageURL(ControlState state) const { return m_imageURLs.value(int(state)); }

QPixmap Button::image(ControlState state) const { return valueFor(m_images, state); }
QPixmap Button::currentImage() const { return lookup(m_images); }

void Button::setBackgroundImage(const QString &name, ControlState state)
{
    setBackgroundImage(Image::named(name), state);
}

void Button::setBackgroundImage(const QPixmap &image, ControlState state)
{
    m_backgrounds.insert(int(state), image);
    refresh();
}

QPixmap Button::backgroundImage(ControlState state) const { return valueFor(m_backgrounds, state); }
QPixmap Button::currentBackgroundImage() const { return lookup(m_backgrounds); }

void Button::setContentEdgeInsets(const EdgeInsets &insets)
{
    m_contentInsets = insets;
    layoutSubviews();
}

void Button::setImageEdgeInsets(const EdgeInsets &insets)
{
    m_imageInsets = insets;
    layoutSubviews();
}

void Button::setTitleEdgeInsets(const EdgeInsets &insets)
{
    m_titleInsets = insets;
    layoutSubviews();
}

void Button::setContentAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    layoutSubviews();
}

void Button::setAdjustsImageWhenHighlighted(bool adjust)
{
    m_adjustHighlighted = adjust;
    refresh();
}

void Button::setAdjustsImageWhenDisabled(bool adjust)
{
    m_adjustDisabled = adjust;
    refresh();
}

// A new state can change the result of each lookup, so everything is chosen again.
void Button::stateChanged() { refresh(); }

void Button::refresh()
{
    // Setting the label's text may emit contentChanged; the flag holds back that layout, which
    // would run with the new title but the old image. One layout follows at the end.
    m_refreshing = true;
    const QString title = currentTitle();
    m_titleLabel->setText(title);
    // An invalid colour stored for a state also ends the lookup, so white stands in for it here.
    m_titleLabel->setTextColor(currentTitleColor().isValid() ? currentTitleColor()
                                                             : QColor(Qt::white));
    m_titleLabel->setHidden(title.isEmpty());
    QPixmap image = currentImage();
    // The effect applies only when the exact state has no image of its own. Pressing a selected
    // button with just a Selected image darkens it; an image set for Selected with Highlighted is
    // shown as it is.
    if (isHighlighted() && m_adjustHighlighted
        && !m_images.contains(int(state())))
        image = darkened(image);
    else if (!isEnabled() && m_adjustDisabled && !m_images.contains(int(state())))
        image = faded(image);
    m_imageView->setImage(image);
    m_imageView->setHidden(image.isNull());
    m_refreshing = false;
    layoutSubviews();
    // The background is drawn by paintEvent(), so it needs a repaint of its own.
    update();
}

void Button::layoutSubviews()
{
    const QRectF content = m_contentInsets.inset(bounds());
    QSizeF imageSize = Image::size(m_imageView->image());
    // Shrinks in proportion, never enlarges: a 40x40 image in a 100x20 content area becomes 20x20.
    // Insets larger than the button make the content size negative, hence the floor at zero.
    if (imageSize.width() > content.width() || imageSize.height() > content.height())
        imageSize = imageSize.scaled(content.size().expandedTo(QSizeF(0, 0)), Qt::KeepAspectRatio);
    if (m_imageView->isHidden())
        imageSize = QSizeF(0, 0);
    QSizeF titleSize(0, 0);
    if (!m_titleLabel->isHidden()) {
        // The image takes its width first and the title gets the rest, 80 in that example.
        const double available = std::max(0.0, content.width() - imageSize.width());
        titleSize = m_titleLabel->sizeThatFits(QSizeF(available, content.height()));
        titleSize = QSizeF(std::min(titleSize.width(), available),
                           std::min(titleSize.height(), std::max(0.0, content.height())));
    }
    // Image and title are placed as one block. With a title 30 wide the total is 50, so x is 25
    // and the title starts at 45.
    const double total = imageSize.width() + titleSize.width();
    double x = content.x() + (content.width() - total) / 2;
    if (m_alignment & Qt::AlignLeft)
        x = content.x();
    else if (m_alignment & Qt::AlignRight)
        x = content.right() - total;
    // Vertically each part is aligned by its own height.
    auto yFor = [&](double h) {
        if (m_alignment & Qt::AlignTop)
            return content.y();
        if (m_alignment & Qt::AlignBottom)
            return content.bottom() - h;
        return content.y() + (content.height() - h) / 2;
    };
    // Insets move a part as the phone does: half the difference when centred.
    auto moved = [&](QRectF r, const EdgeInsets &in) {
        // Centred, a left inset of 10 alone moves a part by 5; left-aligned it moves by the full
        // 10 and the right inset is ignored. The size of the part does not change.
        double dx = (in.left - in.right) / 2;
        if (m_alignment & Qt::AlignLeft)
            dx = in.left;
        else if (m_alignment & Qt::AlignRight)
            dx = -in.right;
        double dy = (in.top - in.bottom) / 2;
        if (m_alignment & Qt::AlignTop)
            dy = in.top;
        else if (m_alignment & Qt::AlignBottom)
            dy = -in.bottom;
        return r.translated(dx, dy);
    };
    m_imageView->setFrame(moved(QRectF(QPointF(x, yFor(imageSize.height())), imageSize),
                                m_imageInsets));
    // Starts from the image's place before its insets, so moving the image does not push the
    // title.
    m_titleLabel->setFrame(
            moved(QRectF(QPointF(x + imageSize.width(), yFor(titleSize.height())), titleSize),
                  m_titleInsets));
}

// The offered size is ignored. Image and title insets do not count, as they only shift the parts:
// a 20x20 image, a 50x18 title and content insets of 8 at the sides and 4 above and below give
// 86x28.
QSizeF Button::sizeThatFits(const QSizeF &) const
{
    const QSizeF image = m_imageView->isHidden() ? QSizeF(0, 0) : Image::size(m_imageView->image());
    const QSizeF title = m_titleLabel->isHidden() ? QSizeF(0, 0)
                                                  : m_titleLabel->sizeThatFits(QSizeF(0, 0));
    return QSizeF(image.width() + title.width() + m_contentInsets.left + m_contentInsets.right,
                  std::max(image.height(), title.height()) + m_contentInsets.top
                          + m_contentInsets.bottom);
}

void Button::sizeToFit() { setFrame(QRectF(frame().topLeft(), sizeThatFits(QSizeF()))); }

void Button::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so the picture lies over whatever it draws; the child views
    // come on top of both.
    View::paintEvent(event);
    QPixmap background = currentBackgroundImage();
    if (background.isNull())
        return;
    // Same rule as in refresh(), but tested against the backgrounds: a state may have its own
    // image and still get a darkened background.
    if (isHighlighted() && m_adjustHighlighted && !m_backgrounds.contains(int(state())))
        background = darkened(background);
    else if (!isEnabled() && m_adjustDisabled && !m_backgrounds.contains(int(state())))
        background = faded(background);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches to the whole button without keeping proportions. The source rectangle is in device
    // pixels, so the pixmap's raw size is right at any ratio.
    p.drawPixmap(QRectF(rect()), background, QRectF(QPointF(0, 0), QSizeF(background.size())));
}

} // namespace Kit
