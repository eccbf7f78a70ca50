#pragma once

#include <QString>

#include <typeinfo>

// The class name of a C++ type as the program uses it in data (log entries,
// box tokens, lookup keys, element names): demangled and without namespaces
// ("(anonymous namespace)::TFoo" and "DataTransfer::TFoo" are "TFoo").
// Names are cached per type; safe from any thread.
QString ClassNameOf(const std::type_info& type);
