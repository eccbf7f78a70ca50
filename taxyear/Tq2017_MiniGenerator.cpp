// The set's first generator. It knows the returns only by class name, annex
// list and member path: the PIT/D and PIT-2K counts of the PIT-28 and of the
// tax-scale return, the message for a PIT/D said to be attached to the own
// return, and the housing deductions carried from the right PIT/D into each
// return, the interest relief cut to the income it may reduce.
//
// Values are written in the value pass through the fields' write protocol (a
// value the user holds refuses the write and the field reports the
// difference itself); messages are attached in the check pass.

#include "engine/IKogoDane.h"
#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <array>

namespace Klasa = Tq2017::Klasa;
using Tq2017::Kwota;

namespace {

TUserMsg Tekst(const char* pText) { return TUserMsg{QString::fromUtf8(pText), QString()}; }

TFormNode* Wezel(TFormNode* pForm, const char* pPath) {
  return pForm ? pForm->FindMember(QLatin1String(pPath)) : nullptr;
}
TPoleFormularza* Pole(TFormNode* pForm, const char* pPath) { return dynamic_cast<TPoleFormularza*>(Wezel(pForm, pPath)); }
TPFKwotowe* PoleKwoty(TFormNode* pForm, const char* pPath) { return dynamic_cast<TPFKwotowe*>(Wezel(pForm, pPath)); }
bool Zaznaczone(TFormNode* pForm, const char* pPath) {
  auto* e = dynamic_cast<TEnumItem*>(Wezel(pForm, pPath));
  return e && e->GetValue();
}
QString Numer(TFormNode* pNode) {
  auto* p = dynamic_cast<TPoleFormularza*>(pNode);
  return p ? p->NumerPola() : QString();
}

// The k-th person column (1 or 2, by position) of a pair section.
TFormNode* Kolumna(TFormNode* pForm, const char* pPara, int k) {
  TFormNode* para = Wezel(pForm, pPara);
  if (!para) return nullptr;
  int n = 0;
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* c = para->GetChilds(i);
    if (dynamic_cast<IKogoDane*>(c) && ++n == k) return c;
  }
  return nullptr;
}
TPFKwotowe* PoleKolumny(TFormNode* pForm, const char* pPara, int k, const char* pPole) {
  return PoleKwoty(Kolumna(pForm, pPara, k), pPole);
}

bool JestPIT28(const TFormNode* f) { return f->ClassName() == Klasa::PIT28; }
bool JestPITSkala(const TFormNode* f) { return TZestawFormularzy::IsPITSkala(f); }

TFormNode* PierwszyPITD(TFormularzKogoData* f) {
  TFormulDataList* l = f ? f->AnnexList(Klasa::PITD) : nullptr;
  return l && l->Count() > 0 ? l->GetItem(0) : nullptr;
}
bool MaZalacznik(TFormularzKogoData* f, QLatin1StringView pKlasa) {
  TFormulDataList* l = f ? f->AnnexList(pKlasa) : nullptr;
  return l && l->Count() > 0;
}

// A count: 1 when the annex is there, otherwise empty.
void UstawLicznik(TPoleFormularza* p, bool pJest) {
  if (!p) return;
  if (pJest) {
    p->SetAsVariant(1);
  } else {
    p->SetEmpty(true);
  }
}

class Generator {
 public:
  explicit Generator(TZestawFormularzy* pSet) : set(pSet) {
    obliczenia = set->GlobalSettings()->Calculation();
    for (int i = 0; i < set->Count(); ++i) {
      auto* f = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
      if (f) formy.push_back(f);
    }
  }

  void Wykonaj() {
    for (TKogoDane k : {kdPod, kdMal}) {
      if (TFormularzKogoData* r = Pierwszy(k, true)) PIT28(r);
    }
    for (TKogoDane k : {kdPod, kdMal}) {
      if (TFormularzKogoData* r = Pierwszy(k, false)) PITSkala(r);
    }
  }

 private:
  TZestawFormularzy* set;
  bool obliczenia = false;
  std::vector<TFormularzKogoData*> formy;

