#pragma once

#include <QLabel>

#include <cstdint>

// A static text that paints its background and its text in colours of its
// own: the main window's status field (white on red for an error) and the
// diagram window's text fields and colour swatches. Colours are colour
// references, red in the low byte.
class CColorLabel : public QLabel
{
    Q_OBJECT

  public:
    // Stands for the system's button-face colour, read when it is used.
    static constexpr std::uint32_t SystemFaceColor = 0xFFFFFFFF;

    explicit CColorLabel(QWidget *parent = nullptr);

    void SetBackgroundColor(std::uint32_t color);
    // White text on pure red.
    void SetAlertText(const QString &text);
    // Black text on the button face.
    void SetNormalText(const QString &text);

    std::uint32_t BackgroundColor() const { return backgroundColor; }
    std::uint32_t TextColor() const { return textColor; }

    // The status field's way with long paths: a word wider than the field is
    // shown elided in its middle (ElideLongWords); FullText keeps it whole.
    void SetElidesLongWords(bool elide);
    QString FullText() const { return fullText; }
    bool IsElided() const { return text() != fullText; }

  signals:
    // The text was set anew, or elided anew for a new width.
    void shownTextChanged();

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void ApplyColors();
    void ShowText(const QString &text);

    std::uint32_t textColor;
    std::uint32_t backgroundColor;
    QString fullText;
    bool elidesLongWords = false;
};
