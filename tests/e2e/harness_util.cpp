#include "harness_util.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A process's /proc/PID/stat: its command name, and the fields after it
// (fields[0] is the state, the stat's third field); false when it is gone.
// The name may hold spaces and parentheses: it runs to the last ')'.
bool readStat(const std::string& pid, std::string& name, std::vector<std::string>& fields)
{
    const std::string stat = readFile("/proc/" + pid + "/stat");
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) {
        return false;
    }
    name = stat.substr(open + 1, close - open - 1);
    std::istringstream in(stat.substr(close + 2));
    fields.clear();
    for (std::string field; in >> field;) {
        fields.push_back(field);
    }
    return true;
}

std::string viewerPath()
{
    return HANDVIEW_PATH;
}

std::string artifactDir()
{
    return HANDVIEW_ARTIFACT_DIR;
}

}  // namespace e2e
