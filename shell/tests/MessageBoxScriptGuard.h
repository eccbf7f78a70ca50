#pragma once

// The program's message boxes answered as closed while the returned guard
// lives, for test units that cannot include the message box's header (its
// button type shares a name with the statement windows' one).

#include <QStringList>

#include <memory>

std::shared_ptr<void> ScriptMessageBoxes();
// The texts of the boxes asked so far.
QStringList ScriptedTexts(const std::shared_ptr<void>& guard);
