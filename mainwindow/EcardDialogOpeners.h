#pragma once
// How the list dialogs open a read's detail dialog and the choice among several reads of one
// card number: each opener creates the dialog over parent, calls SetData and runs it modally.
// Tests put in their own openers, so no nested dialog blocks them.
#include "clsEcardTagStock.h"

#include <functional>
#include <memory>

class IMainForm;
class QWidget;

struct EcardDialogOpeners
{
    using TagPtr = clsEcardTagStock::TagPtr;
    using TagListPtr = std::shared_ptr<const clsEcardTagStock::TagList>;

    std::function<void(QWidget* parent, IMainForm& MainForm, TagPtr TagData)> OpenEcardView;
    std::function<void(QWidget* parent, IMainForm& MainForm, TagListPtr TagList)> OpenEcardSelect;

    // frmEcardView for one read; frmEcardSelect, which opens frmEcardView, for several.
    static EcardDialogOpeners Standard();
};
