#pragma once

class TFormNode;

// The calculation gate of an annex that decides, field by field, whether the
// annex computes a field at all (PIT/O: only annex number 1 carries amounts,
// spouse columns and PIT-28 restrictions). The gate may attach the annex's
// placement messages to the field. Fields of shared sections ask it through
// their context form.
class ICzyWykonacObliczenia {
 public:
  virtual ~ICzyWykonacObliczenia() = default;
  virtual bool CzyWykonacObliczenia(TFormNode* pPole) = 0;
};

// The gate of the node's form, or nullptr when the form has none.
ICzyWykonacObliczenia* BramkaObliczenFormularza(const TFormNode* pNode);
