// Every member path that the program's own code reads from a form (the
// string literals shaped like member paths in forms/, taxyear/, transfer/
// and document/) names a member of the real classes: a joint settlement
// holding every form and annex is built and each path is looked up from
// its nodes. A renamed member fails here, naming the path and where it is
// read. The stand-ins that the tests of taxyear/ and forms/pit36 keep (their
// libraries cannot link the forms) are held to the same real classes.

#include "engine/TFormNode.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/tests/OsobaTestForms.h"
#include "taxyear/tests/Tq2017_CalcTestForms.h"
#include "taxyear/tests/Tq2017_LekiTestForms.h"
#include "taxyear/tests/Tq2017_PersonTestForms.h"
#include "taxyear/tests/Tq2017_TestForms.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/binding/TBindingData.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace CrossFormPaths_test {

namespace {

// One of every form and annex the program has, each return in a set of its
// own (returns of one person exclude one another): a joint settlement for
// the tax-scale return, a taxpayer's settlement for each other form.
struct TZestawWszystkich {
  std::vector<TIntf<TDataTransferSet>> Sets;
  std::vector<TIntf<IDataTransferForm>> Held;

  TDataTransferSet* Nowy(TDataTransfer_RodzajRozliczenia pRodzaj) {
    Sets.emplace_back(new TDataTransferSet(pRodzaj));
    return Sets.back().get();
  }
  template <class I>
  TIntf<I> Trzymaj(TIntf<I> p, const char* pCo) {
    EXPECT_TRUE(p) << pCo;
    if (p) Held.emplace_back(TIntf<IDataTransferForm>(p));
    return p;
  }

