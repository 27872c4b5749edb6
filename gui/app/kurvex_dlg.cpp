#include "app/kurvex_dlg.h"

#include "app/about_box.h"
#include "app/command_line.h"
#include "app/main_window_layout.h"
#include "diagram/chart_image_file.h"
#include "diagram/diagram_placement.h"
#include "platform/automation/automation_server.h"

#include "export/csv_export.h"
#include "files/file_writer.h"
#include "files/run_file_plan.h"
#include "platform/dialog_font.h"
#include "platform/modal_dialog.h"
#include "platform/text_codec.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "run/parameter_file_run.h"
#include "run/suggested_names.h"
#include "run/unattended_outcome.h"
#include "text/cp1252.h"
#include "text/locale_decimal_separator.h"
#include "text/message_text.h"

#include <QClipboard>
#include <QDateTime>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

constexpr int kCommandLineDelayMs = 100; // timers 1001 and 1002
// The window manager's title bar and borders, which the screen must also hold.
constexpr int kWindowFrameAllowance = 48;
const QString kStatusFieldTip =
    QStringLiteral("result of the last calculation: empty when it succeeded");

std::string NativePath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A file's name as the status field shows it: quoted as one shell word when
// it holds a line break, another control character or bytes that are no
// UTF-8, so the field keeps its layout and the name can be pasted back.
std::string StatusName(const QString &path) { return QuotedName(NativePath(path)); }

// The local time now, to the minute, for the names the save dialogs suggest.
LocalMinute Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return LocalMinute{now.date().year(), now.date().month(), now.date().day(), now.time().hour(),
                       now.time().minute()};
}

// The core's texts about files carry the window's names as UTF-8.
QString StatusText(const std::string &utf8) { return QString::fromStdString(utf8); }

// The one local .ini file of a drop, if that is what it carries.
std::optional<QString> DroppedParameterFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile() ||
        !url.toLocalFile().endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive))
        return std::nullopt;
    return url.toLocalFile();
}

} // namespace

CJ6_KurvexDlg::CJ6_KurvexDlg(const Options &options, QWidget *parent)
    : QDialog(parent), recentFolderSaveDialog(*options.saveFileDialog, recentFolder),
      openFileDialog(options.openFileDialog ? options.openFileDialog : &platformOpenDialog),
      unsavedChangesQuestion(options.unsavedChangesQuestion ? options.unsavedChangesQuestion
                                                            : &platformUnsavedChangesQuestion),
      canAskUser(options.canAskUser), automation(options.automation),
      chartImagePath(options.chartImagePath)
{
    CreateControls();
    CreateFileActions();
    SizeToTable();
    currentMode = 0;
    calculator.SetSampleValuesMode1();
    calculator.SetSampleValuesMode2();
    Furnish(options.programPath);

    calculator.ExportPath.clear();
    if (!options.arguments.empty())
        calculator.ParamFile.path = options.arguments.at(0);
    if (options.arguments.size() > 1)
        calculator.ExportPath = options.arguments.at(1);
    const LocaleSeparator locale = LocaleDecimalSeparator();
    decimalSeparator = locale.separator;
    if (!locale.notice.empty())
        PrintProblem(locale.notice);
    connect(&diagram, &CProfileDiagramDlg::exportRequested, this, &CJ6_KurvexDlg::ExportFromWindow);
    connect(&diagram, &CProfileDiagramDlg::saveImageRequested, this,
            &CJ6_KurvexDlg::SaveChartImage);
    if (automation) {
        // The last client lets go of a window it kept hidden: the program ends.
        connect(automation, &AutomationServer::lastClientReleased, this, [this] {
            if (isHidden())
                QDialog::reject();
        });
    }
    if (!options.arguments.empty())
        StartCommandLineRun();
    if (!options.openPath.isEmpty())
        OpenParameterFile(options.openPath);
}

