#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The about box: the program's icon, its name as the caption and its version
// below the icon; a fixed size, without minimise and maximise buttons.
class CAboutBox : public QDialog
{
    Q_OBJECT

  public:
    explicit CAboutBox(QWidget *parent = nullptr);

    QString title;
    QString text;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    QLabel icon{this};
    QLabel versionLabel{this};
    QPushButton okButton{this};
};