  TFormularzKogoData* Pierwszy(TKogoDane k, bool pPIT28) const {
    for (TFormularzKogoData* f : formy) {
      if (f->KogoDane() == k && (pPIT28 ? JestPIT28(f) : JestPITSkala(f))) return f;
    }
    return nullptr;
  }
  // The first return of the kind and person that holds a PIT/D.
  TFormularzKogoData* ZPITD(TKogoDane k, bool pPIT28) const {
    for (TFormularzKogoData* f : formy) {
      if (f->KogoDane() == k && (pPIT28 ? JestPIT28(f) : JestPITSkala(f)) && MaZalacznik(f, Klasa::PITD)) return f;
    }
    return nullptr;
  }
  bool JakikolwiekPITD() const {
    for (TFormularzKogoData* f : formy) {
      if ((JestPIT28(f) || JestPITSkala(f)) && MaZalacznik(f, Klasa::PITD)) return true;
    }
    return false;
  }

  // ------------------------------------------------------------------ PIT-28

  void PIT28(TFormularzKogoData* r) {
    TPoleFormularza* iloscPITD = Pole(r, "PIT28_IloscPITD");
    TPoleFormularza* ilosc2K = Pole(r, "PIT28_IloscPIT2K");
    const bool maPITD = MaZalacznik(r, Klasa::PITD);
    if (obliczenia) UstawLicznik(iloscPITD, maPITD);
    if (ilosc2K) {
      if (MaZalacznik(r, Klasa::PIT2K)) {
        // A number just typed stays; the field reports a number other than 1.
        if (obliczenia && !ilosc2K->ShortLock()) ilosc2K->SetAsVariant(1);
      } else if (!ilosc2K->Empty() && ilosc2K->AsVariant().toInt() > 0) {
        // Emptied in the value pass; a number the user holds stays and the
        // field reports that no PIT-2K is attached.
        if (obliczenia) ilosc2K->SetEmpty(true);
      } else if (!obliczenia && iloscPITD && !iloscPITD->Empty() && !Pusta(r, "PIT28_UlgaOdsetkowa")) {
        ilosc2K->AddErr(errInfo,
                        Tekst("Jeśli odliczenie wydatków na spłatę odsetek od kredytu (pożyczki) wystąpiło pierwszy "
                              "raz, to do zeznania należy dołączyć informację PIT-2K i w poz. %s należy wpisać 1."),
                        {ilosc2K->NumerPola()});
      }
    }
    if (!obliczenia && r->CheckAllErrors() && iloscPITD && !maPITD && Zaznaczone(r, "PIT28_ZalacznikPITDDolacza.Podatnik") &&
        Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT28")) {
      iloscPITD->AddErr(errMid,
                        Tekst("Jeżeli podatnik dołącza do swojego PIT-28 załącznik PIT/D, to w poz. %s wpisuje \"1\" "
                              "i nie zaznacza przełączników w poz. %s i %s - załącz PIT/D i usuń zaznaczenia."),
                        {iloscPITD->NumerPola(), Numer(Wezel(r, "PIT28_ZalacznikPITDDolacza")),
                         Numer(Wezel(r, "PIT28_KodFormularzaDlaPITD"))});
    }
    MieszkaniowePIT28(r);
  }

  static bool Pusta(TFormNode* f, const char* pPath) {
    TPFKwotowe* p = PoleKwoty(f, pPath);
    return !Kwota(p);
  }

