#pragma once

#include <functional>

class QPrinter;
class QWidget;

// Answers the print dialog in place of the toolkit's own: gets the printer
// the dialog would set up (and may set it up itself, for example to print
// into a file) and returns QDialog::Accepted or QDialog::Rejected. Lets tests
// print without showing a dialog.
using PrintDialogHook = std::function<int(QPrinter* printer, QWidget* parent)>;

// Installs a hook (an empty one restores the toolkit's dialog) and returns
// the one it replaces.
PrintDialogHook setPrintDialogHook(PrintDialogHook hook);

// Runs the print dialog on the printer (or the installed hook) and returns
// its result.
int execPrintDialog(QPrinter* printer, QWidget* parent);
