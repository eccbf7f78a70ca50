#pragma once

// The settlement-kind field of the set of forms: one choice of four options
// (individual, single parent, spouses jointly, spouses separately); the value
// is the position of the chosen option, which equals its
// TEnumRodzajRozliczenia value.

#include "engine/TCustomRodzajRozliczenia.h"
#include "engine/TEnumRodzajRozliczenia.h"

class TRodzajRozliczenia;

// One option of the settlement kind. It holds no value of its own: it is
// chosen when the field's value is its position.
class TRodzajRozliczeniaOption : public TFormNode {
 public:
  TRodzajRozliczeniaOption(TFormNode* AParent, const QString& ACaption, bool AEnabled, int AIndex)
      : TFormNode(AParent, ACaption, AEnabled), FIndex(AIndex) {}
  // True when the option is chosen (with the read bookkeeping).
  bool GetValue();
  int Index() const { return FIndex; }

 private:
  int FIndex;
};

class TRozliczeniePodatnika : public TRodzajRozliczeniaOption {
 public:
  TRozliczeniePodatnika(TFormNode* AParent, const QString& ACaption, bool AEnabled)
      : TRodzajRozliczeniaOption(AParent, ACaption, AEnabled, rroPodatnika) {}
};
class TRozliczenieOsobySamotnieWychowujacejDziecko : public TRodzajRozliczeniaOption {
 public:
  TRozliczenieOsobySamotnieWychowujacejDziecko(TFormNode* AParent, const QString& ACaption, bool AEnabled)
      : TRodzajRozliczeniaOption(AParent, ACaption, AEnabled, rroOsobySamotnieWychowujacejDziecko) {}
};
class TRozliczenieMalzonkowRazem : public TRodzajRozliczeniaOption {
 public:
  TRozliczenieMalzonkowRazem(TFormNode* AParent, const QString& ACaption, bool AEnabled)
      : TRodzajRozliczeniaOption(AParent, ACaption, AEnabled, rroMalzonkowRazem) {}
};
class TRozliczenieMalzonkowOsobno : public TRodzajRozliczeniaOption {
 public:
  TRozliczenieMalzonkowOsobno(TFormNode* AParent, const QString& ACaption, bool AEnabled)
      : TRodzajRozliczeniaOption(AParent, ACaption, AEnabled, rroMalzonkowOsobno) {}
};

class TRodzajRozliczenia : public TCustomRodzajRozliczenia {
 public:
  TRodzajRozliczenia(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true)
      : TCustomRodzajRozliczenia(AParent, ACaption, AEnabled) {}

  // The position of the chosen option, -1 when none is chosen (read
  // bookkeeping first).
  int GetValue();
  // Chooses the option of the kind (rroUndefined empties the field). Writes
  // in the check pass are ignored; a calculated write is refused while the
  // field is locked.
  void SetValue(int pKind);
  // The chosen option as a kind, without bookkeeping.
  int StoredValue() const { return FValue; }

  bool GetEmpty() override;
  // Clearing a whole set keeps the settlement kind.
  void SetDeepEmpty(bool pValue) override;

 protected:
  void InitializeChilds() override;
  void ClearValue() override { FValue = -1; }

 private:
  int FValue = -1;
};
