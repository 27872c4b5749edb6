#include "platform/unsaved_changes_question.h"

#include "platform/modal_dialog.h"

#include <QMessageBox>

UnsavedChangesQuestion::Answer QtUnsavedChangesQuestion::Ask(QWidget *parent,
                                                             const QString &parameterFile)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("J6 Kurvex"),
                    QStringLiteral("The table differs from the parameter file\n%1\n\n"
                                   "Save the changes before closing?")
                        .arg(parameterFile),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    ExecModal(box);
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
    }
}
