/*
 * Checks which figures a run reports, in what order, and which of them are null. FileRun writes a
 * parameter file and runs it, ResultFiguresOf collects the figures, and Written sends them through
 * a recording writer that flattens groups and lists into dotted keys. The tests then look up those
 * keys. Most expected numbers go through std::to_string as the recorded ones do, so they agree to
 * six decimals.
 */
#include "run/result_figures.h"

#include "run/parameter_file_run.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// What a writer receives, as "path=value" entries in order: "times.acc=0.25",
// "mode2=null", "segments.2.jerk=0".
class RecordingWriter final : public ResultWriter
{
  public:
    void Number(const char *name, std::optional<double> value) override
    {
        Add(name, value ? std::to_string(*value) : "null");
    }
    void Integer(const char *name, std::optional<int> value) override
    {
        Add(name, value ? std::to_string(*value) : "null");
    }
    // The quotes keep a text that reads "null" apart from a missing one.
    void Text(const char *name, const std::optional<std::string> &utf8) override
    {
        Add(name, utf8 ? "'" + *utf8 + "'" : "null");
    }
    void Null(const char *name) override { Add(name, "null"); }
    // Groups record no entry of their own: one without values leaves no trace, and one given as
    // null shows up as a plain key.
    void BeginGroup(const char *name) override { path.push_back(Name(name)); }
    void EndGroup() override { path.pop_back(); }
    void BeginList(const char *name) override
    {
        // The name is settled before the new counter is pushed. A list without a name inside
        // another list has to take its index from the outer one.
        path.push_back(Name(name));
        items.push_back(0);
    }
    void EndList() override
    {
        // Undoes both pushes of BeginList; dropping just one would shift the keys of everything
        // that follows.
        path.pop_back();
        items.pop_back();
    }

    // Keeps every entry in the order it came, even a repeated key, while the map below keeps the
    // last value for each key.
    std::vector<std::string> entries;
    std::map<std::string, std::string> values;

    // The names at the top, in order.
    std::vector<std::string> TopNames() const
    {
        std::vector<std::string> names;
        for (const std::string &entry : entries) {
            const std::string name = entry.substr(0, entry.find_first_of(".="));
            // Only neighbours are folded together, so a top name that comes back after another one
            // is listed twice and fails a comparison of the order.
            if (names.empty() || names.back() != name)
                names.push_back(name);
        }
        return names;
    }

  private:
    // Inside a list, groups are named by their index.
    std::string Name(const char *name)
    {
        if (name)
            return name;
        // The index is raised after use, so the first item is 0. A missing name is allowed only
        // inside a list, since without one there is no counter to read.
        return std::to_string(items.back()++);
    }
    // Joins the open groups and the name with dots: within the third item of "segments", "jerk"
    // becomes "segments.2.jerk".
    void Add(const char *name, const std::string &value)
    {
        std::string key;
        for (const std::string &part : path)
            key += part + ".";
        key += Name(name);
        entries.push_back(key + "=" + value);
        values[key] = value;
    }

    std::vector<std::string> path;
    std::vector<int> items;
};

RecordingWriter Written(const ResultFigures &figures)
{
    RecordingWriter writer;
    figures.Write(writer);
    return writer;
}

// A parameter file's run, in a folder of its own.
struct FileRun {
    // Declared before the run and the constructor's body, so the folder exists when the file is
    // written. The run's result is not kept here; tests ask run.Calculated() for it.
    TempDir dir;
    ParameterFileRun run;
    explicit FileRun(const std::string &content) { run.Run(dir.WriteFile("m.ini", content)); }
    ResultFigures Figures() const { return ResultFiguresOf(run.Calculator(), run.Mode()); }
};

TEST(ResultFigures, LaysOutAMode1RunInOrderWithTheTablesInputs)
{
    // The table reads whole-number rows without their fraction.
    const FileRun file(
        "[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000.7\n"
        "Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\nREM=sample \xB2\n");
    const RecordingWriter w = Written(file.Figures());
    const std::vector<std::string> order = {"inputs",      "remark",       "times",       "peaks",
                                            "sample_step", "sample_count", "drive_limits"};
    // Comparing the whole list also rules out further groups at the top.
    EXPECT_EQ(w.TopNames(), order);
    EXPECT_EQ(w.values.at("inputs.distance"), std::to_string(200.0));
    // The file says 40000.7; the figure must show the 40000 that the table took over.
    EXPECT_EQ(w.values.at("inputs.acceleration"), std::to_string(40000.0));
    // The file does not give this input, so the 1 is the default.
    EXPECT_EQ(w.values.at("inputs.units_per_revolution"), std::to_string(1.0));
    // The single byte B2 from the file has to arrive as UTF-8.
    EXPECT_EQ(w.values.at("remark"), "'sample \u00B2'");
    EXPECT_EQ(w.values.at("sample_count"), "1052");
    EXPECT_EQ(w.values.at("peaks.velocity"), std::to_string(1000.0));
    EXPECT_EQ(w.values.at("drive_limits.velocity_max"), std::to_string(2000.0));
    EXPECT_EQ(w.values.count("mode2"), 0u);
    EXPECT_EQ(w.values.count("segments"), 0u);
    const char *const mode1Inputs[] = {
        "distance", "velocity", "acceleration",        "deceleration",
        "acc_jerk", "dec_jerk", "units_per_revolution"};
    for (const char *name : mode1Inputs)
        EXPECT_EQ(w.values.count(std::string("inputs.") + name), 1u) << name;
}

