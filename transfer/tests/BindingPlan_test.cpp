// Binding by plan: a form of a table's variant bound from the plan recorded
// for it must be, in everything it answers, the form that binding it call
// by call makes: its items and their links, its indexes and what every
// look-up answers, its item identifiers, parts and section counts.

#include "engine/TFormularz.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/binding/TBinder.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <map>
#include <stdexcept>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace BindingPlan_test {

using namespace bind_test;

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Binding by plan switched for one scope.
class TPlany {
 public:
  explicit TPlany(bool pWlaczone) { TDataTransferForm::SetBindByPlan(pWlaczone); }
  ~TPlany() { TDataTransferForm::SetBindByPlan(true); }
  TPlany(const TPlany&) = delete;
  TPlany& operator=(const TPlany&) = delete;
};

// A form made through the set's getters, with everything that keeps it alive.
struct THeld {
  TIntf<TDataTransferSet> Set;
  std::vector<TIntf<IDataTransferForm>> Hold;
  TDataTransferForm* Forma() const { return Hold.empty() ? nullptr : bind_test::Forma(Hold.back()); }
};

template <class I>
void Trzymaj(THeld& h, const TIntf<I>& p) {
  h.Hold.push_back(TIntf<IDataTransferForm>(p));
}

struct PlanCase {
  const char* Klasa;    // the calculation class whose table binds the form
  const char* Wariant;  // the table's variant
  const char* Nazwa;    // the case's name (the context the form is made in)
  TDataTransfer_RodzajRozliczenia Rodzaj;
  bool Inicjuj;  // the set initialises values (the tables' initial values apply)
  std::function<void(THeld&)> Utworz;
};

THeld Utworz(const PlanCase& p) {
  THeld h;
  h.Set = Zestaw(p.Rodzaj, p.Inicjuj);
  p.Utworz(h);
  return h;
}

// --- what a form answers, as text lines -----------------------------------------------------------

// The member path of a node below pRoot: each step's member name and position.
std::string Sciezka(const TFormNode* pNode, const TFormNode* pRoot) {
  if (!pNode) return "-";
  std::vector<std::string> kroki;
  for (const TFormNode* n = pNode; n && n != pRoot; n = n->Parent()) {
    const TFormNode* p = n->Parent();
    int i = 0;
    while (p && i < p->ChildCount() && p->GetChilds(i) != n) ++i;
    kroki.push_back(S(n->MemberName()) + "#" + std::to_string(i));
  }
  std::string out;
  for (auto it = kroki.rbegin(); it != kroki.rend(); ++it) out += "/" + *it;
  return out;
}

const TFormNode* Korzen(const TFormNode* pNode) {
  while (pNode && pNode->Parent()) pNode = pNode->Parent();
  return pNode;
}

// Every node of the tree by its node number, as its path from the root.
void Numery(const TFormNode* pNode, const TFormNode* pRoot, std::map<int, std::string>& pOut) {
  pOut.emplace(pNode->ID(), Sciezka(pNode, pRoot));
  for (int i = 0; i < pNode->ChildCount(); ++i) Numery(pNode->GetChilds(i), pRoot, pOut);
}

std::string Poz(TDataTransferForm* f, const TDataTransferItem* pItem) {
  if (!pItem) return "-";
  for (int i = 0; i < f->ItemCount(); ++i) {
    if (f->Item(i) == pItem) return std::to_string(i);
  }
  return "elsewhere";
}

std::string Tekst(TDataTransferItem* pItem) {
  try {
    return S(pItem->GetAsText());
  } catch (...) {
    return "!";
  }
}

// The keys every look-up is asked with beside a form's own: those of forms
// of other classes and other spellings.
std::set<QString> Klucze(const TDataTransferForm* f) {
  std::set<QString> out;
  for (const auto& [k, pos] : f->SymbolIndexEntries()) out.insert(k);
  for (const auto& [k, pos] : f->AnalyticIndexEntries()) out.insert(k);
  return out;
}

