#include "engine/uMRVarithmetic.h"
