#pragma once

// The layer's lookup of printed box numbers by analytic identifier, which
// every set of forms of the tax year gets on its settings so that messages
// and captions can quote another form's box. It answers from the binding
// tables of the forms (each table adds its records as it comes).

#include "taxyear/TPITGlobalSettings.h"

#include <memory>

// The shared lookup (read-only, the same for every set).
std::shared_ptr<const IAnalyticFieldNumbers> AnalyticFieldNumbers();
