#include "controls/color_label.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

QColor Pixel(CColorLabel &label, int x, int y) { return label.grab().toImage().pixelColor(x, y); }

TEST(CColorLabel, AlertIsWhiteOnRedAndNormalTextBlackOnTheFace)
{
    CColorLabel label;
    label.resize(200, 40);
    label.SetAlertText(QStringLiteral("ERROR:\nmessage"));
    EXPECT_EQ(label.text(), QStringLiteral("ERROR:\nmessage"));
    EXPECT_EQ(label.BackgroundColor(), 0x0000FFu);
    EXPECT_EQ(label.TextColor(), 0xFFFFFFu);
    EXPECT_EQ(Pixel(label, 3, 3), QColor(255, 0, 0));

    label.SetNormalText(QString());
    EXPECT_EQ(label.TextColor(), 0u);
    EXPECT_EQ(Pixel(label, 3, 3), QApplication::palette().color(QPalette::Button));
}

TEST(CColorLabel, SystemFaceColorFollowsThePalette)
{
    CColorLabel swatch;
    swatch.resize(12, 15);
    swatch.SetBackgroundColor(0x00FF00); // colour references: green in the middle byte
    EXPECT_EQ(Pixel(swatch, 6, 7), QColor(0, 255, 0));
    swatch.SetBackgroundColor(CColorLabel::SystemFaceColor);
    EXPECT_EQ(Pixel(swatch, 6, 7), QApplication::palette().color(QPalette::Button));
}

} // namespace