const std::set<QString>& KluczeObce() {
  static const std::set<QString> klucze = [] {
    TPlany stara(false);
    std::set<QString> out;
    TIntf<TDataTransferSet> set = Zestaw(rrPodatnika);
    TIntf<IDataTransferForm> pit11(set->GetPIT11(kogo_podatnika, 0, true));
    TIntf<IDataTransferForm> pit28(set->GetPIT28(kogo_podatnika, true));
    for (const auto& f : {pit11, pit28}) {
      for (const QString& k : Klucze(Forma(f))) out.insert(k);
    }
    out.insert(QStringLiteral("nie ma takiego klucza"));
    out.insert(QString());
    return out;
  }();
  return klucze;
}

// The section-count patterns of a variant.
std::vector<QString> Wzorce(const PlanCase& p) {
  std::vector<QString> out;
  const TBindingFormData& t = Tabela(p.Klasa);
  for (int v = 0; v < t.VariantCount; ++v) {
    if (QLatin1String(t.Variants[v].Name) != QLatin1String(p.Wariant)) continue;
    for (int c = 0; c < t.Variants[v].CallCount; ++c) {
      if (t.Variants[v].Calls[c].Op == bo_Count) out.push_back(QString::fromUtf8(t.Variants[v].Calls[c].AnalyticID));
    }
  }
  return out;
}

// Everything the form answers, a line per fact; pProby are the keys the
// look-ups are asked with.
std::vector<std::string> Opis(TDataTransferForm* f, const std::set<QString>& pProby) {
  std::vector<std::string> out;
  const TFormNode* forma = f->Form();
  out.push_back("items " + std::to_string(f->ItemCount()));
  for (int i = 0; i < f->ItemCount(); ++i) {
    TDataTransferItem* it = f->Item(i);
    std::string l = "item " + std::to_string(i) + " " + typeid(*it).name() +
                    " dt=" + std::to_string(static_cast<int>(it->DataType())) +
                    " sym=" + S(it->Symbol()) + " user=" + S(it->UserSymbol()) + " shown=" + S(it->GetUserSymbol()) +
                    " nr=" + std::to_string(it->nrPola()) + " an=" + S(it->Analytic()) + " aliases=";
    for (int a = 0; a < it->AliasCount(); ++a) l += S(it->GetAlias(a)) + ",";
    l += " pf=" + Sciezka(it->PF(), forma) + " parent=" + Poz(f, it->ParentItem()) + " subs=";
    for (int s = 0; s < it->SubfieldCount(); ++s) l += Poz(f, it->SubField(s)) + ",";
    l += " dup=" + std::to_string(it->IsDuplikat()) +
         " source=" + Poz(f, dynamic_cast<TDataTransferItem*>(it->GetSourceItem().get())) +
         " form=" + std::to_string(it->Form() == f) + " empty=" + std::to_string(it->GetIsEmpty()) +
         " modified=" + std::to_string(it->GetModified()) +
         " text=" + Tekst(it) + " state=" + std::to_string(static_cast<int>(it->GetValueState())) +
         " person=" + std::to_string(static_cast<int>(it->KogoDane())) + " exclude=" + std::to_string(it->GetExcludeValue());
    if (TPoleFormularza* pf = it->PF()) {
      l += " initial=" + std::to_string(pf->IsInitialValue()) + " fieldExclude=" + std::to_string(pf->IsExcludeValue());
    }
    if (TDataTransferBool* box = it->AsBool()) {
      l += " group=" + Poz(f, box->Group()) + " index=" + std::to_string(box->Index());
    }
    if (TDataTransferBits* bits = it->AsBits()) {
      l += " bits=" + std::to_string(bits->BitsCount()) + ":";
      for (int b = 0; b < bits->BitsCount(); ++b) {
        l += "[" + S(bits->GetBitsAnalytic(b)) + "|" + S(bits->GetBitsUserSymbol(b)) + "|" + S(bits->GetBitsCaption(b)) +
             "|" + Sciezka(b < static_cast<int>(bits->BitFields().size()) ? bits->BitFields()[static_cast<size_t>(b)]
                                                                           : nullptr,
                           forma) +
             "]";
      }
    }
    TNrPola_Analytic_Record rec;
    if (f->FindTransferRec(it->Analytic(), rec)) l += " rec=" + std::to_string(rec.nrPola) + "/" + S(rec.Symbol);
    out.push_back(l);
  }
  for (const auto& [k, pos] : f->SymbolIndexEntries()) out.push_back("symbol " + S(k) + " -> " + std::to_string(pos));
  for (const auto& [k, pos] : f->AnalyticIndexEntries()) out.push_back("analytic " + S(k) + " -> " + std::to_string(pos));
  // The item identifiers carry node numbers: each stands for its node's path.
  std::map<int, std::string> numery;
  if (const TFormNode* korzen = Korzen(forma)) Numery(korzen, korzen, numery);
  static const QRegularExpression numer(QStringLiteral("^(\\d+)|_id(\\d+)"));
  for (const auto& [k, pos] : f->ItemIDIndexEntries()) {
    QString klucz = k;
    const QRegularExpressionMatch m = numer.match(klucz);
    if (m.hasMatch()) {
      const int grupa = m.capturedStart(1) >= 0 ? 1 : 2;
      const auto n = numery.find(m.captured(grupa).toInt());
      klucz.replace(m.capturedStart(grupa), m.capturedLength(grupa),
                    QString::fromStdString("<" + (n == numery.end() ? std::string("?") : n->second) + ">"));
    }
    out.push_back("itemid " + S(klucz) + " -> " + std::to_string(pos));
  }
  std::set<QString> proby = pProby;
  for (const QString& k : pProby) {
    proby.insert(k.toUpper());
    proby.insert(k.toLower());
  }
  for (const QString& k : proby) {
    std::size_t next = 0;
    const std::string poKolei = Poz(f, f->FindItemByAnalyticInOrder(k, next));
    std::string l = "find '" + S(k) + "' symbol=" + Poz(f, f->FindItemObj(k)) +
                    " analytic=" + Poz(f, f->FindItemByAnalyticObj(k)) + " inOrder=" + poKolei +
                    " next=" + std::to_string(next);
    bool ok = false;
    const int nr = k.toInt(&ok);
    if (ok && nr >= 0 && nr <= 0xFFFF) {
      l += " number=" + Poz(f, dynamic_cast<TDataTransferItem*>(f->FindItem(static_cast<std::uint16_t>(nr)).get()));
    }
    out.push_back(l);
  }
  out.push_back("parts " + std::to_string(f->PartCount()));
  for (int i = 0; i < f->PartCount(); ++i) {
    TFormPartRec* part = f->Part(i);
    std::string l = "part " + S(part->GetCaptionShort()) + " | " + S(part->GetCaptionLong()) + " |";
    for (int a = 0; a < part->AnalyticsIDCount(); ++a) l += " " + S(part->GetAnalyticsID(a));
    out.push_back(l);
  }
  return out;
}

