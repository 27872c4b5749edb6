/*
 * Builds a Qt file dialog from the request, runs it through ExecModal and turns the outcome into
 * an optional path.
 */
#include "platform/open_file_dialog.h"

#include "platform/modal_dialog.h"

#include <QFileDialog>

std::optional<QString> QtOpenFileDialog::Ask(QWidget *parent, const OpenFileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An accepted dialog without a selection counts as cancelled, so constFirst never meets an
    // empty list.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
