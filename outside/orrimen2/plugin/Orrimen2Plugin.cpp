// The plugin's entry: the objects it can make, by ProgID.
#include "clsChartObject.h"
#include "clsOrrimen2.h"
#include "clsPrintBook.h"

#include <cstring>

// The caller owns the returned object. Null means a null or unknown ProgID, or a constructor that
// threw: exceptions end here because callers reach this function through a C symbol. Names must
// match exactly, including case.
extern "C" __attribute__((visibility("default"))) orrimen::Object* createObject(const char* progId)
{
    if (!progId)
        return nullptr;
    try {
        if (std::strcmp(progId, "Orrimen2.clsOrrimen2") == 0)
            return new clsOrrimen2;
        if (std::strcmp(progId, "Orrimen2.clsPrintBook") == 0)
            return new clsPrintBook;
        if (std::strcmp(progId, "Orrimen2.clsChartObject") == 0)
            return new clsChartObject;
    } catch (...) {
    }
    return nullptr;
}
