#pragma once

#include "qtmainwindow.h"

namespace vrn {

// The main-window base of the framework's applications: a closed document
// goes to the head of the recent-file list.
class MainWindow : public kelm::QtMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainWindow() override;
};

} // namespace vrn
