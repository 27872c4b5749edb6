#pragma once

// The environment variable that lets Qt's own messages through to standard
// error, for debugging: any value but empty or "0".
inline constexpr const char *QtMessagesVariable = "J6_KURVEX_QT_MESSAGES";

// Keeps Qt's own messages (about the platform plugin, the runtime folder,
// fonts, ...) off standard error, which carries only the program's words, unless
// QtMessagesVariable asks for them. A fatal message still goes out: the
// program ends with it. Install before anything of Qt runs.
void FilterQtMessages();
