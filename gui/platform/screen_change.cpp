#include "platform/screen_change.h"

#include <QtGlobal>

bool MayChangeDevicePixelRatio(const QEvent &event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event.type() == QEvent::DevicePixelRatioChange)
        return true;
#endif
    // Before Qt 6.6 the only word a widget gets; sent to every widget of a
    // window that moved to another screen.
    return event.type() == QEvent::ScreenChangeInternal;
}
