#pragma once

class QObject;

// Opens the customer-service chat: asks for the service's contacts (request 146 "ServiceCall");
// a non-empty contacts list while the chat is logged in ("KeFuStats" 1) presents the chat
// screen; anything else says "客服忙，请稍候再试" (after "网络异常" from the client, nothing more). Callers keep their own guest gate. The answer is
// dropped when `context` is gone.
namespace KeFuOpener {
void open(QObject *context);
// The menu form: the same, except that while the chat is not logged in nothing happens.
void openFromMenu(QObject *context);
}
