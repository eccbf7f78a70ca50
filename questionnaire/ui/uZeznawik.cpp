/*
 * Runs the questionnaire: it mirrors the settlement model as sections of collections and keeps the
 * tree, the messages, the frames and the focus in step with them. Static row tables tie each topic
 * class to a section and a model getter; MakeRow turns a row into a mirror through the registry of
 * topic classes. Refresh attaches a settlement and builds the mirrors, UpdateControls lets the
 * model generate its advances and then refreshes the views, and FreeZeznawik rebuilds the document
 * from the model before tearing all down. Mirrors must go before the model root they point into.
 */
#include "questionnaire/ui/uZeznawik.h"

#include "questionnaire/ui/uZeznawikFrames.h"

#include "document/ItemValueText.h"
#include "document/forms/UPITFormuls.h"
#include "platform/Deferred.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace uZeznawik {

namespace {

using TRootGetter = std::function<TIntf<IZezCollection>(IZeznawikRoot*)>;

// The kind decides how many mirrors CreateCollections makes: one for Single, with kdUndef as its
// person, and two for the others, one for kdPod and one for kdMal. Only Foreign passes a false
// domestic flag to the maker.
enum class TRowKind : unsigned char {
  Domestic,  // per person, domestic variant
  Foreign,   // per person, foreign variant
  PerPerson, // per person, no domestic flag
  Single,    // one collection without a person
};

// ClassName is the key into the registry and also what RowByClass searches for, so it must equal
// the name under which the topic registers.
struct TRow {
  QString ClassName;
  QString Section;
  TRootGetter Getter;
  TRowKind Kind;
};

// Turns a getter of the root, whatever collection interface it returns, into one common function
// type. A null root gives a null collection.
template <class F>
TRootGetter G(F f) {
  return [f](IZeznawikRoot* r) -> TIntf<IZezCollection> { return r ? TIntf<IZezCollection>((r->*f)()) : nullptr; };
}

// The section names are matched by SectionByName and TypeOfSection. Both have a fallback for a
// name they do not list, so a new section must be added to both.
const QString kPolska = QStringLiteral("PrzychodyPolska");
const QString kZagranica = QStringLiteral("PrzychodyZagranica");
const QString kOdliczenia = QStringLiteral("Odliczenia");
const QString kZaliczki = QStringLiteral("Zaliczki");
const QString kSkladki = QStringLiteral("SkladkiZUS");
const QString kPodatki = QStringLiteral("PodatkiZaplaconeZagranica");
const QString kZwolnienia = QStringLiteral("ZwolnieniaRyczalt");
const QString kDane = QStringLiteral("DaneIdentyfikacyjne");

// The income rows that are repeated for foreign income: 1 to 7 and 10 to 15.
std::vector<TRow> IncomeRows(TRowKind kind, const QString& section) {
  const bool foreignRepeat = kind == TRowKind::Foreign;
  std::vector<TRow> rows = {
      {"TZeznawikStosunekPracyCollection", section, G(&IZeznawikRoot::GetStosunekPracy), kind},
      {"TDGZasadyOgolneZeznawikCollection", section, G(&IZeznawikRoot::GetDGZasadyOgolne), kind},
      {"TDGRyczaltZeznawikCollection", section, G(&IZeznawikRoot::GetDGRyczalt), kind},
      {"TZeznawikDzialalnoscOsobistaCollection", section, G(&IZeznawikRoot::GetDzialalnoscOsobista), kind},
      {"TZeznawikEmeryturaCollection", section, G(&IZeznawikRoot::GetEmerytura), kind},
      {"TZeznawikPrawaAutorskieCollection", section, G(&IZeznawikRoot::GetPrawaAutorskie), kind},
      {"TZeznawikOdplatneZbycieRzeczyCollection", section, G(&IZeznawikRoot::GetOdplatneZbycieRzeczyArt10), kind},
  };
  // Pushed between the two lists so that the farming rows keep places 8 and 9. The domestic list
  // thus has 7 + 2 + 6 = 15 rows and the foreign one 7 + 6 = 13.
  if (!foreignRepeat) {
    rows.push_back({"TZeznawikDzialySpecjalneProdukcjiRolnejBezKsiagCollection", section,
                    G(&IZeznawikRoot::GetDzialySpecjalneProdukcjiRolnejBezKsiag), TRowKind::PerPerson});
    rows.push_back({"TZeznawikDzialySpecjalneProdukcjiRolnejCollection", section,
                    G(&IZeznawikRoot::GetDzialySpecjalneProdukcjiRolnej), TRowKind::PerPerson});
  }
  const std::vector<TRow> rest = {
      {"TZeznawikInneZrodlaCollection", section, G(&IZeznawikRoot::GetInneZrodla), kind},
      {"TZeznawikNajemSkalaCollection", section, G(&IZeznawikRoot::GetNajemSkala), kind},
      {"TZeznawikNajemRyczaltCollection", section, G(&IZeznawikRoot::GetNajemRyczalt), kind},
      {"TZeznawikZeSprzedarzyPrzetworzonychProduktowRyczalCollection", section,
       G(&IZeznawikRoot::GetSprzPrzetProdRosZwierzRyczal), kind},
      {"TZeznawikZrodloPIT38Collection", section, G(&IZeznawikRoot::GetZrodlaPIT38), kind},
      {"TZeznawikZrodloPIT39Collection", section, G(&IZeznawikRoot::GetZrodlaPIT39), kind},
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

// Rows 1 to 40 (income at home and abroad, deductions).
const std::vector<TRow>& FixedRows() {
  // Built on first use and then constant, which keeps the pointers valid that RowByClass hands
  // out. The rows add up to 15 domestic, 13 foreign and 12 deductions, 40 in all.
  static const std::vector<TRow> rows = [] {
    std::vector<TRow> r = IncomeRows(TRowKind::Domestic, kPolska);
    const auto f = IncomeRows(TRowKind::Foreign, kZagranica);
    r.insert(r.end(), f.begin(), f.end());
    const std::vector<TRow> d = {
        {"TUlgaNaDzieciZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetUlgaNaDzieci), TRowKind::Single},
        {"TDarowiznaZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetDarowizny), TRowKind::Single},
        {"TRehabilitacjaZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetRehabilitacja), TRowKind::PerPerson},
        {"TZwrotNienalezniePobranychSwiadczenZeznawikCollection", kOdliczenia,
         G(&IZeznawikRoot::GetZwrotNienalezniePobranychSwiadczen), TRowKind::PerPerson},
        {"TInternetZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetInternet), TRowKind::PerPerson},
        {"TNoweTechnologieZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetNoweTechnologie),
         TRowKind::PerPerson},
        {"TIKZEZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetIKZE), TRowKind::PerPerson},
        {"TWyszkolenieUczniowZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetWyszkolUczniow),
         TRowKind::PerPerson},
        {"TSkladkiSpolGospZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetSkladkiSpolGosp),
         TRowKind::PerPerson},
        {"TUlgaAbolicyjnaZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetUlgaAbolicyjna), TRowKind::PerPerson},
        {"TInneOdliczeniaOdDochoduZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetInneOdliczeniaOdDochodu),
         TRowKind::PerPerson},
        {"TInneOdliczeniaOdPodatkuZeznawikCollection", kOdliczenia, G(&IZeznawikRoot::GetInneOdliczeniaOdPodatku),
         TRowKind::PerPerson},
    };
    r.insert(r.end(), d.begin(), d.end());
    return r;
  }();
  return rows;
}

// The find-or-create rows (advances, contributions, tax paid abroad, the
// lump-sum exemption) and the identification data after them.
const std::vector<TRow>& Row41() {
  static const std::vector<TRow> rows = {
      {"TZeznawikZaliczkiSkalaCollection", kZaliczki, G(&IZeznawikRoot::GetZaliczkiSkala), TRowKind::PerPerson},
      {"TZeznawikZaliczkiPIT36LCollection", kZaliczki, G(&IZeznawikRoot::GetZaliczkiPIT36L), TRowKind::PerPerson},
      {"TZeznawikZaliczkiPIT38Collection", kZaliczki, G(&IZeznawikRoot::GetZaliczkiPIT38), TRowKind::PerPerson},
      {"TZeznawikZaliczkiPIT39Collection", kZaliczki, G(&IZeznawikRoot::GetZaliczkiPIT39), TRowKind::PerPerson},
      {"TZeznawikZaliczkiPIT28Collection", kZaliczki, G(&IZeznawikRoot::GetZaliczkiPIT28), TRowKind::PerPerson},
      {"TZeznawikSkladkiZUSCollection", kSkladki, G(&IZeznawikRoot::GetSkladkiZus), TRowKind::Single},
      {"TZeznawikPodatekZaplaconyZaGranicaCollection", kPodatki, G(&IZeznawikRoot::GetPodatekZaplaconyZaGranica),
       TRowKind::PerPerson},
      {"TZeznawikZwolnienieRyczaltCollection", kZwolnienia, G(&IZeznawikRoot::GetZwolnienieRyczalt),
       TRowKind::PerPerson},
  };
  return rows;
}

// Kept apart from Row41 because these rows are built once by CreateCollections and take no part in
// the find-or-create pass that each update repeats.
const TRow& Row42() {
  static const TRow row{"TZeznawikDaneIdentyfikacyjneCollection", kDane, G(&IZeznawikRoot::GetDaneIdentyfikacyjne),
                        TRowKind::PerPerson};
  return row;
}

// Domestic and foreign income rows share their class names, so a foreign name finds the domestic
// row. That serves callers needing the getter, which is the same for both, but the section and
// kind found are the domestic ones.
const TRow* RowByClass(const QString& name) {
  for (const auto* list : {&FixedRows(), &Row41()})
    for (const TRow& r : *list)
      if (r.ClassName == name) return &r;
  return name == Row42().ClassName ? &Row42() : nullptr;
}

// The map is created on first use, so a topic can register even before this file's own statics are
// initialised.
std::map<QString, TZeznawikCollectionMaker>& Registry() {
  static std::map<QString, TZeznawikCollectionMaker> registry;
  return registry;
}

std::map<QString, TZeznawikTemporaryItemMaker>& TemporaryItems() {
  static std::map<QString, TZeznawikTemporaryItemMaker> registry;
  return registry;
}

TZeznawikCollectionType TypeOfSection(const QString& s) {
  if (s == kPolska) return actPrzychodyPolska;
  if (s == kZagranica) return actPrzychodyZagranica;
  if (s == kOdliczenia) return actOdliczenia;
  if (s == kPodatki) return actPodatekZaplaconyZagranica;
  if (s == kDane) return actDaneIdentyfikacyjne;
  // Advances, contributions and the lump-sum exemption all end here, though SectionByName keeps
  // them in three separate lists.
  return actZaliczki;
}

// The collection of a row whose topic class is not registered: it keeps
// the row's place, person and model collection and mirrors no items.
class TZeznawikPlaceholderCollection : public TZeznawikCollection {
 public:
  TZeznawikPlaceholderCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Col, TKogoDane Kogo,
                                 TZeznawikCollectionType Type)
      : TZeznawikCollection(Owner, Col), FKogo(Kogo), FType(Type) {}
  TZeznawikItem* CreateNewItem() override { return nullptr; }
  TZeznawikItem* LoadItem(const TIntf<IZezNode>&) override { return nullptr; }
  QString GetCaption() override { return {}; }
  QString GetItemCaption() override { return {}; }
  int GetMaxCount() override { return -1; }
  TZeznawikCollectionType GetCollectionType() override { return FType; }
  bool GetShowInMenu() override { return false; }
  TKogoDane GetMenuKogo() override { return FKogo; }

 private:
  TKogoDane FKogo;
  TZeznawikCollectionType FType;
};

// A control without the property counts as tag 0, and so does a null widget.
int ControlTagOf(const QWidget* w) { return w ? w->property("Tag").toInt() : 0; }

// The enclosing item frame of a control, none when it is not in one.
TZeznawikBaseFrame* EnclosingFrame(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(p)) return f;
  return nullptr;
}

// The candidate after (before) Current by tag, wrapping; none when there
// is no candidate.
QWidget* PickByTag(bool Forward, const QList<QWidget*>& Candidates, int FromTag) {
  // With tags 1, 3 and 5, going forward from 3 gives 5, and from 5 nothing is larger, so the
  // search wraps to 1; going back from 1 wraps to 5. Among equal tags the first in the list wins.
  // A candidate with the starting tag itself can be chosen only by wrapping.
  QWidget* best = nullptr;
  for (QWidget* c : Candidates) {
    const int t = ControlTagOf(c);
    if (Forward ? t > FromTag : t < FromTag) {
      if (!best || (Forward ? t < ControlTagOf(best) : t > ControlTagOf(best))) best = c;
    }
  }
  if (best || Candidates.isEmpty()) return best;
  QWidget* wrap = Candidates.first();
  for (QWidget* c : Candidates)
    if (Forward ? ControlTagOf(c) < ControlTagOf(wrap) : ControlTagOf(c) > ControlTagOf(wrap)) wrap = c;
  return wrap;
}

void DropTimer(std::unique_ptr<QObject>& t) {
  // The pointer is emptied at once but the object lives on until the event loop deletes it. A
  // timer callback can therefore drop the very object it runs on.
  if (QObject* p = t.release()) p->deleteLater();
}

void CloseFrames(TZeznawikCollection* c) {
  c->DestroyCollectionFrame();
  for (TZeznawikItem* item : c->ZeznawikItems()) {
    item->DestroyFrame();
    // Items can hold collections of their own, so the closing goes down to the deepest level.
    for (TZeznawikCollection* sub : item->ZeznawikCollections()) CloseFrames(sub);
  }
}

int SectionSize(const TZeznawikCollections& s) {
  // Counts the collections and their items together: two collections with 3 and 0 items give 2 + 3
  // + 0 = 5. UpdateControls compares such sums, so it notices a new empty collection as well as a
  // new item.
  int n = static_cast<int>(s.size());
  for (auto* c : s) n += c->Count();
  return n;
}

}  // namespace

void RegisterZeznawikCollectionClass(const QString& ClassName, TZeznawikCollectionMaker Maker) {
  // Registering a name again replaces its maker; mirrors already made stay as they are. An empty
  // maker is treated by MakeRow like a missing one.
  Registry()[ClassName] = std::move(Maker);
}

void UnregisterZeznawikCollectionClass(const QString& ClassName) { Registry().erase(ClassName); }

void RegisterZeznawikTemporaryItemClass(const QString& ClassName, TZeznawikTemporaryItemMaker Maker) {
  TemporaryItems()[ClassName] = std::move(Maker);
}

void UnregisterZeznawikTemporaryItemClass(const QString& ClassName) { TemporaryItems().erase(ClassName); }

// Lists the rows in table order, 40 + 8 + 1 = 49 entries. An income class appears once for each
// section it is used in, so the name alone does not identify an entry.
const std::vector<TZeznawikRowInfo>& ZeznawikRowClasses() {
  static const std::vector<TZeznawikRowInfo> info = [] {
    std::vector<TZeznawikRowInfo> v;
    for (const auto* list : {&FixedRows(), &Row41()})
      for (const TRow& r : *list) v.push_back({r.ClassName, r.Section});
    v.push_back({Row42().ClassName, Row42().Section});
    return v;
  }();
  return info;
}

QString FormatImieNazwisko0005710(const QString& Imie, const QString& Nazwisko, int MaxLength) {
  const QString i = Imie.trimmed();
  const QString n = Nazwisko.trimmed();
  // A single space joins the names only when both are present; otherwise the one that is not empty
  // is used.
  QString name = !i.isEmpty() && !n.isEmpty() ? i + QLatin1Char(' ') + n : (!i.isEmpty() ? i : n);
  if (name.isEmpty()) return {};
  // The limit counts the name without the dots: "Jan Kowalski" with 5 becomes " (Jan K...)". A
  // negative limit turns the cutting off.
  if (MaxLength >= 0 && name.size() > MaxLength) name = name.left(MaxLength) + QStringLiteral("...");
  // The leading space lets the result be appended straight to a caption, and a person without a
  // name adds nothing.
  return QStringLiteral(" (") + name + QLatin1Char(')');
}

// --- TZeznawik --------------------------------------------------------------------------------------

TZeznawik::TZeznawik(std::function<TIntf<IZeznawikRoot>()> MakeRoot)
    : TZeznawikBaseItem(nullptr, TIntf<IZezNode>()), FMakeRoot(std::move(MakeRoot)) {
  Odliczenia.SetTitle(QStringLiteral("Odliczenia i ulgi"));
  PrzychodyPolska.SetTitle(QStringLiteral("Przychody w Polsce"));
  PrzychodyZagranica.SetTitle(QStringLiteral("Przychody zagraniczne"));
  Zaliczki.SetTitle(QStringLiteral("Zaliczki i składki"));
  SkladkiZUS.SetTitle(QStringLiteral("Składki ZUS / KRUS"));
  PodatkiZaplaconeZagranica.SetTitle(QStringLiteral("Podatek zapłacony za granicą"));
  DaneIdentyfikacyjne.SetTitle(QStringLiteral("Dane identyfikacyjne i adres"));
}

TZeznawik::~TZeznawik() {
  // Set before anything is taken apart: UpdateControls does nothing in this state, so no step
  // below can start a refresh of half-freed mirrors.
  FClassState = acsDestroy;
  // Views still standing (a program ending with a settlement shown frees
  // its windows after the controller) no longer reach it.
  if (MainFrame) MainFrame->ForgetZeznawik();
  if (ZeznawikTree) ZeznawikTree->ForgetZeznawik();
  if (MessagesPanel) MessagesPanel->ForgetZeznawik();
  // The views may be gone already: the collections are freed without them.
  Host = nullptr;
  ZeznawikTree = nullptr;
  MessagesPanel = nullptr;
  FormulTree = nullptr;
  MainFrame = nullptr;
  // Frames released but not yet freed no longer reach the controller.
  for (TZeznawikBaseFrame* f : FZeznawikFrameList) f->ForgetController();
  FZeznawikFrameList.clear();
  // Both timer objects go before the collections, because the deferred opening walks through the
  // collections when it fires.
  FUndoTimer.reset();
  FOpenPodatekTimer.reset();
  // The mirrors are freed while the root still exists, since they hold nodes of its model.
  DestroyCollections();
  FZeznawikIntf.reset();
}

// DisableTimers acts only in the idle state, so it has no effect before this call.
void TZeznawik::AfterConstruction() { FClassState = acsIdle; }

void TZeznawik::RegisterObject(TZeznawikBaseClass* Mirror) { FObjectList.push_back(Mirror); }

void TZeznawik::UnregisterObject(TZeznawikBaseClass* Mirror) {
  // Searches from the end, so the latest entry of the mirror is the one removed.
  // std::next(it).base() is the forward iterator to the element that the reverse iterator points
  // at.
  auto it = std::find(FObjectList.rbegin(), FObjectList.rend(), Mirror);
  if (it != FObjectList.rend()) FObjectList.erase(std::next(it).base());
  // The map is keyed by address; an entry left behind could give its row class to another
  // collection created later at the same place.
  if (auto* c = dynamic_cast<TZeznawikCollection*>(Mirror)) FRowClass.erase(c);
}

QString TZeznawik::RowClassOf(const TZeznawikCollection* Collection) const {
  auto it = FRowClass.find(Collection);
  // A collection not made by MakeRow has an empty name. RowByClass finds no row for it, so
  // AssignIntf leaves it alone.
  return it == FRowClass.end() ? QString() : it->second;
}

TZeznawikCollections* TZeznawik::SectionByName(const QString& s) {
  if (s == kPolska) return &PrzychodyPolska;
  if (s == kZagranica) return &PrzychodyZagranica;
  if (s == kOdliczenia) return &Odliczenia;
  if (s == kZaliczki) return &Zaliczki;
  if (s == kSkladki) return &SkladkiZUS;
  if (s == kPodatki) return &PodatkiZaplaconeZagranica;
  if (s == kZwolnienia) return &ZwolnieniaRyczalt;
  // The fallback means the result is not null, and the callers dereference it without a test.
  return &DaneIdentyfikacyjne;
}

TZeznawikCollection* TZeznawik::MakeRow(const QString& ClassName, const TIntf<IZezCollection>& Col, TKogoDane Kogo,
                                        bool Domestic, TZeznawikCollections& Section) {
  TZeznawikCollection* c = nullptr;
  auto it = Registry().find(ClassName);
  // The maker may be missing, empty or return null. All three lead to the placeholder below, so
  // the row still gets a mirror and FindInSection finds it next time instead of EnsureRow41 adding
  // one at each update.
  if (it != Registry().end() && it->second) c = it->second(this, Col, Kogo, Domestic);
  if (!c) {
    const TRow* row = RowByClass(ClassName);
    c = Make<TZeznawikPlaceholderCollection>(this, Col, Kogo, TypeOfSection(row ? row->Section : kZaliczki));
  }
  // The class name must be noted here because FindInSection and AssignIntf recognise a row only
  // through this map.
  FRowClass[c] = ClassName;
  Section.push_back(c);
  return c;
}

TZeznawikCollection* TZeznawik::FindInSection(const TZeznawikCollections& Section, const QString& ClassName,
                                              TKogoDane Kogo) const {
  // The domestic and foreign variants share class name and person, so only the section passed in
  // tells them apart.
  for (TZeznawikCollection* c : Section)
    if (RowClassOf(c) == ClassName && c->MenuKogo() == Kogo) return c;
  return nullptr;
}

void TZeznawik::CreateCollections() {
  // Without a root there is nothing to mirror. The fixed rows below are added without looking for
  // existing ones, so a second call needs DestroyCollections first, as Refresh does; otherwise
  // they would be doubled.
  if (!FZeznawikIntf) return;
  TZeznawikLockScope lock(this);
  IZeznawikRoot* root = FZeznawikIntf.get();
  for (const TRow& r : FixedRows()) {
    TZeznawikCollections& section = *SectionByName(r.Section);
    // Fetched once for the row and given to both persons' mirrors, which share this model
    // collection.
    const TIntf<IZezCollection> col = r.Getter(root);
    if (r.Kind == TRowKind::Single) {
      MakeRow(r.ClassName, col, kdUndef, true, section);
      continue;
    }
    // Rows without a variant count as domestic too.
    const bool domestic = r.Kind != TRowKind::Foreign;
    MakeRow(r.ClassName, col, kdPod, domestic, section);
    MakeRow(r.ClassName, col, kdMal, domestic, section);
  }
  // Makes the find-or-create rows before the identification data, which keeps the order of the
  // tables.
  EnsureRow41();
  const TIntf<IZezCollection> dane = Row42().Getter(root);
  MakeRow(Row42().ClassName, dane, kdPod, true, DaneIdentyfikacyjne);
  MakeRow(Row42().ClassName, dane, kdMal, true, DaneIdentyfikacyjne);
}

void TZeznawik::EnsureCollection(TZeznawikCollections& Section, const QString& ClassName,
                                 const TIntf<IZezCollection>& Col, TKogoDane Kogo) {
  TZeznawikCollection* c = FindInSection(Section, ClassName, Kogo);
  if (!c) c = MakeRow(ClassName, Col, Kogo, true, Section);
  // Loads only a mirror that is empty while the model has items. Both persons share the model
  // collection, so a person with no items of their own can pass this test at each update; one who
  // already has items is not loaded again here.
  if (c->Count() == 0 && Col && Col->GetItemCount() > 0) c->Load();
}

void TZeznawik::EnsureRow41() {
  if (!FZeznawikIntf) return;
  // Repeated at each UpdateControls, so it must be harmless to run again: existing mirrors are
  // found by class and person and only missing ones are made.
  for (const TRow& r : Row41()) {
    TZeznawikLockScope lock(this);
    TZeznawikCollections& section = *SectionByName(r.Section);
    const TIntf<IZezCollection> col = r.Getter(FZeznawikIntf.get());
    if (r.Kind == TRowKind::Single) {
      EnsureCollection(section, r.ClassName, col, kdUndef);
    } else {
      EnsureCollection(section, r.ClassName, col, kdPod);
      EnsureCollection(section, r.ClassName, col, kdMal);
    }
  }
}

void TZeznawik::DestroyCollections() {
  if (MessagesPanel) MessagesPanel->BeginUpdate();
  {
    TZeznawikLockScope lock(this);
    // The lists hold plain pointers, and clearing them frees nothing. It is done before the base
    // class destroys the collections, so no section is left pointing at a freed mirror.
    for (auto* s : {&Odliczenia, &PrzychodyPolska, &PrzychodyZagranica, &Zaliczki, &SkladkiZUS,
                    &PodatkiZaplaconeZagranica, &DaneIdentyfikacyjne, &ZwolnieniaRyczalt})
      s->clear();
    TZeznawikBaseItem::DestroyCollections();
  }
  if (MessagesPanel) MessagesPanel->EndUpdate();
}

void TZeznawik::UpdateControls() {
  // Set ahead of the lock test, so a request that comes while updates are locked still leaves its
  // mark.
  Updated = true;
  if (FLockUpdateControls || FClassState == acsDestroy) return;
  ++UpdateCount;
  // The caller may hold the tree lock already, as ShowSkladkiZUS does, so the former value is kept
  // and put back by finish.
  const bool oldTreeLock = TreeLockUpdate;
  TreeLockUpdate = true;
  if (MessagesPanel) MessagesPanel->BeginUpdate();
  bool changed = false;
  // Undoes the lock and the panel's BeginUpdate on success and on failure alike. When the sections
  // changed size the tree lock is opened even if the caller held it, so that the tree update that
  // follows is not held back.
  auto finish = [&] {
    if (MessagesPanel) MessagesPanel->EndUpdate();
    TreeLockUpdate = oldTreeLock;
    if (changed) TreeLockUpdate = false;
    if (ZeznawikTree) ZeznawikTree->UpdateTree();
  };
  try {
    // Must be taken before WygenerujZaliczki and EnsureRow41, since both may add to these
    // sections. For example, ten empty collections of advances count as 10; one generated advance
    // makes it 11 and sets changed.
    const int before[4] = {SectionSize(SkladkiZUS), SectionSize(Zaliczki), SectionSize(ZwolnieniaRyczalt),
                           SectionSize(PodatkiZaplaconeZagranica)};
    if (FZeznawikIntf) {
      FZeznawikIntf->WygenerujZaliczki();
      EnsureRow41();
    }
    TZeznawikBaseItem::UpdateControls();
    if (FZeznawikIntf && FClassState != acsDestroy) {
      if (TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw()) {
        // The kind of settlement is read from the model after the refresh and passed to the tabs,
        // the check box and the tree menu, so that they agree.
        const TDataTransfer_RodzajRozliczenia kind = set->GetRodzajRozliczenia();
        if (Host) {
          Host->UpdateTabItems(kind);
          Host->SetCheckBoxRodzajRozliczenia(kind);
        }
        if (ZeznawikTree) ZeznawikTree->UpdateMenuToRodzajRozliczenia(kind);
        if (kind != RodzajRozliczenia) RodzajRozliczenia = kind;
      }
    }
    const int after[4] = {SectionSize(SkladkiZUS), SectionSize(Zaliczki), SectionSize(ZwolnieniaRyczalt),
                          SectionSize(PodatkiZaplaconeZagranica)};
    changed = !std::equal(std::begin(before), std::end(before), std::begin(after));
  } catch (...) {
    // Without this an exception would leave the panel in its update and the tree locked.
    finish();
    throw;
  }
  finish();
  // Reached only after a refresh without an exception, and after finish has ended the panel's own
  // update.
  if (MessagesPanel) MessagesPanel->UpdateMessages();
}

void TZeznawik::AssignIntf(const TIntf<IZezNode>& Node) {
  TIntf<IZeznawikRoot> root = Supports<IZeznawikRoot>(Node);
  // A node that is no questionnaire root clears the reference, and the method then leaves the
  // mirrors as they are.
  FZeznawikIntf = root;
  if (!root) return;
  TZeznawikLockScope lock(this);
  SetZezNode(Node);
  root->SetZeznawikDialogs(ZeznawikDialogs);
  // Every UI collection takes its row's model collection again; both
  // persons and variants of a topic share one model collection.
  for (TZeznawikCollection* c : Collections()) {
    // A collection that still has its node keeps it; only those without one are attached again.
    if (c->ZezNode()) continue;
    if (const TRow* row = RowByClass(RowClassOf(c))) {
      if (TIntf<IZezCollection> col = row->Getter(root.get())) c->AssignIntf(TIntf<IZezNode>(col));
    }
  }
}

void TZeznawik::RemoveIntf() {
  // The mirrors let go of their nodes first; then the root gives up the data set, and only then is
  // the root itself released.
  TZeznawikBaseItem::RemoveIntf();
  if (FZeznawikIntf) FZeznawikIntf->ReleseZestaw();
  FZeznawikIntf.reset();
}

void TZeznawik::Refresh(bool Update, const TIntf<IDataTransferSet>& Zestaw) {
  FIsTimersEnabled = true;
  DestroyCollections();
  // The root is made once and used again by later calls until FreeZeznawikRoot or RemoveIntf
  // releases it.
  if (!FZeznawikIntf && FMakeRoot) FZeznawikIntf = FMakeRoot();
  if (!FZeznawikIntf) return;
  FZeznawikIntf->SetZeznawikDialogs(ZeznawikDialogs);
  FZeznawikIntf->SetZestaw(Zestaw);
  if (Zestaw) Zestaw->SetZeznawikAktywny(true);
  // The model is brought up to date before the mirrors are built, so they load its current items.
  if (Update) FZeznawikIntf->Update();
  SetZezNode(TIntf<IZezNode>(FZeznawikIntf));
  // With Update false the old mirrors are gone and no new ones are made here.
  if (Update) CreateCollections();
}

void TZeznawik::UpdateRozliczenie(std::unique_ptr<TRozliczenie>& Rozliczenie) {
  if (!FZeznawikIntf) return;
  TRozliczenie::TCarriedState state;
  const bool carried = static_cast<bool>(Rozliczenie);
  if (Rozliczenie) {
    // The modified state and the undo history live in the old document, so they are taken out
    // before it is destroyed and loaded into its successor below.
    state = Rozliczenie->SaveModifiedAndRedoUndo();
    Rozliczenie.reset();
  }
  if (TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw()) {
    // The new document is built from the data set the questionnaire has been editing. If the root
    // has no set, the caller is left with an empty pointer.
    Rozliczenie = TRozliczenie::Recreate(set, DocumentServices);
    if (carried) Rozliczenie->LoadModifiedAndRedoUndo(state);
    // Saved after the carried history is loaded, so the questionnaire's result comes as a further
    // step on top of it. The handler is attached only afterwards and is not called for this save.
    Rozliczenie->SaveUndoRedoState();
    if (OnUndoRedoSave) Rozliczenie->OnUndoRedoSave = OnUndoRedoSave;
  }
  FZeznawikIntf->ReleseZestaw();
}

void TZeznawik::FreeZeznawik(std::unique_ptr<TRozliczenie>& Rozliczenie) {
  {
    TZeznawikLockScope lock(this);
    // The focus leaves the control while the model is still attached, so whatever the control does
    // on losing it can still reach its field.
    KillFocusControl();
    DisableTimers();
    // Fetched first because UpdateRozliczenie makes the root release the set, and the active mark
    // still has to be cleared on it afterwards.
    TIntf<IDataTransferSet> set = FZeznawikIntf ? FZeznawikIntf->GetZestaw() : nullptr;
    UpdateRozliczenie(Rozliczenie);
    if (set) set->SetZeznawikAktywny(false);
    FreeZeznawikRoot();
  }
  // Runs after the scope's lock has ended. From here the state is reset for the next settlement:
  // no undo steps, and -1 for no snapshot.
  FLockUpdateControls = false;
  FRedoUndoIndex = 0;
  FRedoUndoXMLList.clear();
  FFirstUndo = false;
  FConversionTarget = -1;
  FShownSnapshot = -1;
  UpdateUndoRedoMenu();
}

void TZeznawik::FreeZeznawikRoot() {
  TZeznawikLockScope lock(this);
  DisableTimers();
  if (FZeznawikIntf) {
    if (TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw()) set->SetZeznawikAktywny(false);
  }
  // The mirrors are destroyed while the root is still alive; only then does it lose its dialogs
  // and data set and get released.
  DestroyCollections();
  if (FZeznawikIntf) {
    FZeznawikIntf->SetZeznawikDialogs(nullptr);
    FZeznawikIntf->SetZestaw(nullptr);
  }
  ReleaseNode();
  FZeznawikIntf.reset();
}

void TZeznawik::ShowSubTree(TZeznawikBaseClass* Mirror) {
  // A new frame starts a new edit: a conversion noted for an earlier one is
  // no longer the one its cancel goes back to.
  if (!RodzajRozliczeniaChanged) ForgetConversionSnapshot();
  TZeznawikCollection* top = nullptr;
  // Walks up the owners to the collection directly under the controller, so a frame deep in a
  // topic keeps its whole branch open. If none is found, top stays null and the frames of all the
  // collections are closed.
  for (TZeznawikBaseClass* m = Mirror; m; m = m->Owner()) {
    auto* c = dynamic_cast<TZeznawikCollection*>(m);
    if (c && c->Owner() == this) {
      top = c;
      break;
    }
  }
  for (TZeznawikCollection* c : Collections())
    if (c != top) CloseFrames(c);
}

bool TZeznawik::CreateFrameByGUID(const QString& GUID) {
  // Without this test an empty GUID would match the first collection that has no GUID.
  if (GUID.trimmed().isEmpty()) return false;
  for (TZeznawikCollection* c : Collections()) {
    if (c->GUID().compare(GUID, Qt::CaseInsensitive) != 0) continue;
    // Opens the first item, or adds one to an empty collection. AddItem may give none, and then
    // the request fails without a frame.
    TZeznawikItem* item = c->Count() > 0 ? c->Item(0) : c->AddItem();
    if (!item) return false;
    item->CreateFrame(nullptr);
    return true;
  }
  return false;
}

// The help GUID differs by form and by person, so a match settles both: the loop tries each of the
// four forms for the taxpayer and then for the spouse.
bool TZeznawik::CreateFormulByGUID(const QString& GUID) {
  struct TEntry {
    QString (*Help)(TKogoDanePIT);
    bool (*Add)(TZeznawik*, TKogoDanePIT, bool);
  };
  const TEntry entries[] = {{dokumenty::UserHelpGUID_PIT11, ZeznawikDodajPIT11},
                            {dokumenty::UserHelpGUID_PITR, ZeznawikDodajPITR},
                            {dokumenty::UserHelpGUID_PIT40A11A, ZeznawikDodajPIT40A11A},
                            {dokumenty::UserHelpGUID_PIT8C, ZeznawikDodajPIT8C}};
  if (GUID.trimmed().isEmpty()) return false;
  for (const TEntry& e : entries)
    for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka}) {
      const QString help = e.Help(k);
      // An empty help text is skipped, so it is not taken for a match.
      if (!help.isEmpty() && help.compare(GUID, Qt::CaseInsensitive) == 0) return e.Add(this, k, true);
    }
  return false;
}

namespace {

bool AskOr(const std::function<bool()>& question, bool fallback) { return question ? question() : fallback; }

bool DodajFormul(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting, TFormularzWejsciowyType Type,
                 bool (IZeznawikRoot::*Dodaj)(TKogoDanePIT)) {
  if (!Z) return false;
  IZeznawikFormulTree* tree = Z->FormulTree;
  // When existing forms are to be shown, one already on screen, or one the tree can open, ends the
  // call before anything is asked or added.
  if (ShowExisting && tree) {
    if (Z->FormulVisible && tree->ShowsFormul(Type, Kogo)) return true;
    if (tree->ClickTopLevelFormul(Type, Kogo)) return true;
  }
  const TZeznawikAdderQuestions& q = Z->AdderQuestions;
  // All questions come before the model is touched, so a refusal leaves nothing to undo. With no
  // question set for the spouse, the answer counts as yes.
  if (Kogo == kogo_malzonka && !AskOr(q.ShowDialogMantis0005674, true)) return false;
  if (!(q.CheckDialog ? q.CheckDialog() : Z->CheckDialog())) return false;
  TPIT40A11AChoice choice = TPIT40A11AChoice::PIT40A;
  if (Type == fwtPIT40) {
    // With no dialog set the choice counts as cancelled, since the form cannot be added without
    // knowing which of its two parts applies.
    choice = q.PIT40A11ADialog ? q.PIT40A11ADialog() : TPIT40A11AChoice::Cancel;
    if (choice == TPIT40A11AChoice::Cancel) return false;
  }
  IZeznawikRoot* root = Z->ZeznawikIntf().get();
  if (!root || !(root->*Dodaj)(Kogo)) return false;
  if (Type == fwtPIT40) {
    // The newest form of the person: the other part is crossed out.
    if (TIntf<IDataTransferSet> set = root->GetZestaw()) {
      TIntf<IDataTransferPIT40A11A> newest;
      // Goes through the person's forms by index until none is returned; the last one found is the
      // form just added.
      for (int i = 0;; ++i) {
        TIntf<IDataTransferPIT40A11A> f = set->GetPIT40A11A(Kogo, i, false);
        if (!f) break;
        newest = f;
      }
      if (newest) {
        // Choosing PIT11A writes -1 into the item that crosses out PIT40A, and any other choice
        // writes it into the one for PIT11A.
        const QString box = choice == TPIT40A11AChoice::PIT11A
                                ? QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny")
                                : QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny");
        if (TIntf<IDataTransferItem> item = newest->FindItemByAnalytic(box)) SetItemValueText(item.get(), QStringLiteral("-1"));
      }
    }
  }
  // The snapshot comes after the crossing out, so it holds the new form together with that choice.
  if (q.SaveUndoRedo) q.SaveUndoRedo();
  else Z->SaveUndoRedo();
  if (tree) tree->ShowLastFormularz(Type, Kogo);
  Z->UpdateControls();
  return true;
}

}  // namespace

bool ZeznawikDodajPIT11(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting) {
  return DodajFormul(Z, Kogo, ShowExisting, fwtPIT11, &IZeznawikRoot::DodajPIT11);
}
bool ZeznawikDodajPITR(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting) {
  return DodajFormul(Z, Kogo, ShowExisting, fwtPITR, &IZeznawikRoot::DodajPITR);
}
bool ZeznawikDodajPIT40A11A(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting) {
  return DodajFormul(Z, Kogo, ShowExisting, fwtPIT40, &IZeznawikRoot::DodajPIT40A11A);
}
bool ZeznawikDodajPIT8C(TZeznawik* Z, TKogoDanePIT Kogo, bool ShowExisting) {
  return DodajFormul(Z, Kogo, ShowExisting, fwtPIT8C, &IZeznawikRoot::DodajPIT8C);
}

// --- focus ------------------------------------------------------------------------------------------------

bool TZeznawik::IsControlVisible(QWidget* Control) const {
  if (!Control) return false;
  TZeznawikBaseFrame* frame = EnclosingFrame(Control);
  if (!frame) return false;
  for (QWidget* w = Control; w; w = w->parentWidget()) {
    // Tests each widget's own hidden flag up to and including the frame, but nothing above it. A
    // control in a window not yet shown can therefore count as visible, which isVisible() would
    // deny.
    if (w->isHidden()) return false;
    if (w == frame) break;
  }
  return true;
}

bool TZeznawik::IsControlEnabled(QWidget* Control) const {
  if (!Control) return false;
  TZeznawikBaseFrame* frame = EnclosingFrame(Control);
  if (!frame) return false;
  for (QWidget* w = Control; w; w = w->parentWidget()) {
    // Qt sets this attribute on a widget that was disabled itself, not through its parent, hence
    // the walk upwards. A window disabled above the frame does not matter here.
    if (w->testAttribute(Qt::WA_ForceDisabled)) return false;
    if (w == frame) break;
  }
  return true;
}

bool TZeznawik::IsResultFieldOrReadOnly(QWidget* Control) const {
  for (TZeznawikBaseClass* m : FObjectList) {
    auto* f = dynamic_cast<TZeznawikField*>(m);
    if (f && f->ZeznawikControl() == Control) return f->IsResultField() || f->ReadOnly();
  }
  // A control that belongs to no field counts as editable, so it may take the focus.
  return false;
}

TZeznawikField* TZeznawik::FocusedField() const {
  for (TZeznawikBaseClass* m : FObjectList) {
    auto* f = dynamic_cast<TZeznawikField*>(m);
    if (f && f->ZeznawikControl() && f->ZeznawikControl()->hasFocus()) return f;
  }
  return nullptr;
}

QList<QWidget*> TZeznawik::FocusCandidates() const {
  QList<QWidget*> out;
  // While a modal form is open only its own controls take part, so the focus cannot move to the
  // frame behind it.
  for (QWidget* c : (ModalForm ? ModalControlList : MainControlList))
    if (c && c->focusPolicy() != Qt::NoFocus && IsControlEnabled(c) && IsControlVisible(c)) out.append(c);
  return out;
}

// One pass at most: when every candidate after the start is a result or
// read-only field, the focus stays where it was.
void TZeznawik::MoveFocus(bool Forward, int Tag) {
  // The flag returns to its former value on each way out, including the early returns.
  const QScopedValueRollback<bool> focusing(FocusingControl, true);
  const QList<QWidget*> candidates = FocusCandidates();
  if (candidates.isEmpty()) return;
  QWidget* focused = Host ? Host->FocusedControl() : QApplication::focusWidget();
  // A focused widget outside the candidates gives no starting point, so moving on from it does
  // nothing unless a tag is given.
  if (!candidates.contains(focused)) focused = nullptr;
  QWidget* next = nullptr;
  if (Tag != -1) {
    // A given tag is the starting point and the search goes forward from it, whatever Forward
    // says: tag 2 among controls 1, 3 and 5 gives 3, and tag 5 wraps to 1.
    next = PickByTag(true, candidates, Tag);
  } else {
    if (!focused) return;
    next = Host ? Host->NextControlByTag(Forward, candidates, focused, {}, nullptr)
                : PickByTag(Forward, candidates, ControlTagOf(focused));
  }
  // The step limit matters because the search wraps: if no candidate can be edited, the loop would
  // otherwise go round forever.
  for (int step = 0; next && step < candidates.size(); ++step) {
    if (!IsResultFieldOrReadOnly(next)) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
    QWidget* from = next;
    next = Host ? Host->NextControlByTag(Forward, candidates, from, {}, nullptr)
                : PickByTag(Forward, candidates, ControlTagOf(from));
  }
}

void TZeznawik::FocusNextControl(int Tag) { MoveFocus(true, Tag); }
void TZeznawik::FocusPrevControl() { MoveFocus(false, -1); }

// --- names ----------------------------------------------------------------------------------------------

QString TZeznawik::ImieNazwisko0005710(TKogoDane Kogo, int MaxLength) {
  QString imie, nazwisko;
  if (FZeznawikIntf) {
    if (TIntf<IDaneIdentyfikacyjneCol> col = FZeznawikIntf->GetDaneIdentyfikacyjne()) {
      for (int i = 0; i < col->GetItemCount(); ++i) {
        TIntf<IDaneIdentyfikacyjne> d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i));
        // Both persons' entries are in one collection, so the entry is chosen by person and the
        // first match ends the search. With no match both names stay empty and so does the result.
        if (!d || d->GetKogo() != Kogo) continue;
        if (auto f = d->GetImie()) imie = f->GetAsVariant().toString();
        if (auto f = d->GetNazwisko()) nazwisko = f->GetAsVariant().toString();
        break;
      }
    }
  }
  return FormatImieNazwisko0005710(imie, nazwisko, MaxLength);
}

// --- timers ---------------------------------------------------------------------------------------------

void TZeznawik::OpenPodatekZaplaconyZaGranicaDeferred(TKogoDane Kogo) {
  // A new request replaces one still waiting, so at most one opening is pending and it uses the
  // latest person.
  DropTimer(FOpenPodatekTimer);
  FOpenPodatekTimerKogo = Kogo;
  FOpenPodatekTimer = std::make_unique<QObject>();
  QObject* ctx = FOpenPodatekTimer.get();
  CallLater(ctx, [this, ctx] {
    // The object serves as the request's identity: when it has been replaced or dropped in the
    // meantime, this call is out of date and must do nothing.
    if (FOpenPodatekTimer.get() != ctx) return;
    // Dropped before the frame is opened, so a request made during the opening is not thrown away
    // with this one.
    DropTimer(FOpenPodatekTimer);
    for (TZeznawikCollection* c : PodatkiZaplaconeZagranica) {
      if (c->MenuKogo() == FOpenPodatekTimerKogo && c->Count() > 0) {
        c->Item(0)->CreateFrame(nullptr);
        break;
      }
    }
  });
}

void TZeznawik::StopOpenPodatekZaplaconyZaGranicaTimer() { DropTimer(FOpenPodatekTimer); }

void TZeznawik::UndoTimer() {
  DropTimer(FUndoTimer);
  FUndoTimer = std::make_unique<QObject>();
  QObject* ctx = FUndoTimer.get();
  CallLater(ctx, [this, ctx] {
    if (FUndoTimer.get() != ctx) return;
    // As with the deferred opening, the timer is dropped first, so that an undo asked for while
    // UndoInternal runs keeps its own timer.
    DropTimer(FUndoTimer);
    UndoInternal();
  });
}

void TZeznawik::DisableTimers() {
  if (FClassState != acsIdle) return;
  FIsTimersEnabled = false;
  // Only a waiting undo is dropped; a deferred opening has its own stop method.
  DropTimer(FUndoTimer);
}

}  // namespace uZeznawik

namespace uZeznawik {

// --- the focused control ----------------------------------------------------------------------------

namespace {
// Runs an action on the last focused control; a control whose action fails
// is forgotten rather than let the failure through.
template <class TAction>
void ActOnFocusedControl(QPointer<QWidget>& Control, TAction&& Action) {
  // QPointer turns null when the widget is destroyed, so a control freed with its frame is simply
  // passed over.
  if (!Control) return;
  try {
    Action(Control.data());
  } catch (...) {
    Control = nullptr;
  }
}
}  // namespace

void TZeznawik::KillFocusControl() {
  ActOnFocusedControl(LastFocusedControl, [](QWidget* c) {
    if (c->hasFocus()) c->clearFocus();
  });
}

void TZeznawik::OpenSumatorOnFocusedControl() {
  ActOnFocusedControl(LastFocusedControl, [](QWidget* c) {
    // The control need not offer these actions: the cast to the interface gives null then and
    // nothing happens. The summing tool is also asked whether it is available for this control.
    if (auto* a = dynamic_cast<IZeznawikControlActions*>(c); a && a->SumatorAvailable()) a->OpenSumator();
  });
}

void TZeznawik::OpenNoteOnFocusedControl() {
  ActOnFocusedControl(LastFocusedControl, [](QWidget* c) {
    if (auto* a = dynamic_cast<IZeznawikControlActions*>(c)) a->OpenNote();
  });
}

// --- the tab and the error check ----------------------------------------------------------------------

void TZeznawik::CloseTab() {
  if (FZeznawikIntf) FZeznawikIntf->DoOnChangeBookmark();
}

void TZeznawik::SetAllErrors(bool Value) {
  if (!FZeznawikIntf) return;
  if (TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw()) {
    set->SetCheckAllErrors(Value);
    // The set is handed back to the root after its flag changes, then the model is updated, and
    // the views come last so that they show the outcome of the new check.
    FZeznawikIntf->SetZestaw(set);
  }
  FZeznawikIntf->Update();
  UpdateControls();
}

// --- shared items shown for another topic's item ---------------------------------------------------

namespace {

// Shows the shared collection's item through a temporary item of the
// registered class, in a modal form, and frees the temporary item.
void ShowTemporaryItem(TZeznawik* Z, TZeznawikCollection* Collection, const QString& ClassName,
                       TZeznawikTemporaryItemArgs Args) {
  if (!Collection || !Args.OwnerItem) return;
  auto maker = TemporaryItems().find(ClassName);
  if (maker == TemporaryItems().end() || !maker->second) return;
  if (Z->Host) {
    if (QWidget* focused = Z->Host->FocusedControl()) focused->clearFocus();
  }
  // An empty shared collection gets its first item here, so the form always has a real node to
  // edit.
  TZeznawikItem* shared = Collection->Count() > 0 ? Collection->Item(0) : Collection->AddItem();
  if (!shared) return;
  // The temporary item works on the shared item's node, so what the user enters goes into the
  // shared data and outlives the temporary item.
  Args.Node = shared->ZezNode();
  TZeznawikItem* temporary = maker->second(Args);
  if (!temporary) return;
  // Frees the item however the function ends, also by an exception from CreateFrame. CreateFrame
  // must therefore not return while the modal form still uses the item.
  struct TFree {
    TZeznawikItem* Item;
    ~TFree() { Item->Free(); }
  } release{temporary};
  temporary->SetShowModalForm(true);
  temporary->CreateFrame(nullptr);
}

// The tree's lock, set for a scope and cleared at its end.
struct TTreeLockDuring {
  explicit TTreeLockDuring(bool& pFlag) : Flag(pFlag) { Flag = true; }
  ~TTreeLockDuring() { Flag = false; }
  TTreeLockDuring(const TTreeLockDuring&) = delete;
  TTreeLockDuring& operator=(const TTreeLockDuring&) = delete;
  bool& Flag;
};

}  // namespace

void TZeznawik::ShowSkladkiZUS(TZeznawikItem* OwnerItem, TSkladkiZUSFocusType FocusType) {
  const TTreeLockDuring lock(TreeLockUpdate);
  if (!OwnerItem) return;
  // Contributions have a single collection for both persons, so the first entry of the section is
  // the right one.
  TZeznawikCollection* col = SkladkiZUS.empty() ? nullptr : SkladkiZUS.front();
  TZeznawikTemporaryItemArgs args;
  args.OwnerItem = OwnerItem;
  args.FocusType = FocusType;
  ShowTemporaryItem(this, col, QStringLiteral("TZeznawikSkladkiZUSItem"), args);
}

void TZeznawik::ShowPodatekZaplaconyZagranica(TZeznawikItem* OwnerItem, const QString& Kraj, bool Liniowy) {
  const TTreeLockDuring lock(TreeLockUpdate);
  if (!OwnerItem) return;
  TKogoDane kogo = kdPod;
  // The tax shown belongs to the person of the calling item's collection. A collection without a
  // person falls back to the taxpayer.
  if (TZeznawikCollection* own = OwnerItem->Collection(); own && own->MenuKogo() != kdUndef) kogo = own->MenuKogo();
  TZeznawikCollection* col = nullptr;
  for (TZeznawikCollection* c : PodatkiZaplaconeZagranica)
    if (c->MenuKogo() == kogo) {
      col = c;
      break;
    }
  TZeznawikTemporaryItemArgs args;
  args.OwnerItem = OwnerItem;
  args.Kraj = Kraj;
  args.Liniowy = Liniowy;
  // If no collection was found for that person, col is null and the call returns without opening a
  // form.
  ShowTemporaryItem(this, col, QStringLiteral("TZeznawikPodatekZaplaconyZaGranicaItem"), args);
}

}  // namespace uZeznawik
