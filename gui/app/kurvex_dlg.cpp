/*
 * Runs the main window, with its parameter table and the diagram beside it, for a user and for an
 * unattended run alike. The session holds the table and the results, files does the work with
 * paths and dialogs, and the dialog keeps mode list, buttons, status field and diagram in step
 * with both. User actions that replace the table ask MayDiscardTable first, and TableBuilt follows
 * a new table. The constructor may queue a command-line run, which loads on one timer, then
 * calculates, exports, writes the chart and closes on a second. runStatus records how that run
 * ended.
 */
#include "app/kurvex_dlg.h"

#include "app/about_box.h"
#include "app/command_line.h"
#include "app/main_window_layout.h"
#include "diagram/chart_image_file.h"
#include "diagram/diagram_placement.h"
#include "files/run_file_plan.h"
#include "platform/automation/automation_server.h"

#include "gridcore/grid_navigation.h"
#include "platform/dialog_font.h"
#include "platform/modal_dialog.h"
#include "platform/text_codec.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "run/parameter_file_run.h"
#include "run/program_texts.h"
#include "run/unattended_outcome.h"
#include "text/cp1252.h"
#include "text/locale_decimal_separator.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace {

constexpr int kCommandLineDelayMs = 100; // timers 1001 and 1002
// The window manager's title bar and borders, which the screen must also hold.
constexpr int kWindowFrameAllowance = 48;
const QString kStatusFieldTip =
    QStringLiteral("result of the last calculation: empty when it succeeded");

} // namespace

// The open dialog and the question about unsaved changes may be left null, and the platform's own
// then step in. The save dialog has no such substitute: options.saveFileDialog must point to one.
CJ6_KurvexDlg::CJ6_KurvexDlg(const Options &options, QWidget *parent)
    : QDialog(parent), files(session, statusLabel,
                             {*options.saveFileDialog,
                              options.openFileDialog ? *options.openFileDialog : platformOpenDialog,
                              options.unsavedChangesQuestion ? *options.unsavedChangesQuestion
                                                             : platformUnsavedChangesQuestion}),
      canAskUser(options.canAskUser), automation(options.automation),
      chartImagePath(options.chartImagePath)
{
    // The order counts: CreateControls sets the font and the list entries before SizeToTable lays
    // the controls out by them, and Furnish supplies versionText, which the export format below
    // needs.
    CreateControls();
    CreateFileActions();
    SizeToTable();
    Furnish(options.programPath);

    // The first argument is the parameter file and the second the export file; any further ones
    // are not read.
    if (!options.arguments.empty())
        commandLineFile = options.arguments.at(0);
    if (options.arguments.size() > 1)
        files.SetExportPath(options.arguments.at(1));
    files.SetChartImagePath(QFile::encodeName(chartImagePath).toStdString());
    const LocaleSeparator locale = LocaleDecimalSeparator();
    decimalSeparator = locale.separator;
    session.SetDecimalSeparator(decimalSeparator);
    files.SetExportFormat(versionText, decimalSeparator);
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    // An edit, another file or mode: the diagram no longer shows the table's results.
    session.SetDiscardedHandler([this] { UpdateProfileDiagram(false); });
    // Shown without taking the keyboard; gone, it hands the keyboard back,
    // also where no window manager would.
    diagram.setAttribute(Qt::WA_ShowWithoutActivating);
    // Lets eventFilter see the diagram being hidden.
    diagram.installEventFilter(this);
    connect(&diagram, &CProfileDiagramDlg::exportRequested, this, &CJ6_KurvexDlg::ExportFromWindow);
    connect(&diagram, &CProfileDiagramDlg::saveImageRequested, this,
            [this] { files.SaveChartImage(&diagram, diagram.Chart()); });
    if (automation) {
        // The last client lets go of a window it kept hidden: the program ends.
        connect(automation, &AutomationServer::lastClientReleased, this, [this] {
            // A window still on the screen stays with the user when the last client goes. A hidden
            // one closes through QDialog's own reject, which asks no question that nobody could
            // see.
            if (isHidden())
                QDialog::reject();
        });
    }
    // Last, because the run's checks read the paths set above.
    if (!options.arguments.empty())
        StartCommandLineRun();
    // No question about the old table is needed, as the window has just been built.
    if (!options.openPath.isEmpty())
        OpenParameterFile(options.openPath);
}

