#pragma once

#include "platform/save_file_dialog.h"

#include <QComboBox>
#include <QWidget>

// Answers the save dialog as a test says (nothing: cancelled), and remembers
// what it was asked and how often.
class FakeSaveFileDialog : public SaveFileDialog
{
  public:
    std::optional<QString> Ask(QWidget *, const SaveFileRequest &request) override
    {
        asked = request;
        ++count;
        return answer;
    }
    std::optional<QString> answer;
    SaveFileRequest asked;
    int count = 0;
};

// Picks a mode in the main window's combo box as the user does.
inline void SelectMode(QWidget &mainWindow, int index)
{
    auto *combo = mainWindow.findChild<QComboBox *>("modeCombo");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}
