#pragma once

// The program body: the application object on its stack, services started,
// the first window's host put where the user left it, event loop. Returns the
// event loop's exit code, or -1 when the user declined the agreement.
int runApplication(int& argc, char** argv);

// runApplication inside the guard that turns an escaping exception into one
// fatal message box and the exit code -1.
int runGuarded(int& argc, char** argv);
