#pragma once

#include <QObject>
#include <QString>

// The card fields of a marketing message. Declared for the marketing list; no page fills it,
// the list reads the same fields through SalesColleageMessage.
class ShopSellesColleageModel
{
    Q_GADGET
    Q_PROPERTY(QString action MEMBER action)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString imgurl MEMBER imgurl)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString messageTitle MEMBER messageTitle)

public:
    QString action;
    QString content;
    QString imgurl;
    QString link;
    QString messageTitle;
};
