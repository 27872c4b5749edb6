#pragma once

#include "platform/dialog_units.h"

#include <vector>

// The dialog templates as data: each control's id, rectangle in dialog units
// and text ("&" marks the mnemonic).
struct DialogControl {
    int id;
    DialogRect rect;
    const char *text;
};

struct DialogTemplate {
    int id;
    int width; // dialog units
    int height;
    std::vector<DialogControl> controls;

    // The control with that id; an empty one for an unknown id.
    const DialogControl &Control(int controlId) const;
};

// Control ids of the main window, template 102.
namespace MainDialogIds {
constexpr int Grid = 1000;
constexpr int SelectionGroup = 1001;
constexpr int ModeCombo = 1002;
constexpr int Logo = 1003;
constexpr int Status = 1025;
constexpr int Calc = 1;   // OK
constexpr int Close = 2;  // Cancel
} // namespace MainDialogIds

const DialogTemplate &MainDialogTemplate();
