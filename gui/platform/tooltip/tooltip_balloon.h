#pragma once

#include "platform/tooltip/balloon_placement.h"

#include <QPainter>
#include <QWidget>

// The balloon of the tooltip kit: a rounded, light-yellow box with a pointer
// at the mouse and a plain text. A window mask of that shape leaves the
// corners and the room around the pointer out of the window.
class ToolTipBalloon : public QWidget
{
    Q_OBJECT

  public:
    // The balloon's outline, and how far it stands clear of the mouse.
    static const BalloonShape Shape;

    explicit ToolTipBalloon(QWidget *parent = nullptr);

    // Shows text for the mouse at cursor, on the screen that holds it
    // (PlaceBalloon): its lines as given, each broken where it is wider than
    // that screen.
    void ShowText(const QString &text, const QPoint &cursor);
    QString Text() const { return text; }
    bool PointsDown() const { return placement.pointerDown; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QRect Box() const;
    // The rounded box with its pointer, aliased, in the two colours.
    void DrawBalloon(QPainter &painter, const QColor &outline, const QColor &fill) const;

    QString text;
    BalloonPlacement placement;
};
