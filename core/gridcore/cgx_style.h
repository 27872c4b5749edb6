#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The attributes of one grid cell. A style carries only the attributes that
// were set in it; applying it to a cell changes just those.
struct CGXStyle {
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Center, Bottom };
    enum class Control { Edit, MaskEdit, CheckBox };

    std::optional<std::string> value;
    std::optional<HorizontalAlignment> horizontalAlignment;
    std::optional<VerticalAlignment> verticalAlignment;
    std::optional<bool> readOnly;
    std::optional<bool> enabled;
    std::optional<std::uint32_t> interior; // colour reference: red in the low byte
    std::optional<Control> control;
    std::optional<std::string> mask; // masked edit: "#" for each digit place
    std::optional<char> prompt;      // masked edit: shown in empty places
    // Masked edit: the largest number the user may enter; larger ones are
    // refused when the cell is committed.
    std::optional<std::int64_t> maxValue;

    // Override mode: every attribute set in other replaces this style's.
    void ChangeStyle(const CGXStyle &other);

    // The defaults of a cell that no style has touched.
    std::string Value() const { return value.value_or(std::string()); }
    bool IsReadOnly() const { return readOnly.value_or(false); }
    bool IsEnabled() const { return enabled.value_or(true); }
    Control CellControl() const { return control.value_or(Control::Edit); }
};

// A colour reference from its red, green and blue parts.
constexpr std::uint32_t RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return red | (std::uint32_t{green} << 8) | (std::uint32_t{blue} << 16);
}
