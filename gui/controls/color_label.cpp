/*
 * Keeps the two colours and the full text as the label's own state and derives from them what
 * QLabel paints. Colour changes go through ApplyColors and text changes through ShowText, which
 * also decides whether long words are shortened.
 */
#include "controls/color_label.h"

#include "controls/elided_text.h"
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
    // Without this, Qt would not fill a child widget with its palette's Window colour, and the
    // background would not show.
    setAutoFillBackground(true);
    ApplyColors();
}

void CColorLabel::SetBackgroundColor(std::uint32_t color)
{
    // The marker is resolved here, so the stored value is a real colour and does not follow a
    // later palette change.
    backgroundColor = color == SystemFaceColor ? SystemColor(QPalette::Button) : color;
    ApplyColors();
}

void CColorLabel::SetAlertText(const QString &text)
{
    backgroundColor = kRed;
    textColor = kWhite;
    ApplyColors();
    ShowText(text);
}

void CColorLabel::SetNormalText(const QString &text)
{
    backgroundColor = SystemColor(QPalette::Button);
    textColor = kBlack;
    ApplyColors();
    ShowText(text);
}

void CColorLabel::SetElidesLongWords(bool elide)
{
    elidesLongWords = elide;
    // Starts from the full text, not the shown one, so that a widened field gets its letters back.
    ShowText(fullText);
}

void CColorLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (elidesLongWords)
        ShowText(fullText);
}

void CColorLabel::ShowText(const QString &text)
{
    fullText = text;
    // QLabel's margin lies inside the contents rectangle, so it comes off both sides.
    const int width = contentsRect().width() - 2 * margin();
    setText(elidesLongWords ? ElideLongWords(text, fontMetrics(), width) : text);
    emit shownTextChanged();
}

void CColorLabel::ApplyColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, ToQColor(backgroundColor));
    colors.setColor(QPalette::WindowText, ToQColor(textColor));
    setPalette(colors);
    update();
}
