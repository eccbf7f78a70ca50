// The header holds templates and macros; this unit checks that it stands alone.
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
