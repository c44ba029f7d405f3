#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

// One spec group as a panel shows it: its id, its value texts in display order (one button
// each) and its heading.
class ProductorPropertyShow
{
    Q_GADGET
    Q_PROPERTY(int speInfoId MEMBER speInfoId)
    Q_PROPERTY(QStringList value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)

public:
    int speInfoId = 0;
    QStringList value;
    QString name;
};

using ProductorPropertyShowList = QList<std::shared_ptr<ProductorPropertyShow>>;
