#pragma once

class QDialog;

// Runs a modal dialog and then gives the keyboard focus back to the window
// that opened it: without a window manager nobody else does, and the keys
// would go nowhere.
int ExecModal(QDialog &dialog);
