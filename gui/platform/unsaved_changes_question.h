#pragma once

#include "run/status_text.h"

#include <QString>

class QWidget;

// Asks, before something replaces a table that differs from its parameter
// file (the window closes, another file opens, the mode changes), what
// becomes of it; behind a seam so that tests can answer it.
class UnsavedChangesQuestion
{
  public:
    enum class Answer { Save, Discard, Cancel };

    virtual ~UnsavedChangesQuestion() = default;
    virtual Answer Ask(QWidget *parent, const QString &parameterFile,
                       TableReplacement replacement) = 0;
};

// The platform's message box: save, discard or cancel, each with its
// mnemonic, saving by default and cancelling with Escape.
class QtUnsavedChangesQuestion : public UnsavedChangesQuestion
{
  public:
    Answer Ask(QWidget *parent, const QString &parameterFile,
               TableReplacement replacement) override;
};
