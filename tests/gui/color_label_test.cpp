/*
 * Checks the colours a label reports and draws, and how text too wide for its field is shortened.
 * Colours are read from pixels of the rendered widget and, in the first test, also as stored
 * colour references. The shortening is tested first as a free function of text, font metrics and
 * width, then through a label that has to apply it again when it is resized.
 */
#include "controls/color_label.h"
#include "controls/elided_text.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Renders the whole label afresh on each call, so a change made just before is seen; grab() needs
// no shown window.
QColor Pixel(CColorLabel &label, int x, int y) { return label.grab().toImage().pixelColor(x, y); }

TEST(CColorLabel, AlertIsWhiteOnRedAndNormalTextBlackOnTheFace)
{
    CColorLabel label;
    label.resize(200, 40);
    label.SetAlertText(QStringLiteral("ERROR:\nmessage"));
    EXPECT_EQ(label.text(), QStringLiteral("ERROR:\nmessage"));
    // Colour references hold red in the low byte, so 0x0000FF is the red that the pixel check
    // below reads as (255, 0, 0).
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

TEST(ElideLongWords, ElidesOnlyTheWordsWiderThanTheFieldInTheirMiddle)
{
    const QFontMetrics metrics(QApplication::font());
    const QString path =
        QStringLiteral("/home/user/projects/drive-tuning/axis-2/moves/long-move.ini");
    // Half the path's width forces the path to be shortened, while each word of the first line is
    // far narrower and must stay whole.
    const int width = metrics.horizontalAdvance(path) / 2;
    const QString shown =
        ElideLongWords(QStringLiteral("Parameter file opened:\n") + path, metrics, width);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The words that fit are left for word wrap.
    EXPECT_EQ(lines[0], QStringLiteral("Parameter file opened:"));
    // Both ends of the path stay, the middle gives way.
    EXPECT_LE(metrics.horizontalAdvance(lines[1]), width);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("/home"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".ini"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QChar(0x2026)));
    // A field wide enough shows everything as it is.
    const QString message = QStringLiteral("ERROR:\nVelocity above the drive's limit");
    EXPECT_EQ(ElideLongWords(message, metrics, metrics.horizontalAdvance(path)), message);
    EXPECT_EQ(ElideLongWords(path, metrics, metrics.horizontalAdvance(path)), path);
}

TEST(CColorLabel, ElidesALongPathAndKeepsTheWholeText)
{
    CColorLabel field;
    field.setWordWrap(true);
    field.resize(200, 60);
    field.show();
    // A visible widget gets its resize event within resize(), a hidden one not before it is shown;
    // the checks right after the later resize rely on this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.SetElidesLongWords(true);
    int changes = 0;
    // Connected after eliding is switched on, so the count covers just the new text and the
    // resize: 1, then 2.
    QObject::connect(&field, &CColorLabel::shownTextChanged, [&changes] { ++changes; });
    const QString text = QStringLiteral("Parameter file saved:\n/home/user/projects/drive-tuning/"
                                        "axis-2/moves/a-long-name-of-a-move.ini");
    field.SetNormalText(text);
    EXPECT_EQ(field.FullText(), text);
    EXPECT_TRUE(field.IsElided());
    EXPECT_NE(field.text(), text);
    EXPECT_EQ(changes, 1);
    // Wide enough again: the whole text.
    field.resize(2000, 60);
    EXPECT_FALSE(field.IsElided());
    EXPECT_EQ(field.text(), text);
    EXPECT_EQ(changes, 2);
    // Without the status field's way, a label shows its text as it is.
    CColorLabel label;
    label.resize(50, 20);
    label.SetNormalText(text);
    EXPECT_EQ(label.text(), text);
}

} // namespace
