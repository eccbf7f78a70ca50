/*
 * Keeps messages free of repeats by weight and Def text alone, so two that differ only in Zez
 * count as one.
 */
#include "engine/TErrors.h"

#include <stdexcept>
#include <string>

bool TErrors::Add(std::unique_ptr<TError> AError) {
  // Keeps null out of the list, whose entries the loop below dereferences unchecked.
  if (!AError) return false;
  for (const auto& e : FList) {
    if (e->Weight() == AError->Weight() && e->Text() == AError->Text()) return false;
  }
  FList.push_back(std::move(AError));
  return true;
}

TError* TErrors::GetError(int Index) const {
  if (Index < 0 || Index >= Count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return FList[static_cast<std::size_t>(Index)].get();
}
