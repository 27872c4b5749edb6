/*
 * Turns a save request into a Qt file dialog run through ExecModal, keeping the default suffix in
 * step with the selected filter.
 */
#include "platform/save_file_dialog.h"

#include "platform/modal_dialog.h"

#include <QFileDialog>
#include <QRegularExpression>

QString FilterSuffix(const QString &filter)
{
    // The capture ends at a space or parenthesis: "(*.jpg *.jpeg)" gives "jpg", while "(*)" does
    // not match and gives an empty string.
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
    return firstPattern.match(filter).captured(1);
}

std::optional<QString> QtSaveFileDialog::Ask(QWidget *parent, const SaveFileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.suggestedName, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Holds until the user selects another filter, as the connection below acts only on that
    // signal.
    dialog.setDefaultSuffix(request.defaultSuffix);
    // With several filters, a name typed without suffix takes the chosen one's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) {
                         const QString suffix = FilterSuffix(filter);
                         // A filter without a suffix, such as "(*)", leaves the previous default
                         // in force.
                         if (!suffix.isEmpty())
                             dialog.setDefaultSuffix(suffix);
                     });
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
