/*
 * Collects a calculation's results as named numbers and passes them to a writer in a fixed order.
 * ResultFiguresOf copies from the calculator and fills a result group only when the calculator's
 * flag for it is 1; Write turns the groups left empty into nulls. Segments are the caller's to
 * add: ResultFiguresOf sets neither withSegments nor segments.
 */
#include "run/result_figures.h"

#include "text/cp1252.h"

#include <cmath>

namespace {

// Pairs an output name with a pointer to a calculator member, so one loop can read the inputs of
// either mode.
struct Input {
    const char *name;
    double ProfileCalculator::*member;
};

// The order of the lines is the order in which the inputs are written.
const Input kMode1Inputs[] = {
    {"distance", &ProfileCalculator::Way},
    {"velocity", &ProfileCalculator::Velocity},
    {"acceleration", &ProfileCalculator::Acceleration},
    {"deceleration", &ProfileCalculator::Decceleration},
    {"acc_jerk", &ProfileCalculator::AccJerk},
    {"dec_jerk", &ProfileCalculator::DecJerk},
    {"units_per_revolution", &ProfileCalculator::UnitsPerRevolution},
};

const Input kMode2Inputs[] = {
    {"pos_time", &ProfileCalculator::PosTime},
    {"distance", &ProfileCalculator::Distance},
    {"max_velocity", &ProfileCalculator::MaxVel},
    {"max_acceleration", &ProfileCalculator::MaxAcc},
    {"period_of_acc", &ProfileCalculator::PeriodOfAcc},
    {"period_of_dec", &ProfileCalculator::PeriodOfDec},
    {"units_per_revolution", &ProfileCalculator::UnitsPerRevolution},
    {"way_numerator", &ProfileCalculator::WayNumerator},
    {"way_denominator", &ProfileCalculator::WayDenominator},
};

// N is deduced from the array, so a table can grow without a count to adjust.
template <std::size_t N> FigureGroup InputsOf(const ProfileCalculator &c, const Input (&inputs)[N])
{
    FigureGroup group;
    for (const Input &input : inputs)
        group.push_back({input.name, c.*input.member});
    return group;
}

// NaN and both infinities become an empty optional, which the writer receives as a missing value.
std::optional<double> Finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

void WriteGroup(ResultWriter &writer, const char *name, const std::optional<FigureGroup> &group)
{
    // A missing group is still named in the output, so readers find the key with null instead of
    // no key.
    if (!group) {
        writer.Null(name);
        return;
    }
    writer.BeginGroup(name);
    // Finite works number by number: one infinite value becomes null while the rest of its group
    // is kept.
    for (const NamedNumber &number : *group)
        writer.Number(number.name, Finite(number.value));
    writer.EndGroup();
}

void WriteSegments(ResultWriter &writer, const ResultFigures &figures)
{
    if (!figures.segments) {
        writer.Null("segments");
        return;
    }
    writer.BeginList("segments");
    for (const ProfileSegment &s : *figures.segments) {
        // Groups in a list carry no name, hence nullptr. The numbers still pass through Finite in
        // WriteGroup.
        WriteGroup(writer, nullptr,
                   FigureGroup{{"start", s.start},
                               {"duration", s.duration},
                               {"jerk", s.jerk},
                               {"acceleration", s.acceleration},
                               {"velocity", s.velocity},
                               {"distance", s.distance}});
    }
    writer.EndList();
}

} // namespace

void ResultFigures::Write(ResultWriter &writer) const
{
    WriteGroup(writer, "inputs", inputs);
    writer.Text("remark", remark);
    WriteGroup(writer, "times", times);
    WriteGroup(writer, "peaks", peaks);
    writer.Number("sample_step", sampleStep ? Finite(*sampleStep) : std::nullopt);
    writer.Integer("sample_count", sampleCount);
    WriteGroup(writer, "drive_limits", driveLimits);
    // In Mode 1 the name is left out altogether; in Mode 2 without found parameters it is written
    // as null.
    if (mode == 2)
        WriteGroup(writer, "mode2", mode2);
    // When segments were asked for but not filled in, WriteSegments writes null for them.
    if (withSegments)
        WriteSegments(writer, *this);
}

ResultFigures ResultFiguresOf(const ProfileCalculator &c, int mode)
{
    ResultFigures figures;
    figures.mode = mode;
    // Any mode other than 2 is read with the Mode 1 inputs, so callers must pass 1 or 2.
    figures.inputs = mode == 2 ? InputsOf(c, kMode2Inputs) : InputsOf(c, kMode1Inputs);
    figures.remark = Cp1252ToUtf8(c.Remark);
    // Without this flag the times, peaks and sample figures stay empty, so leftovers in
    // ProfileSeries are not passed off as results.
    if (c.CalcOk == 1) {
        const ProfileSeries &p = c.ProfileSeries;
        figures.times = FigureGroup{
            {"acc", p.AccTime}, {"const", p.ConstTime}, {"dec", p.DecTime}, {"total", p.TotalTime}};
        figures.peaks = FigureGroup{{"velocity", p.PeakVelocity},
                                    {"acceleration", p.PeakAcceleration},
                                    {"deceleration", p.PeakDecceleration}};
        figures.sampleStep = p.SampleStep;
        figures.sampleCount = p.SampleCount;
    }
    // The limits have a flag of their own and are decided apart from CalcOk.
    if (c.DriveLimitsChecked == 1) {
        const DriveLimits &l = c.ProfileSeries.DriveLimits;
        figures.driveLimits = FigureGroup{
            {"velocity_min", l.VelocityMin},         {"velocity_max", l.VelocityMax},
            {"acceleration_min", l.AccelerationMin}, {"acceleration_max", l.AccelerationMax},
            {"acc_jerk_min", l.AccJerkMin},          {"acc_jerk_max", l.AccJerkMax},
            {"dec_jerk_min", l.DecJerkMin},          {"dec_jerk_max", l.DecJerkMax}};
    }
    // The mode is tested as well, so Mode 1 figures carry no mode2 group whatever the flag says.
    if (mode == 2 && c.Mode2ParametersFound == 1) {
        figures.mode2 =
            FigureGroup{{"acc_jerk", c.ResultAccJerk},  {"acceleration", c.ResultAcceleration},
                        {"dec_jerk", c.ResultDecJerk},  {"deceleration", c.ResultDecceleration},
                        {"velocity", c.ResultVelocity}, {"distance", c.ResultDistance}};
    }
    return figures;
}
