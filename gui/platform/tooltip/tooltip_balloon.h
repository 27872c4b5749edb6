#pragma once

#include <QWidget>

// The balloon of the tooltip kit: a rounded, light-yellow box with a pointer
// at its top left and a plain text.
class ToolTipBalloon : public QWidget
{
    Q_OBJECT

  public:
    explicit ToolTipBalloon(QWidget *parent = nullptr);

    // Shows text with the pointer's tip at the screen position.
    void ShowText(const QString &text, const QPoint &tip);
    QString Text() const { return text; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QString text;
};
