#pragma once

// The per-person pair of a tax-scale return: a section that exists once per
// person holds two columns, the first for the form owner ("podatnik"), the
// second for the other spouse ("małżonek"). Annex lists follow the same
// pattern with list nodes as columns. TDochodyPara adds the accessors
// GetDochody / DochodyOsoby that most section pairs name their columns by.

#include "engine/TFormulKogoData.h"
#include "engine/TKogoDane.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

#include <QString>

#include <array>
#include <stdexcept>

// TKolumna must be constructible as (parent, person, taxpayer-on-form flag,
// caption, enabled), as TFormulKogoData and TFormulDataListKogoData are.
template <class TKolumna>
class TParaMalzonkow : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  // Positional: 1 is the first column, 2 the second (callers may pass kdPod
  // and kdMal, whose ordinals are 1 and 2); anything else raises.
  TKolumna* Kolumna(int k) const {
    if (k != 1 && k != 2) throw std::out_of_range("TParaMalzonkow: column must be 1 or 2");
    return FKolumny[static_cast<std::size_t>(k - 1)];
  }
  // By person: the first column when it holds person k, else the second
  // (so kdUndef also gives the second).
  TKolumna* KolumnaOsoby(TKogoDane k) const {
    TKolumna* first = FKolumny[0];
    return first && first->GetKogoDane() == k ? first : FKolumny[1];
  }

 protected:
  // The caption of column k (1 or 2).
  virtual QString KolumnaCaption(int k) const {
    return k == 1 ? QStringLiteral("podatnik") : QStringLiteral("małżonek");
  }
  void InitializeChilds() override {
    TFormulKogoData::InitializeChilds();
    const TKogoDane pierwsza = KogoDane() == kdPod ? kdPod : kdMal;
    const TKogoDane druga = pierwsza == kdPod ? kdMal : kdPod;
    FKolumny[0] = TFormNode::CreateObj<TKolumna>(this, pierwsza, true, KolumnaCaption(1), true);
    FKolumny[1] = TFormNode::CreateObj<TKolumna>(this, druga, false, KolumnaCaption(2), true);
  }
  // For the check of a pair: while the return does not allow spouse data,
  // every filled box of the second column gets the return's spouse-data
  // message (the data stay).
  void KomunikatyDanychMalzonka() {
    if (!PITSkala::PolaMalzonkaDozwolone(this)) PITSkala::AddMessages(Kolumna(2));
  }

 private:
  std::array<TKolumna*, 2> FKolumny{};
};

// A pair whose columns are reached as GetDochody (by position) and
// DochodyOsoby (by person). With KomunikatyMalzonka its check hands the
// second column to the return's spouse-data messages.
template <class TKolumna, bool KomunikatyMalzonka = true>
class TDochodyPara : public TParaMalzonkow<TKolumna> {
 public:
  using TParaMalzonkow<TKolumna>::TParaMalzonkow;
  TKolumna* GetDochody(int k) const { return this->Kolumna(k); }
  TKolumna* DochodyOsoby(TKogoDane k) const { return this->KolumnaOsoby(k); }

 protected:
  void DoCheck() override {
    TParaMalzonkow<TKolumna>::DoCheck();
    if (KomunikatyMalzonka) this->KomunikatyDanychMalzonka();
  }
};

// The person pair of an annex: the first column "Dane podatnika" (the
// annex owner's), the second "Dane małżonka".
template <class TKolumna>
class TParaDanychOsob : public TParaMalzonkow<TKolumna> {
 public:
  using TParaMalzonkow<TKolumna>::TParaMalzonkow;

 protected:
  QString KolumnaCaption(int k) const override {
    return k == 1 ? QStringLiteral("Dane podatnika") : QStringLiteral("Dane małżonka");
  }
};

// The identification pair of an annex: both columns take a NIP or a PESEL.
template <class TKolumna>
class TParaDanychIdentyfikacyjnych : public TParaDanychOsob<TKolumna> {
 public:
  using TParaDanychOsob<TKolumna>::TParaDanychOsob;
  TKolumna* GetDaneIdentyfikacyjne(int k) const { return this->Kolumna(k); }
  TKolumna* DaneIdentyfikacyjneOsoby(TKogoDane k) const { return this->KolumnaOsoby(k); }

 protected:
  void InitializeChilds() override {
    TParaDanychOsob<TKolumna>::InitializeChilds();
    for (int k = 1; k <= 2; ++k) {
      this->Kolumna(k)->NrIdent->SetNIPEnabled(true);
      this->Kolumna(k)->NrIdent->SetPESELEnabled(true);
    }
  }
};
