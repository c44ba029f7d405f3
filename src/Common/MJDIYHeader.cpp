#include "Common/MJDIYHeader.h"

#include "Kit/Bundle.h"
#include "Kit/ImageView.h"
#include "Kit/Screen.h"
#include "Kit/ScrollView.h"

MJDIYHeader::MJDIYHeader() = default;

MJDIYHeader::~MJDIYHeader()
{
    // The logo lives in the list while the header is attached; it goes with the header.
    if (logo && logo->parent() != this)
        logo->deleteLater();
}

QString MJDIYHeader::logoNameForEdition()
{
    switch (Kit::Bundle::edition()) {
    case Kit::Bundle::Edition::Tovima:
    case Kit::Bundle::Edition::Q7R2:
        return QStringLiteral("xlsx_tvm_down");
    case Kit::Bundle::Edition::Lunebra:
        return QStringLiteral("xlsx_rvk_down");
    case Kit::Bundle::Edition::Velhar:
        return QStringLiteral("xlsx_velhar_down");
    case Kit::Bundle::Edition::None:
        break;
    }
    return QString();
}

std::optional<double> MJDIYHeader::logoCenterY(double screenHeight)
{
    if (screenHeight == 480)
        return -20;
    if (screenHeight == 568)
        return -23;
    if (screenHeight == 667)
        return -32;
    if (screenHeight == 736)
        return -40;
    return std::nullopt;
}

void MJDIYHeader::prepare()
{
    Kit::RefreshHeader::prepare();
    setHeight(50);
    auto *image = new Kit::ImageView();
    image->setContentMode(Kit::ContentMode::ScaleAspectFit);
    const QString name = logoNameForEdition();
    if (!name.isEmpty())
        image->setImageNamed(name);
    // At rest only its foot, a clear strip, lies in the list (behind the rows): shown once the
    // list is pulled, it is drawn (and its large picture decoded) only then.
    image->setHidden(true);
    addSubview(image);
    logo = image;
}

void MJDIYHeader::setFrame(const QRectF &frame)
{
    Kit::RefreshHeader::setFrame(frame);
    // The logo in the list follows the header's moves too.
    placeSubviews();
}

void MJDIYHeader::placeSubviews()
{
    Kit::RefreshHeader::placeSubviews();
    if (!logo)
        return;
    // As wide as the window that shows the header; nothing before it is in one.
    const QWidget *top = window();
    const double w = top == this ? 0 : top->width();
    QRectF local(0, 0, w, 200);
    if (const auto y = logoCenterY(Kit::Screen::height()))
        local.moveCenter(QPointF(w / 2, *y));
    else
        local.moveCenter(m_logoFrame.center());
    m_logoFrame = local;
    if (Kit::ScrollView *list = scrollView()) {
        if (logo->parentWidget() != list) {
            list->addSubview(logo);
            list->sendSubviewToBack(logo);
        }
        logo->setFrame(local.translated(frame().topLeft()));
    } else {
        logo->setFrame(local);
    }
}

void MJDIYHeader::willDetach()
{
    Kit::RefreshHeader::willDetach();
    if (logo && logo->parentWidget() != this) {
        addSubview(logo);
        logo->setFrame(m_logoFrame);
    }
}

void MJDIYHeader::setState(Kit::RefreshState state)
{
    if (state == this->state())
        return;
    Kit::RefreshHeader::setState(state);
    showLogoWhenPulled();
}

void MJDIYHeader::setPullingPercent(double percent)
{
    Kit::RefreshHeader::setPullingPercent(percent);
    showLogoWhenPulled();
}

void MJDIYHeader::showLogoWhenPulled()
{
    if (logo)
        logo->setHidden(state() == Kit::RefreshState::Idle && pullingPercent() <= 0);
}