// The first line where two descriptions differ ("" when they are equal).
std::string Roznica(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) return "line " + std::to_string(i) + ":\n  " + a[i] + "\n  " + b[i];
  }
  if (a.size() != b.size()) return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  return {};
}

// A form made with binding by plan on or off; the section counts of its
// variant are reset before and read after.
struct TWynik {
  THeld Held;
  std::vector<std::string> Liczby;
};
TWynik Zrob(const PlanCase& p, bool pPlan) {
  const std::vector<QString> wzorce = Wzorce(p);
  for (const QString& w : wzorce) IntegerValuesList().Add(w, -7);
  TWynik out;
  {
    TPlany plany(pPlan);
    out.Held = Utworz(p);
  }
  for (const QString& w : wzorce) {
    std::int32_t v = 0;
    IntegerValuesList().Find(w, v);
    out.Liczby.push_back(S(w) + " = " + std::to_string(v));
  }
  return out;
}

// --- the cases: every table bound by the binder, each variant ---------------------------------------

void PIT36(THeld& h) { Trzymaj(h, h.Set->GetPITSkala(kogo_podatnika, true, rp_PIT36)); }
IDataTransferPITSkala* Skala(const THeld& h) { return dynamic_cast<IDataTransferPITSkala*>(h.Hold.front().get()); }

