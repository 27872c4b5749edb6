#include "controls/color_label.h"

#include "platform/color_reference.h"

#include <QApplication>
#include <QPalette>

namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

std::uint32_t SystemColor(QPalette::ColorRole role)
{
    return ToColorReference(QApplication::palette().color(role));
}

} // namespace

CColorLabel::CColorLabel(QWidget *parent)
    : QLabel(parent), textColor(SystemColor(QPalette::ButtonText)),
      backgroundColor(SystemColor(QPalette::Button))
{
    setAutoFillBackground(true);
    ApplyColors();
}

void CColorLabel::SetBackgroundColor(std::uint32_t color)
{
    backgroundColor = color == SystemFaceColor ? SystemColor(QPalette::Button) : color;
    ApplyColors();
}

void CColorLabel::SetAlertText(const QString &text)
{
    backgroundColor = kRed;
    textColor = kWhite;
    ApplyColors();
    setText(text);
}

void CColorLabel::SetNormalText(const QString &text)
{
    backgroundColor = SystemColor(QPalette::Button);
    textColor = kBlack;
    ApplyColors();
    setText(text);
}

void CColorLabel::ApplyColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(backgroundColor));
    colors.setColor(QPalette::WindowText, ToQColor(textColor));
    setPalette(colors);
    update();
}
