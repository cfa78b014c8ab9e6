#include "ReadingService.h"
