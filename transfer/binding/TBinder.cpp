#include "transfer/binding/TBinder.h"

#include "engine/NodeKind.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPoleFormularza.h"
#include "engine/TZalacznik.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <QLoggingCategory>

#include <algorithm>

#include <memory>
#include <mutex>
#include <typeinfo>

Q_LOGGING_CATEGORY(lcBinding, "koltar.binding")

namespace {

// A call with its texts made once per run.
struct TWywolanieQ {
  const TBindingCall* Dane;
  QString Symbol;
  QString UserSymbol;
  QString Sciezka;
  QString AnalyticID;
  QString Numer;  // the box number as text (what the numbered adders make of it)
  TDataTransferType Typ;
};

// The member of each call as child positions from the form, found once per
// run on the first form bound with the variant, and the node's class there
// (a form whose node at those positions is of another class is looked up
// by its member path again).
struct TPozycje {
  std::once_flag Raz;
  std::vector<std::vector<int>> Pozycje;
  std::vector<const std::type_info*> Typy;
};

struct TWariantQ {
  const TBindingVariant* Dane;
  QString Kiedy;
  std::vector<TWywolanieQ> Wywolania;
  std::unique_ptr<TPozycje> Pamiec = std::make_unique<TPozycje>();
};

struct TTabelaQ {
  std::shared_ptr<const TTransferArray> Wycinek;  // indexed once, shared by every form bound
  std::vector<TWariantQ> Warianty;
};

QString Q(const char* s) { return QString::fromUtf8(s); }

TDataTransferType TypDanych(const char* pTypeWord) {
  const QString t = Q(pTypeWord);
  if (t == u"Kwota") return dtt_Currency;
  if (t == u"Logiczny") return dtt_Bool;
  if (t == u"Liczba" || t == u"Rok") return dtt_Integer;
  if (t == u"Data") return dtt_DateTime;
  if (t == u"Wyliczeniowy") return dtt_Bits;
  if (t == u"Procent") return dtt_Float;
  return dtt_Text;
}

// The tables as the binder reads them, built once per run and read-only
// afterwards (the summary's thread binds too).
const std::vector<TTabelaQ>& Tabele() {
  static const std::vector<TTabelaQ> tabele = [] {
    std::vector<TTabelaQ> out;
    for (int f = 0; f < kBindingFormCount; ++f) {
      const TBindingFormData& d = kBindingForms[f];
      TTabelaQ t;
      std::vector<TNrPola_Analytic_Record> wycinek;
      for (int i = 0; d.SliceStart >= 0 && i < d.SliceSize; ++i) {
        const TAnalyticRecordData& r = kAnalyticTable[d.SliceStart + i];
        wycinek.push_back({r.nrPola, Q(r.Symbol), Q(r.UserSymbol), Q(r.AnalyticID)});
      }
      t.Wycinek = std::make_shared<const TTransferArray>(std::move(wycinek));
      for (int v = 0; v < d.VariantCount; ++v) {
        const TBindingVariant& dv = d.Variants[v];
        TWariantQ w{&dv, Q(dv.When), {}};
        w.Wywolania.reserve(static_cast<size_t>(dv.CallCount));
        for (int c = 0; c < dv.CallCount; ++c) {
          const TBindingCall& dc = dv.Calls[c];
          w.Wywolania.push_back({&dc, Q(dc.Symbol), Q(dc.UserSymbol), Q(dc.Path), Q(dc.AnalyticID),
                                 QString::number(dc.nrPola), TypDanych(dc.TypeWord)});
        }
        t.Warianty.push_back(std::move(w));
      }
      out.push_back(std::move(t));
    }
    return out;
  }();
  return tabele;
}

bool Warunki(std::uint8_t pWarunki, TFormularz* pCalc, TDataTransferForm* pForm) {
  if (pWarunki & bic_Joint) {
    TDataTransferSet* set = ZestawPIT(pForm);
    if (!set || set->GetRodzajRozliczenia() != rrMalzonkowRazem) return false;
  }
  auto* zal = dynamic_cast<TZalacznik*>(pCalc);
  TFormularz* glowny = zal ? zal->FormularzGlowny() : nullptr;
  if ((pWarunki & bic_MainNotPIT28) && glowny && glowny->ClassName() == u"TPIT28") return false;
  if ((pWarunki & bic_PIT36Main) && !MainFormIsPIT36(pCalc)) return false;
  return true;
}

// The positions of pNode below pRoot (empty when it is not below it).
std::vector<int> Pozycje(const TFormNode* pRoot, const TFormNode* pNode) {
  std::vector<int> out;
  for (const TFormNode* n = pNode; n && n != pRoot; n = n->Parent()) {
    const TFormNode* p = n->Parent();
    if (!p) return {};
    int i = 0;
    while (i < p->ChildCount() && p->GetChilds(i) != n) ++i;
    if (i == p->ChildCount()) return {};
    out.push_back(i);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

bool MainFormIsPIT36(TFormularz* pCalc) {
  auto* zal = dynamic_cast<TZalacznik*>(pCalc);
  TFormularz* glowny = zal ? zal->FormularzGlowny() : nullptr;
  return glowny && glowny->ClassName() == u"TPITSkala" && !PITSkala::JestPIT37(glowny);
}

void PowiazFormeZTabeli(const char* pKlasa, TFormularz* pCalc, TDataTransferForm* pForm) {
  if (const TBindingFormData* t = ZnajdzTabelePowiazan(QString::fromUtf8(pKlasa))) PowiazZTabeli(*t, pCalc, pForm);
}

TFormNode* ZnajdzCzlon(const TFormNode* pRoot, const QString& pSciezka) {
  if (!pRoot) return nullptr;
  const TFormNode* node = pRoot;
  QString run;
  auto idz = [&]() {
    if (!run.isEmpty() && node) node = node->FindMember(run);
    run.clear();
  };
  for (QStringView seg : QStringView(pSciezka).split(u'.')) {
    if (seg == u"@1" || seg == u"@2") {
      idz();
      if (!node) return nullptr;
      node = PITSkala::KolumnaPary(node, seg == u"@1" ? 1 : 2);
      if (!node) return nullptr;
      continue;
    }
    if (!run.isEmpty()) run += u'.';
    run += seg;
  }
  idz();
  return const_cast<TFormNode*>(node);
}

const TBindingFormData* ZnajdzTabelePowiazan(const QString& pKlasa) {
  for (int f = 0; f < kBindingFormCount; ++f) {
    if (pKlasa == Q(kBindingForms[f].CalcClass)) return &kBindingForms[f];
  }
  return nullptr;
}

void PowiazZTabeli(const TBindingFormData& pTabela, TFormularz* pCalc, TDataTransferForm* pForm,
                   std::vector<TBrakCzlonu>* pBraki) {
  if (!pCalc || !pForm) return;
  const TTabelaQ& t = Tabele()[static_cast<size_t>(&pTabela - kBindingForms)];
  if (pTabela.SliceStart >= 0) pForm->AddTransferArray(t.Wycinek);
  const TWariantQ* wariant = nullptr;
  for (const TWariantQ& w : t.Warianty) {
    if (w.Kiedy.isEmpty()) {
      wariant = &w;
      break;
    }
    auto* kratka = dynamic_cast<TPFLogiczne*>(ZnajdzCzlon(pCalc, w.Kiedy));
    if (kratka && kratka->GetValue()) {
      wariant = &w;
      break;
    }
  }
  if (!wariant) return;
  TPozycje& pamiec = *wariant->Pamiec;
  std::call_once(pamiec.Raz, [&] {
    pamiec.Pozycje.resize(wariant->Wywolania.size());
    pamiec.Typy.resize(wariant->Wywolania.size(), nullptr);
    for (size_t i = 0; i < wariant->Wywolania.size(); ++i) {
      const QString& sciezka = wariant->Wywolania[i].Sciezka;
      if (sciezka.isEmpty()) continue;
      if (TFormNode* n = ZnajdzCzlon(pCalc, sciezka)) {
        pamiec.Pozycje[i] = Pozycje(pCalc, n);
        if (!pamiec.Pozycje[i].empty()) pamiec.Typy[i] = &typeid(*n);
      }
    }
  });
  auto czlon = [&](size_t i) -> TFormNode* {
    if (const std::type_info* typ = pamiec.Typy[i]) {
      const TFormNode* n = pCalc;
      for (int pos : pamiec.Pozycje[i]) {
        if (pos >= n->ChildCount()) {
          n = nullptr;
          break;
        }
        n = n->GetChilds(pos);
      }
      if (n && typeid(*n) == *typ) return const_cast<TFormNode*>(n);
    }
    return ZnajdzCzlon(pCalc, wariant->Wywolania[i].Sciezka);
  };
  std::vector<TDataTransferItem*> items(wariant->Wywolania.size(), nullptr);
  auto brak = [&](const TWywolanieQ& c) {
    TBrakCzlonu b{Q(pTabela.CalcClass), Q(pTabela.File), c.Dane->Line, c.Sciezka};
    qCDebug(lcBinding) << b.Forma << b.Plik << b.Linia << b.Sciezka << "is not a member";
    if (pBraki) pBraki->push_back(b);
  };
  for (size_t i = 0; i < wariant->Wywolania.size(); ++i) {
    const TWywolanieQ& c = wariant->Wywolania[i];
    const TBindingCall& d = *c.Dane;
    TDataTransferItem* cel = d.Target >= 0 ? items[static_cast<size_t>(d.Target)] : nullptr;
    auto pole = [&]() -> TPoleFormularza* {
      // Whether a node is a field (and of which kind) is asked once per
      // class: the thousands of calls meet the same few hundred classes.
      auto* p = NodeAsKind<TPoleFormularza>(czlon(i));
      if (!p) brak(c);
      return p;
    };
    TDataTransferItem* item = nullptr;
    switch (d.Op) {
      case bo_Num:
      case bo_NumUser:
        if (TPoleFormularza* p = pole()) {
          item = pForm->AddNumbered(d.nrPola, c.Numer, d.Op == bo_Num ? c.Numer : c.UserSymbol, p, c.AnalyticID);
        }
        break;
      case bo_Chk:
      case bo_ChkUser: {
        TPoleFormularza* p = pole();
        auto* k = NodeAsKind<TPFLogiczne>(p);
        if (p && !k) brak(c);
        if (k) {
          item = d.Op == bo_Chk ? pForm->Add(c.Symbol, k, c.AnalyticID)
                                : pForm->Add(c.Symbol, c.UserSymbol, k, c.AnalyticID);
        }
        break;
      }
      case bo_Enum:
      case bo_EnumUser: {
        TPoleFormularza* p = pole();
        auto* e = NodeAsKind<TPFEnum>(p);
        if (p && !e) brak(c);
        if (e) {
          item = d.Op == bo_Enum ? pForm->Add(c.Symbol, e, c.AnalyticID)
                                 : pForm->Add(c.Symbol, c.UserSymbol, e, c.AnalyticID);
        }
        break;
      }
      case bo_Nopf:
        item = pForm->Add(d.nrPola ? c.Numer : c.Symbol, c.Typ, c.AnalyticID);
        break;
      case bo_Sub:
      case bo_SubNr:
      case bo_SubNrUser:
        if (!cel) break;
        if (TPoleFormularza* p = pole()) {
          if (d.Op == bo_Sub) {
            item = cel->AddSubfield(c.Symbol, p, c.AnalyticID);
          } else {
            item = cel->AddSubfield(c.Numer, d.Op == bo_SubNr ? c.Numer : c.UserSymbol, p, c.AnalyticID);
          }
        }
        break;
      case bo_Dup:
        if (cel && d.Source >= 0 && items[static_cast<size_t>(d.Source)]) {
          item = cel->AddSubfield(c.Symbol, items[static_cast<size_t>(d.Source)], c.AnalyticID);
        }
        break;
      case bo_Self:
      case bo_SelfUser:
        if (cel && cel->PF()) {
          item = cel->AddSubfield(c.Numer, d.Op == bo_Self ? c.Numer : c.UserSymbol, cel->PF(), c.AnalyticID);
        }
        break;
      case bo_Alias:
        if (cel) pForm->AA(c.Symbol, cel);
        break;
      case bo_AliasChoice:
        if (TDataTransferItem* wybor = pForm->FindItemObj(QString::number(d.nrPola))) pForm->AA(c.Symbol, wybor);
        break;
      case bo_Init:
        if (cel && cel->InitValue() && Warunki(d.Conditions, pCalc, pForm)) cel->SetInitValue(QVariant(true));
        break;
      case bo_Exclude:
        if (cel) cel->SetExcludeValue(true);
        break;
      case bo_Count:
        pForm->AddSectionCountInfo(d.nrPola, c.AnalyticID);
        break;
      case bo_PartBegin:
        pForm->FormPartBegin(c.Symbol, c.UserSymbol);
        break;
      case bo_PartEnd:
        pForm->FormPartEnd();
        break;
    }
    items[i] = item;
  }
}

void BindPITSkalaTransfer(TFormularz* pCalc, TDataTransferForm* pForm) {
  if (const TBindingFormData* t = ZnajdzTabelePowiazan(QStringLiteral("TPITSkala"))) PowiazZTabeli(*t, pCalc, pForm);
}
