#pragma once

#include "Kit/TextField.h"

namespace Kit {
class ImageView;
class Label;
} // namespace Kit

// A text field with an icon at its left and a title label, laid out by type (0 the login page,
// 1 the searches; other types show no icon).
class UITextFieldSBar : public Kit::TextField
{
    Q_OBJECT

public:
    UITextFieldSBar(const QRectF &frame, int type);

    // The icon at the left, by image name.
    void setLeftImage(const QString &name);

    int type = 0;
    Kit::Label *labelTitle = nullptr;

private:
    Kit::ImageView *m_icon = nullptr;
};
