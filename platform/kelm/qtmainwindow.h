#pragma once

#include "kelm_export.h"

#include <QMainWindow>

namespace kelm {

// The base of a program's main windows: one window shows one document, named
// by its file path.
class KELM_EXPORT QtMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit QtMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QtMainWindow() override;

    void setWindowFilePath(const QString& path);

    bool event(QEvent* event) override;
    virtual void showChildWindows();
    virtual void hideChildWindows();
};

} // namespace kelm
