#pragma once

#include "app/app_utilities.h"
#include "controls/color_label.h"
#include "controls/dib_picture.h"
#include "controls/icon_button.h"
#include "diagram/profile_chart.h"
#include "platform/tooltip/cpp_tooltip.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>

// The diagram window: the chart of the last calculation above a panel with,
// per curve, a show/hide box, a highlight box with the curve's name, a colour
// sample and the value under the mouse; a row for the time markers and the
// time; the total time, a button that copies the chart, one that exports the
// CSV file, and the logo, which copies the whole window. A right click on the
// chart offers the other colour set and saving the chart as an image.
// Closing only hides the window.
class CProfileDiagramDlg : public QDialog
{
    Q_OBJECT

  public:
    explicit CProfileDiagramDlg(QWidget *parent = nullptr);

    CProfileChart &Chart() { return chart; }
    CColorLabel &TotalTimeLabel() { return totalTimeLabel; }
    CDibPicture &LogoPicture() { return logoPicture; }

    // Brings colours, captions and check boxes in line with the chart and
    // empties the readouts.
    void SyncControls();
    // Places every control for the current client size.
    void LayoutControls();
    void UpdateColorSamples();
    // The options menu at a screen position.
    void ShowOptionsMenu(int x, int y);
    // Fills the readouts for a mouse position x of the chart's client area.
    void UpdateReadout(int x);

  signals:
    // The export button: the main window writes the CSV file.
    void exportRequested();
    // The options menu's "save chart as image...": the main window asks for
    // the file and writes the chart as the window shows it.
    void saveImageRequested();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // The smallest client area at which every control shows whole.
    QSize MinimumClientSize() const;
    void CreateControls();
    void AddToolTips();
    void OnShowBoxClicked();
    void OnHighlightBoxClicked();
    void OnMarkerBoxClicked();
    // Whether the mouse event ends a click on the control: a left press on it
    // and its release inside it.
    bool IsCopyClick(QWidget *control, QEvent *event);

    CIconButton copyButton{this};
    CColorLabel totalTimeLabel{this};
    CDibPicture logoPicture{this};
    CProfileChart chart{this};
    CIconButton exportButton{this};
    std::array<CColorLabel, 4> valueLabels;
    std::array<CColorLabel, 4> colorSamples;
    std::array<QPushButton, 4> showBoxes;
    std::array<QPushButton, 4> highlightBoxes;
    QPushButton markerBox{this};
    QLabel timeLabel{this};
    QLabel timeReadout{this};
    CPPToolTip toolTip{this};
    AppUtilities utilities;
    int initialized = 0;
    QWidget *pressedControl = nullptr; // where the left button went down
};
