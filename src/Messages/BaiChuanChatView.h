#pragma once

#include "Kit/View.h"
#include "Messages/BaiChuanViewModel.h"

namespace Kit {
class Label;
}

// The bubble of a custom message: its content in white 15-point text on a bubble always
// W − 100 wide (W the screen width) and as high as the text plus 20.
class BaiChuanChatView : public Kit::View
{
    Q_OBJECT

public:
    BaiChuanChatView(const BaiChuanViewModel &viewModel, QWidget *parent = nullptr);

    // Lays the bubble out for its view model's content; the bubble's size.
    QSizeF fit();

    const BaiChuanViewModel &viewModel() const { return m_viewModel; }
    Kit::Label *label = nullptr;

private:
    BaiChuanViewModel m_viewModel;
};
