#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

// One hot word of the search page: `name2` is shown on its button and searched.
class KeyWordModel
{
    Q_GADGET
    Q_PROPERTY(QString name1 MEMBER name1)
    Q_PROPERTY(QString name2 MEMBER name2)

public:
    QString name1;
    QString name2;

    // The hot words of a "get_key_words" reply: its "Data" when the reply is an object, the
    // reply itself when it is a list. Anything else (plain text, a list with an element that
    // is no object) gives none.
    static QList<std::shared_ptr<KeyWordModel>> fromReply(const QVariant &reply);
};

using KeyWordModelList = QList<std::shared_ptr<KeyWordModel>>;
