/*
 * Supplies the standard openers: each builds its dialog on the stack, so exec blocks the caller
 * until the dialog closes, and the dialog is destroyed when the opener returns.
 */
#include "EcardDialogOpeners.h"

#include "frmEcardSelect.h"
#include "frmEcardView.h"

EcardDialogOpeners EcardDialogOpeners::Standard()
{
    EcardDialogOpeners openers;
    openers.OpenEcardView = [](QWidget* parent, IMainForm& MainForm, TagPtr TagData) {
        frmEcardView dialog(parent);
        dialog.SetData(MainForm, std::move(TagData));
        dialog.exec();
    };
    openers.OpenEcardSelect = [](QWidget* parent, IMainForm& MainForm, TagListPtr TagList) {
        frmEcardSelect dialog(parent);
        dialog.SetData(MainForm, std::move(TagList));
        dialog.exec();
    };
    return openers;
}
