#pragma once

// Registers the program's raw-data resources (":/koltar/rcdata/") with the
// Qt resource system. The resources live in a static library, so a program
// whose linker drops the library's registration calls this before the first
// lookup; calling it again does no harm.
void InitProgramResources();
