#pragma once

#include "engine/profile_series.h"
#include "settings/parameter_file.h"
#include "settings/value_warning.h"

#include <array>
#include <string>
#include <vector>

// The motion-profile engine: the inputs of both calculation modes, their
// results, the drive's limits and the sampled profile.
//
// Mode 1 (CalculateMode1) builds a jerk-limited seven-segment move from rest to
// rest: jerk up, constant acceleration, jerk down (ta), constant velocity (tc),
// and the mirror image for the deceleration (td). Mode 2 (CalculateMode2) finds
// the velocity, accelerations and jerks that make a move take PosTime, stores
// them as the Mode 1 inputs and runs Mode 1.
//
// Units: lengths in the user's units, velocities in units/s, accelerations in
// units/s², jerks in units/s³, times in s; PosTime in ms, PeriodOfAcc and
// PeriodOfDec in percent. Texts are Windows-1252.
//
// Operations return 1 for success and 0 for failure (CheckDriveLimits 0 or a
// negative code) and leave the reason in ErrorText and FailureCode; nothing
// throws.
class ProfileCalculator
{
  public:
    ProfileCalculator();
    ~ProfileCalculator();
    ProfileCalculator(const ProfileCalculator &) = delete;
    ProfileCalculator &operator=(const ProfileCalculator &) = delete;

    void Initialize();
    void SetSampleValuesMode1();
    void SetSampleValuesMode2();

    // Reads CalcMode, the inputs of the mode it names and Remark from the
    // parameter file named by ParamFile.path, opening it once; returns
    // CalcMode. A file that cannot be read gives the defaults (CalcMode 0), and
    // problem, when given, says why it could not be read. Values that are not
    // wholly numbers are read as the file's rules say and kept in
    // LoadWarnings, once per key, for the front ends to tell.
    int LoadParameterFile(std::string *problem = nullptr);
    // The sections and keys the load reads: "input" with CalcMode, then the
    // inputs and the remark of mode 1 and of mode 2.
    static std::vector<SectionKeys> ParameterFileSections();
    // LoadParameterFile of sections read as ParameterFileSections() asks.
    int LoadParameterSections(const std::vector<ParameterSection> &sections);
    // The inputs of mode (1 or 2) and Remark from its section, as the load
    // reads them for the mode the file names; its warnings join LoadWarnings.
    void LoadModeInputs(const std::vector<ParameterSection> &sections, int mode);
    // The parameter file's names: the section of mode (1 or 2), the keys of its
    // inputs in the order of ParameterFileInputs, and the others.
    static const char *ModeSection(int mode);
    static std::vector<std::string> InputKeys(int mode);
    static const char *const InputSection; // "input"
    static const char *const CalcModeKey;  // "CalcMode"
    static const char *const RemarkKey;    // "REM"
    // The inputs LoadParameterFile fills for mode (1 or 2), in the file's order
    // (Remark aside), and the same set back; for another mode, none.
    std::vector<double> ParameterFileInputs(int mode) const;
    void SetParameterFileInputs(int mode, const std::vector<double> &values);
    // The parameter file that LoadParameterFile reads back as exactly these
    // inputs of mode (1 or 2) and this Remark: the "input" section with
    // CalcMode, then the mode's section. Any other mode writes CalcMode only.
    std::string FormatParameterFile(int mode) const;

    // 0 when the Mode 1 inputs are positive, finite and within the drive's
    // limits for UnitsPerRevolution; otherwise the negative code of the first
    // failed check. Computes DriveLimits once the inputs are positive.
    int CheckDriveLimits();

    int CalculateMode1();
    int CalculateMode2();

    // Fills the sample arrays from the Mode 1 results (SegmentEnd, TotalTime).
    int SampleProfile();
    int AllocateSeries();
    int ClearSeries();
    int FreeSeries();