// Icon, logo, version, caption and tooltips.
void CJ6_KurvexDlg::Furnish(const QString &programPath)
{
    const QIcon icon(LoadIconResource(IconIds::Application));
    setWindowIcon(icon);
    diagram.setWindowIcon(icon);
    const std::string program = QFile::encodeName(programPath).toStdString();
    // The logo is looked for beside the program file, not in the working directory, so it is found
    // wherever the program is started from.
    programDir = utilities.GetDirectory(program);
    const std::string logoPath = programDir + "/DB/BMP/ZL.BMP";
    // Loaded twice, as the main window and the diagram each have a picture control of their own.
    logoPicture.LoadImageFile(logoPath);
    diagram.LogoPicture().LoadImageFile(logoPath);
    versionText = AppUtilities().GetVersionText(program, AppUtilities::FileVersion);
    setWindowTitle(FromCp1252(ProgramCaption(versionText)));
    toolTip.AddTool(&logoPicture, QString());
    toolTip.AddTool(&calcButton, QStringLiteral("click to calculate profile"));
    toolTip.AddTool(&modeCombo, QStringLiteral("select profile calculation"));
    toolTip.AddTool(&closeButton, QStringLiteral("close the program"));
    toolTip.AddTool(&paramGrid, QStringLiteral("parameters of the selected calculation: "
                                               "type into a value to change it"));
    toolTip.AddTool(&statusLabel, kStatusFieldTip);
    // A path shortened to fit the field is shown whole in its tooltip.
    statusLabel.SetElidesLongWords(true);
    connect(&statusLabel, &CColorLabel::shownTextChanged, this, [this] {
        toolTip.UpdateTipText(&statusLabel,
                              statusLabel.IsElided() ? statusLabel.FullText() : kStatusFieldTip);
    });
}

// The close button and the end of an unattended run come here, and so does Qt when the window is
// closed. While automation clients are connected the window just hides; the handler of
// lastClientReleased ends the program later.
void CJ6_KurvexDlg::reject()
{
    if (automation && automation->ClientCount() > 0) {
        hide();
        return;
    }
    if (MayDiscardTable(TableReplacement::Closing))
        QDialog::reject();
}

bool CJ6_KurvexDlg::MayDiscardTable(TableReplacement replacement)
{
    return files.MayDiscardTable(this, replacement, canAskUser);
}

void CJ6_KurvexDlg::ShowAboutBox()
{
    CAboutBox about(this);
    const AboutBoxTexts texts = AboutBox(versionText);
    about.title = FromCp1252(texts.title);
    about.text = FromCp1252(texts.text);
    ExecModal(about);
}

// Watches two objects: a left click on the logo copies the window as a picture, and hiding the
// diagram gives the keyboard back to the main window if that is visible. The event always goes on
// to QDialog, so neither case swallows it.
bool CJ6_KurvexDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &logoPicture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        utilities.CopyWindowToClipboard(this);
    if (watched == &diagram && event->type() == QEvent::Hide && isVisible())
        activateWindow();
    return QDialog::eventFilter(watched, event);
}

// Without a window manager no window gets the keyboard unless it takes it.
void CJ6_KurvexDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and is left to it.
    if (!event->spontaneous())
        activateWindow();
}