  TZestawWszystkich() {
    auto pit36 = Trzymaj(Nowy(rrMalzonkowRazem)->GetPITSkala(kogo_podatnika, true, rp_PIT36), "PIT-36");
    if (pit36) {
      for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka}) {
        Trzymaj(pit36->GetDataTransferPITB(k, 0, true), "PIT/B");
        Trzymaj(pit36->GetDataTransferPITDS(k, 0, true), "PIT/DS");
        Trzymaj(pit36->GetDataTransferPITZ(k, 0, true), "PIT/Z");
        Trzymaj(pit36->GetDataTransferPITZG(k, 0, true), "PIT/ZG");
        Trzymaj(pit36->GetDataTransferPITBR(k, 0, true), "PIT/BR");
        Trzymaj(pit36->GetDataTransferPITTP(k, 0, true), "PIT/TP");
        Trzymaj(pit36->GetDataTransferPITM(k, 0, true), "PIT/M");
        Trzymaj(pit36->GetDataTransferSPRMT(k, 0, true), "SPR/MT");
        if (auto sser = Trzymaj(pit36->GetDataTransferSSER(k, 0, true), "SSE-R")) {
          Trzymaj(sser->GetDataTransferSSEA(0, true), "SSE/A");
          Trzymaj(sser->GetDataTransferSSERA(0, true), "SSE-R/A");
        }
      }
      Trzymaj(pit36->GetDataTransferPIT2K(0, true), "PIT-2K");
      Trzymaj(pit36->GetDataTransferPITD(0, false), "PIT/D");
      Trzymaj(pit36->GetDataTransferPITO(0, true), "PIT/O");
      Trzymaj(pit36->GetDataTransferORDZU(0, true), "ORD-ZU");
      Trzymaj(pit36->GetDataTransferUSPW(0, true, urpUspDefault), "USPW");
    }
    if (auto pit36l = Trzymaj(Nowy(rrPodatnika)->GetPIT36L(kogo_podatnika, true), "PIT-36L")) {
      Trzymaj(pit36l->GetDataTransferPITZ(0, true), "PIT/Z of PIT-36L");
      Trzymaj(pit36l->GetDataTransferPITZG(0, true), "PIT/ZG of PIT-36L");
      Trzymaj(pit36l->GetDataTransferPITDS(0, true), "PIT/DS of PIT-36L");
      Trzymaj(pit36l->GetDataTransferPITBR(0, true), "PIT/BR of PIT-36L");
      Trzymaj(pit36l->GetDataTransferPITTP(0, true), "PIT/TP of PIT-36L");
      Trzymaj(pit36l->GetDataTransferSPRMT(0, true), "SPR/MT of PIT-36L");
    }
    if (auto pit38 = Trzymaj(Nowy(rrPodatnika)->GetPIT38(kogo_podatnika, true), "PIT-38")) {
      Trzymaj(pit38->GetDataTransferPITZG(0, true), "PIT/ZG of PIT-38");
    }
    if (auto pit39 = Trzymaj(Nowy(rrPodatnika)->GetPIT39(kogo_podatnika, true), "PIT-39")) {
      Trzymaj(pit39->GetDataTransferPITZG(0, true), "PIT/ZG of PIT-39");
    }
    if (auto pit28 = Trzymaj(Nowy(rrPodatnika)->GetPIT28(kogo_podatnika, true), "PIT-28")) {
      Trzymaj(pit28->GetDataTransferPIT28A(0, true), "PIT-28/A");
      Trzymaj(pit28->GetDataTransferPIT28B(0, true), "PIT-28/B");
      Trzymaj(pit28->GetDataTransferPIT2K(0, true), "PIT-2K of PIT-28");
      Trzymaj(pit28->GetDataTransferPITO(0, true), "PIT/O of PIT-28");
      Trzymaj(pit28->GetDataTransferSPRMT(0, true), "SPR/MT of PIT-28");
    }
    Trzymaj(Nowy(rrPodatnika)->GetPITCFC(kogo_podatnika, 0, true), "PIT/CFC");
    Trzymaj(Nowy(rrPodatnika)->GetZAP3(kogo_podatnika, true), "ZAP-3");
    Trzymaj(Nowy(rrPodatnika)->GetPITOP(kogo_podatnika, 0, true), "PIT-OP");
    Trzymaj(Nowy(rrPodatnika)->GetPIT16A(kogo_podatnika, true), "PIT-16A");
    Trzymaj(Nowy(rrPodatnika)->GetPIT19A(kogo_podatnika, true), "PIT-19A");
    TDataTransferSet* platnicy = Nowy(rrPodatnika);
    if (auto pit11 = Trzymaj(platnicy->GetPIT11(kogo_podatnika, 0, true), "PIT-11")) {
      Trzymaj(pit11->GetDataTransferPITR(0, true), "PIT-R of PIT-11");
    }
    Trzymaj(platnicy->GetPITR(kogo_podatnika, 0, true), "PIT-R");
    Trzymaj(platnicy->GetPIT40A11A(kogo_podatnika, 0, true), "PIT-40A/11A");
    Trzymaj(platnicy->GetPIT8C(kogo_podatnika, 0, true), "PIT-8C");
    for (const auto& set : Sets) set->Calculate();
  }
};

// The nodes of the tree by the name a path's first segment may give them
// (a member name, or the class name without its "T" for a node without
// one), letter case ignored as FindMember ignores it.
QHash<QString, std::vector<const TFormNode*>> Nazwy(const TZestawWszystkich& z) {
  QHash<QString, std::vector<const TFormNode*>> out;
  std::vector<const TFormNode*> todo;
  for (const auto& set : z.Sets) todo.push_back(set->Zestaw());
  while (!todo.empty()) {
    const TFormNode* n = todo.back();
    todo.pop_back();
    for (int i = 0; i < n->ChildCount(); ++i) {
      const TFormNode* c = n->GetChilds(i);
      const QString nazwa = c->MemberName().isEmpty() ? c->ClassName().mid(1) : c->MemberName();
      out[nazwa.toLower()].push_back(n);
      todo.push_back(c);
    }
  }
  return out;
}

struct TSciezka {
  QString Tekst;
  QString Miejsce;  // file:line of its first use
};

