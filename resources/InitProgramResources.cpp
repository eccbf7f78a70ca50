#include "resources/InitProgramResources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must stand outside any namespace.
void InitProgramResources() { Q_INIT_RESOURCE(koltar_rcdata); }