  // Kind k of the PIT/D: the single amount and the per-person amount, for
  // the PIT-28 or the tax-scale return.
  static const char* Pojedyncza(int k, bool pPIT28) {
    static const std::array<const char*, 3> p28{"PITD_OdliczOdDoch_Odsetki_PIT28", "PITD_OdliczOdDoch_PrawaNabyte_PIT28",
                                                "PITD_OdliczOdPod_PIT28"};
    static const std::array<const char*, 3> p36{"PITD_OdliczOdDoch_Odsetki_PIT36PIT37",
                                                "PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37", "PITD_OdliczOdPod_PIT36PIT37"};
    return (pPIT28 ? p28 : p36)[k - 1];
  }
  static const char* Osobowa(int k, bool pPIT28) {
    static const std::array<const char*, 3> p28{"PITD_KwotaOdliczOdDoch_Odsetki_PIT28",
                                                "PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28", "PITD_KwotaOdliczOdPod_PIT28"};
    static const std::array<const char*, 3> p36{"PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37",
                                                "PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37",
                                                "PITD_KwotaOdliczOdPod_PIT36PIT37"};
    return (pPIT28 ? p28 : p36)[k - 1];
  }
  // The PIT/D's per-person box of kind k in the column of person pKogo.
  static TPoleFormularza* PoleOsoby(TFormNode* d, int k, bool pPIT28, TKogoDane pKogo) {
    return Pole(Kolumna(d, "PITD_DaneMalzonkow", pKogo == kdPod ? 1 : 2), Osobowa(k, pPIT28));
  }
  static bool Podzielone(TFormNode* d, int k, bool pPIT28) {
    for (TKogoDane o : {kdPod, kdMal}) {
      TPoleFormularza* p = PoleOsoby(d, k, pPIT28, o);
      if (p && !p->Empty()) return true;
    }
    return false;
  }