// The literals of the sources shaped like member paths: segments of a
// name's characters joined by dots, with a dot or an underscore, a small
// letter somewhere (all capitals are symbols and element names), ending in
// no type word of an analytic identifier, and no class name.
std::vector<TSciezka> Sciezki() {
  static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
  static const QRegularExpression ksztalt(
      QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_\\[\\]]*)*\\[?$"));
  static const QSet<QString> typy{QStringLiteral("Kwota"),   QStringLiteral("Logiczny"), QStringLiteral("Tekst"),
                                  QStringLiteral("Liczba"),  QStringLiteral("Data"),     QStringLiteral("Rok"),
                                  QStringLiteral("Wyliczeniowy"), QStringLiteral("Procent")};
  std::vector<TSciezka> out;
  QSet<QString> widziane;
  for (const char* folder : {"forms", "taxyear", "transfer", "document"}) {
    QDirIterator it(QStringLiteral(KOLTAR_SOURCE_DIR "/") + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString plik = it.next();
      if (plik.contains(u"/tests/")) continue;
      QFile f(plik);
      if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
      const QStringList linie = QString::fromUtf8(f.readAll()).split(u'\n');
      for (int nr = 0; nr < linie.size(); ++nr) {
        const QString& linia = linie[nr];
        if (linia.trimmed().startsWith(u"//")) continue;
        for (auto m = literal.globalMatch(linia); m.hasNext();) {
          const QString t = m.next().captured(1);
          if (!ksztalt.match(t).hasMatch()) continue;
          if (!t.contains(u'.') && !t.contains(u'_')) continue;
          if (t.toUpper() == t) continue;
          // A name's part ("_mal", "_DodatkDzialan"), a format or file name.
          if (t.front() == u'_' || t.front().isLower() || t.endsWith(u"_PNG")) continue;
          // An analytic identifier's prefix of an indexed section ("PITB.X[").
          if (t.endsWith(u'[')) continue;
          if (typy.contains(t.section(u'.', -1))) continue;
          if (!t.contains(u'.') && QRegularExpression(QStringLiteral("^T[A-Z0-9]")).match(t).hasMatch()) continue;
          if (widziane.contains(t)) continue;
          widziane.insert(t);
          out.push_back({t, plik.mid(int(qstrlen(KOLTAR_SOURCE_DIR)) + 1) + u':' + QString::number(nr + 1)});
        }
      }
    }
  }
  return out;
}

// The path looked up from the nodes named by its first segment.
bool Jest(const QHash<QString, std::vector<const TFormNode*>>& pNazwy, const QString& p) {
  for (const TFormNode* n : pNazwy.value(p.section(u'.', 0, 0).toLower())) {
    if (n->FindMember(p)) return true;
  }
  return false;
}

// A name that numbered members start with ("PIT36_Odsetki" of
// "PIT36_Odsetki01" ... "PIT36_Odsetki12", "PIT19A_ZaplaconaKwotaSkladki" of
// "PIT19A_ZaplaconaKwotaSkladkiIKw" ...): the members' names as the tree
// gives them (letter case kept), the prefix followed by a digit or a capital.
bool PrzedrostekNumerowanych(const QSet<QString>& pNazwy, const QString& p) {
  for (const QString& n : pNazwy) {
    if (n.size() > p.size() && n.startsWith(p, Qt::CaseInsensitive) && (n[p.size()].isDigit() || n[p.size()].isUpper())) {
      return true;
    }
  }
  return false;
}

// An analytic identifier, or the start of one, of the binding tables
// ("PITO.PITO_UlgaNaDzieci. ... .UlgaNaDzieciObliczanaPrzezProgram" before its
// type word): checked against the identifiers of the tables.
bool Identyfikator(const QString& p) {
  for (int i = 0; i < kAnalyticTableSize; ++i) {
    const QString id = QString::fromUtf8(kAnalyticTable[i].AnalyticID);
    if (id.startsWith(p, Qt::CaseInsensitive) && (id.size() == p.size() || id[p.size()] == u'.')) return true;
  }
  return false;
}

// Texts shaped like paths that name no member by design.
const QSet<QString> kNieSciezki = {
    // The identifier of older files' separate box 41a, skipped when a
    // document's fields are read.
    QStringLiteral("PITO.PITO_UlgaNaDzieci.PITO_pp1UlgaNaDzieci.UlgaNaDzieciObliczanaPrzezProgram"),
};