const PlanCase kCases[] = {
    {"TPITSkala", "PIT37", "PIT37", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPITSkala(kogo_podatnika, true, rp_PIT37)); }},
    {"TPITSkala", "PIT36", "PIT36Joint", rrMalzonkowRazem, true, PIT36},
    {"TPITB", "main", "PITB", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITB(kogo_podatnika, 0, true));
     }},
    {"TPITD", "main", "PITD", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITD(0, true));
     }},
    {"TPIT2K", "main", "PIT2K", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPIT2K(0, true));
     }},
    {"TPITO", "main", "PITOJoint", rrMalzonkowRazem, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITO(0, true));
     }},
    {"TPITO", "main", "PITOUnderPIT37", rrPodatnika, false,
     [](THeld& h) {
       Trzymaj(h, h.Set->GetPITSkala(kogo_podatnika, true, rp_PIT37));
       Trzymaj(h, Skala(h)->GetDataTransferPITO(0, true));
     }},
    {"TPITZ", "main", "PITZ", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITZ(kogo_podatnika, 0, true));
     }},
    {"TPITZG", "main", "PITZGUnderPIT36", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITZG(kogo_podatnika, 0, true));
     }},
    {"TPITZG", "main", "PITZGUnderPIT38", rrPodatnika, true,
     [](THeld& h) {
       TIntf<IDataTransferPIT38> pit = h.Set->GetPIT38(kogo_podatnika, true);
       Trzymaj(h, pit);
       Trzymaj(h, pit->GetDataTransferPITZG(0, true));
     }},
    {"TPITM", "main", "PITM", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITM(kogo_podatnika, 0, true));
     }},
    {"TSPRMT", "main", "SPRMT", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferSPRMT(kogo_podatnika, 0, true));
     }},
    {"TPITDS", "main", "PITDS", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITB(kogo_podatnika, 0, true));
       Trzymaj(h, Skala(h)->GetDataTransferPITDS(kogo_podatnika, 0, true));
     }},
    {"TPITBR", "main", "PITBR", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITB(kogo_podatnika, 0, true));
       Trzymaj(h, Skala(h)->GetDataTransferPITBR(kogo_podatnika, 0, true));
     }},
    {"TPITTP", "main", "PITTP", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferPITTP(kogo_podatnika, 0, true));
     }},
    {"TSSER", "main", "SSER", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       Trzymaj(h, Skala(h)->GetDataTransferSSER(kogo_podatnika, 0, true));
     }},
    {"TSSERA", "main", "SSERA", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       TIntf<IDataTransferSSER> sser = Skala(h)->GetDataTransferSSER(kogo_podatnika, 0, true);
       Trzymaj(h, sser);
       Trzymaj(h, sser->GetDataTransferSSERA(0, true));
     }},
    {"TSSEA", "main", "SSEA", rrPodatnika, true,
     [](THeld& h) {
       PIT36(h);
       TIntf<IDataTransferSSER> sser = Skala(h)->GetDataTransferSSER(kogo_podatnika, 0, true);
       Trzymaj(h, sser);
       Trzymaj(h, sser->GetDataTransferSSEA(0, true));
     }},
    {"TPIT36L", "main", "PIT36L", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT36L(kogo_podatnika, true)); }},
    {"TPIT38", "main", "PIT38", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT38(kogo_podatnika, true)); }},
    {"TPIT39", "main", "PIT39", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT39(kogo_podatnika, true)); }},
    {"TORDZU", "main", "ORDZU", rrPodatnika, true,
     [](THeld& h) {
       TIntf<IDataTransferPIT38> pit = h.Set->GetPIT38(kogo_podatnika, true);
       Trzymaj(h, pit);
       Trzymaj(h, pit->GetDataTransferORDZU(0, true));
     }},
    {"TUSPW", "main", "USPW", rrPodatnika, true,
     [](THeld& h) {
       TIntf<IDataTransferPIT38> pit = h.Set->GetPIT38(kogo_podatnika, true);
       Trzymaj(h, pit);
       Trzymaj(h, pit->GetDataTransferUSPW(0, true, urpUspDefault));
     }},
    {"TPIT28", "main", "PIT28", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT28(kogo_podatnika, true)); }},
    {"TPIT28A", "main", "PIT28A", rrPodatnika, true,
     [](THeld& h) {
       TIntf<IDataTransferPIT28> pit = h.Set->GetPIT28(kogo_podatnika, true);
       Trzymaj(h, pit);
       Trzymaj(h, pit->GetDataTransferPIT28A(0, true));
     }},
    {"TPIT28B", "main", "PIT28B", rrPodatnika, true,
     [](THeld& h) {
       TIntf<IDataTransferPIT28> pit = h.Set->GetPIT28(kogo_podatnika, true);
       Trzymaj(h, pit);
       Trzymaj(h, pit->GetDataTransferPIT28B(0, true));
     }},
    {"TPIT11", "main", "PIT11", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT11(kogo_podatnika, 0, true)); }},
    {"TPITR", "main", "PITR", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPITR(kogo_podatnika, 0, true)); }},
    {"TPIT40A11A", "main", "PIT40A11A", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT40A11A(kogo_podatnika, 0, true)); }},
    {"TPIT8C", "main", "PIT8C", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT8C(kogo_podatnika, 0, true)); }},
    {"TPITOP", "main", "PITOP", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPITOP(kogo_podatnika, 0, true)); }},
    {"TPIT16A", "main", "PIT16A", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT16A(kogo_podatnika, true)); }},
    {"TPIT19A", "main", "PIT19A", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPIT19A(kogo_podatnika, true)); }},
    {"TPITCFC", "main", "PITCFC", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetPITCFC(kogo_podatnika, 0, true)); }},
    {"TZAP3", "main", "ZAP3", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetZAP3(kogo_podatnika, true)); }},
    {"TZAP3Old", "main", "ZAP3Old", rrPodatnika, true,
     [](THeld& h) { Trzymaj(h, h.Set->GetZAP3Old(kogo_podatnika, true)); }},
};

