// The chart's pictures compared with pictures recorded from the program: the
// window's image pixel for pixel and the SVG file byte for byte, for states
// that cover both colour sets, the markers and labels, highlighted and hidden
// curves, odd and tiny sizes, a failed run and curves that are all zero.
//
// To record them again after an intended change of the picture, run
//   J6_RECORD_CHART_PICTURES=1 build/test/tests/gui_tests --gtest_filter='ChartPictures*'
// which writes the fixtures into the source tree and skips the comparisons.
#include "diagram/chart_image_file.h"
#include "diagram/profile_chart.h"
#include "engine/mode1_inputs.h"
#include "engine/profile_calculator.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

const QString kFixtureDir = QStringLiteral(J6_CHART_FIXTURE_DIR);

bool Recording() { return qEnvironmentVariableIsSet("J6_RECORD_CHART_PICTURES"); }

// A chart and the calculation it shows.
struct Scene {
    Scene()
    {
        calculator.SetSampleValuesMode1();
        calculator.SetSampleValuesMode2();
    }
    void SetMode1(double way, double velocity, double acceleration, double deceleration,
                  double accJerk, double decJerk)
    {
        Mode1Inputs inputs{way, velocity, acceleration, deceleration, accJerk, decJerk};
        inputs.unitsPerRevolution = calculator.UnitsPerRevolution;
        inputs.ApplyTo(calculator);
    }
    // What the diagram window receives after a calculation.
    void Calculate(int mode)
    {
        const int ok = mode == 1 ? calculator.CalculateMode1() : calculator.CalculateMode2();
        if (ok != 0)
            chart.HandOverProfile(calculator.ProfileSeries, calculator.Remark);
        else
            chart.HandOverFailure(calculator.Remark);
    }
    void SetStates(std::array<int, 4> visible, std::array<int, 4> penWidths, int markers)
    {
        chart.curveVisible = visible;
        chart.curvePenWidth = penWidths;
        chart.timeMarkers = markers;
    }

    ProfileCalculator calculator;
    ProfileSeries zeros;
    CProfileChart chart;
};

struct PictureCase {
    const char *name;
    int width;
    int height;
    std::function<void(Scene &)> setUp;
    bool svg = false; // also compare the SVG file
};

const std::array<int, 4> kAll{1, 1, 1, 1};
const std::array<int, 4> kFirstDiagram{0, 1, 1, 0};
const std::array<int, 4> kFirstPens{1, 3, 3, 1};