// What a failed run did not get to is null, never 0.
TEST(ResultFigures, LeavesWhatARunDidNotFindNull)
{
    // The flags say which groups a refused run still got to: the drive's limits and the parameters
    // Mode 2 worked out.
    const struct {
        const char *content;
        bool limits;
        bool mode2;
    } cases[] = {
        // Refused by the drive's limits: they were checked.
        {"[input]\nCalcMode=1\n[MODE1]\nVelocity=5000\n", true, false},
        // An input <= 0 is refused before the limits are worked out.
        {"[input]\nCalcMode=1\n[MODE1]\nWay=0\n", false, false},
        // Mode 2 refused in its own checks: no parameters, no limits.
        {"[input]\nCalcMode=2\n[MODE2]\nPeriodOfAcc=60\nPeriodOfDec=60\n", false, false},
        // Mode 2 found parameters, which the drive's limits then refused.
        {"[input]\nCalcMode=2\n[MODE2]\nUnitsPerRevolution=0.001\n", true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content);
        const FileRun file(c.content);
        ASSERT_EQ(file.run.Calculated(), 0);
        const RecordingWriter w = Written(file.Figures());
        for (const char *name : {"times", "peaks", "sample_step", "sample_count"})
            EXPECT_EQ(w.values.at(name), "null") << name;
        // Limits that were not worked out appear as one null under the plain name. Once they are
        // known the name is a group, and only keys such as "drive_limits.velocity_max" exist, so
        // exactly one of the two forms is present.
        EXPECT_EQ(w.values.count("drive_limits") == 1, !c.limits);
        EXPECT_EQ(w.values.count("drive_limits.velocity_max"), c.limits ? 1u : 0u);
        // Asked only of Mode 2 runs, as a Mode 1 run has no such group at all.
        if (file.run.Mode() == 2) {
            EXPECT_EQ(w.values.count("mode2.velocity"), c.mode2 ? 1u : 0u);
        }
        // The inputs are reported even when the calculation was refused.
        EXPECT_EQ(w.values.count("inputs.distance"), 1u);
    }
}

TEST(ResultFigures, GivesAMode2RunItsInputsAndParameters)
{
    const FileRun file("[input]\nCalcMode=2\n[MODE2]\nPosTime=10646\nMaxVel=20\nMaxAcc=4000\n"
                       "Distance=200\n");
    ASSERT_EQ(file.run.Calculated(), 1);
    const RecordingWriter w = Written(file.Figures());
    EXPECT_EQ(w.TopNames().back(), "mode2");
    EXPECT_EQ(w.values.at("inputs.pos_time"), std::to_string(10646.0));
    EXPECT_EQ(w.values.at("inputs.max_velocity"), std::to_string(20.0));
    EXPECT_EQ(w.values.at("inputs.way_denominator"), std::to_string(1.0));
    EXPECT_EQ(w.values.at("mode2.velocity"), std::to_string(20.0));
    EXPECT_EQ(w.values.at("mode2.distance"), std::to_string(200.0));
    EXPECT_EQ(w.values.count("inputs.acc_jerk"), 0u) << "Mode 1 inputs are not Mode 2's";
}

TEST(ResultFigures, WritesNumbersJsonCannotCarryAsNull)
{
    // Filled by hand, because these values are to reach the writer without depending on a
    // calculation that yields them.
    ResultFigures figures;
    figures.mode = 2;
    figures.inputs = FigureGroup{{"distance", NAN}, {"velocity", INFINITY}, {"x", 1.5}};
    figures.sampleStep = -INFINITY;
    figures.mode2 = FigureGroup{{"velocity", NAN}};
    const RecordingWriter w = Written(figures);
    EXPECT_EQ(w.values.at("inputs.distance"), "null");
    EXPECT_EQ(w.values.at("inputs.velocity"), "null");
    // An ordinary number beside NaN and infinity shows that the null is given per value and not
    // for the whole group.
    EXPECT_EQ(w.values.at("inputs.x"), std::to_string(1.5));
    EXPECT_EQ(w.values.at("sample_step"), "null");
    EXPECT_EQ(w.values.at("mode2.velocity"), "null");
    EXPECT_EQ(w.values.at("remark"), "null");
}

TEST(ResultFigures, ListsTheSevenSegmentsWhenAskedFor)
{
    // No inputs are given, so the run works on the defaults.
    const FileRun file("[input]\nCalcMode=1\n");
    ResultFigures figures = file.Figures();
    figures.withSegments = true;
    // Asked for but not yet filled in, the segments are a null entry rather than being left out; a
    // run that was not asked for them has no such key.
    EXPECT_EQ(Written(figures).values.at("segments"), "null");
    const ExactProfile exact(file.run.Calculator());
    figures.segments = exact.Segments();
    const RecordingWriter w = Written(figures);
    EXPECT_EQ(w.TopNames().back(), "segments");
    // The keys count from 0, so seven segments end at 6, and the check for key 7 after the loop
    // shows that no eighth one is written.
    for (std::size_t k = 0; k < ExactProfile::SegmentCount; ++k) {
        const std::string prefix = "segments." + std::to_string(k) + ".";
        EXPECT_EQ(w.values.at(prefix + "start"), std::to_string(exact.Segments()[k].start));
        EXPECT_EQ(w.values.at(prefix + "jerk"), std::to_string(exact.Segments()[k].jerk));
        EXPECT_EQ(w.values.count(prefix + "distance"), 1u);
    }
    EXPECT_EQ(w.values.count("segments.7.start"), 0u);
}

} // namespace
