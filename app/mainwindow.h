#pragma once

#include "vrnmainwindow.h"

#include "framelesswindow.h"

#include <QPointer>

class FractalModel;
class ScrollRulerView;

namespace Ui {
class SpirelleMainWindow;
}

// The document window: one fractal document shown at its pixel size between
// rulers, the inspector pages and the Julia preview in docks on the right, a
// tool bar, and a menu bar that is also the title bar, because the window
// lives inside its own frameless host. Only the application's factory makes
// main windows. Construction and wiring live here; each group of commands
// has a file of its own.
class MainWindow : public vrn::MainWindow
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    FractalModel* model() const { return m_model; }
    vrn::FramelessWindow* host() const { return m_host; }

    // True when the caller may go on and discard the document's changes.
    bool maybeSave();
    // format -1 keeps the document's version, 1 writes the obsolete format,
    // any other value the current one. False when nothing was written.
    bool saveDocument(const QString& path, int format);

public slots:
    void setVisible(bool visible) override;

private slots:
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
    void navigationChanged();
    void on_actionProperties_toggled(bool checked);
    void on_actionJulia_Preview_toggled(bool checked);
    void on_dockProperties_visibilityChanged(bool visible);
    void on_dockPreview_visibilityChanged(bool visible);
    void onPrefernecesChanged(bool updateColorSettings);
    void onDispatchAction(int actionId);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMainView();
    void createPreview();
    void resetDocument();

    Ui::SpirelleMainWindow* m_ui;
    QPointer<vrn::FramelessWindow> m_host;
    FractalModel* m_model = nullptr;
};
