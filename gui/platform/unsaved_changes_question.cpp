/*
 * Asks in a modal warning box what to do with an unsaved table and turns the clicked button into
 * an Answer. UnsavedChangesText supplies the wording for the file and the kind of replacement; the
 * code here sets up the buttons and maps the result.
 */
#include "platform/unsaved_changes_question.h"

#include "platform/modal_dialog.h"

#include <QAbstractButton>
#include <QMessageBox>

UnsavedChangesQuestion::Answer QtUnsavedChangesQuestion::Ask(QWidget *parent,
                                                             const QString &parameterFile,
                                                             TableReplacement replacement)
{
    const QString question = QString::fromStdString(
        UnsavedChangesText(parameterFile.toStdString(), replacement));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("J6 Kurvex"), question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    ExecModal(box);
    // Whatever is not Save or Discard counts as Cancel, so a box that ends without a clicked
    // button neither saves nor drops the table.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::Cancel;
    }
}
