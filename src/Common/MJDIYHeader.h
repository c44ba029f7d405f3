#pragma once

#include "Kit/RefreshHeader.h"

#include <QPointer>
#include <optional>

namespace Kit {
class ImageView;
}

// The brand pull-down header: 50 points high, with the edition's picture standing mostly above
// it, shown while the list is pulled or refreshing and coming into view as it is pulled further.
// It shows no text or spinner.
//
//     table->setRefreshHeader(
//         MJDIYHeader::headerWithRefreshingBlock<MJDIYHeader>([this] { loadAndRefreshData(); }));
class MJDIYHeader : public Kit::RefreshHeader
{
    Q_OBJECT

public:
    MJDIYHeader();
    ~MJDIYHeader() override;

    void setState(Kit::RefreshState state) override;
    void setPullingPercent(double percent) override;
    void setFrame(const QRectF &frame) override;
    // Lays the logo out again (each layout pass does).
    using Kit::RefreshHeader::layoutSubviews;

    // The edition's picture name ("xlsx_tvm_down", ...); empty for no edition.
    static QString logoNameForEdition();
    // The logo's vertical centre by screen height; none for an unknown screen.
    static std::optional<double> logoCenterY(double screenHeight);

    // The logo's frame in the header's coordinates. Since a widget cannot draw outside its
    // parent, the logo itself lies in the list, behind the rows, at that place.
    QRectF logoFrame() const { return m_logoFrame; }

    QPointer<Kit::ImageView> logo;

protected:
    void prepare() override;
    void placeSubviews() override;
    void willDetach() override;

private:
    void showLogoWhenPulled();

    QRectF m_logoFrame;
};