// Icon, logo, version, caption and tooltips.
void CJ6_KurvexDlg::Furnish(const QString &programPath)
{
    const QIcon icon(LoadIconResource(IconIds::Application));
    setWindowIcon(icon);
    diagram.setWindowIcon(icon);
    const std::string program = NativePath(programPath);
    programDir = utilities.GetDirectory(program);
    const std::string logoPath = programDir + "/DB/BMP/ZL.BMP";
    logoPicture.LoadImageFile(logoPath);
    diagram.LogoPicture().LoadImageFile(logoPath);
    versionText = AppUtilities().GetVersionText(program, AppUtilities::FileVersion);
    setWindowTitle(QStringLiteral("J6 Kurvex  - V ") + FromCp1252(versionText));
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

void CJ6_KurvexDlg::reject()
{
    if (automation && automation->ClientCount() > 0) {
        hide();
        return;
    }
    if (MayDiscardTable())
        QDialog::reject();
}

bool CJ6_KurvexDlg::TableDiffersFromParameterFile() const
{
    return !parameterFilePath.isEmpty() &&
           mainTable.FormatParameterFile(currentMode) != parameterFileTable;
}

bool CJ6_KurvexDlg::MayDiscardTable()
{
    if (!canAskUser || !TableDiffersFromParameterFile())
        return true;
    switch (unsavedChangesQuestion->Ask(this, parameterFilePath)) {
    case UnsavedChangesQuestion::Answer::Save: return SaveParameterFile(parameterFilePath);
    case UnsavedChangesQuestion::Answer::Discard: return true;
    case UnsavedChangesQuestion::Answer::Cancel: return false;
    }
    return false;
}

void CJ6_KurvexDlg::ShowAboutBox()
{
    CAboutBox about(this);
    about.title = QStringLiteral("J6 Kurvex");
    about.text = QStringLiteral("V ") + FromCp1252(versionText);
    ExecModal(about);
}

bool CJ6_KurvexDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &logoPicture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        utilities.CopyWindowToClipboard(this);
    return QDialog::eventFilter(watched, event);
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
    for (const int mode : {1, 2})
        modeCombo.addItem(MainTable::ModeText(mode));
    modeCombo.setCurrentIndex(-1);
    modeCombo.setObjectName(QStringLiteral("modeCombo"));
    paramGrid.setObjectName(QStringLiteral("paramGrid"));
    logoPicture.setObjectName(QStringLiteral("logoPicture"));
    logoPicture.installEventFilter(this);
    calcButton.setText(dialog.Control(Calc).text);
    calcButton.setObjectName(QStringLiteral("calcButton"));
    calcButton.setDefault(true);
    calcButton.setEnabled(false);
    closeButton.setText(dialog.Control(Close).text);
    closeButton.setObjectName(QStringLiteral("closeButton"));
    closeButton.setAutoDefault(false);
    statusLabel.setObjectName(QStringLiteral("statusLabel"));
    statusLabel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLabel.setAlignment(Qt::AlignCenter);
    statusLabel.setWordWrap(true);

    connect(&modeCombo, qOverload<int>(&QComboBox::activated), this,
            &CJ6_KurvexDlg::OnModeSelected);
    connect(&calcButton, &QPushButton::clicked, this, &CJ6_KurvexDlg::OnCalc);
    connect(&paramGrid, &CGXGridWnd::inputRefused, this, [this](const QString &reason) {
        statusLabel.SetAlertText(FromCp1252(ErrorStatusText(ToCp1252(reason))));
    });
    connect(&paramGrid, &CGXGridWnd::typingRefused, &statusLabel, &CColorLabel::SetAlertText);
    connect(&closeButton, &QPushButton::clicked, this, &CJ6_KurvexDlg::reject);
}

void CJ6_KurvexDlg::CreateFileActions()
{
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
    menu.exec(paramGrid.viewport()->mapToGlobal(position));
}

double CJ6_KurvexDlg::LogicalDpi() const { return screen() ? screen()->logicalDotsPerInch() : 96; }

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
    modeCombo.setGeometry(combo.x(), combo.y(), combo.width(), modeCombo.sizeHint().height());
}

void CJ6_KurvexDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    LayOutControls();
}

void CJ6_KurvexDlg::dragEnterEvent(QDragEnterEvent *event)
{
    if (DroppedParameterFile(event->mimeData()))
        event->acceptProposedAction();
}

void CJ6_KurvexDlg::dropEvent(QDropEvent *event)
{
    const std::optional<QString> path = DroppedParameterFile(event->mimeData());
    if (!path)
        return;
    event->acceptProposedAction();
    OpenParameterFile(*path);
}