const PlanCase& Przypadek(const char* pNazwa) {
  for (const PlanCase& p : kCases) {
    if (std::string(p.Nazwa) == pNazwa) return p;
  }
  throw std::out_of_range(pNazwa);
}

class BindingPlanTest : public ::testing::TestWithParam<PlanCase> {};

// A form bound call by call and two bound by the plan (recorded by a form
// made before them) answer the same, to the last look-up.
TEST_P(BindingPlanTest, FormsBoundByThePlanAnswerAsAFormBoundCallByCall) {
  const PlanCase& p = GetParam();
  const TWynik pierwszy = Zrob(p, true);  // records the plan (unless a form before it did)
  ASSERT_TRUE(pierwszy.Held.Forma());
  const int wpisy = GlobalAnalyticAndSymbolList().Count();
  const TBindingPlanCounts przed = BindingPlanCounts();
  const TWynik a = Zrob(p, false);
  const TWynik b = Zrob(p, true);
  const TWynik c = Zrob(p, true);
  const TBindingPlanCounts po = BindingPlanCounts();
  TDataTransferForm* fa = a.Held.Forma();
  TDataTransferForm* fb = b.Held.Forma();
  TDataTransferForm* fc = c.Held.Forma();
  ASSERT_TRUE(fa && fb && fc);
  ASSERT_EQ(fa->Form()->ClassName(), QString::fromUtf8(p.Klasa));
  EXPECT_FALSE(fa->BoundByPlan());
  EXPECT_TRUE(fb->BoundByPlan());
  EXPECT_TRUE(fc->BoundByPlan());
  EXPECT_GE(po.Replayed - przed.Replayed, 2);
  EXPECT_GT(fa->ItemCount(), 0);
  // The program-wide list of identifiers had every key already.
  EXPECT_EQ(GlobalAnalyticAndSymbolList().Count(), wpisy);

  std::set<QString> proby = KluczeObce();
  for (TDataTransferForm* f : {fa, fb, fc}) {
    for (const QString& k : Klucze(f)) proby.insert(k);
  }
  const std::vector<std::string> oa = Opis(fa, proby);
  const std::vector<std::string> ob = Opis(fb, proby);
  const std::vector<std::string> oc = Opis(fc, proby);
  EXPECT_EQ(Roznica(oa, ob), "");
  EXPECT_EQ(Roznica(oa, oc), "");
  EXPECT_EQ(a.Liczby, b.Liczby);
  EXPECT_EQ(a.Liczby, c.Liczby);
  EXPECT_EQ(Roznica(oa, Opis(pierwszy.Held.Forma(), proby)), "");
}

