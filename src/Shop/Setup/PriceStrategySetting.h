#pragma once

#include "Common/ShareView.h"
#include "Kit/TableView.h"

namespace Kit {
class Button;
class Label;
} // namespace Kit

// 调价价格策略: one of the three price strategies, checked by a tap. "保存" sends the choice and
// closes the page at once; the reply shows as a toast later, and a stored choice reaches
// `callback` (the strategy as a number) so that the settings page opens it next time.
class PriceStrategySetting : public ShareView,
                             public Kit::TableViewDataSource,
                             public Kit::TableViewDelegate
{
    Q_OBJECT

public:
    PriceStrategySetting(const QRectF &frame, int strategyType);

    int strategyType = 0;
    Kit::TableView *tableviewStrategy = nullptr;
    Kit::Button *saveButton = nullptr;
    Kit::Label *noteLabel = nullptr;

    void BtnSave();
    // The row showing the check, or -1.
    int checkedRow() const { return m_checked; }

    int numberOfRowsInSection(Kit::TableView *tableView, int section) override;
    Kit::TableViewCell *cellForRowAtIndexPath(Kit::TableView *tableView,
                                              const Kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(Kit::TableView *tableView, const Kit::IndexPath &indexPath) override;

    static constexpr int checkTag = 300;
    static constexpr int titleTag = 301;

private:
    int m_checked = -1;
};