const PictureCase kCases[] = {
    {"before_any_profile", 64, 48, [](Scene &s) { s.chart.SetColorSet(1); }},
    {"mode1_all_markers", 400, 300,
     [](Scene &s) {
         s.Calculate(1);
         s.SetStates(kAll, kFirstPens, 1);
     }},
    {"mode1_all_markers_set1", 400, 300,
     [](Scene &s) {
         s.Calculate(1);
         s.SetStates(kAll, kFirstPens, 1);
         s.chart.SetColorSet(1);
     }},
    {"mode2_first_diagram", 600, 350,
     [](Scene &s) {
         s.Calculate(2);
         s.SetStates(kFirstDiagram, kFirstPens, 0);
     }},
    {"odd_size_all_highlighted_set1", 401, 301,
     [](Scene &s) {
         s.Calculate(1);
         s.SetStates(kAll, {3, 3, 3, 3}, 1);
         s.chart.SetColorSet(1);
     }},
    {"no_constant_phase", 300, 200,
     [](Scene &s) {
         s.SetMode1(0.5, 1000, 40000, 40000, 1e6, 1e6);
         s.Calculate(1);
         s.SetStates(kAll, {1, 1, 3, 1}, 1);
     }},
    // A deceleration larger than the acceleration: the acceleration curve is
    // scaled by its negative peak. Few samples keep the SVG small.
    {"short_asymmetric_move", 320, 180,
     [](Scene &s) {
         s.SetMode1(1, 50, 4000, 8000, 1e6, 4e6);
         s.Calculate(1);
         s.SetStates(kAll, {1, 3, 1, 3}, 1);
     },
     true},
    {"short_asymmetric_move_set1_hidden", 320, 180,
     [](Scene &s) {
         s.SetMode1(1, 50, 4000, 8000, 1e6, 4e6);
         s.Calculate(1);
         s.SetStates({1, 0, 1, 0}, {1, 1, 1, 1}, 1);
         s.chart.SetColorSet(1);
     },
     true},
    {"failed_run", 300, 200,
     [](Scene &s) {
         s.calculator.Way = 0;
         s.Calculate(1);
         s.SetStates(kAll, kFirstPens, 1);
     },
     true},
    // A failed run seen with the series still referred to: nothing to scale.
    {"failed_run_series_kept", 300, 200,
     [](Scene &s) {
         s.calculator.Way = 0;
         s.calculator.CalculateMode1();
         s.chart.SetSeries(s.calculator.ProfileSeries);
         s.chart.SetDataValid(1);
         s.chart.ComputeScales();
         s.SetStates(kAll, kFirstPens, 1);
     }},
    {"all_zero_curves", 200, 100,
     [](Scene &s) {
         s.zeros.SampleCount = 200;
         s.zeros.TotalTime = 1;
         for (auto *array : {&s.zeros.SampleTime, &s.zeros.SampleJerk, &s.zeros.SampleAcceleration,
                             &s.zeros.SampleVelocity, &s.zeros.SampleDistance})
             array->assign(202, 0.0);
         s.chart.SetSeries(s.zeros);
         s.chart.SetDataValid(1);
         s.chart.ComputeScales();
         s.SetStates(kAll, kFirstPens, 1);
     }},
    {"tiny", 7, 5,
     [](Scene &s) {
         s.Calculate(1);
         s.SetStates(kAll, {3, 3, 3, 3}, 1);
     }},
};

void PrintTo(const PictureCase &c, std::ostream *out) { *out << c.name; }

QString FixturePath(const PictureCase &c, const char *suffix)
{
    return kFixtureDir + QLatin1Char('/') + QLatin1String(c.name) + QLatin1String(suffix);
}

// The first pixel in which the pictures differ and how many do, for the
// failure message; empty when they are the same.
std::string PixelDifference(const QImage &expected, const QImage &actual)
{
    if (expected.size() != actual.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height());
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) == actual.pixel(x, y))
                continue;
            if (differing++ == 0)
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels, " + first;
}

QByteArray ReadFixture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void WriteFixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ChartPictures : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(ChartPictures, MatchTheRecordedPictures)
{
    const PictureCase &c = GetParam();
    Scene scene;
    c.setUp(scene);
    const QSize size(c.width, c.height);
    const QByteArray png = ChartImageBytes(scene.chart, size, ChartImageFormat::Png);
    const QByteArray svg =
        c.svg ? ChartImageBytes(scene.chart, size, ChartImageFormat::Svg) : QByteArray();
    if (Recording()) {
        WriteFixture(FixturePath(c, ".png"), png);
        if (c.svg)
            WriteFixture(FixturePath(c, ".svg"), svg);
        GTEST_SKIP() << "recorded";
    }

    const QImage expected = QImage::fromData(ReadFixture(FixturePath(c, ".png")), "PNG")
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no fixture " << FixturePath(c, ".png").toStdString();
    const QImage rendered = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PixelDifference(expected, rendered), "") << "saved picture";

    // The window's own picture at that client size.
    const int frame = scene.chart.frameWidth();
    scene.chart.resize(c.width + 2 * frame, c.height + 2 * frame);
    scene.chart.Redraw();
    EXPECT_EQ(PixelDifference(expected, scene.chart.Picture()), "") << "window's picture";

    if (c.svg) {
        EXPECT_EQ(svg.toStdString(), ReadFixture(FixturePath(c, ".svg")).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(States, ChartPictures, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PictureCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
