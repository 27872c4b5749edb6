/*
 * Builds the diagram window and keeps its controls and the chart in step. The constructor creates
 * the controls, sizes the window and then lays it out, and later resizes repeat only the layout.
 * The chart holds the state: SyncControls copies it to the controls, while the click handlers copy
 * the boxes back and redraw. Mouse events of the chart, the logo and the total time arrive through
 * eventFilter, which feeds the readouts, the options menu and the copying. Exporting and saving
 * leave the window as signals.
 */
#include "diagram/profile_diagram_dlg.h"

#include "controls/popup_menu_wnd.h"
#include "diagram/diagram_layout.h"
#include "platform/dialog_font.h"
#include "platform/dialog_units.h"
#include "platform/text_codec.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

namespace {

// ShowOptionsMenu adds the colour set's number to the first id and subtracts it again, so the two
// ids must stay consecutive: set 1 becomes 10 + 1 = 11 and comes back as 11 - 10 = 1. A set 2
// would collide with the save command's 12.
constexpr int kCommandColorSet0 = 10;
constexpr int kCommandColorSet1 = 11;
constexpr int kCommandSaveImage = 12;
constexpr int kTextPadding = 4; // between a sunken field's edge and its text

void PlaceAndShow(QWidget &widget, const QRect &rect)
{
    widget.setGeometry(rect);
    widget.show();
}

// Callers pass only the horizontal part of the alignment. The frame set here also counts in
// MinimumClientSize, through frameWidth.
void MakeSunkenText(QLabel &label, Qt::Alignment alignment)
{
    label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label.setAlignment(alignment | Qt::AlignVCenter);
}

} // namespace

CProfileDiagramDlg::CProfileDiagramDlg(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Child widgets inherit this font, and MinimumClientSize measures text with it, so it is set
    // before anything is measured.
    setFont(DialogFont());
    CreateControls();
    const DialogTemplate &dialog = DiagramDialogTemplate();
    // The template's size is in dialog units and needs a resolution to become pixels; without a
    // screen 96 dpi is assumed.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96;
    resize(DialogUnitsToPixelsX(dialog.width, dpi), DialogUnitsToPixelsY(dialog.height, dpi));
    // Needs the total time field with its font and frame in place, so it cannot move above
    // CreateControls.
    setMinimumSize(MinimumClientSize());
    AddToolTips();
    copyButton.AssignIcons(IconIds::CopyPages, 0);
    exportButton.AssignIcons(IconIds::FloppyDisk, 0);
    // LayoutControls returns at once while this is 0, so it must be set before the call below,
    // which places the controls for the first time.
    initialized = 1;
    LayoutControls();
}

QSize CProfileDiagramDlg::MinimumClientSize() const
{
    // The longest total time the field shows: a long move at the most samples.
    const QString widest = QStringLiteral("t=9999.999s [2000]");
    DiagramNeeds needs;
    // The text needs its own width, the frame on both sides and the padding: 110 pixels of text in
    // a frame 1 wide give 110 + 2 * 1 + 4 = 116.
    needs.totalTimeWidth = totalTimeLabel.fontMetrics().horizontalAdvance(widest) +
                           2 * totalTimeLabel.frameWidth() + kTextPadding;
    return DiagramMinimumSize(needs);
}