void CJ6_KurvexDlg::OpenParameterFile(const QString &path)
{
    const std::string nativePath = NativePath(path);
    if (const std::optional<std::string> problem = ParameterFileProblem(nativePath)) {
        statusLabel.SetAlertText(StatusText(CannotReadText(
            StatusName(path), QString::fromLocal8Bit(problem->c_str()).toStdString())));
        return;
    }
    calculator.ParamFile.path = nativePath;
    const int mode = calculator.LoadParameterFile();
    if (mode != 1 && mode != 2) {
        statusLabel.SetAlertText(StatusText(NoCalculationModeText(StatusName(path))));
        return;
    }
    modeCombo.setCurrentIndex(mode - 1);
    currentMode = mode;
    BuildTable();
    openedParameterFile = nativePath;
    RememberParameterFile(path);
    ShowFileStatus(FileStatus::ParameterFileOpened, path);
}

void CJ6_KurvexDlg::AskOpenParameterFile()
{
    const OpenFileRequest request{QStringLiteral("Open parameter file"), recentFolder.Folder(),
                                  QStringLiteral("parameter file (*.ini)")};
    const std::optional<QString> chosen = openFileDialog->Ask(this, request);
    if (!chosen)
        return;
    recentFolder.Remember(*chosen);
    OpenParameterFile(*chosen);
}

QString CJ6_KurvexDlg::SuggestedParameterFileName() const
{
    return parameterFilePath.isEmpty() ? QString::fromLatin1(DefaultParameterFileName)
                                       : QFileInfo(parameterFilePath).fileName();
}

void CJ6_KurvexDlg::AskSaveParameterFile()
{
    if (currentMode == 0)
        return;
    const SaveFileRequest request{QStringLiteral("Save parameter file"),
                                  SuggestedParameterFileName(),
                                  QStringLiteral("parameter file (*.ini)"), QStringLiteral("ini")};
    const std::optional<QString> chosen = saveFileDialog->Ask(this, request);
    if (chosen)
        SaveParameterFile(*chosen);
}

bool CJ6_KurvexDlg::SaveParameterFile(const QString &path)
{
    const FileWriteResult written =
        WriteWholeFile(NativePath(path), mainTable.FormatParameterFile(currentMode));
    if (!written.ok) {
        statusLabel.SetAlertText(QString::fromLocal8Bit(written.error.c_str()));
        return false;
    }
    RememberParameterFile(path);
    ShowFileStatus(FileStatus::ParameterFileSaved, path);
    return true;
}

void CJ6_KurvexDlg::RememberParameterFile(const QString &path)
{
    parameterFilePath = path;
    parameterFileTable = mainTable.FormatParameterFile(currentMode);
}

void CJ6_KurvexDlg::CopyTable()
{
    QGuiApplication::clipboard()->setText(paramGrid.ClipboardText());
}

void CJ6_KurvexDlg::ExportFromWindow()
{
    const int exported = ExportCsv(0);
    if (exported == 0)
        ShowFileStatus(FileStatus::CsvExportSaved,
                       QFile::decodeName(calculator.ExportPath.c_str()));
    else if (exported == -2)
        statusLabel.SetAlertText(QString::fromLocal8Bit(exportError.c_str()));
}

void CJ6_KurvexDlg::ShowFileStatus(FileStatus status, const QString &path)
{
    statusLabel.SetNormalText(StatusText(FileStatusText(status, StatusName(path))));
}

void CJ6_KurvexDlg::OnModeSelected(int index)
{
    currentMode = index + 1;
    BuildTable();
}

void CJ6_KurvexDlg::BuildTable()
{
    if (currentMode == 1)
        BuildMode1Table();
    if (currentMode == 2)
        BuildMode2Table();
    saveAction.setEnabled(currentMode != 0);
    copyAction.setEnabled(currentMode != 0);
}

void CJ6_KurvexDlg::BuildMode1Table()
{
    calcButton.setEnabled(true);
    mainTable.BuildMode1Table();
    ResetChartStates();
}

void CJ6_KurvexDlg::BuildMode2Table()
{
    calcButton.setEnabled(true);
    mainTable.BuildMode2Table();
    ResetChartStates();
}

void CJ6_KurvexDlg::ResetChartStates() { diagram.Chart().ResetStates(); }

void CJ6_KurvexDlg::OnCalc()
{
    calculator.CalcMode = 0;
    OnOK();
}

int CJ6_KurvexDlg::OnOK()
{
    if (currentMode == 1)
        return RunCalculation(&MainTable::RunMode1);
    if (currentMode == 2)
        return RunCalculation(&MainTable::RunMode2);
    return 0;
}

