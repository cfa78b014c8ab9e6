#pragma once
// The common file dialog as the system calls it: open (mode 0), save asking before replacing a
// file (mode 1), save without that question (mode 2). Runs through the prompts layer.
#include "Prompts.h"
#include <QString>

// The dialog control's state: the initial file name goes in; the 1-based number of the file
// type of the chosen path comes out.
struct FileDialogControl
{
    QString fileName;
    int filterIndex = 1;
};

// The chosen full path, or "" when cancelled or when the dialog fails (unknown mode, a folder
// that does not exist, a missing file to open, a replacement refused).
QString ShowFileDialog(Prompts& prompts, FileDialogControl& dialog, int mode, const QString& title,
                       const QString& filter);
