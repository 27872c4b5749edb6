/*
 * Builds the window caption and the about box's texts around a given version text.
 */
#include "run/program_texts.h"

std::string ProgramCaption(std::string_view versionText)
{
    return "J6 Kurvex  - V " + std::string(versionText);
}

AboutBoxTexts AboutBox(std::string_view versionText)
{
    return {"J6 Kurvex", "V " + std::string(versionText)};
}
