#pragma once

#include "Common/ShareView.h"
#include "Kit/ScrollView.h"

#include <QStringList>
#include <functional>

namespace Kit {
class PageControl;
}

// The first-launch guide, laid full screen over the root view once: the edition's guide
// pictures paged side by side with page dots; a tap on the last picture enters the application.
class FirstOpenImage : public ShareView, public Kit::ScrollViewDelegate
{
    Q_OBJECT

public:
    explicit FirstOpenImage(const QRectF &frame);

    void setLogin(std::function<void()> login) { Login = std::move(login); }
    // Run when the user leaves the guide.
    std::function<void()> Login;
    Kit::ScrollView *MainScrollView = nullptr;
    Kit::PageControl *pagecontroler = nullptr;

    void scrollViewDidScroll(Kit::ScrollView *scrollView) override;
    // The tap on the last picture: Login, then "FirstLogin" 1, then the guide goes. A guide
    // without pictures leaves this way as soon as it is shown.
    void GoApp();

    // The edition's guide pictures ("LauchIMG"), in page order; empty without an edition.
    static QStringList pictureNames();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void initScrollWithImg(const QStringList &names);
    void dataBaseOperate();
    bool m_left = false;
};
