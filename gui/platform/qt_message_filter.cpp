/*
 * Installs a message handler that drops everything below fatal, unless the environment, read once
 * at the call, asks for Qt's own output.
 */
#include "platform/qt_message_filter.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

void KeepOnlyFatalMessages(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (type != QtFatalMsg)
        return;
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    // Written here in full, because Qt aborts the program once the handler returns from a fatal
    // message.
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

} // namespace

void FilterQtMessages()
{
    const QByteArray wanted = qgetenv(QtMessagesVariable);
    if (!wanted.isEmpty() && wanted != "0")
        return;
    qInstallMessageHandler(KeepOnlyFatalMessages);
}
