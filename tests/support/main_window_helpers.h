#pragma once

#include "app/kurvex_dlg.h"
#include "platform/open_file_dialog.h"
#include "platform/save_file_dialog.h"
#include "platform/unsaved_changes_question.h"

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// The same for the open dialog.
class FakeOpenFileDialog : public OpenFileDialog
{
  public:
    std::optional<QString> Ask(QWidget *, const OpenFileRequest &request) override
    {
        asked = request;
        return answer;
    }
    std::optional<QString> answer;
    OpenFileRequest asked;
};

// Answers the question before closing a changed table as a test says, and
// counts how often it was asked.
class FakeUnsavedChangesQuestion : public UnsavedChangesQuestion
{
  public:
    Answer Ask(QWidget *, const QString &parameterFile, TableReplacement replacement) override
    {
        askedFor = parameterFile;
        askedBefore = replacement;
        ++count;
        return answer;
    }
    Answer answer = Answer::Cancel;
    QString askedFor;
    TableReplacement askedBefore = TableReplacement::Closing;
    int count = 0;
};

// Picks a mode in the main window's combo box as the user does.
inline void SelectMode(QWidget &mainWindow, int index)
{
    auto *combo = mainWindow.findChild<QComboBox *>("modeCombo");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A main window started interactively, its dialogs answered by the test.
struct MainWindowUnderTest {
    explicit MainWindowUnderTest(std::vector<std::string> arguments = {}, QString openPath = {})
        : dialog({QStringLiteral(J6_KURVEX_PROGRAM), arguments, &saveDialog, true, nullptr,
                  &openDialog, openPath, QString(), &closeQuestion}),
          combo(dialog.findChild<QComboBox *>("modeCombo")),
          grid(dialog.findChild<CParamGrid *>("paramGrid")),
          status(dialog.findChild<CColorLabel *>("statusLabel")),
          calc(dialog.findChild<QPushButton *>("calcButton"))
    {
    }

    void SelectMode(int index) { ::SelectMode(dialog, index); }
    std::string Value(int row) const { return grid->Grid().GetValueRowCol(row, 1); }

    FakeSaveFileDialog saveDialog;
    FakeOpenFileDialog openDialog;
    FakeUnsavedChangesQuestion closeQuestion;
    CJ6_KurvexDlg dialog;
    QComboBox *combo;
    CParamGrid *grid;
    CColorLabel *status;
    QPushButton *calc;
};

struct MainWindowFixture : ::testing::Test, MainWindowUnderTest {
    using MainWindowUnderTest::MainWindowUnderTest;
};
