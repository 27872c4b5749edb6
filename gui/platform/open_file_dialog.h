#pragma once

#include <QString>

#include <optional>

class QWidget;

// What the program asks of an open dialog, behind a seam so that tests can
// answer it.
struct OpenFileRequest {
    QString title;
    QString folder; // where the dialog starts; empty: the platform's choice
    QString filter;
};

class OpenFileDialog
{
  public:
    virtual ~OpenFileDialog() = default;
    // The chosen existing file, or nothing when the user cancelled.
    virtual std::optional<QString> Ask(QWidget *parent, const OpenFileRequest &request) = 0;
};

// The platform's open dialog.
class QtOpenFileDialog : public OpenFileDialog
{
  public:
    std::optional<QString> Ask(QWidget *parent, const OpenFileRequest &request) override;
};
