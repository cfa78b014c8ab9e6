// The plugin's entry: the objects it can make, by ProgID.
#include "clsOrrimen2.h"

#include <cstring>

extern "C" __attribute__((visibility("default"))) orrimen::Object* createObject(const char* progId)
{
    if (!progId)
        return nullptr;
    try {
        if (std::strcmp(progId, "Orrimen2.clsOrrimen2") == 0)
            return new clsOrrimen2;
    } catch (...) {
    }
    return nullptr;
}
