#pragma once

#include <QString>

#include <string>

// The border between the core's Windows-1252 texts and Qt's Unicode strings.
QString FromCp1252(const std::string &text);
// Characters the code page lacks become "?".
std::string ToCp1252(const QString &text);
