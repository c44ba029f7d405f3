#pragma once

#include "Common/ShareView.h"

#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class OrderActions;
namespace Kit {
class Button;
class ImageView;
class Label;
class ScrollView;
}

// The detail of one phone top-up order: its progress, number, date, the topped-up number and
// region, the face value, the deductions and the amount paid, with customer service and pay,
// cancel or buy again. It reloads on "cancelOrder".
class OrderDetailPhoneViewV2 : public ShareView
{
    Q_OBJECT

public:
    OrderDetailPhoneViewV2(const QRectF &frame, qint64 showType, const QString &orderNo);

    void getData();

    QString orderNo;
    // What the last successful reply held; a refusal keeps it.
    QVariantMap orderInfoDict;
    QVariantMap goodDict;
    QVariantList payInfoArray;
    // Replies that came back (a test's marker).
    int loadCount = 0;

    QPointer<Kit::ScrollView> mainScrollView;
    QPointer<Kit::View> footerView;
    Kit::ImageView *stateImageView = nullptr;
    Kit::Label *orderAffiliationLabel = nullptr;
    Kit::Label *orderMoneyLabel = nullptr;
    Kit::Label *paymentMethodLabel = nullptr;
    Kit::Button *payButton = nullptr;
    Kit::Button *cancelButton = nullptr;
    Kit::Button *kefuButton = nullptr;
    OrderActions *actions = nullptr;

private:
    void build();
    double createFirstView(double width);
    double createSecondView(double y, double width);
    void createFooterView();
    void payButtonAction();
};