  void MieszkaniowePIT28(TFormularzKogoData* r) {
    static const std::array<const char*, 3> cele{"PIT28_UlgaOdsetkowa", "PIT28_OdliczeniaMieszkanioweOdPrzychodu",
                                                 "PIT28_OdliczeniaMieszkanioweOdRyczaltu"};
    const bool a = JakikolwiekPITD();
    if (obliczenia) {
      for (const char* c : cele) {
        TPoleFormularza* p = Pole(r, c);
        if (p && p->IsResultField()) {
          p->SetEmpty(true);
          p->SetIsResultField(a);
        }
      }
    }
    const TKogoDane ja = r->KogoDane();
    const TKogoDane inny = TZestawFormularzy::Malzonek(ja);
    TFormNode* d = nullptr;
    bool malzonka = false;
    if (TFormNode* wlasny = PierwszyPITD(r)) {
      d = wlasny;
    } else if (Zaznaczone(r, "PIT28_ZalacznikPITDDolacza.Podatnik")) {
      if (Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT37") || Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT36")) {
        d = PierwszyPITD(Pierwszy(ja, false));
      }
    } else if (Zaznaczone(r, "PIT28_ZalacznikPITDDolacza.Malzonek")) {
      TFormularzKogoData* z = nullptr;
      if (Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT28")) {
        z = ZPITD(inny, true);
      } else if (Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT37") || Zaznaczone(r, "PIT28_KodFormularzaDlaPITD.PIT36")) {
        z = ZPITD(inny, false);
      }
      d = PierwszyPITD(z);
      malzonka = true;
    }
    if (!d) return;
    for (int k = 1; k <= 3; ++k) {
      const bool podzielone = Podzielone(d, k, true);
      if (malzonka && !podzielone) continue;
      TPoleFormularza* zrodlo = podzielone ? PoleOsoby(d, k, true, malzonka ? kdMal : kdPod) : Pole(d, Pojedyncza(k, true));
      TPoleFormularza* cel = Pole(r, cele[k - 1]);
      if (!zrodlo || !cel) continue;
      if (k == 1) {
        TPFKwotowe* przychod = PoleKwoty(r, "PIT28_PrzychodPoOdliczeniach");
        const KwotaPola z = Kwota(dynamic_cast<TPFKwotowe*>(zrodlo));
        if (z && *z > Tq2017::Wartosc(Kwota(przychod))) {
          if (obliczenia) {
            Tq2017::UstawKwote(dynamic_cast<TPFKwotowe*>(cel), Tq2017::Wartosc(Kwota(przychod)));
          } else {
            cel->AddErr(errInfo, Tekst("Skorygowano kwotę w poz. %s do wysokości kwoty z poz. %s."),
                        {cel->NumerPola(), Numer(przychod)});
          }
          continue;
        }
      }
      if (obliczenia) cel->SetAsVariant(zrodlo->AsVariant());
    }
  }

  // ------------------------------------------------------------------ PIT-36/PIT-37

  void PITSkala(TFormularzKogoData* r) {
    TPoleFormularza* iloscPITD = Pole(r, "PIT36PIT37_IloscPITD");
    const bool maPITD = MaZalacznik(r, Klasa::PITD);
    if (obliczenia) {
      UstawLicznik(iloscPITD, maPITD);
      UstawLicznik(Pole(r, "PIT36PIT37_IloscPIT2K"), MaZalacznik(r, Klasa::PIT2K));
    }
    if (!obliczenia && r->CheckAllErrors() && iloscPITD && !maPITD &&
        Zaznaczone(r, "PIT36PIT37_ZalacznikPITDDolacza.Podatnik")) {
      const bool pit37 = Zaznaczone(r, "PITSkala_CzymJestem.JestemPIT37");
      const bool pit36 = Zaznaczone(r, "PITSkala_CzymJestem.JestemPIT36");
      if ((pit37 && Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT37")) ||
          (pit36 && Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT36"))) {
        iloscPITD->AddErr(errMid,
                          Tekst("Jeżeli podatnik dołącza do swojego %s załącznik PIT/D, to w poz. %s wpisuje \"1\" i "
                                "nie zaznacza przełączników w poz. %s i %s - załącz PIT/D i usuń zaznaczenia."),
                          {QString::fromLatin1(pit37 ? "PIT-37" : "PIT-36"), iloscPITD->NumerPola(),
                           Numer(Wezel(r, "PIT36PIT37_ZalacznikPITDDolacza")),
                           Numer(Wezel(r, "PIT36PIT37_KodFormularzaDlaPITD"))});
      }
    }
    MieszkaniowePITSkala(r);
  }

  void MieszkaniowePITSkala(TFormularzKogoData* r) {
    static const std::array<const char*, 3> cele{"OdliczeniaOdDochodu.PIT36PIT37_OdsetkiOdKredytu",
                                                 "OdliczeniaOdDochodu.PIT36PIT37_OdliczeniaMieszkanioweOdDochodu",
                                                 "OdliczeniaOdPodatku.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku"};
    const bool a = JakikolwiekPITD();
    const TKogoDane ja = r->KogoDane();
    const TKogoDane inny = TZestawFormularzy::Malzonek(ja);
    const bool wspolnie = Zaznaczone(r, "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym") ||
                          Zaznaczone(r, "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym");
    const bool kod28 = Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT28");
    const bool kodSkala =
        Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT36") || Zaznaczone(r, "PIT36PIT37_KodFormularzaDlaPITD.PIT37");

    // The PIT/D and the column to take each kind from; nullptr when nothing
    // is taken over. pKolumna: 0 the single amount unless split, 1 the
    // taxpayer column when split, 2 the spouse column only when split.
    TFormNode* d = nullptr;
    int zasada = 0;  // 1 own (joint -> single), 2 taxpayer column when split, 3 spouse column when split
    if (TFormNode* wlasny = PierwszyPITD(r)) {
      d = wlasny;
      zasada = 1;
    } else if (Zaznaczone(r, "PIT36PIT37_ZalacznikPITDDolacza.Podatnik")) {
      if (kod28) {
        d = PierwszyPITD(ZPITD(ja, true));
        zasada = 2;
      }
    } else if (Zaznaczone(r, "PIT36PIT37_ZalacznikPITDDolacza.Malzonek")) {
      const bool razem = set->_RodzajRozliczenia() == rroMalzonkowRazem;
      if (kod28 && ZPITD(inny, true) && !razem) {
        d = PierwszyPITD(ZPITD(inny, true));
        zasada = 3;
      } else if (kodSkala && ZPITD(inny, false)) {
        d = PierwszyPITD(ZPITD(inny, false));
        zasada = 3;
      } else if (kod28 && ZPITD(inny, true) && razem) {
        d = PierwszyPITD(ZPITD(inny, true));
        zasada = 1;
      }
    }

    std::array<KwotaPola, 3> wartosc;
    std::array<bool, 3> pisz{false, false, false};
    for (int k = 1; d && k <= 3; ++k) {
      const bool podzielone = Podzielone(d, k, false);
      TPoleFormularza* zrodlo = nullptr;
      if (zasada == 1) {
        zrodlo = (wspolnie || !podzielone) ? Pole(d, Pojedyncza(k, false)) : PoleOsoby(d, k, false, kdPod);
      } else if (zasada == 2) {
        zrodlo = podzielone ? PoleOsoby(d, k, false, kdPod) : Pole(d, Pojedyncza(k, false));
      } else if (zasada == 3 && podzielone) {
        zrodlo = PoleOsoby(d, k, false, kdMal);
      }
      if (!zrodlo) continue;
      wartosc[k - 1] = Kwota(dynamic_cast<TPFKwotowe*>(zrodlo));
      pisz[k - 1] = true;
    }

    // The interest relief is cut to the income it may reduce.
    TPFKwotowe* dpo[2] = {PoleKolumny(r, "OdliczeniaOdDochoduStratMalzonkow", 1, "PIT36PIT37_DochodPoOdliczeniach"),
                          PoleKolumny(r, "OdliczeniaOdDochoduStratMalzonkow", 2, "PIT36PIT37_DochodPoOdliczeniach")};
    TPFKwotowe* o[2] = {PoleKolumny(r, "OdliczeniaOdDochoduMalzonkow", 1, "PIT36PIT37_OdliczeniaOdDochodu"),
                        PoleKolumny(r, "OdliczeniaOdDochoduMalzonkow", 2, "PIT36PIT37_OdliczeniaOdDochodu")};
    bool przekracza = false;
    bool pit37 = false;
    TPFKwotowe* rd[2] = {nullptr, nullptr};
    if (pisz[0] && wartosc[0]) {
      const Currency granica = Tq2017::Wartosc(Kwota(dpo[0])) + Tq2017::Wartosc(Kwota(dpo[1])) -
                               Tq2017::Wartosc(Kwota(o[0])) - Tq2017::Wartosc(Kwota(o[1]));
      if (*wartosc[0] > granica) {
        przekracza = true;
        pit37 = Zaznaczone(r, "PITSkala_CzymJestem.JestemPIT37");
        Currency ciecie = granica;
        if (!pit37) {
          for (int k = 0; k < 2; ++k) {
            rd[k] = PoleKolumny(r, "OdliczeniaOdDochoduMalzonkow", k + 1, "PIT36_OdliczZTytKosztKwalifikWRokuPodatk");
            ciecie = ciecie - Tq2017::Wartosc(Kwota(rd[k]));
          }
        }
        wartosc[0] = ciecie;
      }
    }

    if (obliczenia) {
      for (int k = 0; k < 3; ++k) {
        TPoleFormularza* cel = Pole(r, cele[k]);
        if (!cel) continue;
        if (pisz[k]) {
          Tq2017::UstawKwote(dynamic_cast<TPFKwotowe*>(cel), wartosc[k]);
        } else if (cel->LastUpdateBy() != lubExternal) {
          cel->SetEmpty(true);
        }
        cel->SetIsResultField(a);
      }
    } else if (przekracza) {
      TPoleFormularza* cel = Pole(r, cele[0]);
      if (!cel) return;
      if (pit37) {
        cel->AddErr(errInfo,
                    Tekst("Skorygowano kwotę w poz. %s do wysokości sumy kwot z poz. %s i %s pomniejszonej o kwoty z "
                          "poz. %s i %s."),
                    {cel->NumerPola(), Numer(dpo[0]), Numer(dpo[1]), Numer(o[0]), Numer(o[1])});
      } else {
        cel->AddErr(errInfo,
                    Tekst("Skorygowano kwotę w poz. %s do wysokości sumy kwot z poz. %s i %s pomniejszonej o kwoty z "
                          "poz. %s, %s, %s i %s."),
                    {cel->NumerPola(), Numer(dpo[0]), Numer(dpo[1]), Numer(o[0]), Numer(o[1]), Numer(rd[0]),
                     Numer(rd[1])});
      }
    }
  }
};

}  // namespace

void TMiniGenerator::DoCalculate() {
  TZestawFormularzyPart::DoCalculate();
  auto* set = GetContextClass<TZestawFormularzy>();
  if (!set) return;
  Generator(set).Wykonaj();
}
