#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the program asks of a save dialog, behind a seam so that tests can
// answer it.
struct SaveFileRequest {
    QString title;
    QString suggestedName;
    QString filter;
    QString defaultSuffix; // added when the chosen name has none
};

class SaveFileDialog
{
  public:
    virtual ~SaveFileDialog() = default;
    // The chosen path, or nothing when the user cancelled. An existing file is
    // confirmed with the user before it is chosen.
    virtual std::optional<QString> Ask(QWidget *parent, const SaveFileRequest &request) = 0;
};

// The suffix of a filter's first pattern: "svg" for "SVG image (*.svg)";
// empty when it has none.
QString FilterSuffix(const QString &filter);

// The platform's save dialog.
class QtSaveFileDialog : public SaveFileDialog
{
  public:
    std::optional<QString> Ask(QWidget *parent, const SaveFileRequest &request) override;
};
