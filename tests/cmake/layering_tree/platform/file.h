// A platform header: a system header is in its place here, a header of a higher folder is not.
#include <unistd.h>

#include "high/thing.h"
