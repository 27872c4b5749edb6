/*
 * Wraps another save dialog: the suggested name goes in with the remembered folder, and only a
 * completed choice changes that folder.
 */
#include "platform/recent_folder_save_dialog.h"

std::optional<QString> RecentFolderSaveDialog::Ask(QWidget *parent, const SaveFileRequest &request)
{
    SaveFileRequest inFolder = request;
    inFolder.suggestedName = folder.PathIn(request.suggestedName);
    const std::optional<QString> chosen = dialog.Ask(parent, inFolder);
    if (chosen)
        folder.Remember(*chosen);
    return chosen;
}
