// The diagram window on high-density screens: on a virtual X server scaled by
// QT_SCALE_FACTOR (1.25, 1.5, 2), and moved between two screens of different
// ratios (the offscreen platform configured with two screens). The chart, the
// icons, the colour samples and the logo show the screen's device pixels,
// every element and readout stays where it is at 100 %, and saved charts keep
// their sizes.
//
// With J6_SCREENSHOT_DIR set, the scaled window is also saved there as
// diagram-<percent>.png, to be looked at.
#include "chart/chart_readout.h"
#include "diagram/chart_image_file.h"
#include "diagram/diagram_layout.h"
#include "diagram/profile_diagram_dlg.h"
#include "engine/profile_calculator.h"
#include "resources/icons.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

const QSize kDiagramSize(700, 500);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// White or its blend with the blue background, as the labels' smoothed
// glyphs are: no curve of the standard colours looks like it.
bool IsLightOnBlue(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qBlue(pixel) == 255 && qRed(pixel) >= 96;
}

QImage Pixels(const QImage &image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// Where `part` lies inside `whole` pixel for pixel, searched within a device
// pixel of `near` (a logical position times a fractional ratio may round
// either way); nothing when it lies nowhere there.
std::optional<QPoint> FindExactly(const QImage &whole, const QImage &part, QPoint near)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint corner = near + QPoint(dx, dy);
            if (Pixels(whole.copy(QRect(corner, part.size()))) == Pixels(part))
                return corner;
        }
    }
    return std::nullopt;
}

// Aligned 2 x 2 blocks of the area that hold more than one colour: none in a
// picture drawn at logical pixels and enlarged to 200 %.
int MixedBlocks(const QImage &image, const QRect &area)
{
    int mixed = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner)
                ++mixed;
        }
    }
    return mixed;
}

// The topmost row of the colour in each column from..to; -1 where it has none.
std::vector<int> TopEdge(const QImage &image, int from, int to, QRgb color)
{
    std::vector<int> rows;
    for (int x = from; x <= to; ++x) {
        int top = -1;
        for (int y = 0; y < image.height() && top < 0; ++y) {
            if (image.pixel(x, y) == color)
                top = y;
        }
        rows.push_back(top);
    }
    return rows;
}

// The columns at least half of whose pixels have the colour: axes and markers.
std::vector<int> FullColumns(const QImage &image, QRgb color)
{
    std::vector<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) == color ? 1 : 0;
        if (2 * count >= image.height())
            columns.push_back(x);
    }
    return columns;
}

