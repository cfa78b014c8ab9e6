/*
 * Settles the output file of a "PDF" print book before printing; a book for another printer passes
 * through unchanged.
 */
#include "PrintTarget.h"

#include "Prompts.h"

namespace PrintTarget {

bool Prepare(orrimen::PrintBook& book, Prompts& prompts)
{
    if (book.PrinterName() != QStringLiteral("PDF"))
        return true;
    const QString fromEnvironment = qEnvironmentVariable("TARVEL2_PRINT_PDF");
    // A non-empty variable wins over the dialog, so printing can run without an operator.
    if (!fromEnvironment.isEmpty()) {
        book.SetPdfFileName(fromEnvironment);
        return true;
    }
    const QString chosen = prompts.File(Prompts::FileMode::Save, QStringLiteral("PDF"),
                                        QStringLiteral("PDF (*.pdf)|*.pdf"));
    if (chosen.isEmpty())
        return false;
    book.SetPdfFileName(chosen);
    return true;
}

} // namespace PrintTarget
