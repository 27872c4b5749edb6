#include "platform/save_file_dialog.h"

#include <QFileDialog>

std::optional<QString> QtSaveFileDialog::Ask(QWidget *parent, const SaveFileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.suggestedName, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