void CJ6_KurvexDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        ShowAboutBox();
        return;
    }
    // Escape cancels a cell's edit, in the cell's editor; reaching the window
    // it would end the program and lose the table.
    if (event->matches(QKeySequence::Cancel)) {
        // Accepting the key and returning keeps it from QDialog, whose handler would call reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CJ6_KurvexDlg::CreateControls()
{
    using namespace MainDialogIds;
    const DialogTemplate &dialog = MainDialogTemplate();
    setFont(DialogFont());
    selectionGroup.setTitle(dialog.Control(SelectionGroup).text);
    // Added in the order of their numbers, so that list index and mode differ by one; the rest of
    // the class counts on mode = index + 1.
    for (const int mode : {1, 2})
        modeCombo.addItem(MainTable::ModeText(mode));
    // Index -1 shows no entry, which matches the session's mode 0 while there is no table.
    modeCombo.setCurrentIndex(-1);
    modeCombo.setObjectName(QStringLiteral("modeCombo"));
    paramGrid.setObjectName(QStringLiteral("paramGrid"));
    logoPicture.setObjectName(QStringLiteral("logoPicture"));
    logoPicture.installEventFilter(this);
    calcButton.setText(dialog.Control(Calc).text);
    calcButton.setObjectName(QStringLiteral("calcButton"));
    // Enter starts the calculation, but not before TableBuilt has enabled the button.
    calcButton.setDefault(true);
    calcButton.setEnabled(false);
    closeButton.setText(dialog.Control(Close).text);
    closeButton.setObjectName(QStringLiteral("closeButton"));
    // Otherwise Enter would close the window whenever this button has the focus.
    closeButton.setAutoDefault(false);
    statusLabel.setObjectName(QStringLiteral("statusLabel"));
    statusLabel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLabel.setAlignment(Qt::AlignCenter);
    statusLabel.setWordWrap(true);

    // activated is sent for the user's choice, not for setCurrentIndex, so OnModeSelected can set
    // the list itself without being called again.
    connect(&modeCombo, qOverload<int>(&QComboBox::activated), this,
            &CJ6_KurvexDlg::OnModeSelected);
    connect(&calcButton, &QPushButton::clicked, this, &CJ6_KurvexDlg::OnCalc);
    // What a cell refused is said until the edit ends, or until the cell
    // takes a corrected text.
    connect(&paramGrid, &CGXGridWnd::inputRefused, this, [this](const QString &reason) {
        ShowCellRefusal(QString::fromStdString(ErrorStatusText(reason.toStdString())), false);
    });
    // The flag separates text refused while typing from a finished input that was refused;
    // ClearCellRefusal treats the two differently when the edit ends.
    connect(&paramGrid, &CGXGridWnd::typingRefused, this,
            [this](const QString &reason) { ShowCellRefusal(reason, true); });
    connect(&paramGrid, &CGXGridWnd::inputTaken, this, [this] { ClearCellRefusal(false); });
    connect(&paramGrid, &CGXGridWnd::editEnded, this, [this] { ClearCellRefusal(true); });
    connect(&closeButton, &QPushButton::clicked, this, &CJ6_KurvexDlg::reject);
}

void CJ6_KurvexDlg::CreateFileActions()
{
    // One row for each action; the loop below gives it text, shortcut and slot, so a further
    // action needs just a row here.
    const struct {
        QAction &action;
        const char *text;
        QKeySequence shortcut;
        void (CJ6_KurvexDlg::*slot)();
    } actions[] = {
        {openAction, "Open parameter file\u2026", QKeySequence::Open,
         &CJ6_KurvexDlg::AskOpenParameterFile},
        {saveAction, "Save parameter file\u2026", QKeySequence::Save,
         &CJ6_KurvexDlg::AskSaveParameterFile},
        {copyAction, "Copy table", QKeySequence::Copy, &CJ6_KurvexDlg::CopyTable},
    };
    for (const auto &entry : actions) {
        entry.action.setText(QString::fromUtf8(entry.text));
        entry.action.setShortcut(entry.shortcut);
        entry.action.setShortcutVisibleInContextMenu(true);
        connect(&entry.action, &QAction::triggered, this, entry.slot);
        // Adding the action to the window makes its shortcut work without the context menu, which
        // shows the same actions.
        addAction(&entry.action);
    }
    // Saving and copying need a table.
    saveAction.setEnabled(false);
    copyAction.setEnabled(false);
    paramGrid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&paramGrid, &QWidget::customContextMenuRequested, this, &CJ6_KurvexDlg::ShowGridMenu);
    setAcceptDrops(true);
}

