/*
 * Runs the dialog's nested event loop; the opener is held in a QPointer because it may be
 * destroyed meanwhile.
 */
#include "platform/modal_dialog.h"

#include <QDialog>
#include <QPointer>

int ExecModal(QDialog &dialog)
{
    const QPointer<QWidget> opener =
        dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (opener && opener->isVisible())
        opener->activateWindow();
    return result;
}
