#include "engine/profile_calculator.h"

#include <algorithm>
#include <utility>

ProfileCalculator::ProfileCalculator() { Initialize(); }

ProfileCalculator::~ProfileCalculator() { FreeSeries(); }

void ProfileCalculator::Initialize()
{
    WayTolerance = 0.00001;
    CalcMode = 0;
    AccHasConstPhase = 0;
    DecHasConstPhase = 0;
    HasConstVelocity = 0;
    SeriesAllocated = 0;
}

void ProfileCalculator::SetSampleValuesMode1()
{
    Way = 200;
    Velocity = 1000;
    Acceleration = 40000;
    Decceleration = 40000;
    AccJerk = 1000000;
    DecJerk = 1000000;
    UnitsPerRevolution = 1;
    Remark = "sample 1";
}

void ProfileCalculator::SetSampleValuesMode2()
{
    PosTime = 10646;
    WayNumerator = 1;
    WayDenominator = 1;
    MaxMotorVelocity = 20;
    MaxVel = 20;
    MaxAcc = 4000;
    Distance = 200;
    PeriodOfAcc = 50;
    PeriodOfDec = 50;
}

int ProfileCalculator::LoadParameterFile()
{
    CalcMode = ParamFile.ReadInt("input", "CalcMode", 0);
    if (CalcMode == 1) {
        Way = ParamFile.ReadMode1Real("Way", 2000);
        Velocity = ParamFile.ReadMode1Real("Velocity", 200);
        Acceleration = ParamFile.ReadMode1Real("Acceleration", 400);
        Decceleration = ParamFile.ReadMode1Real("Decceleration", 400);
        AccJerk = ParamFile.ReadMode1Real("AccJerk", 100);
        DecJerk = ParamFile.ReadMode1Real("DecJerk", 100);
        UnitsPerRevolution = ParamFile.ReadMode1Real("UnitsPerRevolution", 1);
        Remark = ParamFile.ReadText("MODE1", "REM", "");
    }
    if (CalcMode == 2) {
        PosTime = ParamFile.ReadMode2Real("PosTime", 10646);
        WayNumerator = ParamFile.ReadMode2Real("WayNumerator", 1);
        WayDenominator = ParamFile.ReadMode2Real("WayDenominator", 1);
        MaxMotorVelocity = ParamFile.ReadMode2Real("MaxMotorVelocity", 200);
        MaxVel = ParamFile.ReadMode2Real("MaxVel", 20);
        MaxAcc = ParamFile.ReadMode2Real("MaxAcc", 4000);
        Distance = ParamFile.ReadMode2Real("Distance", 200);
        PeriodOfAcc = ParamFile.ReadMode2Real("PeriodOfAcc", 50);
        PeriodOfDec = ParamFile.ReadMode2Real("PeriodOfDec", 50);
        UnitsPerRevolution = ParamFile.ReadMode2Real("UnitsPerRevolution", 1);
        Remark = ParamFile.ReadText("MODE2", "REM", "");
    }
    return CalcMode;
}

int ProfileCalculator::AllocateSeries()
{
    // The arrays get their new size in place: their memory is reused from one
    // calculation to the next.
    const auto size = static_cast<std::size_t>(ProfileSeries.SampleCount) + 2;
    for (std::vector<double> *array : SampleArrays())
        array->resize(size);
    SeriesAllocated = 1;
    ClearSeries();
    return SeriesAllocated;
}

int ProfileCalculator::ClearSeries()
{
    if (SeriesAllocated == 0)
        return 0;
    for (std::vector<double> *array : SampleArrays())
        std::fill(array->begin(), array->end(), 0.0);
    return 1;
}

int ProfileCalculator::FreeSeries()
{
    if (SeriesAllocated == 0)
        return 0;
    for (std::vector<double> *array : SampleArrays())
        std::vector<double>().swap(*array);
    SeriesAllocated = 0;
    return 1;
}

int ProfileCalculator::Fail(std::string message, int result)
{
    ErrorText = std::move(message);
    return result;
}

std::array<std::vector<double> *, 5> ProfileCalculator::SampleArrays()
{
    return {&ProfileSeries.SampleTime, &ProfileSeries.SampleJerk,
            &ProfileSeries.SampleAcceleration, &ProfileSeries.SampleVelocity,
            &ProfileSeries.SampleDistance};
}