    // Mode 2 inputs
    double MaxVel = 0;           // units/s
    double Distance = 0;         // units
    double MaxAcc = 0;           // units/s², for acceleration and deceleration
    double PeriodOfAcc = 0;      // % of PosTime, 0 = not given
    double PeriodOfDec = 0;      // % of PosTime, 0 = not given
    double PosTime = 0;          // ms
    double MaxMotorVelocity = 0; // read and kept, used by no calculation
    double WayNumerator = 0;     // travel distance per revolution, numerator
    double WayDenominator = 0;   // travel distance per revolution, denominator

    // Mode 2 results
    double ResultAccJerk = 0;
    double ResultAcceleration = 0;
    double ResultDecJerk = 0;
    double ResultDecceleration = 0;
    double ResultVelocity = 0;
    double ResultDistance = 0;

    // Mode 1 inputs
    double AccJerk = 0;
    double DecJerk = 0;
    double Acceleration = 0;
    double Decceleration = 0; // a positive number
    double Velocity = 0;
    double Way = 0;
    double UnitsPerRevolution = 0; // both modes: scales the drive's limits

    std::string Remark;

    // Mode 1 phase shapes of the last calculation
    int AccHasConstPhase = 0; // 1: trapezoidal acceleration, 0: the jerk ramps meet
    int DecHasConstPhase = 0;
    int HasConstVelocity = 0; // 1: the move reaches Velocity and holds it
    int SeriesAllocated = 0;

    double WayTolerance = 0;   // units, where the velocity bisection may stop
    double SegmentEnd[7] = {}; // s, end of each of the seven segments

    ::ProfileSeries ProfileSeries;

    int CalcOk = 0;
    // How far the last calculation got, for callers that show only what it
    // found: DriveLimits hold the limits of its Mode 1 inputs; the Mode 2
    // results are the parameters its Mode 2 stages found.
    int DriveLimitsChecked = 0;
    int Mode2ParametersFound = 0;
    int CalcMode = 0; // 1 = "MODE1", 2 = "MODE2" from the parameter file, else 0
    ParameterFile ParamFile;
    std::vector<ValueWarning> LoadWarnings; // of the last LoadParameterFile, in the order read
    std::string ExportPath;
    std::string ErrorText;
    // Which check refused the last calculation, for callers that act on the
    // reason rather than show it; 0 when none did. Negative: the drive-limit
    // check's code (-1 to -6 an input <= 0, -10 to -51 a drive limit) or one of
    // the two below; positive: the Mode 2 check, numbered in the order the
    // checks run (InputOutOfRange, added last, stands in for the checks of
    // stages 3 and 6 where their figure would be infinite).
    enum FailureCodes : int {
        NotFiniteInput = -7,    // an input of either mode is not a finite number
        MoveTimeNotFinite = -8, // the move would take longer than a double holds
        AccPeriodTooLow = 1,
        DecPeriodTooLow,
        PeriodsTooHigh,
        DistanceTooLong,   // beyond MaxVel times PosTime
        VelocityAboveMax,  // the constant-velocity split needs more than MaxVel
        MaxVelocityTooLow, // MaxVel too low for the symmetric split
        VelocityTooLow,    // MaxVel too low for the split without constant phase
        TimeAndAccelerationTooLow,
        TimeAndDecelerationTooLow,
        PositioningTimeTooShort,
        AccelerationTooLow,
        DecelerationTooLow,
        NoAccelerationJerk,
        NoDecelerationJerk,
        InputOutOfRange, // finite inputs so far apart that no time or velocity meets them
    };
    int FailureCode = 0;

  private:
    // Leaves message in ErrorText and code in FailureCode; returns result.
    int Fail(int code, std::string message, int result = 0);
    std::array<std::vector<double> *, 5> SampleArrays();
    // AllocateSeries without the clearing, for a caller that writes every entry.
    void ResizeSeries();
    static bool RaiseJerk(double v, double t, double &jerk, double &acceleration);
};
