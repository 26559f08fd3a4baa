/*
 * Keeps one process-wide print-dialog hook in a function-local static, built on first use, and
 * runs it in place of QPrintDialog whenever it is non-empty.
 */
#include "printdialoghook.h"

#include <QPrintDialog>

namespace {

PrintDialogHook& installedHook()
{
    static PrintDialogHook hook;
    return hook;
}

} // namespace

PrintDialogHook setPrintDialogHook(PrintDialogHook hook)
{
    PrintDialogHook previous = installedHook();
    installedHook() = std::move(hook);
    return previous;
}

int execPrintDialog(QPrinter* printer, QWidget* parent)
{
    if (installedHook())
        return installedHook()(printer, parent);
    QPrintDialog dialog(printer, parent);
    return dialog.exec();
}