void CProfileDiagramDlg::CreateControls()
{
    using namespace DiagramDialogIds;
    chart.setObjectName(QStringLiteral("chart"));
    // Without tracking, move events come only while a button is held down, and the readouts would
    // not follow the bare pointer.
    chart.setMouseTracking(true);
    chart.installEventFilter(this);
    for (std::size_t k = 0; k < 4; ++k) {
        // The array elements are constructed without a parent, unlike the single controls, which
        // get the window in their member initialisers.
        showBoxes[k].setParent(this);
        showBoxes[k].setCheckable(true);
        // Push buttons in a dialog are auto-default unless told otherwise, and such a button takes
        // Enter as a click when it has the focus, before keyPressEvent can hide the window.
        showBoxes[k].setAutoDefault(false);
        showBoxes[k].setObjectName(QStringLiteral("showBox%1").arg(k));
        // clicked comes from the user's clicks and not from setChecked, so SyncControls can set
        // the boxes without starting the handlers and a redraw.
        connect(&showBoxes[k], &QPushButton::clicked, this, &CProfileDiagramDlg::OnShowBoxClicked);
        highlightBoxes[k].setParent(this);
        highlightBoxes[k].setCheckable(true);
        highlightBoxes[k].setAutoDefault(false);
        highlightBoxes[k].setObjectName(QStringLiteral("highlightBox%1").arg(k));
        connect(&highlightBoxes[k], &QPushButton::clicked, this,
                &CProfileDiagramDlg::OnHighlightBoxClicked);
        colorSamples[k].setParent(this);
        colorSamples[k].setFrameStyle(QFrame::Panel | QFrame::Sunken);
        colorSamples[k].setObjectName(QStringLiteral("colorSample%1").arg(k));
        valueLabels[k].setParent(this);
        valueLabels[k].setObjectName(QStringLiteral("readout%1").arg(k));
        MakeSunkenText(valueLabels[k], Qt::AlignRight);
    }
    markerBox.setCheckable(true);
    markerBox.setAutoDefault(false);
    markerBox.setObjectName(QStringLiteral("markerBox"));
    connect(&markerBox, &QPushButton::clicked, this, &CProfileDiagramDlg::OnMarkerBoxClicked);
    MakeSunkenText(timeLabel, Qt::AlignHCenter);
    MakeSunkenText(timeReadout, Qt::AlignRight);
    timeReadout.setObjectName(QStringLiteral("timeReadout"));
    MakeSunkenText(totalTimeLabel, Qt::AlignRight);
    totalTimeLabel.setObjectName(QStringLiteral("totalTimeLabel"));
    totalTimeLabel.installEventFilter(this);
    logoPicture.setObjectName(QStringLiteral("logoPicture"));
    logoPicture.installEventFilter(this);
    copyButton.setAutoDefault(false);
    copyButton.setObjectName(QStringLiteral("copyButton"));
    exportButton.setAutoDefault(false);
    exportButton.setObjectName(QStringLiteral("exportButton"));
    connect(&copyButton, &QPushButton::clicked, this,
            [this] { utilities.CopyWindowToClipboard(&chart); });
    connect(&exportButton, &QPushButton::clicked, this, &CProfileDiagramDlg::exportRequested);
}

void CProfileDiagramDlg::AddToolTips()
{
    for (std::size_t k = 0; k < 4; ++k) {
        toolTip.AddTool(&showBoxes[k], QStringLiteral("Show/hide curve"));
        toolTip.AddTool(&highlightBoxes[k], QStringLiteral("Highlight curve"));
        toolTip.AddTool(&colorSamples[k], QStringLiteral("colour of the curve"));
        toolTip.AddTool(&valueLabels[k],
                        QStringLiteral("value of the curve under the mouse in the chart"));
    }
    toolTip.AddTool(&timeReadout, QStringLiteral("time under the mouse in the chart"));
    toolTip.AddTool(&markerBox, QStringLiteral("Show/hide time"));
    toolTip.AddTool(&totalTimeLabel, QStringLiteral("complete movement time"));
    toolTip.AddTool(&copyButton, QStringLiteral("copy profile image to clipboard"));
    toolTip.AddTool(&exportButton, QStringLiteral("Export calculated values to csv file"));
    toolTip.AddTool(&logoPicture, QStringLiteral("copy dialog to clipboard"));
}

// Reads the chart and changes only the controls; it does not redraw the picture. Entry 0 of the
// chart's texts is the window title and the curve names follow, so curve 2 takes its name from
// entry 3.
void CProfileDiagramDlg::SyncControls()
{
    UpdateColorSamples();
    setWindowTitle(FromCp1252(chart.texts[0]));
    for (std::size_t k = 0; k < 4; ++k)
        highlightBoxes[k].setText(FromCp1252(chart.texts[k + 1]));
    timeLabel.setText(FromCp1252(chart.labels[0]));
    for (std::size_t k = 0; k < 4; ++k) {
        showBoxes[k].setChecked(chart.IsCurveVisible(static_cast<int>(k)));
        highlightBoxes[k].setChecked(chart.IsCurveHighlighted(static_cast<int>(k)));
    }
    markerBox.setChecked(chart.timeMarkers == 1);
    // Values read from an earlier profile do not belong to this one.
    for (CColorLabel &readout : valueLabels)
        readout.clear();
    timeReadout.clear();
}

void CProfileDiagramDlg::UpdateColorSamples()
{
    for (std::size_t k = 0; k < 4; ++k)
        colorSamples[k].SetBackgroundColor(chart.curveColor[k]);
}

void CProfileDiagramDlg::LayoutControls()
{
    if (initialized == 0)
        return;
    const DiagramLayout layout = ComputeDiagramLayout(width(), height());
    // The chart's own client area sits inside its sunken edge.
    PlaceAndShow(chart, layout.chart);
    PlaceAndShow(logoPicture, layout.logo);
    PlaceAndShow(totalTimeLabel, layout.totalTime);
    PlaceAndShow(copyButton, layout.copyButton);
    PlaceAndShow(exportButton, layout.exportButton);
    for (std::size_t k = 0; k < 4; ++k) {
        PlaceAndShow(showBoxes[k], layout.showBoxes[k]);
        PlaceAndShow(highlightBoxes[k], layout.highlightBoxes[k]);
        PlaceAndShow(colorSamples[k], layout.colorSamples[k]);
        PlaceAndShow(valueLabels[k], layout.readouts[k]);
    }
    PlaceAndShow(markerBox, layout.markerBox);
    PlaceAndShow(timeLabel, layout.timeLabel);
    PlaceAndShow(timeReadout, layout.timeReadout);
    update();
}