// The bounding box of the labels' pixels in rows top..bottom, leaving out
// the columns given (the lines that cross those rows).
QRect LabelBox(const QImage &image, int top, int bottom, const std::vector<int> &skipped)
{
    QRect box;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool lineColumn = std::find(skipped.begin(), skipped.end(), x) != skipped.end();
            if (!lineColumn && IsLightOnBlue(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The Mode 1 sample move in the diagram window of 700 x 500 logical pixels,
// shown, with the distance curve and the markers on as well.
struct ScaledDiagram : ::testing::Test {
    ScaledDiagram()
    {
        calculator.SetSampleValuesMode1();
        EXPECT_EQ(calculator.CalculateMode1(), 1);
        chart.ResetStates();
        chart.SetCurveVisible(3, true);
        chart.SetTimeMarkers(true);
        chart.HandOverProfile(calculator.ProfileSeries, calculator.Remark);
        diagram.SyncControls();
        diagram.LogoPicture().LoadImageFile(J6_LOGO_FILE);
        diagram.resize(kDiagramSize);
        diagram.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&diagram));
        chart.Redraw();
    }
    double Ratio() const { return diagram.devicePixelRatio(); }
    // What the X server shows of the window, in device pixels.
    QImage Shown() const
    {
        QCoreApplication::processEvents();
        return diagram.screen()->grabWindow(diagram.winId()).toImage();
    }
    // A point of a widget in device pixels of the window, rounded.
    QPoint DeviceCorner(const QWidget &widget, QPoint inside = {}) const
    {
        const QPoint corner = widget.mapTo(&diagram, inside);
        return {qRound(corner.x() * Ratio()), qRound(corner.y() * Ratio())};
    }
    // What the window shows of the chart's client area.
    QImage ShownChart() const
    {
        const QRect client = chart.contentsRect();
        const QSize size(qRound(client.width() * Ratio()), qRound(client.height() * Ratio()));
        return Pixels(Shown()).copy(QRect(DeviceCorner(chart, client.topLeft()), size));
    }

    ProfileCalculator calculator;
    CProfileDiagramDlg diagram;
    CProfileChart &chart = diagram.Chart();
};

TEST_F(ScaledDiagram, TheChartHoldsTheScreensDevicePixelsAndTheWindowShowsThem)
{
    const double ratio = Ratio();
    ASSERT_GT(ratio, 1) << "run with QT_SCALE_FACTOR above 1";
    const QImage &picture = chart.Picture();
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(chart.clientRect.size(), chart.contentsRect().size()); // logical pixels
    EXPECT_EQ(picture.size(), QSize(qRound(chart.clientRect.width() * ratio),
                                    qRound(chart.clientRect.height() * ratio)));

    const QImage shown = Shown();
    const std::optional<QPoint> at =
        FindExactly(shown, picture, DeviceCorner(chart, chart.contentsRect().topLeft()));
    EXPECT_TRUE(at.has_value()) << "the window shows the picture resampled";

    if (qEnvironmentVariableIsSet("J6_SCREENSHOT_DIR")) {
        const QString percent = QString::number(qRound(ratio * 100));
        shown.save(qEnvironmentVariable("J6_SCREENSHOT_DIR") + "/diagram-" + percent + ".png");
    }
}

// Between the markers the move runs at constant speed, so the distance curve
// is a straight line rising about half a pixel per pixel: drawn at device
// pixels its edge rises by one device pixel at a time, in any column, where an
// enlarged picture would rise by the rows of a whole logical pixel.
TEST_F(ScaledDiagram, ADiagonalOfACurveStepsByOneDevicePixel)
{
    const double ratio = Ratio();
    const QImage picture = ShownChart();
    const int phase = chart.decStartX - chart.accEndX;
    const int from = static_cast<int>(std::ceil((chart.accEndX + phase / 10) * ratio));
    const int to = static_cast<int>(std::floor((chart.decStartX - phase / 10) * ratio));
    const std::vector<int> edge = TopEdge(picture, from, to, kGreen);
    int stepsInOddColumns = 0;
    for (std::size_t i = 1; i < edge.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(from + static_cast<int>(i)));
        ASSERT_GE(edge[i], 0);
        EXPECT_LE(std::abs(edge[i] - edge[i - 1]), 1);
        if (edge[i] != edge[i - 1] && (from + static_cast<int>(i)) % 2 == 1)
            ++stepsInOddColumns;
    }
    EXPECT_GT(stepsInOddColumns, 0);
    const QRect stretch(from, std::min(edge.front(), edge.back()), to - from + 1,
                        std::abs(edge.back() - edge.front()) + 1);
    EXPECT_GT(MixedBlocks(picture, stretch), 0) << "2 x 2 blocks only";
}

// The readout maps the mouse through the chart's logical width, as at 100 %:
// the window and the chart have the same logical size at any ratio.
TEST_F(ScaledDiagram, TheReadoutUnderAPointIsThatAt100Percent)
{
    const int width = ComputeDiagramLayout(kDiagramSize.width(), kDiagramSize.height())
                          .chart.adjusted(2, 2, -2, -2)
                          .width(); // inside the sunken edge
    ASSERT_EQ(chart.clientWidth, width);
    for (const int x : {3, 100, 333, width - 5}) {
        SCOPED_TRACE(x);
        const std::optional<ChartReadout> expected =
            ComputeChartReadout(calculator.ProfileSeries, x, width);
        ASSERT_TRUE(expected.has_value());
        const auto *time = diagram.findChild<QLabel *>("timeReadout");
        const auto *distance = diagram.findChild<QLabel *>("readout3");
        // On X the move comes back from the server a little later.
        QTest::mouseMove(&chart, chart.contentsRect().topLeft() + QPoint(x, 40));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return time->text().toStdString() == expected->time; }, 2000))
            << time->text().toStdString() << " instead of " << expected->time;
        EXPECT_EQ(distance->text().toStdString(), expected->values[3]);
    }
}

