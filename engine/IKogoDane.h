#pragma once

#include "engine/TKogoDane.h"

#include <QUuid>

// Offered by the nodes that belong to a person (person-bound sections, forms,
// annexes and lists); a node finds its person by asking the nearest ancestor
// that offers it (GetContextInterface<IKogoDane>()).
class IKogoDane {
 public:
  virtual ~IKogoDane() = default;
  virtual TKogoDane GetKogoDane() const = 0;
};

// {DADCE826-0DAE-4DDD-8F8C-22B477D31783}
inline constexpr QUuid IID_IKogoDane{0xDADCE826, 0x0DAE, 0x4DDD, 0x8F, 0x8C, 0x22, 0xB4, 0x77, 0xD3, 0x17, 0x83};
