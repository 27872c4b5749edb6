/*
 * Drives one balloon, shared by all added controls, with an event filter and two single-shot
 * timers. Mouse events over a control start restTimer, whose timeout calls Show; Show starts
 * popTimer, whose timeout calls Hide. While the balloon is up, the filter also sits on the
 * application, and Hide takes it off again.
 */
#include "platform/tooltip/cpp_tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>

namespace {

bool HidesTheBalloon(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

} // namespace

CPPToolTip::CPPToolTip(QWidget *parent) : QObject(parent)
{
    restTimer.setSingleShot(true);
    restTimer.setInterval(InitialDelayMs);
    popTimer.setSingleShot(true);
    popTimer.setInterval(AutoPopDelayMs);
    connect(&restTimer, &QTimer::timeout, this, &CPPToolTip::Show);
    connect(&popTimer, &QTimer::timeout, this, &CPPToolTip::Hide);
}

void CPPToolTip::AddTool(QWidget *control, const QString &text)
{
    texts.insert(control, text);
    // Without tracking, a widget gets move events only while a button is held, and the rest could
    // not be timed.
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void CPPToolTip::UpdateTipText(QWidget *control, const QString &text)
{
    if (texts.contains(control))
        texts.insert(control, text);
}

bool CPPToolTip::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Checked before the control lookup, because the application-wide filter also delivers events
    // of objects that are not in texts.
    if (HidesTheBalloon(type)) {
        Hide();
        restTimer.stop();
    } else if (texts.contains(watched)) {
        if (type == QEvent::Enter || type == QEvent::MouseMove || type == QEvent::HoverMove) {
            hovered = qobject_cast<QWidget *>(watched);
            // Each move restarts the full delay, so only a resting mouse opens the balloon; once
            // it is shown, moves leave it alone.
            if (!IsShown())
                restTimer.start();
        } else if (type == QEvent::Leave || type == QEvent::Hide) {
            restTimer.stop();
            Hide();
        }
    }
    // The base filter returns false, so the click or key that hides the balloon still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}

void CPPToolTip::Show()
{
    // A balloon over an open menu would hide the entries the user is choosing.
    if (!hovered || !hovered->isVisible() || QApplication::activePopupWidget())
        return;
    balloon.ShowText(texts.value(hovered), QCursor::pos());
    popTimer.start();
    // Clicks and keys anywhere in the program hide it, not only over the control.
    qApp->installEventFilter(this);
}

void CPPToolTip::Hide()
{
    popTimer.stop();
    // Leave events and clicks also come while nothing is shown; there is then no application
    // filter to remove.
    if (!IsShown())
        return;
    qApp->removeEventFilter(this);
    balloon.hide();
}