// Axes, markers and the phase-time labels stand where they do in the picture
// at 100 %, give or take the rounding and the font's hinting, and the labels
// are whole: nothing cut off, nothing moved.
TEST_F(ScaledDiagram, AxesMarkersAndLabelsStandWhereTheyDoAt100Percent)
{
    const double ratio = Ratio();
    const QImage scaled = ShownChart();
    const QImage plain = Pixels(chart.RenderImage(chart.clientRect.size()));

    const std::vector<int> plainLines = FullColumns(plain, kWhite);
    const std::vector<int> scaledLines = FullColumns(scaled, kWhite);
    ASSERT_EQ(plainLines.size(), 3u); // the value axis and the two markers
    for (const int x : plainLines) {
        SCOPED_TRACE("line at " + std::to_string(x));
        const bool near = std::any_of(scaledLines.begin(), scaledLines.end(), [&](int device) {
            return device >= std::floor(x * ratio) - 1 && device <= std::ceil((x + 1) * ratio);
        });
        EXPECT_TRUE(near);
    }

    // The labels stand on the bottom edge, below the lowest curve row.
    const int labelRows = 20;
    const QRect plainLabels =
        LabelBox(plain, plain.height() - labelRows, plain.height() - 1, plainLines);
    const QRect scaledLabels = LabelBox(scaled, scaled.height() - qRound(labelRows * ratio),
                                        scaled.height() - 1, scaledLines);
    ASSERT_FALSE(plainLabels.isEmpty());
    ASSERT_FALSE(scaledLabels.isEmpty());
    constexpr double kHinting = 3; // logical pixels
    EXPECT_NEAR(scaledLabels.left() / ratio, plainLabels.left(), kHinting);
    EXPECT_NEAR((scaledLabels.right() + 1) / ratio, plainLabels.right() + 1, kHinting);
    EXPECT_NEAR(scaledLabels.top() / ratio, plainLabels.top(), kHinting);
    EXPECT_LT(scaledLabels.bottom(), scaled.height());
}

// The icon buttons show their icons drawn for the ratio, pixel for pixel; the
// logo shows its source's own detail instead of 2 x 2 blocks.
TEST_F(ScaledDiagram, IconsAndLogoShowTheirDevicePixels)
{
    const double ratio = Ratio();
    const QImage shown = Pixels(Shown());
    const auto *copyButton = diagram.findChild<QPushButton *>("copyButton");
    const QImage icon = LoadIconImage(IconIds::CopyPages, qRound(32 * ratio));
    const QSize logical(32, 32);
    const QPoint iconCorner = DeviceCorner(
        *copyButton, QPoint((copyButton->width() - logical.width()) / 2,
                            (copyButton->height() - logical.height()) / 2));
    // The icon on the button's face: compare the face colour where the icon
    // is transparent.
    QImage onFace(icon.size(), QImage::Format_RGB32);
    onFace.fill(copyButton->palette().color(QPalette::Button));
    {
        QPainter painter(&onFace);
        painter.drawImage(0, 0, icon);
    }
    EXPECT_TRUE(FindExactly(shown, onFace, iconCorner).has_value());

    if (ratio >= 2) {
        const CDibPicture &logo = diagram.LogoPicture();
        const QRect inner = logo.contentsRect().adjusted(1, 1, -1, -1);
        const QPoint corner = DeviceCorner(logo, inner.topLeft());
        const QRect area(corner, QSize(qRound(inner.width() * ratio), qRound(inner.height() * ratio)));
        EXPECT_GT(MixedBlocks(shown, area), 0);
    }
}

