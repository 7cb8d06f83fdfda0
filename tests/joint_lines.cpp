// Prints the viewer's joint table, a joint a line as jointLine() says it,
// for the docs test to find in the manual page and the README.
#include "joint_lines.h"

#include <cstdio>

int main()
{
    for (const Joint& joint : kJoints) {
        if (std::printf("%s\n", jointLine(joint).c_str()) < 0) {
            return 1;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
