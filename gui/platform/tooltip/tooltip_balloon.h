#pragma once

#include <QPainter>
#include <QWidget>

// The balloon of the tooltip kit: a rounded, light-yellow box with a pointer
// at its top left and a plain text. A window mask of that shape leaves the
// corners and the room around the pointer out of the window.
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
    // The rounded box with its pointer, aliased, in the two colours.
    void DrawBalloon(QPainter &painter, const QColor &outline, const QColor &fill) const;

    QString text;
};