// The black frame of the focused button lies on its outermost logical
// pixels: on every side a line of device pixels is black all along, however a
// fraction rounds them.
TEST_F(ScaledDiagram, TheFocusedButtonsFrameIsWholeOnEverySide)
{
    auto *copyButton = diagram.findChild<QPushButton *>("copyButton");
    QApplication::setActiveWindow(&diagram);
    copyButton->setFocus();
    ASSERT_TRUE(copyButton->hasFocus());
    copyButton->repaint();
    const QImage shown = Pixels(Shown());
    const double ratio = Ratio();
    const QRect logical(copyButton->mapTo(&diagram, QPoint(0, 0)), copyButton->size());
    const auto device = [ratio](int logicalPixel) { return qRound(logicalPixel * ratio); };
    // Along each side, leaving out the corners.
    const int left = device(logical.left()), right = device(logical.right() + 1) - 1;
    const int top = device(logical.top()), bottom = device(logical.bottom() + 1) - 1;
    const auto blackRow = [&](int y) {
        for (int x = left + 2; x <= right - 2; ++x) {
            if (shown.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        }
        return true;
    };
    const auto blackColumn = [&](int x) {
        for (int y = top + 2; y <= bottom - 2; ++y) {
            if (shown.pixel(x, y) != qRgb(0, 0, 0))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(blackRow(top)) << "top";
    EXPECT_TRUE(blackRow(bottom)) << "bottom";
    EXPECT_TRUE(blackColumn(left)) << "left";
    EXPECT_TRUE(blackColumn(right)) << "right";
}

// The colour samples fill the device pixels inside their sunken edge with
// the curve's colour, nothing blended at a fractional ratio.
TEST_F(ScaledDiagram, ColourSamplesAreWholeInTheirColours)
{
    const QImage shown = Pixels(Shown());
    const double ratio = Ratio();
    for (int curve = 0; curve < CurveCount; ++curve) {
        SCOPED_TRACE(curve);
        const auto *sample =
            diagram.findChild<CColorLabel *>(QStringLiteral("colorSample%1").arg(curve));
        const QRect inside = sample->contentsRect();
        const QPoint corner = DeviceCorner(*sample, inside.topLeft());
        // Inside by a device pixel, whichever way the edge's fraction rounds.
        const QRect area(corner + QPoint(1, 1), QSize(qRound(inside.width() * ratio) - 2,
                                                      qRound(inside.height() * ratio) - 2));
        const QRgb color = sample->palette().color(QPalette::Window).rgb();
        int others = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                others += shown.pixel(x, y) != color ? 1 : 0;
        }
        EXPECT_EQ(others, 0);
    }
}

// Saved charts and the unattended run's --chart keep their sizes in pixels:
// the chart's logical size, 1200 x 700.
TEST_F(ScaledDiagram, SavedChartsKeepTheirSizes)
{
    const QSize logical = chart.clientRect.size();
    const QImage png =
        QImage::fromData(ChartImageBytes(chart, logical, ChartImageFormat::Png), "PNG");
    EXPECT_EQ(png.size(), logical);
    const QByteArray svg = ChartImageBytes(chart, logical, ChartImageFormat::Svg);
    EXPECT_TRUE(svg.contains(QStringLiteral("width=\"%1\"").arg(logical.width()).toUtf8()));

    const QTemporaryDir folder;
    const QString image = folder.filePath(QStringLiteral("chart.png"));
    QProcess run;
    run.start(QStringLiteral(J6_KURVEX_PROGRAM),
              {QStringLiteral("--chart"), image, QStringLiteral(J6_EXAMPLE_DIR "/mode1.ini"),
               folder.filePath(QStringLiteral("export.csv"))});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(image).size(), QSize(1200, 700));
}

// The copy to the clipboard is what the window shows: the picture in device
// pixels.
TEST_F(ScaledDiagram, TheCopyHoldsTheDevicePixels)
{
    QTest::mouseClick(diagram.findChild<QPushButton *>("copyButton"), Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), chart.Picture().size());
    EXPECT_EQ(Pixels(copied), Pixels(chart.Picture()));
}

// Two screens, the second at 200 %: the window moved onto it draws its chart
// and its icons anew in that screen's device pixels, and back again.
TEST(ScreenMove, TheChartAndTheIconsFollowTheScreensRatio)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        GTEST_SKIP() << "needs two screens of different ratios";
    ProfileCalculator calculator;
    calculator.SetSampleValuesMode1();
    ASSERT_EQ(calculator.CalculateMode1(), 1);
    CProfileDiagramDlg diagram;
    diagram.Chart().HandOverProfile(calculator.ProfileSeries, calculator.Remark);
    diagram.resize(kDiagramSize);
    auto *copyButton = diagram.findChild<QPushButton *>("copyButton");
    for (QScreen *screen : {screens[0], screens[1], screens[0]}) {
        const double ratio = screen->devicePixelRatio();
        SCOPED_TRACE("ratio " + std::to_string(ratio));
        diagram.move(screen->geometry().topLeft() + QPoint(20, 20));
        diagram.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return diagram.screen() == screen; }));
        const QImage &picture = diagram.Chart().Picture();
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        EXPECT_EQ(picture.width(), qRound(diagram.Chart().clientRect.width() * ratio));
        const QImage button = Pixels(copyButton->grab().toImage());
        const QImage icon = LoadIconImage(IconIds::CopyPages, qRound(32 * ratio));
        const QPoint corner(qRound((copyButton->width() - 32) / 2 * ratio),
                            qRound((copyButton->height() - 32) / 2 * ratio));
        const QImage iconShown = button.copy(QRect(corner, icon.size()));
        // The icon's opaque pixels shown as drawn for this ratio.
        int differing = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb drawn = icon.pixel(x, y);
                if (qAlpha(drawn) == 255 && iconShown.pixel(x, y) != drawn)
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

} // namespace