void CJ6_KurvexDlg::ShowGridMenu(const QPoint &position)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("gridMenu"));
    menu.addActions({&openAction, &saveAction});
    menu.addSeparator();
    menu.addAction(&copyAction);
    // The position counts from the grid's viewport, not from the grid with its frame, and exec
    // waits until the menu is closed, so the local menu lives long enough.
    menu.exec(paramGrid.viewport()->mapToGlobal(position));
}

// Falls back to 96 dots per inch when the window has no screen.
double CJ6_KurvexDlg::LogicalDpi() const { return screen() ? screen()->logicalDotsPerInch() : 96; }

// Finds a starting size at which the table of mode 1 fits, as far as the screen allows. The
// shortfall is what the grid lacks at the window's minimum size: rows needing 500 pixels in a grid
// 420 high lack 80. The room is the screen's usable height less the frame, so 1080 leaves 1032.
// InitialMainWindowSize weighs the two.
void CJ6_KurvexDlg::SizeToTable()
{
    const double dpi = LogicalDpi();
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setMinimumSize(MainWindowMinimumSize(dpi));
    const int shortfall = paramGrid.HeightForRows(MainTable::Mode1RowCount, MainTable::RowHeight) -
                          ComputeMainWindowLayout(minimumSize(), dpi).grid.height();
    const int room =
        screen() ? screen()->availableGeometry().height() - kWindowFrameAllowance : minimumHeight();
    resize(InitialMainWindowSize(dpi, shortfall, room));
    LayOutControls();
}

void CJ6_KurvexDlg::LayOutControls()
{
    const MainWindowLayout layout = ComputeMainWindowLayout(size(), LogicalDpi());
    selectionGroup.setGeometry(layout.selectionGroup);
    paramGrid.setGeometry(layout.grid);
    logoPicture.setGeometry(layout.logo);
    calcButton.setGeometry(layout.calc);
    closeButton.setGeometry(layout.close);
    statusLabel.setGeometry(layout.status);
    // A drop-down list's template height includes its list; the box itself
    // keeps its natural height.
    const QRect combo =
        DialogUnitsToPixels(MainDialogTemplate().Control(MainDialogIds::ModeCombo).rect,
                            LogicalDpi())
            .translated(-layout.selectionGroup.topLeft());
    // The rectangle was shifted by the group box's corner, because the list's position counts from
    // the box and not from the window.
    modeCombo.setGeometry(combo.x(), combo.y(), combo.width(), modeCombo.sizeHint().height());
}

void CJ6_KurvexDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayOutControls();
}

// What is refused here cannot be dropped; dropEvent applies the same test again to get the path.
void CJ6_KurvexDlg::dragEnterEvent(QDragEnterEvent *event)
{
    if (MainWindowFiles::DroppedParameterFile(event->mimeData()))
        event->acceptProposedAction();
}

void CJ6_KurvexDlg::dropEvent(QDropEvent *event)
{
    const std::optional<QString> path = MainWindowFiles::DroppedParameterFile(event->mimeData());
    if (!path)
        return;
    // The drop itself is accepted before the question, whatever the user then decides about the
    // table.
    event->acceptProposedAction();
    if (MayDiscardTable(TableReplacement::OpeningAnotherFile))
        OpenParameterFile(*path);
}

// Callers with a table on show ask MayDiscardTable first. When the file cannot be opened, mode
// list, buttons and focus stay as they are.
void CJ6_KurvexDlg::OpenParameterFile(const QString &path)
{
    if (!files.OpenParameterFile(path))
        return;
    modeCombo.setCurrentIndex(session.Mode() - 1);
    TableBuilt();
    FocusFirstValueCell();
}

void CJ6_KurvexDlg::FocusFirstValueCell()
{
    // The grid counts its rows from 1 below the header row, the model from 0, while columns agree:
    // cell (3, 2) is model index (2, 2). A table without an editable cell leaves the focus alone.
    if (const std::optional<GridCell> first = EditableCellAfter(session.Grid(), {0, 0}, true)) {
        paramGrid.setCurrentIndex(paramGrid.model()->index(first->row - 1, first->col));
        paramGrid.setFocus(Qt::OtherFocusReason);
    }
}

