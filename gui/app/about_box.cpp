/*
 * Lays out a fixed-size dialog from a template in dialog units, converted to pixels at the
 * screen's resolution. The constructor places the icon, version label and button; the caption and
 * version text are filled in from title and text whenever the dialog is shown, so both must be set
 * before that.
 */
#include "app/about_box.h"

#include "platform/dialog_font.h"
#include "platform/dialog_units.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"

#include <QScreen>

CAboutBox::CAboutBox(QWidget *parent) : QDialog(parent)
{
    using namespace AboutDialogIds;
    const DialogTemplate &dialog = AboutDialogTemplate();
    // Without a screen, 96 dots per inch stands in.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96;
    setFont(DialogFont());
    setWindowTitle(QStringLiteral("About J6 Kurvex"));
    // A caption with the system menu and the close box only: nothing to
    // minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(DialogUnitsToPixelsX(dialog.width, dpi), DialogUnitsToPixelsY(dialog.height, dpi));
    const QPixmap picture = LoadIconResource(IconIds::Application);
    const QRect iconPlace = DialogUnitsToPixels(dialog.Control(Icon).rect, dpi);
    // The template gives only the position; the size is the picture's own, so the label neither
    // crops it nor leaves a margin.
    icon.setGeometry(QRect(iconPlace.topLeft(), picture.size()));
    icon.setPixmap(picture);
    versionLabel.setObjectName(QStringLiteral("versionLabel"));
    versionLabel.setGeometry(DialogUnitsToPixels(dialog.Control(Version).rect, dpi));
    versionLabel.setAlignment(Qt::AlignCenter);
    // Otherwise Qt would guess the format, and text that looks like markup would be rendered as
    // such.
    versionLabel.setTextFormat(Qt::PlainText);
    okButton.setText(dialog.Control(Ok).text);
    okButton.setGeometry(DialogUnitsToPixels(dialog.Control(Ok).rect, dpi));
    // Enter presses the default button.
    okButton.setDefault(true);
    connect(&okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void CAboutBox::showEvent(QShowEvent *event)
{
    // Replaces the constructor's caption; a later change to title or text appears only at the next
    // show.
    setWindowTitle(title);
    versionLabel.setText(text);
    QDialog::showEvent(event);
}