// Keys added to a form bound by a plan are that form's own: an alias and a
// new item are found there and nowhere else, and a key the plan holds
// already is refused as by a form bound call by call.
TEST_P(BindingPlanTest, KeysAddedAfterBindingBelongToTheirFormAlone) {
  const PlanCase& p = GetParam();
  Zrob(p, true);
  const TWynik a = Zrob(p, false);
  const TWynik b = Zrob(p, true);
  const TWynik c = Zrob(p, true);
  TDataTransferForm* fa = a.Held.Forma();
  TDataTransferForm* fb = b.Held.Forma();
  TDataTransferForm* fc = c.Held.Forma();
  ASSERT_TRUE(fa && fb && fc && fb->BoundByPlan() && fa->ItemCount() > 1);
  const QString alias = QStringLiteral("PlanTestAlias");
  EXPECT_EQ(fb->AA(alias, fb->Item(1)), fb->Item(1));
  EXPECT_EQ(fb->FindItemObj(alias.toLower()), fb->Item(1));
  EXPECT_EQ(fb->Item(1)->GetAlias(fb->Item(1)->AliasCount() - 1), alias);
  EXPECT_EQ(fc->FindItemObj(alias), nullptr);
  EXPECT_EQ(fa->FindItemObj(alias), nullptr);
  EXPECT_EQ(fb->FindItemByAnalyticObj(alias), fb->Item(1));  // the symbol index answers what the analytic one lacks
  // A symbol, an alias or a key given twice raises in both kinds of form.
  for (TDataTransferForm* f : {fa, fb}) {
    SCOPED_TRACE(f == fa ? "call by call" : "by plan");
    EXPECT_THROW(f->AA(f->Item(0)->Symbol().toUpper(), f->Item(1)), EStringListError);
    EXPECT_THROW(f->Add(f->Item(0)->Symbol().toLower(), dtt_Text, QStringLiteral("Plan.Test.Inny")), EStringListError);
  }
  EXPECT_THROW(fb->AA(alias, fb->Item(0)), EStringListError);
  EXPECT_NO_THROW(fa->AA(alias, fa->Item(1)));
  TDataTransferItem* nowy = fb->Add(QStringLiteral("PlanTestSymbol"), dtt_Text, QStringLiteral("Plan.Test.Tekst"));
  ASSERT_TRUE(nowy);
  EXPECT_EQ(fb->Item(fb->ItemCount() - 1), nowy);
  EXPECT_EQ(fb->FindItemByAnalyticObj(QStringLiteral("PLAN.TEST.TEKST")), nowy);
  EXPECT_EQ(fb->FindItemObj(QStringLiteral("plantestsymbol")), nowy);
  EXPECT_EQ(fc->FindItemByAnalyticObj(QStringLiteral("Plan.Test.Tekst")), nullptr);
  // The keys of the plan and the own keys, together.
  const auto klucze = fb->SymbolIndexEntries();
  EXPECT_EQ(klucze.size(), fc->SymbolIndexEntries().size() + 2);
  EXPECT_TRUE(std::find(klucze.begin(), klucze.end(), std::make_pair(alias, 1)) != klucze.end());
}