TEST(CrossFormPathsTest, EveryPathTheCodeReadsNamesAMemberOfTheRealClasses) {
  TZestawWszystkich z;
  const QHash<QString, std::vector<const TFormNode*>> nazwy = Nazwy(z);
  QSet<QString> nazwyCzlonow;
  for (const auto& set : z.Sets) {
    std::vector<const TFormNode*> todo{set->Zestaw()};
    while (!todo.empty()) {
      const TFormNode* n = todo.back();
      todo.pop_back();
      if (!n->MemberName().isEmpty()) nazwyCzlonow.insert(n->MemberName());
      for (int i = 0; i < n->ChildCount(); ++i) todo.push_back(n->GetChilds(i));
    }
  }
  const std::vector<TSciezka> sciezki = Sciezki();
  ASSERT_GT(sciezki.size(), 300u);
  int znalezione = 0;
  QStringList brak;
  for (const TSciezka& s : sciezki) {
    const QString& p = s.Tekst;
    // A path that starts with a form's symbol ("PIT38.") is a section of a
    // PIT/ZG named after its return, or an analytic identifier: either is
    // accepted. The receipt printout has no tree: its identifiers name the
    // items its binding makes.
    const QString pierwszy = p.section(u'.', 0, 0);
    const bool zFormy = p.contains(u'.') && pierwszy.toUpper() == pierwszy;
    const bool jest = kNieSciezki.contains(p) || Jest(nazwy, p) ||
                      (zFormy && (pierwszy == u"UPOA" || Jest(nazwy, p.section(u'.', 1)) || Identyfikator(p))) ||
                      (!p.contains(u'.') && PrzedrostekNumerowanych(nazwyCzlonow, p));
    if (jest) {
      ++znalezione;
    } else {
      brak << s.Tekst + QStringLiteral("  (") + s.Miejsce + u')';
    }
  }
  EXPECT_TRUE(brak.isEmpty()) << "no class has these member paths:\n" << brak.join(u'\n').toStdString();
  EXPECT_GT(znalezione, 300);
}

// A path below an unnamed node (a person's column, which the code finds by
// its person and reads from) is kept with this mark: it is looked up from
// any node of the real form.
const QString kOdWezla = QStringLiteral("*");

// The paths of the fields below each form or annex node of the tree, by
// the node's class: the names of its named descendants joined, down to a
// field. FindMember reads no further than an unnamed node, so below one the
// path starts again, marked.
QHash<QString, QSet<QString>> SciezkiPol(TFormNode* pRoot) {
  QHash<QString, QSet<QString>> out;
  struct TKrok {
    TFormNode* Node;
    TFormNode* Form;
    QString Path;
    bool OdWezla = false;
  };
  std::vector<TKrok> todo{{pRoot, nullptr, QString()}};
  while (!todo.empty()) {
    TKrok k = todo.back();
    todo.pop_back();
    for (int i = 0; i < k.Node->ChildCount(); ++i) {
      TFormNode* c = k.Node->GetChilds(i);
      if (dynamic_cast<TFormularz*>(c)) {
        todo.push_back({c, c, QString()});
        continue;
      }
      if (!k.Form) {
        todo.push_back({c, nullptr, QString()});
        continue;
      }
      if (c->MemberName().isEmpty()) {
        todo.push_back({c, k.Form, QString(), true});
        continue;
      }
      const QString path = k.Path.isEmpty() ? c->MemberName() : k.Path + u'.' + c->MemberName();
      if (dynamic_cast<TPoleFormularza*>(c)) out[k.Form->ClassName()].insert(k.OdWezla ? kOdWezla + path : path);
      todo.push_back({c, k.Form, path, k.OdWezla});
    }
  }
  return out;
}

// The forms and annexes of the tree by class.
QHash<QString, std::vector<TFormNode*>> Formy(const TZestawWszystkich& z) {
  QHash<QString, std::vector<TFormNode*>> out;
  std::vector<TFormNode*> todo;
  for (const auto& set : z.Sets) todo.push_back(set->Zestaw());
  while (!todo.empty()) {
    TFormNode* n = todo.back();
    todo.pop_back();
    if (dynamic_cast<TFormularz*>(n)) out[n->ClassName()].push_back(n);
    for (int i = 0; i < n->ChildCount(); ++i) todo.push_back(n->GetChilds(i));
  }
  return out;
}

