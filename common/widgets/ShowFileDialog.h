#pragma once
// The common file dialog as the system calls it: open (mode 0), save asking before replacing a
// file (mode 1), save without that question (mode 2). Runs through the prompts layer.
#include "Prompts.h"
#include <QString>

// The dialog control's state: the initial file name, the folder the dialog starts in and the
// extension of a name typed without one go in; the 1-based number of the file type of the chosen
// path comes out.
struct FileDialogControl
{
    QString fileName;
    int filterIndex = 1;
    QString initDir;    // "": the dialog's own choice; a file name with a folder keeps its folder
    QString defaultExt; // without the dot; "": the name is taken as chosen
};

// The chosen full path, or "" when cancelled or when the dialog fails (unknown mode, a folder
// that does not exist, a missing file to open, a replacement refused). A name chosen to save
// without any "." gets defaultExt before a replacement is asked about; another extension stays.
QString ShowFileDialog(Prompts& prompts, FileDialogControl& dialog, int mode, const QString& title,
                       const QString& filter);
