/*
 * Pins the caption and About box texts for one version, down to the caption's two blanks.
 */
#include "run/program_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramTexts, CaptionAndAboutBoxCarryTheVersion)
{
    EXPECT_EQ(ProgramCaption("1.2.0.2"), "J6 Kurvex  - V 1.2.0.2");
    const AboutBoxTexts about = AboutBox("1.2.0.2");
    EXPECT_EQ(about.title, "J6 Kurvex");
    EXPECT_EQ(about.text, "V 1.2.0.2");
}

} // namespace
