#pragma once

#include "chart/profile_chart.h"

#include <QFrame>
#include <QImage>

// The chart of the diagram window: the core's chart in a sunken frame with a
// cross-hair cursor. Redraw draws the picture off screen; painting only copies
// it. The picture holds the screen's device pixels (twice as many each way at
// 200 %), while the layout members, the readout and the mouse stay in the
// window's logical pixels.
class CProfileChart : public QFrame, public ProfileChart
{
    Q_OBJECT

  public:
    explicit CProfileChart(QWidget *parent = nullptr);

    // Measures the client area, lays the chart out for it and draws the
    // picture at the window's device pixel ratio; a Redraw while one runs
    // does nothing.
    void Redraw();

    // The off-screen picture: the client area in device pixels, with the
    // ratio it was drawn at as its device pixel ratio.
    const QImage &Picture() const { return picture; }
    // The picture Redraw would draw for a client area of another size, one
    // pixel per logical pixel: what the chart's files hold.
    QImage RenderImage(QSize size) const;

    int busy = 0;
    QRect clientRect; // in logical pixels

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    QImage picture;
};
