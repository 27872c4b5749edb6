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
constexpr int Calc = 1;  // OK
constexpr int Close = 2; // Cancel
} // namespace MainDialogIds

const DialogTemplate &MainDialogTemplate();

// Control ids of the diagram window, template 130. Its controls are placed by
// the window's own layout; the template gives its first size.
namespace DiagramDialogIds {
constexpr int Chart = 1004;
constexpr int ShowBoxes[4] = {1005, 1008, 1011, 1014}; // jerk, acceleration, speed, distance
constexpr int ColorSamples[4] = {1007, 1010, 1013, 1016};
constexpr int HighlightBoxes[4] = {1017, 1018, 1019, 1020};
constexpr int Readouts[4] = {1009, 1012, 1015, 1022};
constexpr int MarkerBox = 1025;
constexpr int TimeLabel = 1021;
constexpr int TimeReadout = 1023;
constexpr int Logo = 1024;
constexpr int TotalTime = 1026;
constexpr int CopyButton = 1027;
constexpr int ExportButton = 1028;
} // namespace DiagramDialogIds

const DialogTemplate &DiagramDialogTemplate();

// Control ids of the about box, template 100.
namespace AboutDialogIds {
constexpr int Icon = 128;
constexpr int Version = 1028;
constexpr int Ok = 1;
} // namespace AboutDialogIds

const DialogTemplate &AboutDialogTemplate();