// Where the chart has no readout for x, the fields keep the values of the last position that had
// one.
void CProfileDiagramDlg::UpdateReadout(int x)
{
    const std::optional<ChartReadout> readout = chart.ReadoutAt(x);
    if (!readout)
        return;
    timeReadout.setText(QString::fromStdString(readout->time));
    for (std::size_t k = 0; k < 4; ++k)
        valueLabels[k].setText(QString::fromStdString(readout->values[k]));
}

void CProfileDiagramDlg::ShowOptionsMenu(int x, int y)
{
    CPopupMenuWnd menu;
    menu.UseBlueScheme();
    menu.Init();
    menu.AddItem(MenuItem::Disabled | MenuItem::Bold, "-- options --", 0);
    menu.AddSeparator();
    // Only the set not in use is offered, and its number travels inside the command id.
    const int otherSet = chart.OtherColorSet();
    menu.AddItem(0, ProfileChart::ColorSetChoiceText(otherSet), kCommandColorSet0 + otherSet);
    menu.AddSeparator();
    menu.AddItem(0, "save chart as image...", kCommandSaveImage);
    const int command = menu.Track(x, y);
    // A save request ends at the next test, since its id is neither of the colour set ids.
    if (command == kCommandSaveImage)
        emit saveImageRequested();
    if (command != kCommandColorSet0 && command != kCommandColorSet1)
        return;
    // The samples read the chart's curve colours, so the set is switched first.
    chart.SetColorSet(command - kCommandColorSet0);
    UpdateColorSamples();
    chart.Redraw();
}

bool CProfileDiagramDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &chart && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        // Mouse positions count from the widget's outer edge, while the chart counts from inside
        // its frame: with a frame 1 wide, position 50 is x = 49.
        UpdateReadout(move->position().toPoint().x() - chart.contentsRect().left());
    } else if (watched == &chart && event->type() == QEvent::ContextMenu) {
        const auto *request = static_cast<QContextMenuEvent *>(event);
        ShowOptionsMenu(request->globalPos().x(), request->globalPos().y());
        // The request is used up here; the other events go on to the control they were meant for.
        return true;
    } else if (watched == &logoPicture || watched == &totalTimeLabel) {
        // The logo copies the whole window, the total time field only the chart.
        if (IsCopyClick(static_cast<QWidget *>(watched), event))
            utilities.CopyWindowToClipboard(watched == &logoPicture ? static_cast<QWidget *>(this)
                                                                    : &chart);
    }
    return QDialog::eventFilter(watched, event);
}

// Works across two calls: the press stores the control and reports false, and the release compares
// against it. Other buttons leave the stored control alone.
bool CProfileDiagramDlg::IsCopyClick(QWidget *control, QEvent *event)
{
    // A press starts a click; the second press of a double click comes as a
    // double click and starts none, so a double click copies once.
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        pressedControl = control;
        return false;
    }
    // The stored control is read before it is cleared, and it is cleared even when the release
    // lies outside. Qt sends the release to the pressed control wherever the pointer is, so the
    // rectangle test is what lets a user drag off to cancel.
    const bool started = pressedControl == control;
    pressedControl = nullptr;
    return started && control->rect().contains(mouse->position().toPoint());
}

void CProfileDiagramDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

void CProfileDiagramDlg::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape hide the window, as its hidden OK and Cancel buttons do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog answers Enter by clicking a default button, and the buttons here are not
        // auto-default, so the window is accepted directly. Escape goes on to QDialog, which
        // rejects.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Writes all four boxes to the chart, not just the clicked one. If code changes a curve's
// visibility in the chart without calling SyncControls, the next click on any show box puts the
// old state back. Redraw follows the loop so that the picture has all four settings.
void CProfileDiagramDlg::OnShowBoxClicked()
{
    for (std::size_t k = 0; k < 4; ++k)
        chart.SetCurveVisible(static_cast<int>(k), showBoxes[k].isChecked());
    chart.Redraw();
}

// The same one-way copy for the highlights, with the same need for boxes that match the chart
// beforehand.
void CProfileDiagramDlg::OnHighlightBoxClicked()
{
    for (std::size_t k = 0; k < 4; ++k)
        chart.SetCurveHighlighted(static_cast<int>(k), highlightBoxes[k].isChecked());
    chart.Redraw();
}

void CProfileDiagramDlg::OnMarkerBoxClicked()
{
    chart.SetTimeMarkers(markerBox.isChecked());
    chart.Redraw();
}
