#include "clsNameData.h"
