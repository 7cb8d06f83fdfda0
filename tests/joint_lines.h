// A joint of the viewer's table as the usage text, the manual page and the
// README say it: "f F / Ctrl+F  raise / lower the thumb's base joint", with
// its remark in brackets after the name where it has one.
#pragma once

#include "hand.h"

#include <string>

inline std::string jointLine(const Joint& joint)
{
    std::string line;
    line += static_cast<char>(joint.raiseKey);
    line += ' ';
    line += static_cast<char>(joint.raiseKeyShifted);
    line += " / Ctrl+";
    line += static_cast<char>('@' + joint.lowerKey);  // Ctrl with a letter types its control code
    line += "  raise / lower ";
    line += joint.name;
    if (joint.remark != nullptr) {
        line += std::string(" (") + joint.remark + ")";
    }
    return line;
}