// A form whose items are released and bound again (as a change of return
// does) is bound by the plan again, with nothing left of its own keys.
TEST_P(BindingPlanTest, AFormBoundAgainAnswersAsBefore) {
  const PlanCase& p = GetParam();
  Zrob(p, true);
  const TWynik a = Zrob(p, false);
  const TWynik b = Zrob(p, true);
  TDataTransferForm* fa = a.Held.Forma();
  TDataTransferForm* fb = b.Held.Forma();
  ASSERT_TRUE(fa && fb && fb->ItemCount() > 0);
  fb->AA(QStringLiteral("PlanTestAlias"), fb->Item(0));
  fb->ReleaseItems();
  EXPECT_FALSE(fb->BoundByPlan());
  EXPECT_EQ(fb->FindItemObj(fa->Item(0)->Symbol()), nullptr);
  b.Held.Set->Powiaz(fb, fb->Form());
  EXPECT_TRUE(fb->BoundByPlan());
  EXPECT_EQ(fb->FindItemObj(QStringLiteral("PlanTestAlias")), nullptr);
  fa->ReleaseItems();
  {
    TPlany stara(false);
    a.Held.Set->Powiaz(fa, fa->Form());
  }
  std::set<QString> proby = Klucze(fa);
  EXPECT_EQ(Roznica(Opis(fa, proby), Opis(fb, proby)), "");
}

INSTANTIATE_TEST_SUITE_P(Tables, BindingPlanTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PlanCase>& i) { return std::string(i.param.Nazwa); });

// Every variant of every table the binder binds is among the cases (the
// text forms without a calculation form, bound without the binder, apart).
TEST(BindingPlanCasesTest, EveryVariantOfTheBindersTablesIsACase) {
  std::set<std::string> przypadki;
  for (const PlanCase& p : kCases) przypadki.insert(std::string(p.Klasa) + "/" + p.Wariant);
  const std::set<std::string> bezObliczen = {"TUPOA", "TPITOPBIS", "TPITWZ"};
  for (int f = 0; f < kBindingFormCount; ++f) {
    if (bezObliczen.count(kBindingForms[f].CalcClass)) continue;
    for (int v = 0; v < kBindingForms[f].VariantCount; ++v) {
      const std::string k = std::string(kBindingForms[f].CalcClass) + "/" + kBindingForms[f].Variants[v].Name;
      EXPECT_TRUE(przypadki.count(k)) << k;
    }
  }
}

// --- members that moved or are missing --------------------------------------------------------------

// Child lists changed behind a form's back, as a test may.
struct TDostep : TFormNode {
  static std::unique_ptr<TFormNode> Wyjmij(TFormNode* pParent, TFormNode* pChild) {
    return (pParent->*(&TDostep::ExtractChild))(pChild);
  }
  static void Dodaj(TFormNode* pParent, std::unique_ptr<TFormNode> pChild) {
    (pParent->*(&TDostep::AddChild))(std::move(pChild));
  }
};

// The calculation form of a fresh PIT-28 (its own form let go).
struct TCalcPIT28 {
  TIntf<TDataTransferSet> Set = Zestaw(rrPodatnika);
  TIntf<IDataTransferPIT28> Pit = Set->GetPIT28(kogo_podatnika, true);
  TFormularz* Calc() const { return Forma(Pit)->Form(); }
};

// The member of PIT-28's first numbered box.
TFormNode* PierwszePole(TFormularz* pCalc) {
  const TBindingFormData& t = Tabela("TPIT28");
  const TBindingVariant& v = t.Variants[0];
  for (int c = 0; c < v.CallCount; ++c) {
    if (v.Calls[c].Op != bo_Num) continue;
    if (TFormNode* n = ZnajdzCzlon(pCalc, QString::fromUtf8(v.Calls[c].Path))) return n;
  }
  return nullptr;
}

TIntf<IDataTransferForm> Zwiaz(TFormularz* pCalc, bool pPlan) {
  TPlany plany(pPlan);
  auto* form = new TDataTransferPIT28(static_cast<TCustomDataTransferSet*>(nullptr), pCalc, 0);
  TIntf<IDataTransferForm> out(form);
  PowiazZTabeli(Tabela("TPIT28"), pCalc, form);
  return out;
}

