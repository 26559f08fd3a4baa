#pragma once

#include "vrnmainwindow.h"

#include "framelesswindow.h"

#include "fractaltype.h"
#include "gradient.h"

#include <QImage>
#include <QPointer>

class FractalModel;
class QImageWriter;
class QPrinter;
class ScrollRulerView;
class TutorialDialog;
struct CalculationSettings;
struct RenderSettings;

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

    // Reads the document at path into this window and lists it as recent;
    // when it cannot be read, says so and changes nothing.
    bool loadDocument(const QString& path);
    // The defaults in place of the current document, as a new, unsaved one.
    void newDocument();

    // A copy of the picture the main view shows.
    QImage currentImage() const;
    // Asks for an image file and its format; null when the user cancels.
    // The caller deletes the writer.
    QImageWriter* createImageWriter();
    // The window's printer, shared by page set-up and printing.
    QPrinter* printer();

    bool isFullScreenView() const;
    void enterFullScreenView();
    void leaveFullScreenView();

public slots:
    void setVisible(bool visible) override;
    void on_actionQuickTutorial_triggered();
    void readRecentFile(const QString& path);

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

    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    void on_actionRevert_to_Saved_triggered();
    void on_actionPageSetup_triggered();
    void on_actionPrint_triggered();
    void on_actionSaveAsImage_triggered();
    void on_actionCopyImage_triggered();
    void on_actionGenerateImage_triggered();
    void onPaintPreview(QPrinter* printer);
    void on_actionCloseWindow_triggered();
    void on_actionQuit_triggered();
    void on_actionFullScreen_triggered();
    void on_actionNavigateBack_triggered();
    void on_actionNavigateForward_triggered();
    void on_actionDefaultPosition_triggered();
    void on_actionSpirelleHelp_triggered();
    void on_actionSubscribe_Free_Newsletter_triggered();
    void on_actionCheck_for_Updates_triggered();
    void on_actionProductPage_triggered();
    void on_actionAdditionalProducts_triggered();
    void on_actionVelmoraSupport_triggered();
    void on_actionSendFeedback_triggered();
    void on_actionAboutSpirelle_triggered();
    void on_actionVisit_Web_Gallery_triggered();
    void positionChanged();
    void applyGradient(const Gradient& gradient);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMainView();
    void createPreview();
    void resetDocument();
    static FractalType startFractalType();

    void setUpCommands();
    void updateNavigationActions();
    bool readDocument(const QString& path);
    void saveImage(const QImage& image);
    QImage generateImage(const QSize& size, const CalculationSettings& calculation,
                         const RenderSettings& rendering, const QString& title, const QString& label);
    void printImage(QPrinter* printer, const QString& title, const QString& label);

    Ui::SpirelleMainWindow* m_ui;
    QPointer<vrn::FramelessWindow> m_host;
    FractalModel* m_model = nullptr;
    QPrinter* m_printer = nullptr;
    QPointer<TutorialDialog> m_tutorial;
    QPointer<QWidget> m_fullScreenParent;
};
