#pragma once

// The person's own buffer of identification data (identifier, names, birth
// date, address, statements) and the person's tax office, kept on the
// person node independently of any form.

#include "engine/TFormNode.h"

class TDaneIdentyfikacyjnePodatnika : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

class TUrzadSkarbowyPodatnika : public TFormNode {
 public:
  using TFormNode::TFormNode;
};
