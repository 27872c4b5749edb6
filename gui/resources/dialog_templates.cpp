/*
 * Holds the window layouts as function-local statics, built on the first call and then shared, so
 * the references handed out stay valid while the program runs. Control finds an entry by a linear
 * scan, which is enough for lists of at most seven controls.
 */
#include "resources/dialog_templates.h"

#include <algorithm>

const DialogControl &DialogTemplate::Control(int controlId) const
{
    const auto found =
        std::find_if(controls.begin(), controls.end(),
                     [controlId](const DialogControl &c) { return c.id == controlId; });
    // Static because a reference to it is returned. Its id is 0 and its text is "" rather than
    // null, so callers can use the text unchecked.
    static const DialogControl kMissing{0, {}, ""};
    return found == controls.end() ? kMissing : *found;
}

const DialogTemplate &MainDialogTemplate()
{
    using namespace MainDialogIds;
    static const DialogTemplate kTemplate{
        102,
        387,
        318,
        {
            {SelectionGroup, {107, 7, 184, 41}, "Profile calculating &selection"},
            {ModeCombo, {114, 26, 175, 115}, ""},
            {Grid, {7, 54, 375, 216}, ""},
            {Logo, {7, 7, 94, 41}, ""},
            {Calc, {295, 10, 87, 39}, "&CALC"},
            {Close, {293, 273, 87, 38}, "Close pr&ogram"},
            {Status, {7, 273, 281, 38}, ""},
        }};
    return kTemplate;
}

const DialogTemplate &DiagramDialogTemplate()
{
    // The control list is empty, so Control gives the empty control here even for the ids in
    // DiagramDialogIds.
    static const DialogTemplate kTemplate{130, 448, 317, {}};
    return kTemplate;
}

const DialogTemplate &AboutDialogTemplate()
{
    using namespace AboutDialogIds;
    static const DialogTemplate kTemplate{100,
                                          235,
                                          98,
                                          {
                                              {Icon, {107, 18, 21, 20}, ""},
                                              {Version, {7, 49, 221, 22}, ""},
                                              {Ok, {7, 77, 221, 14}, "OK"},
                                          }};
    return kTemplate;
}
