#pragma once

#include "Common/ShareView.h"

#include <QStringList>

namespace Kit {
class Label;
class ScrollView;
}

// The customer-service entry: the edition's banner and four rounded rows (online chat,
// telephone, WeChat, QQ group) with the edition's contacts from "AppSet". A tap on a row's
// labels or background runs its action; a tap on its icon does nothing. The phone row asks
// before it calls.
class CustomServiceNavigation : public ShareView
{
    Q_OBJECT

public:
    CustomServiceNavigation(const QRectF &frame, qint64 showType);

    void clickLabel1();
    void clickLabel2();
    void clickLabel3();
    void clickLabel4();
    // Asks to call csTelephone; the call goes out after the confirmation.
    void KFPhone();
    // Whether a touch on that view counts as the row's tap: only labels take it.
    static bool gestureRecognizerShouldReceiveTouch(QObject *touched);

    // The rows, top to bottom (for the taps).
    QList<Kit::Label *> rows() const { return m_rows; }

    Kit::ScrollView *tableViewCustom = nullptr;
    QString csTelephone;
    QString wxNumber;
    QString qqNumber;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<Kit::Label *> m_rows;
};
