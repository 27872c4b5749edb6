#include "app/app_utilities.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

bool AppUtilities::FileExists(const std::string &path) const
{
    const QString name = QFile::decodeName(path.c_str());
    QFile file(name);
    // A folder opens for reading on some systems; it is no parameter file.
    return QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly);
}

void AppUtilities::CopyWindowToClipboard(QWidget *window) const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (window == nullptr || clipboard == nullptr)
        return;
    clipboard->setImage(window->grab(window->contentsRect()).toImage());
}