int CJ6_KurvexDlg::RunCalculation(int (MainTable::*run)())
{
    statusLabel.SetNormalText(QString());
    const int ok = (mainTable.*run)();
    if (ok != 0) {
        ShowProfileDiagram();
        return ok;
    }
    statusLabel.SetAlertText(FromCp1252(ErrorStatusText(calculator.ErrorText)));
    // The diagram must not go on showing the curves of an earlier run.
    if (calculator.CalcMode == 0)
        UpdateProfileDiagram(false);
    return ok;
}

void CJ6_KurvexDlg::ShowProfileDiagram()
{
    if (calculator.CalcMode != 0)
        return;
    UpdateProfileDiagram(true);
    // Placed once; afterwards it stays where the user puts it.
    if (!diagramPlaced) {
        PlaceDiagram();
        diagramPlaced = true;
    }
    diagram.show();
    diagram.raise();
    diagram.activateWindow();
}

void CJ6_KurvexDlg::PlaceDiagram()
{
    const QScreen *display = screen();
    if (!display)
        return;
    // The window system's own margins: the widget's copy of them is taken at
    // the last move and may predate the window manager's decoration.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const bool marginsKnown =
        margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 && margins.bottom() >= 0;
    const QRect mainFrame = geometry().marginsAdded(marginsKnown ? margins : QMargins());
    const QPoint clientInFrame = geometry().topLeft() - mainFrame.topLeft();
    // The diagram's frame is not known before it is first shown: it takes
    // that of the main window.
    const QSize frame = mainFrame.size() - size();
    const WindowPair pair = PlaceWindowPair(
        {mainFrame, !placedAt || *placedAt == geometry().topLeft(), diagram.size() + frame,
         diagram.minimumSize() + frame, KeptVisibleWhileTheDiagramOpens().translated(clientInFrame),
         display->availableGeometry()});
    if (pair.mainFrame.topLeft() != mainFrame.topLeft()) {
        move(pair.mainFrame.topLeft());
        placedAt = geometry().topLeft();
    }
    diagram.resize(pair.diagramFrame.size() - frame);
    diagram.move(pair.diagramFrame.topLeft());
}

