#pragma once

#include "Kit/Control.h"
#include "Kit/EdgeInsets.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

namespace Kit {

class ImageView;
class Label;

// A custom button as on the phone: title, title colour, image and background image per
// control state; image left of the title, both centred. What a state does not set comes from
// the selected state (when selected) and then from the normal state. Touch-up-inside runs the
// targets (Control::addTarget).
class Button : public Control
{
    Q_OBJECT

public:
    explicit Button(const QRectF &frame = QRectF(), QWidget *parent = nullptr);
    ~Button() override;

    void setTitle(const QString &title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const;
    QString currentTitle() const;
    void setTitleColor(const QColor &color, ControlState state = ControlState::Normal);
    QColor titleColor(ControlState state = ControlState::Normal) const;
    QColor currentTitleColor() const;
    void setImage(const QString &name, ControlState state = ControlState::Normal);
    void setImage(const QPixmap &image, ControlState state = ControlState::Normal);
    QPixmap image(ControlState state = ControlState::Normal) const;
    // A remote image for a state through ImageLoader: the placeholder (a named image, or none)
    // shows until it arrives; a load that fails keeps it. A later image for the same state
    // (remote or not) wins over a load still under way. `completed` runs once the load ends
    // (true: the image is shown) while the button lives and no newer image was set.
    void setImageWithURL(const QUrl &url, ControlState state = ControlState::Normal,
                         const QString &placeholderName = QString(),
                         std::function<void(bool ok)> completed = {});
    // The address last given for the state (empty after a plain image).
    QUrl imageURL(ControlState state = ControlState::Normal) const;
    QPixmap currentImage() const;
    void setBackgroundImage(const QString &name, ControlState state = ControlState::Normal);
    void setBackgroundImage(const QPixmap &image, ControlState state = ControlState::Normal);
    QPixmap backgroundImage(ControlState state = ControlState::Normal) const;
    QPixmap currentBackgroundImage() const;

    // The label showing the title (font, lines, alignment); its text and colour follow the state.
    Label *titleLabel() const { return m_titleLabel; }
    ImageView *imageView() const { return m_imageView; }

    // Insets as on the phone: the content rectangle, and moves of the image and the title
    // (left 10, right -10 moves right by 10 when centred).
    EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const EdgeInsets &insets);
    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const EdgeInsets &insets);
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const EdgeInsets &insets);
    // Qt::AlignLeft / AlignHCenter / AlignRight and AlignTop / AlignVCenter / AlignBottom.
    Qt::Alignment contentAlignment() const { return m_alignment; }
    void setContentAlignment(Qt::Alignment alignment);

    // Darken the image while pressed / fade it while disabled, when no image is set for it.
    bool adjustsImageWhenHighlighted() const { return m_adjustHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjust);
    bool adjustsImageWhenDisabled() const { return m_adjustDisabled; }
    void setAdjustsImageWhenDisabled(bool adjust);

    QSizeF sizeThatFits(const QSizeF &size) const;
    void sizeToFit();

    void layoutSubviews() override;

protected:
    void stateChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    template<class T> T lookup(const QHash<int, T> &map) const;
    template<class T> T valueFor(const QHash<int, T> &map, ControlState state) const;
    void refresh();

    QHash<int, QString> m_titles;
    QHash<int, QColor> m_titleColors;
    QHash<int, QPixmap> m_images;
    QHash<int, QPixmap> m_backgrounds;
    QHash<int, QUrl> m_imageURLs;
    QHash<int, quint64> m_imageGenerations; // which remote load may still set a state's image
    Label *m_titleLabel = nullptr;
    ImageView *m_imageView = nullptr;
    EdgeInsets m_contentInsets;
    EdgeInsets m_imageInsets;
    EdgeInsets m_titleInsets;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    bool m_adjustHighlighted = true;
    bool m_adjustDisabled = true;
    bool m_refreshing = false;
};

} // namespace Kit
