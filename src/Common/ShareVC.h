#pragma once

#include "Common/SuperVC.h"

namespace Kit {
class ImageView;
}

// SuperVC with the page chrome (status strip, top bar, line at y = 59), the paging defaults
// and the page-view log entry, all made in viewDidLoad(). There is no slide and no mask: the
// controller is presented and dismisses itself.
class ShareVC : public SuperVC
{
    Q_OBJECT

public:
    explicit ShareVC(const QRectF &frame = QRectF());

    // The chrome, the paging defaults, then the page-view log entry with the class name.
    void viewDidLoad() override;

    // Every call lays a new title label over the ones before; the text is not kept.
    void setTitleName(const QString &text);
    // true adds a "返回" button at (30, 5) whose tap calls back(); false does nothing.
    void setIsBackBtn(bool isBackBtn);
    // true sizes the view as a tab page by the screen height; false does nothing.
    void setIsSP(bool isSP);
    void GoAppstore();
    // The back button's action: dismisses the controller unless a page does its own closing.
    virtual void back();

    Kit::ImageView *topImageView = nullptr;
    QString titleName;
    float m_height = 0;
    float btn_height = 0;
    int dataFrom = 1;
    int dataLength = 10;
    Kit::View *lineView = nullptr;
};
