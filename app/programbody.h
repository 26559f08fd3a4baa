#pragma once

class QSettings;
class QWidget;

// Puts the main window's frameless host where the user left it: maximised to
// the work area (200 ms later) when "Window/isMaximized" holds, else at the
// geometry stored under "Window/Geometry".
void placeMainWindowHost(QWidget* mainWindow, QSettings* settings);

// The program body: the application object on its stack, services started,
// the first window's host put where the user left it, event loop. Returns the
// event loop's exit code, or -1 when the user declined the agreement.
int runApplication(int& argc, char** argv);

// runApplication inside the guard that turns an escaping exception into one
// fatal message box and the exit code -1.
int runGuarded(int& argc, char** argv);