void CJ6_KurvexDlg::AskOpenParameterFile()
{
    // The file is chosen first, so cancelling that dialog raises no question about unsaved
    // changes.
    const std::optional<QString> chosen = files.AskFileToOpen(this);
    if (chosen && MayDiscardTable(TableReplacement::OpeningAnotherFile))
        OpenParameterFile(*chosen);
}

void CJ6_KurvexDlg::AskSaveParameterFile() { files.AskSaveParameterFile(this); }

void CJ6_KurvexDlg::CopyTable()
{
    QGuiApplication::clipboard()->setText(paramGrid.ClipboardText());
}

void CJ6_KurvexDlg::ExportFromWindow()
{
    files.ExportFromDiagram(&diagram);
    // The keyboard goes back to the window the export started from.
    diagram.activateWindow();
}

void CJ6_KurvexDlg::ShowCellRefusal(const QString &text, bool typed)
{
    // The text is kept as well, so that ClearCellRefusal can tell whether the field still shows
    // this refusal.
    statusLabel.SetAlertText(text);
    cellRefusal = text;
    cellRefusalTyped = typed;
}

// A corrected text (editEnded false) clears either kind of refusal. The end of the edit clears
// just one that arose while typing; the refusal of a finished input stays readable after the
// cell's editor has closed.
void CJ6_KurvexDlg::ClearCellRefusal(bool editEnded)
{
    if (cellRefusal.isEmpty() || (editEnded && !cellRefusalTyped))
        return;
    // If another message has taken the field in the meantime it stays, and the refusal is merely
    // forgotten.
    if (statusLabel.FullText() == cellRefusal)
        statusLabel.SetNormalText(QString());
    cellRefusal.clear();
}

void CJ6_KurvexDlg::OnModeSelected(int index)
{
    // The list shows the table's mode until the table gives way.
    modeCombo.setCurrentIndex(session.Mode() - 1);
    if (!MayDiscardTable(TableReplacement::SwitchingMode))
        return;
    // The user has agreed, so the chosen entry goes back into the list: index 1 selects mode 2.
    modeCombo.setCurrentIndex(index);
    session.SelectMode(index + 1);
    TableBuilt();
}

// To be called after the session's table has been replaced. Mode 0 means that there is none, and
// then calculating, saving and copying are switched off.
void CJ6_KurvexDlg::TableBuilt()
{
    const bool shown = session.Mode() != 0;
    calcButton.setEnabled(shown);
    saveAction.setEnabled(shown);
    copyAction.setEnabled(shown);
    diagram.Chart().ResetStates();
}

void CJ6_KurvexDlg::OnCalc() { OnOK(0); }

// Calculates the current table and returns 1 when a profile is ready, else 0, also when no mode is
// selected. calcMode 0 stands for the user's click; the command-line run passes the mode it
// loaded.
int CJ6_KurvexDlg::OnOK(int calcMode)
{
    if (session.Mode() == 0)
        return 0;
    // Cleared beforehand, so that after a success the field is empty and shows no older message.
    statusLabel.SetNormalText(QString());
    const StatusMessage status = session.Calculate(calcMode);
    if (session.ProfileReady()) {
        // Only the user's CALC shows the diagram; the program's own runs do not.
        if (calcMode == 0)
            ShowProfileDiagram();
        return 1;
    }
    files.ShowStatus(status);
    // The diagram must not go on showing the curves of an earlier run.
    if (calcMode == 0)
        UpdateProfileDiagram(false);
    return 0;
}

// The diagram gets its curves and its place before it is shown, so it does not appear empty or
// jump.
void CJ6_KurvexDlg::ShowProfileDiagram()
{
    UpdateProfileDiagram(true);
    // Placed once; afterwards it stays where the user puts it.
    if (!diagramPlaced) {
        PlaceDiagram();
        diagramPlaced = true;
    }
    diagram.show();
    diagram.raise();
}