// The path is a field of the real form: from the form, or from any node of
// it for a marked path.
bool PoleFormy(TFormNode* pForm, const QString& pSciezka) {
  if (!pSciezka.startsWith(kOdWezla)) return dynamic_cast<TPoleFormularza*>(pForm->FindMember(pSciezka));
  const QString p = pSciezka.mid(kOdWezla.size());
  std::vector<TFormNode*> todo{pForm};
  while (!todo.empty()) {
    TFormNode* n = todo.back();
    todo.pop_back();
    if (dynamic_cast<TPoleFormularza*>(n->FindMember(p))) return true;
    for (int i = 0; i < n->ChildCount(); ++i) todo.push_back(n->GetChilds(i));
  }
  return false;
}

template <class TForm>
TForm* DodajZastepce(TZestawFormularzy* pSet) {
  pSet->RegisterFormularzClass(FormularzClass<TForm>());
  return static_cast<TForm*>(pSet->AddForm(pSet->FormularzClassByName(FormularzClass<TForm>().Name), kdPod));
}

TEST(CrossFormPathsTest, TheStandInsOfTheTestsReadTheRealClassesPaths) {
  TZestawWszystkich z;
  const QHash<QString, std::vector<TFormNode*>> prawdziwe = Formy(z);
  // Each stand-in in a set of its own (they share class names).
  std::vector<std::unique_ptr<TZestawFormularzy>> zestawy;
  auto zestaw = [&] {
    zestawy.push_back(TZestawFormularzy::Create(rroMalzonkowRazem));
    return zestawy.back().get();
  };
  DodajZastepce<taxyear_test::osoby::TPIT11>(zestaw());
  DodajZastepce<taxyear_test::osoby::TPIT40A11A>(zestaw());
  DodajZastepce<taxyear_test::osoby::TPITSkala>(zestaw());
  DodajZastepce<taxyear_test::osoby::TPIT28>(zestaw());
  DodajZastepce<taxyear_test::osoby::TPIT36L>(zestaw());
  auto* skala = DodajZastepce<persondata_test::TPITSkala>(zestaw());
  ASSERT_NE(skala, nullptr);
  skala->PITyO->Add();
  skala->PITyD->Add();
  skala->PITyB->Add();
  skala->PITyDS->Add();
  DodajZastepce<persondata_test::TZAP3>(zestaw());
  DodajZastepce<osoba_test::TPIT28>(zestaw());
  DodajZastepce<osoba_test::TPIT36L>(zestaw());
  // The small returns of the set's own tests, the person node's and the
  // medicines relief's.
  DodajZastepce<taxyear_test::TPITSkala>(zestaw());
  DodajZastepce<taxyear_test::TPIT11>(zestaw());
  DodajZastepce<calc_test::TPITR>(zestaw());
  DodajZastepce<calc_test::TPIT11>(zestaw());
  DodajZastepce<calc_test::TPIT40A11A>(zestaw());
  DodajZastepce<calc_test::TPIT8C>(zestaw());
  DodajZastepce<calc_test::TPITSkala>(zestaw());
  auto* leki = DodajZastepce<leki_test::TPITSkala>(zestaw());
  ASSERT_NE(leki, nullptr);
  ASSERT_NE(leki->Lista->Add(), nullptr);
  QStringList brak;
  int sprawdzone = 0;
  for (const auto& set : zestawy) {
    const QHash<QString, QSet<QString>> sciezki = SciezkiPol(set.get());
    for (auto it = sciezki.begin(); it != sciezki.end(); ++it) {
      const std::vector<TFormNode*> real = prawdziwe.value(it.key());
      if (real.empty()) {
        brak << it.key() + QStringLiteral(": no real class of this name in the settlement");
        continue;
      }
      for (const QString& p : it.value()) {
        ++sprawdzone;
        bool jest = false;
        for (TFormNode* r : real) jest = jest || PoleFormy(r, p);
        if (!jest) brak << it.key() + u' ' + p;
      }
    }
  }
  EXPECT_TRUE(brak.isEmpty()) << "stand-in paths the real classes lack:\n" << brak.join(u'\n').toStdString();
  EXPECT_GT(sprawdzone, 20);
}

}  // namespace

}  // namespace CrossFormPaths_test
