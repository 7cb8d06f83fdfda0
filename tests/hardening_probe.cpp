// Built with the program's own flags, for the hardening check: a local array
// whose address escapes is what the strong stack protector must guard, so the
// check can tell the protector is on even when the viewer itself has nothing
// to guard and no debug info says how it was compiled.
#include <cstdio>

int main(int argc, char** argv)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s", argc > 0 ? argv[0] : "");
    return std::puts(name) < 0 ? 1 : 0;
}
