#pragma once

#include "engine/TError.h"
#include "engine/TMainInterfacedObject.h"

#include <memory>
#include <vector>

// The messages of one node, in the order they were attached; owns them.
class TErrors : public TMainInterfacedObject {
 public:
  // Appends the message unless one with the same Text and weight is present
  // (then the new one is dropped). Answers whether it was appended.
  bool Add(std::unique_ptr<TError> AError);
  void Clear() { FList.clear(); }
  int Count() const { return static_cast<int>(FList.size()); }
  TError* GetError(int Index) const;

 private:
  std::vector<std::unique_ptr<TError>> FList;
};