void CJ6_KurvexDlg::PlaceDiagram()
{
    const QScreen *display = screen();
    if (!display)
        return;
    // The window system's own margins: the widget's copy of them is taken at
    // the last move and may predate the window manager's decoration.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // A negative margin counts as unknown, and the window is then treated as having no frame.
    const bool marginsKnown =
        margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    // A client area of 600 x 400 with margins of 1 left, right and below and 30 above gives a
    // frame of 602 x 431, with the client area at (1, 30) in it.
    const QRect mainFrame = geometry().marginsAdded(marginsKnown ? margins : QMargins());
    const QPoint clientInFrame = geometry().topLeft() - mainFrame.topLeft();
    // The diagram's frame is not known before it is first shown: it takes
    // that of the main window.
    const QSize frame = mainFrame.size() - size();
    // Works in whole frames, so the diagram's sizes are enlarged by the frame. The second value is
    // true while the main window still stands at its remembered place, that is, while the user has
    // not moved it.
    const WindowPair pair = PlaceWindowPair(
        {mainFrame, !placedAt || *placedAt == geometry().topLeft(), diagram.size() + frame,
         diagram.minimumSize() + frame, KeptVisibleWhileTheDiagramOpens().translated(clientInFrame),
         display->availableGeometry()});
    if (pair.mainFrame.topLeft() != mainFrame.topLeft()) {
        move(pair.mainFrame.topLeft());
        // Remembered anew, or the program's own move would count as one by the user the next time.
        placedAt = geometry().topLeft();
    }
    // resize() takes the size without the frame, move() the frame's corner, so the frame is taken
    // off here and not in the next line.
    diagram.resize(pair.diagramFrame.size() - frame);
    diagram.move(pair.diagramFrame.topLeft());
}

// The area, in this window's coordinates, that the diagram should leave uncovered: mode list, CALC
// button and the result rows.
QRect CJ6_KurvexDlg::KeptVisibleWhileTheDiagramOpens() const
{
    const QAbstractItemModel &cells = *paramGrid.model();
    // Limited to the rows that exist, so that the index below stays valid.
    const int lastRow = std::min(MainTable::LastResultRow(session.Mode()), cells.rowCount());
    QRect results =
        paramGrid.visualRect(cells.index(0, 1)) | paramGrid.visualRect(cells.index(lastRow - 1, 2));
    // Rows scrolled out of view need no room, so the rectangle is cut to the visible part of the
    // grid.
    results &= paramGrid.viewport()->rect();
    return selectionGroup.geometry() | calcButton.geometry() |
           results.translated(paramGrid.viewport()->mapTo(this, QPoint(0, 0)));
}

void CJ6_KurvexDlg::changeEvent(QEvent *event)
{
    // Activated first once the window system has placed the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !placedAt)
        placedAt = geometry().topLeft();
    QDialog::changeEvent(event);
}

// Hands the chart either the new profile or a failure with its remark, then brings the diagram
// window into line. Without results the remark comes from the session. The hand-over has to come
// first, as the total time shown is read from the chart.
void CJ6_KurvexDlg::UpdateProfileDiagram(bool calculated)
{
    CProfileChart &chart = diagram.Chart();
    const ProfileCalculator *results = session.Results();
    if (calculated && results)
        chart.HandOverProfile(results->ProfileSeries, results->Remark);
    else
        chart.HandOverFailure(results ? results->Remark : session.Remark());
    diagram.TotalTimeLabel().SetNormalText(QString::fromStdString(chart.TotalTimeText()));
    diagram.SyncControls();
    diagram.LayoutControls();
    chart.Redraw();
}

int CJ6_KurvexDlg::ExportCsv(int skipDialog) { return files.ExportCsv(this, skipDialog); }

