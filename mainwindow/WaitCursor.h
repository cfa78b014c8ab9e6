#pragma once
// Shows the hourglass pointer for the lifetime of the object, so the normal pointer comes back
// however the work ends. Used by the dialogs that rebuild the results.
#include <QApplication>

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
