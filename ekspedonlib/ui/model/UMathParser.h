#pragma once

// The arithmetic of amounts typed as expressions: + - * /, unary signs,
// parentheses, numbers with a decimal comma or point; blanks (also
// no-break spaces) are ignored. Nothing else is accepted: no names, no
// functions, no exponents.

#include <QString>

namespace ekspedon {

// True with the value when the whole text is one expression; false for an
// empty text, a syntax error, division by zero or a result out of range.
bool EvaluateExpression(const QString& text, long double& value);

}  // namespace ekspedon