// Checks the files before anything is loaded, then queues the run. An unreadable parameter file
// leaves a usable window when there is a user, and ends the program when there is none.
void CJ6_KurvexDlg::StartCommandLineRun()
{
    const std::string &parameterFile = commandLineFile;
    if (const std::optional<std::string> problem = ParameterFileProblem(parameterFile)) {
        // With a display the window runs as if started without a file;
        // without one nobody could use it, and it would never end.
        if (!canAskUser)
            RefuseCommandLineRun(CannotReadParameterFile(parameterFile, *problem));
        return;
    }
    const std::string chartImage = QFile::encodeName(chartImagePath).toStdString();
    // The check needs three paths in the same byte form, hence the encoding of the image path just
    // above. A clash stops the run before a file is written.
    if (const std::optional<std::string> clash =
            UnattendedFileClash(parameterFile, files.ExportPath(), chartImage)) {
        RefuseCommandLineRun(*clash);
        return;
    }
    QTimer::singleShot(CommandLineDelayMs(), this, &CJ6_KurvexDlg::OnCommandLineLoad);
}

// With a display the window shows for a moment and hides before the file is
// loaded (timer 1001), and the calculation follows (timer 1002). Without one
// there is no window to hide: the file runs at once, as soon as the program's
// loop does.
int CJ6_KurvexDlg::CommandLineDelayMs() const { return canAskUser ? kCommandLineDelayMs : 0; }

void CJ6_KurvexDlg::RefuseCommandLineRun(const std::string &reason)
{
    PrintProblem(reason);
    // Set before the close is queued, because the status is read once the event loop has ended.
    // QDialog's own reject skips the question about the table.
    runStatus = NotExported;
    // Ends once the program's loop runs, as the finished command-line run does.
    QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

void CJ6_KurvexDlg::OnCommandLineLoad()
{
    hide();
    // Kept for OnCommandLineExport, which passes it on to OnOK as the mode to calculate.
    loadedMode = session.LoadForRun(commandLineFile);
    files.RememberLoaded(commandLineFile);
    // A file that names no mode leaves the session at 0, and the list then shows no entry.
    modeCombo.setCurrentIndex(session.Mode() - 1);
    TableBuilt();
    QTimer::singleShot(CommandLineDelayMs(), this, &CJ6_KurvexDlg::OnCommandLineExport);
}

// Calculates, exports, writes the chart if one was asked for and closes, in this order: the chart
// comes after the export because its failure may replace the export's status. A failed calculation
// does not stop either output.
void CJ6_KurvexDlg::OnCommandLineExport()
{
    // CalcMode stays as loaded: the program's own run shows no diagram.
    const int calculated = OnOK(loadedMode);
    FinishUnattendedRun(calculated);
    if (!chartImagePath.isEmpty())
        WriteUnattendedChart(calculated);
    reject();
}

// A failed calculation writes the empty chart; its status stays the export's.
void CJ6_KurvexDlg::WriteUnattendedChart(int calculated)
{
    // The diagram was not updated by the run itself, so the chart receives its curves, or the
    // failure, here.
    UpdateProfileDiagram(calculated != 0);
    RunFilePlan plan;
    files.AddParameterFiles(plan);
    FileWriteOptions planned;
    // Just a pointer is stored, so the plan has to live until the image has been written.
    planned.plan = &plan;
    const FileWriteResult written =
        WriteChartImage(diagram.Chart(), UnattendedChartSize, chartImagePath, planned);
    if (written.ok)
        return;
    PrintProblem(written.error);
    // Even after a good export, a missing chart makes the whole run count as not exported.
    runStatus = NotExported;
}

void CJ6_KurvexDlg::FinishUnattendedRun(int calculated)
{
    // With a display ExportCsv can still ask for a name; without one there is nobody to answer.
    if (files.ExportPath().empty() && !canAskUser) {
        PrintProblem(NoExportFileWithoutDisplay);
        runStatus = NotExported;
        return;
    }
    // Runs after a failed calculation too, so that the file can carry the error; the judgement
    // below weighs both results.
    const int exported = ExportCsv(1);
    const ProfileCalculator *results = session.Results();
    const UnattendedOutcome outcome =
        JudgeUnattendedExport({exported, files.ExportError(), session.Mode(), calculated,
                               results ? results->ErrorText : std::string(), commandLineFile});
    if (!outcome.problem.empty())
        PrintProblem(outcome.problem);
    // The cast relies on the outcome's numbers being those of RunStatus; the two have to change
    // together.
    runStatus = static_cast<RunStatus>(outcome.status);
}
