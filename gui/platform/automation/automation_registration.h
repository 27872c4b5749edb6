#pragma once

#include <QString>

// Refreshes the registration of the automation class: a small file in the
// user's data folder naming the program id, the class and dispatch ids and
// the program that serves them. Returns false when it cannot be written; the
// program does not report that.
bool RefreshAutomationRegistration(const QString &programPath, const QString &folder);

// The folder the program registers in: the user's data folder.
QString AutomationRegistrationFolder();
