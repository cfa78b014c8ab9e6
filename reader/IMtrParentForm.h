#pragma once
// What the MTR manager needs of the window that opens it: a signal after each card that window
// has processed, which the manager mirrors in its pop-up. The main window provides it.
#include <QObject>
#include <QString>

class IMtrParentForm : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The texts of the processed card's name and class-result labels.
    void GotNewCard(const QString& UserInfo, const QString& CheckInfo);
};