// A section's first member moved to its end: the plan's positions no
// longer fit, the members are found by their paths and the form is still
// bound by the plan, as a form bound call by call over the same change.
TEST(BindingPlanMembersTest, MembersFoundByTheirPathsAfterAMoveStillTakeThePlan) {
  Zwiaz(TCalcPIT28().Calc(), true);  // the plan
  TCalcPIT28 ca;
  TCalcPIT28 cb;
  for (TFormularz* calc : {ca.Calc(), cb.Calc()}) {
    TFormNode* pole = PierwszePole(calc);
    ASSERT_TRUE(pole && pole->Parent() && pole->Parent()->ChildCount() > 1);
    TFormNode* sekcja = pole->Parent();
    TDostep::Dodaj(sekcja, TDostep::Wyjmij(sekcja, sekcja->GetChilds(0)));
  }
  TIntf<IDataTransferForm> a = Zwiaz(ca.Calc(), false);
  TIntf<IDataTransferForm> b = Zwiaz(cb.Calc(), true);
  EXPECT_TRUE(Forma(b)->BoundByPlan());
  std::set<QString> proby = Klucze(Forma(a));
  EXPECT_EQ(Roznica(Opis(Forma(a), proby), Opis(Forma(b), proby)), "");
}

// A member missing from the form: the form is bound call by call (the
// missing member reported as always), as the plan was recorded over it.
TEST(BindingPlanMembersTest, AFormMissingAMemberIsBoundCallByCall) {
  Zwiaz(TCalcPIT28().Calc(), true);
  TCalcPIT28 ca;
  TCalcPIT28 cb;
  std::vector<std::pair<TFormNode*, std::unique_ptr<TFormNode>>> wyjete;
  for (TFormularz* calc : {ca.Calc(), cb.Calc()}) {
    TFormNode* pole = PierwszePole(calc);
    ASSERT_TRUE(pole && pole->Parent());
    wyjete.emplace_back(pole->Parent(), TDostep::Wyjmij(pole->Parent(), pole));
  }
  const TBindingPlanCounts przed = BindingPlanCounts();
  TIntf<IDataTransferForm> a = Zwiaz(ca.Calc(), false);
  TIntf<IDataTransferForm> b = Zwiaz(cb.Calc(), true);
  EXPECT_FALSE(Forma(b)->BoundByPlan());
  EXPECT_EQ(BindingPlanCounts().Replayed, przed.Replayed);
  std::set<QString> proby = Klucze(Forma(a));
  EXPECT_EQ(Roznica(Opis(Forma(a), proby), Opis(Forma(b), proby)), "");
  a.reset();
  b.reset();
  // Back where they were, for the sets to free them.
  for (auto& [sekcja, pole] : wyjete) TDostep::Dodaj(sekcja, std::move(pole));
}

// --- threads ----------------------------------------------------------------------------------------------

// Two threads binding forms of one class at once, the first of them with
// no plan yet: one plan is recorded, and every form answers as a form
// bound call by call.
TEST(BindingPlanThreadsTest, TwoThreadsBindingOneClassAtOnceMakeEqualForms) {
  for (const PlanCase* p : {&Przypadek("PITOJoint"), &Przypadek("PIT11")}) {
    SCOPED_TRACE(p->Nazwa);
    const TWynik wzor = Zrob(*p, false);
    const std::set<QString> proby = Klucze(wzor.Held.Forma());
    const std::vector<std::string> oczekiwany = Opis(wzor.Held.Forma(), proby);
    ForgetBindingPlans();
    const TBindingPlanCounts przed = BindingPlanCounts();
    std::vector<std::vector<std::string>> opisy[2];
    bool zPlanu[2][3] = {};
    auto watek = [&](int w) {
      for (int i = 0; i < 3; ++i) {
        THeld h = Utworz(*p);
        zPlanu[w][i] = h.Forma()->BoundByPlan();
        opisy[w].push_back(Opis(h.Forma(), proby));
      }
    };
    std::thread t0(watek, 0);
    std::thread t1(watek, 1);
    t0.join();
    t1.join();
    const TBindingPlanCounts po = BindingPlanCounts();
    EXPECT_GE(po.Recorded - przed.Recorded, 1);
    EXPECT_GE(po.Replayed - przed.Replayed, 1);
    for (int w = 0; w < 2; ++w) {
      ASSERT_EQ(opisy[w].size(), 3u);
      EXPECT_TRUE(zPlanu[w][2]) << "thread " << w;
      for (const auto& o : opisy[w]) EXPECT_EQ(Roznica(oczekiwany, o), "") << "thread " << w;
    }
  }
}

}  // namespace

}  // namespace BindingPlan_test
