/*
 * Writes a parameter file in memory, compares it byte for byte, then reads it back through
 * ParameterFile to show that both sides agree.
 */
#include "settings/parameter_file_writer.h"

#include "settings/parameter_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(ParameterFileWriter, WritesWhatTheReaderReadsBack)
{
    ParameterFileWriter writer;
    writer.Section("input");
    writer.Int("CalcMode", -3);
    writer.Section("MODE1");
    writer.Real("Way", 0.1);
    writer.Real("Velocity", 1e-300);
    // The length of 15 carries the text past its NUL. CR, LF and NUL each become one blank, since
    // any of them would end the value when read, hence the two blanks after "line".
    writer.Text("REM", std::string_view("line\r\nbreak\0end", 15));
    writer.Text("Empty", "");
    EXPECT_EQ(writer.Contents(), "[input]\r\nCalcMode=-3\r\n\r\n[MODE1]\r\nWay=0.1\r\n"
                                 "Velocity=1e-300\r\nREM=line  break end\r\nEmpty=\r\n");

    TempDir dir;
    ParameterFile file;
    file.path = dir.WriteFile("p.ini", writer.Contents());
    EXPECT_EQ(file.ReadInt("input", "CalcMode", 0), -3);
    EXPECT_EQ(file.ReadMode1Real("Way", 0), 0.1);
    EXPECT_EQ(file.ReadMode1Real("Velocity", 0), 1e-300);
    EXPECT_EQ(file.ReadText("MODE1", "REM", "-"), "line  break end");
    EXPECT_EQ(file.ReadText("MODE1", "Empty", "-"), "");
}

} // namespace
