#pragma once

// The core's entry of the field history (shell/uFieldHistoryModule), apart
// from the module so that the program's factory needs none of its types.

#include "shell/uCore.h"

#include <memory>

std::unique_ptr<IFieldHistoryModule> MakeFieldHistoryModule(TCore& Core);
