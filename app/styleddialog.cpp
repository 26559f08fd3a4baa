/*
 * Builds the common dialog base and shows its drawn title bar.
 */
#include "styleddialog.h"

StyledDialog::StyledDialog(QWidget* parent)
    : vrn::CustomStyledDialog(parent, false)
{
    showCustomTitleBar();
}

StyledDialog::~StyledDialog() = default;