QRect CJ6_KurvexDlg::KeptVisibleWhileTheDiagramOpens() const
{
    const QAbstractItemModel &cells = *paramGrid.model();
    const int lastRow = std::min(MainTable::LastResultRow(currentMode), cells.rowCount());
    QRect results =
        paramGrid.visualRect(cells.index(0, 1)) | paramGrid.visualRect(cells.index(lastRow - 1, 2));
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

void CJ6_KurvexDlg::UpdateProfileDiagram(bool calculated)
{
    CProfileChart &chart = diagram.Chart();
    if (calculated)
        chart.HandOverProfile(calculator.ProfileSeries, calculator.Remark);
    else
        chart.HandOverFailure(calculator.Remark);
    diagram.TotalTimeLabel().SetNormalText(QString::fromStdString(chart.TotalTimeText()));
    diagram.SyncControls();
    diagram.LayoutControls();
    chart.Redraw();
}

void CJ6_KurvexDlg::SaveChartImage()
{
    const QString suggestedName = QString::fromStdString(SuggestedChartName(Now(), "png"));
    const SaveFileRequest request{QStringLiteral("Save chart as image"), suggestedName,
                                  QStringLiteral("PNG image (*.png);;SVG image (*.svg)"),
                                  QStringLiteral("png")};
    const std::optional<QString> chosen = saveFileDialog->Ask(&diagram, request);
    if (!chosen)
        return;
    RunFilePlan plan;
    if (const std::optional<std::string> refusal = OverwriteRefusal(NativePath(*chosen), plan)) {
        statusLabel.SetAlertText(QString::fromLocal8Bit(refusal->c_str()));
        return;
    }
    const CProfileChart &chart = diagram.Chart();
    FileWriteOptions planned;
    planned.plan = &plan;
    const FileWriteResult written =
        WriteChartImage(chart, chart.clientRect.size(), *chosen, planned);
    if (written.ok)
        ShowFileStatus(FileStatus::ChartImageSaved, *chosen);
    else
        statusLabel.SetAlertText(QString::fromLocal8Bit(written.error.c_str()));
}

int CJ6_KurvexDlg::ExportCsv(int skipDialog)
{
    if (calculator.ExportPath.empty() || skipDialog == 0) {
        const SaveFileRequest request{QStringLiteral("Select ExportFile"),
                                      QString::fromStdString(SuggestedExportName(Now())),
                                      QStringLiteral("csv file (*.csv)"), QStringLiteral("csv")};
        const std::optional<QString> chosen = saveFileDialog->Ask(this, request);
        if (!chosen)
            return -1;
        calculator.ExportPath = NativePath(*chosen);
    }
    RunFilePlan plan;
    if (const std::optional<std::string> refusal = OverwriteRefusal(calculator.ExportPath, plan)) {
        exportError = *refusal;
        return -2;
    }
    const QDate today = QDate::currentDate();
    const std::string bytes =
        FormatCsvExport({paramGrid.Grid(), calculator.ProfileSeries, calculator.ErrorText,
                         versionText, today.year(), today.month(), today.day(), decimalSeparator});
    FileWriteOptions planned;
    planned.plan = &plan;
    const FileWriteResult written = WriteWholeFile(calculator.ExportPath, bytes, planned);
    exportError = written.error;
    return written.ok ? 0 : -2;
}

void CJ6_KurvexDlg::StartCommandLineRun()
{
    const std::string &parameterFile = calculator.ParamFile.path;
    if (const std::optional<std::string> problem = ParameterFileProblem(parameterFile)) {
        // With a display the window runs as if started without a file;
        // without one nobody could use it, and it would never end.
        if (!canAskUser)
            RefuseCommandLineRun(CannotReadParameterFile(parameterFile, *problem));
        return;
    }
    const std::string chartImage =
        chartImagePath.isEmpty() ? std::string() : NativePath(chartImagePath);
    if (const std::optional<std::string> clash =
            UnattendedFileClash(parameterFile, calculator.ExportPath, chartImage)) {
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

void CJ6_KurvexDlg::AddParameterFiles(RunFilePlan &plan) const
{
    for (const std::string &file : {openedParameterFile, NativePath(parameterFilePath)}) {
        if (!file.empty())
            plan.AddInput(file, "the parameter file " + QuotedName(file));
    }
}

std::optional<std::string> CJ6_KurvexDlg::OverwriteRefusal(const std::string &path,
                                                           RunFilePlan &plan) const
{
    AddParameterFiles(plan);
    if (!chartImagePath.isEmpty())
        plan.AddInput(NativePath(chartImagePath), "the chart image of this run");
    const std::optional<std::string> clash = plan.ClaimOutput(path, {});
    return clash ? std::optional<std::string>(*clash + "; nothing written") : std::nullopt;
}

void CJ6_KurvexDlg::RefuseCommandLineRun(const std::string &reason)
{
    PrintProblem(reason);
    runStatus = NotExported;
    // Ends once the program's loop runs, as the finished command-line run does.
    QTimer::singleShot(0, this, [this] { QDialog::reject(); });
}

void CJ6_KurvexDlg::OnCommandLineLoad()
{
    hide();
    const int mode = calculator.LoadParameterFile();
    openedParameterFile = calculator.ParamFile.path;
    modeCombo.setCurrentIndex(mode == 1 || mode == 2 ? mode - 1 : -1);
    currentMode = modeCombo.currentIndex() + 1;
    BuildTable();
    QTimer::singleShot(CommandLineDelayMs(), this, &CJ6_KurvexDlg::OnCommandLineExport);
}

void CJ6_KurvexDlg::OnCommandLineExport()
{
    const int calculated = OnOK();
    FinishUnattendedRun(calculated);
    if (!chartImagePath.isEmpty())
        WriteUnattendedChart(calculated);
    reject();
}

// A failed calculation writes the empty chart; its status stays the export's.
void CJ6_KurvexDlg::WriteUnattendedChart(int calculated)
{
    UpdateProfileDiagram(calculated != 0);
    RunFilePlan plan;
    AddParameterFiles(plan);
    FileWriteOptions planned;
    planned.plan = &plan;
    const FileWriteResult written =
        WriteChartImage(diagram.Chart(), UnattendedChartSize, chartImagePath, planned);
    if (written.ok)
        return;
    PrintProblem(written.error);
    runStatus = NotExported;
}

void CJ6_KurvexDlg::FinishUnattendedRun(int calculated)
{
    if (calculator.ExportPath.empty() && !canAskUser) {
        PrintProblem(NoExportFileWithoutDisplay);
        runStatus = NotExported;
        return;
    }
    const int exported = ExportCsv(1);
    const UnattendedOutcome outcome =
        JudgeUnattendedExport({exported, exportError, currentMode, calculated, calculator.ErrorText,
                               calculator.ParamFile.path});
    if (!outcome.problem.empty())
        PrintProblem(outcome.problem);
    runStatus = static_cast<RunStatus>(outcome.status);
}
