#pragma once

#include <QString>

class QWidget;

// Asks, before the window closes, what becomes of a table that differs from
// its parameter file; behind a seam so that tests can answer it.
class UnsavedChangesQuestion
{
  public:
    enum class Answer { Save, Discard, Cancel };

    virtual ~UnsavedChangesQuestion() = default;
    virtual Answer Ask(QWidget *parent, const QString &parameterFile) = 0;
};

// The platform's message box: save, discard or cancel, saving by default.
class QtUnsavedChangesQuestion : public UnsavedChangesQuestion
{
  public:
    Answer Ask(QWidget *parent, const QString &parameterFile) override;
};
