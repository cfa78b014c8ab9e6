#pragma once
// Makes a print book ready to go to its printer: the "PDF" printer writes the file named in
// TARVEL2_PRINT_PDF, else the one the operator picks in a save dialog. Used by the print
// dialog and the print preview.
#include "Orrimen2Api.h"

class Prompts;

namespace PrintTarget {

// False when the operator cancelled the save dialog: then nothing is to be printed.
bool Prepare(orrimen::PrintBook& book, Prompts& prompts);

} // namespace PrintTarget
