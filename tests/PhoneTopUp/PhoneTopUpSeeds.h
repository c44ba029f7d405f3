#pragma once

#include "sandbox/Store.h"

#include <QString>

// A top-up order of seller 1001 for 30.00 at 29.85, 10.00 of it from the balance; paid orders
// (state 2 and later) paid the rest by Alipay.
inline void seedTopUpOrder(Sandbox::Store &store, const QString &orderNo, int state)
{
    store.exec(QStringLiteral("INSERT INTO orders (order_no, pay_orderid, seller_id, status, pay_status, type, mobile,"
                              " payable_amount, balance_used, order_amount, created_at)"
                              " VALUES (?, ?, 1001, ?, ?, 2, '13800138000', 2985, 1000, 1985, '2026-12-17T04:00:00Z')"),
               { orderNo, QString(QStringLiteral("P") + orderNo), state, state == 1 ? 0 : 1 });
    store.exec(QStringLiteral("INSERT INTO topup_orders (order_no, mobile, carrier, product_Id, total_amount)"
                              " VALUES (?, '13800138000', '广东移动', 920102, 3000)"),
               { orderNo });
    store.exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show) VALUES (?, 1, '余额抵扣', 1000, 0)"),
               { orderNo });
    // The 10.00 of balance it took, as the ledger holds it: a cancel gives back these lines.
    store.exec(QStringLiteral("INSERT INTO money_flows (seller_id, account, kind, state, fen, order_no, created_at)"
                              " VALUES (1001, 'revenue', 'spend', 'done', -1000, ?, '2026-12-17T04:00:00Z')"),
               { orderNo });
    if (state != 1)
        store.exec(QStringLiteral("INSERT INTO order_pays (order_no, payment_id, name, amount, is_show) VALUES (?, 7, '支付宝', 1985, 1)"),
                   { orderNo });
}
