// The pair is a template; this unit checks that its header stands alone.
#include "forms/pit36/TParaMalzonkow.h"
