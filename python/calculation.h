#pragma once

#include "engine/exact_profile.h"
#include "engine/mode1_inputs.h"
#include "engine/mode2_inputs.h"
#include "engine/profile_calculator.h"
#include "files/file_identity.h"
#include "files/run_file_plan.h"
#include "run/parameter_file_run.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

// One finished calculation as the module hands it out: the calculator whose
// results and sample arrays the Python objects and their NumPy views read, and,
// for a parameter file, the run with the table its export needs. It does not
// change once made, so any number of threads may read it; the Python objects
// and arrays share it and keep it alive.
//
// The factories do not touch the interpreter: callers may release the GIL
// around them.
class Calculation
{
  public:
    // The values exactly as given, without the table's rounding.
    static std::shared_ptr<const Calculation> FromMode1(const Mode1Inputs &inputs);
    static std::shared_ptr<const Calculation> FromMode2(const Mode2Inputs &inputs);
    // The parameter file as the program's unattended run calculates it.
    static std::shared_ptr<const Calculation> FromParameterFile(const std::string &path);
    // A parameter file's run made again from what it loaded (its run's
    // LoadedValues), without the file: the same table and result.
    static std::shared_ptr<const Calculation>
    FromLoadedValues(const ParameterFileRun::Loaded &values);

    // The travel distance per revolution the program's Mode 2 table starts with.
    struct WayFraction {
        double numerator;
        double denominator;
    };
    static WayFraction StartWayFraction();

    Calculation(const Calculation &) = delete;
    Calculation &operator=(const Calculation &) = delete;
    ~Calculation();

    bool Succeeded() const { return succeeded; }
    // 1 or 2; 0 for a parameter file that names no mode.
    int Mode() const { return mode; }
    const ProfileCalculator &Calculator() const { return *calculator; }
    // The move at any time, or null when the calculation failed. Made on the
    // first call (most scripts read only the samples), once for all threads.
    const ExactProfile *Exact() const;
    // The run of a parameter file, or null for values given directly.
    const ParameterFileRun *FileRun() const { return run.get(); }
    // Why the export of a parameter file's run may not be written to path:
    // path names the parameter file, as it was when loaded (the same file,
    // also through links) or by its name then (a file saved over it since, a
    // working folder changed since); nothing when it may. plan receives the
    // parameter file and the export, for the write to ask again
    // (FileWriteOptions::plan): the path may change meanwhile.
    std::optional<std::string> ExportRefusal(const std::string &path, RunFilePlan &plan) const;

  private:
    // Lets the factories make a calculation with std::make_shared, which puts
    // it and its shared count in one allocation; nobody else can.
    struct MadeByFactory {
        explicit MadeByFactory() = default;
    };

  public:
    explicit Calculation(MadeByFactory) {}

  private:
    // A calculation of values given directly: its own calculator, whose
    // inputs apply sets, calculated by calculate.
    template <typename Inputs>
    static std::shared_ptr<const Calculation> Calculate(const Inputs &inputs, int mode,
                                                        int (ProfileCalculator::*calculate)());
    // Runs the parameter file at path, which runFile starts.
    template <typename RunFile>
    static std::shared_ptr<const Calculation> RunParameterFile(const std::string &path,
                                                               RunFile runFile);
    void Finish(bool success, int calculationMode, const ProfileCalculator &calculated);

    // Held in place: a script makes a calculation per call, and every
    // allocation spared counts.
    std::optional<ProfileCalculator> ownCalculator;
    std::unique_ptr<ParameterFileRun> run;
    FileIdentity sourceFile;        // the parameter file when it was loaded
    std::string sourceAbsolutePath; // its path then, made absolute
    const ProfileCalculator *calculator = nullptr;
    // Kept out of line: in place it would make the calculation over a
    // kilobyte, and glibc merges its small free chunks before every
    // allocation that large.
    mutable std::once_flag exactOnce;
    mutable std::unique_ptr<ExactProfile> exact;
    int mode = 0;
    bool succeeded = false;
};
