#pragma once

#include "customstyleddialog.h"

// The base of every dialog of the program: a dialog with the drawn title bar
// that matches the frameless main window and remembers its geometry under its
// object name.
class StyledDialog : public vrn::CustomStyledDialog
{
    Q_OBJECT
public:
    explicit StyledDialog(QWidget* parent = nullptr);
    ~StyledDialog() override;
};
