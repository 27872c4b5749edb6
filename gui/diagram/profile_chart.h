#pragma once

#include "chart/profile_chart.h"

#include <QFrame>
#include <QImage>

// The chart of the diagram window: the core's chart in a sunken frame with a
// cross-hair cursor. Redraw draws the picture off screen; painting only copies
// it.
class CProfileChart : public QFrame, public ProfileChart
{
    Q_OBJECT

  public:
    explicit CProfileChart(QWidget *parent = nullptr);

    // Measures the client area, lays the chart out for it and draws the
    // picture; a Redraw while one runs does nothing.
    void Redraw();

    // The off-screen picture, the size of the client area.
    const QImage &Picture() const { return picture; }
    // The picture Redraw would draw for a client area of another size.
    QImage RenderImage(QSize size) const;

    int busy = 0;
    QRect clientRect;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    QImage picture;
};
