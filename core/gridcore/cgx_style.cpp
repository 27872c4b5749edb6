/*
 * Lays one style over another, attribute by attribute, so that whatever the other style leaves
 * unset keeps its value here.
 */
#include "gridcore/cgx_style.h"

namespace {

template <typename T> void Override(std::optional<T> &target, const std::optional<T> &source)
{
    // An optional that holds false or an empty string still counts as set and replaces the target.
    if (source)
        target = source;
}

} // namespace

void CGXStyle::ChangeStyle(const CGXStyle &other)
{
    Override(value, other.value);
    Override(horizontalAlignment, other.horizontalAlignment);
    Override(verticalAlignment, other.verticalAlignment);
    Override(readOnly, other.readOnly);
    Override(enabled, other.enabled);
    Override(interior, other.interior);
    Override(control, other.control);
    Override(mask, other.mask);
    Override(prompt, other.prompt);
    Override(maxValue, other.maxValue);
}
