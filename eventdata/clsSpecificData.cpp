#include "clsSpecificData.h"
