#pragma once

#include <QEvent>

// Whether the event tells a widget that its window may now show at another
// device pixel ratio: the window moved to another screen, or (from Qt 6.6)
// its screen's ratio changed. Pictures drawn in device pixels are drawn anew.
bool MayChangeDevicePixelRatio(const QEvent &event);
