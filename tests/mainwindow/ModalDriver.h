#pragma once
// Drives a modal dialog from inside its exec(): the action runs on the next modal dialog once its
// event loop runs. A different or missing dialog fails the test and is rejected, so no test hangs.
#include "QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

inline void WhenModal(const QString& objectName, std::function<void(QDialog&)> action)
{
    QTimer::singleShot(0, [objectName, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != objectName) {
            ADD_FAILURE() << "expected the modal dialog " << objectName.toStdString();
            if (dialog)
                dialog->reject();
            return;
        }
        action(*dialog);
    });
}

// The child widget of that name and type; fails the test when missing.
template <typename T>
T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << "no " << name;
    return child;
}
