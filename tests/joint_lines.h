// A joint of the viewer's table as the usage text, the manual page and the
// README say it: "f raises, Ctrl+F lowers  the thumb's base joint", with its
// remark in brackets after the name where it has one (that its key raises
// with Shift too, a sentence after the list says).
#pragma once

#include "hand.h"

#include <string>

inline std::string jointLine(const Joint& joint)
{
    std::string line;
    line += static_cast<char>(joint.raiseKey);
    line += " raises, Ctrl+";
    line += static_cast<char>('@' + joint.lowerKey);  // Ctrl with a letter types its control code
    line += " lowers  ";
    line += joint.name;
    if (joint.remark != nullptr) {
        line += std::string(" (") + joint.remark + ")";
    }
    return line;
}
