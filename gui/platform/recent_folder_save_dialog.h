#pragma once

#include "platform/recent_folder.h"
#include "platform/save_file_dialog.h"

// A save dialog that starts in the folder used last and remembers the folder
// of the file chosen in it.
class RecentFolderSaveDialog : public SaveFileDialog
{
  public:
    RecentFolderSaveDialog(SaveFileDialog &dialog, RecentFolder &folder)
        : dialog(dialog), folder(folder)
    {
    }

    std::optional<QString> Ask(QWidget *parent, const SaveFileRequest &request) override;

  private:
    SaveFileDialog &dialog;
    RecentFolder &folder;
};
