/*
 * Works out which tax forms, or which annexes of a given form, can be added to a settlement, as a
 * taxpayer list and a spouse list. BuildFormulStructure sets up both lists and branches: without a
 * form it offers whole forms by the kind of settlement, with a form it goes to AnnexOffers. There
 * AnnexSequence lists the annexes with their rules and notes the collections those rules count,
 * Housing settles the two housing annexes across the returns, and AnnexOffer turns each entry into
 * an offer. A blocked offer usually stays in the list as disabled. Offers point to the
 * settlement's collections without owning them.
 */
#include "document/UFormulStructure.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"

using namespace dokumenty;

TFormulStructure TFormulStructure::Create(const QString& MenuCaption, const QString& FormulCaption, TKogoDanePIT Kogo,
                                          bool Enabled, TFormulCollection* FormulCollection,
                                          std::initializer_list<TFormulStructure> SubFormuls, bool AlreadyExists) {
  TFormulStructure s;
  s.MenuCaption = MenuCaption;
  // A caption that is empty or only spaces falls back to the menu text, which lets callers pass an
  // empty string when both are the same.
  s.FormulCaption = FormulCaption.trimmed().isEmpty() ? MenuCaption : FormulCaption;
  s.Kogo = Kogo;
  s.Enabled = Enabled;
  s.AlreadyExists = AlreadyExists;
  s.FormulCollection = FormulCollection;
  s.SubFormuls.assign(SubFormuls.begin(), SubFormuls.end());
  return s;
}

namespace {

const QString kPodatnika = QStringLiteral("Podatnika");
const QString kMalzonka = QStringLiteral("Małżonka");
const QString kWspolny = QStringLiteral("wspólny");

using TList = TFormulStructureArray;

// The two transfer collections are told apart by their class and get fixed labels; other
// collections use their form name.
QString MenuOf(TFormulCollection* C) {
  if (dynamic_cast<TUSPW1Collection*>(C)) return QStringLiteral("Przelew podatkowy (1 odc.)");
  if (dynamic_cast<TUSPW2Collection*>(C)) return QStringLiteral("Przelew podatkowy (1x2 odc.)");
  return C->FormulName().Name;
}

// An offer of collection C; with a qualifier the full caption is the
// collection's name and the word.
TFormulStructure Leaf(TFormulCollection* C, const QString& Qualifier, TKogoDanePIT Kogo, bool Enabled, bool Exists) {
  // An empty caption makes Create reuse the menu text. With a qualifier the two can differ: a
  // USPW1 offer has the fixed transfer label in the menu, but its form name and the word in the
  // full caption.
  const QString caption = Qualifier.isEmpty() ? QString() : C->FormulName().Name + u' ' + Qualifier;
  return TFormulStructure::Create(MenuOf(C), caption, Kogo, Enabled, C, {}, Exists);
}

// A group of a joint settlement: the taxpayer's and the spouse's offer of
// one collection.
TFormulStructure Group(TFormulCollection* C, TKogoDanePIT Kogo, bool EnabledPod, bool EnabledMal) {
  const QString& name = C->FormulName().Name;
  // Both offers share one collection, so whether one exists is counted per person; the total count
  // would mark the spouse's offer because of the taxpayer's form.
  const TFormulStructure pod = TFormulStructure::Create(kPodatnika, name + u" podatnika", kogo_podatnika, EnabledPod, C,
                                                        {}, C->GetCountKogoDanePIT(kogo_podatnika) > 0);
  const TFormulStructure mal = TFormulStructure::Create(kMalzonka, name + u" małżonka", kogo_malzonka, EnabledMal, C,
                                                        {}, C->GetCountKogoDanePIT(kogo_malzonka) > 0);
  // The group carries no collection, as only its two children can be added. It is enabled when at
  // least one child is, which lets a check of the top level alone find an enabled offer inside.
  return TFormulStructure::Create(name, QString(), Kogo, EnabledPod || EnabledMal, nullptr, {pod, mal}, false);
}

// --- form offers -------------------------------------------------------------------------------------

enum class TFormRule { Scale, Once, Free };

// One form offer and its conditions. Scale is open while neither PIT-37 nor PIT-36 is held, Once
// while its own collection is empty, and Free at any time. A row with SingleParent false is left
// out for a single parent.
struct TFormRow {
  TFormulCollection* C;
  TFormRule Rule;
  bool SingleParent;
  bool Joint;  // offered as a group in a joint settlement
};

// The order of the rows is the order of the offers. PIT-37 and PIT-36 have Joint false because
// JointFormOffers adds them itself as common returns; PIT-36L, PIT-16A and PIT-19A are not offered
// in a joint settlement at all.
std::vector<TFormRow> FormRows(TRozliczenie* R) {
  return {
      {R->PIT37Collection(), TFormRule::Scale, true, false},  {R->PIT36Collection(), TFormRule::Scale, true, false},
      {R->PIT36LCollection(), TFormRule::Once, false, false}, {R->PIT38Collection(), TFormRule::Once, true, true},
      {R->PIT39Collection(), TFormRule::Once, true, true},    {R->PIT28Collection(), TFormRule::Once, true, true},
      {R->PIT16ACollection(), TFormRule::Once, false, false}, {R->PIT19ACollection(), TFormRule::Once, false, false},
      {R->PITCFCCollection(), TFormRule::Free, true, true},   {R->ZAP3Collection(), TFormRule::Once, true, true},
      {R->PITOPCollection(), TFormRule::Once, true, true},    {R->PIT11Collection(), TFormRule::Free, true, true},
      {R->PITRCollection(), TFormRule::Free, true, true},     {R->PIT40A11ACollection(), TFormRule::Free, true, true},
      {R->PIT8CACollection(), TFormRule::Free, true, true},
  };
}

// The fifteen rows for one person (PerPerson) or for the whole settlement.
void PersonFormOffers(TRozliczenie* R, bool SingleParent, bool PerPerson, TKogoDanePIT P, TList& List) {
  // Spouses settling separately are counted each on their own, so a form of one does not block the
  // other. For a single person the whole collection counts.
  auto n = [&](TFormulCollection* c) { return PerPerson ? c->GetCountKogoDanePIT(P) : c->Count(); };
  // PIT-37 and PIT-36 exclude each other: with one PIT-37 and no PIT-36 this is false and both
  // offers are disabled, though only PIT-37 is marked as existing.
  const bool noScale = n(R->PIT37Collection()) == 0 && n(R->PIT36Collection()) == 0;
  for (const TFormRow& row : FormRows(R)) {
    if (SingleParent && !row.SingleParent) continue;
    const bool enabled = row.Rule == TFormRule::Scale ? noScale : row.Rule == TFormRule::Once ? n(row.C) == 0 : true;
    List.push_back(Leaf(row.C, QString(), P, enabled, n(row.C) > 0));
  }
}

// The two common returns come first, under the taxpayer; the other forms follow as groups with one
// offer for each spouse.
void JointFormOffers(TRozliczenie* R, TList& List) {
  const bool noScale = R->PIT37Collection()->Count() == 0 && R->PIT36Collection()->Count() == 0;
  List.push_back(Leaf(R->PIT37Collection(), kWspolny, kogo_podatnika, noScale, R->PIT37Collection()->Count() > 0));
  List.push_back(Leaf(R->PIT36Collection(), kWspolny, kogo_podatnika, noScale, R->PIT36Collection()->Count() > 0));
  for (const TFormRow& row : FormRows(R)) {
    if (!row.Joint) continue;
    // Only Once and Free rows get here, since both Scale rows were skipped above. A PIT-38 of the
    // taxpayer therefore disables the taxpayer's offer and leaves the spouse's open.
    auto enabled = [&](TKogoDanePIT p) { return row.Rule == TFormRule::Free || row.C->GetCountKogoDanePIT(p) == 0; };
    List.push_back(Group(row.C, kogo_podatnika, enabled(kogo_podatnika), enabled(kogo_malzonka)));
  }
}

// --- annex offers ----------------------------------------------------------------------------------------

enum class TAnnexRule { Free, Once, WithPITB, PITZ, Transfer, HousingD, Housing2K };

// One annex collection of the form in hand, with the rule that AnnexOffer evaluates for it.
struct TAnnex {
  TFormulCollection* C;
  TAnnexRule Rule;
};

// The collections the rules count, of the form in hand.
struct TFormCollections {
  // A pointer stays null when the form's class has no such annex or AnnexSequence does not note
  // it; Held then counts it as 0.
  TFormulCollection* PITB = nullptr;
  TFormulCollection* PITZ = nullptr;
  TFormulCollection* USPW1 = nullptr;
  TFormulCollection* USPW2 = nullptr;
  TFormulCollection* PITD = nullptr;
  TFormulCollection* PIT2K = nullptr;
  TFormulCollection* PIT28B = nullptr;
  TFormulCollection* UPO = nullptr;
};

// A template because each form class has these collections as its own members. Besides returning
// the closing entries of a sequence, it notes USPW1, USPW2 and UPO in K, which the transfer rule
// and the choice of captions need.
template <class F>
std::vector<TAnnex> TransferAndReceipt(F* f, TFormCollections& K, bool WithOrdZu = true) {
  K.USPW1 = f->USPW1Collection;
  K.USPW2 = f->USPW2Collection;
  K.UPO = f->UPOCollection;
  std::vector<TAnnex> r;
  if (WithOrdZu) r.push_back({f->ORDZUCollection, TAnnexRule::Once});
  r.push_back({f->USPW1Collection, TAnnexRule::Transfer});
  r.push_back({f->USPW2Collection, TAnnexRule::Transfer});
  r.push_back({f->UPOCollection, TAnnexRule::Once});
  return r;
}

void Append(std::vector<TAnnex>& A, std::vector<TAnnex> B) { A.insert(A.end(), B.begin(), B.end()); }

// The annexes offered on the form's class, in order; empty for a class
// without annexes.
std::vector<TAnnex> AnnexSequence(TPITFormul* Formul, TFormCollections& K) {
  // Filling K goes together with building the sequence: a rule that counts a collection works only
  // if the branch has noted it. Entries and K must hold the same pointers, since later steps find
  // PIT28B and UPO by comparing addresses.
  std::vector<TAnnex> r;
  if (auto* f = dynamic_cast<TPIT37*>(Formul)) {
    K.PITD = f->PITDCollection, K.PIT2K = f->PIT2KCollection;
    r = {{f->PITOCollection, TAnnexRule::Free}, {f->PITDCollection, TAnnexRule::HousingD},
         {f->PIT2KCollection, TAnnexRule::Housing2K}};
    Append(r, TransferAndReceipt(f, K));
  } else if (auto* f = dynamic_cast<TPIT36*>(Formul)) {
    // PITB and PITZ are noted here because the rules PITZ and WithPITB count them, and PITD and
    // PIT2K because Housing does.
    K.PITD = f->PITDCollection, K.PIT2K = f->PIT2KCollection, K.PITB = f->PITBCollection, K.PITZ = f->PITZCollection;
    r = {{f->PITOCollection, TAnnexRule::Free},  {f->PITDCollection, TAnnexRule::HousingD},
         {f->PIT2KCollection, TAnnexRule::Housing2K}, {f->PITBCollection, TAnnexRule::Free},
         {f->PITZCollection, TAnnexRule::PITZ},  {f->PITBRCollection, TAnnexRule::WithPITB},
         {f->PITZGCollection, TAnnexRule::Free}, {f->PITDSCollection, TAnnexRule::Free},
         {f->PITMCollection, TAnnexRule::Once},  {f->SPRMTCollection, TAnnexRule::Free},
         {f->PITTPCollection, TAnnexRule::Once}, {f->SSERCollection, TAnnexRule::Free}};
    Append(r, TransferAndReceipt(f, K));
  } else if (auto* f = dynamic_cast<TPIT36L*>(Formul)) {
    K.PITB = f->PITBCollection, K.PITZ = f->PITZCollection;
    r = {{f->PITBCollection, TAnnexRule::Free},   {f->PITZCollection, TAnnexRule::PITZ},
         {f->PITBRCollection, TAnnexRule::WithPITB}, {f->PITZGCollection, TAnnexRule::Free},
         {f->PITDSCollection, TAnnexRule::Free},  {f->SPRMTCollection, TAnnexRule::Free},
         {f->PITTPCollection, TAnnexRule::Once}};
    Append(r, TransferAndReceipt(f, K));
  } else if (auto* f = dynamic_cast<TPIT38*>(Formul)) {
    r = {{f->PITZGCollection, TAnnexRule::Free}};
    Append(r, TransferAndReceipt(f, K));
  } else if (auto* f = dynamic_cast<TPIT39*>(Formul)) {
    r = {{f->PITZGCollection, TAnnexRule::Free}};
    Append(r, TransferAndReceipt(f, K));
  } else if (auto* f = dynamic_cast<TPIT28*>(Formul)) {
    // PIT28B is noted so that AnnexOffers can remove it for settlements that do not get it.
    K.PITD = f->PITDCollection, K.PIT2K = f->PIT2KCollection, K.PIT28B = f->PIT28BCollection;
    r = {{f->PIT28ACollection, TAnnexRule::Free}, {f->PIT28BCollection, TAnnexRule::Free},
         {f->PITOCollection, TAnnexRule::Free},   {f->PITDCollection, TAnnexRule::HousingD},
         {f->PIT2KCollection, TAnnexRule::Housing2K}, {f->SPRMTCollection, TAnnexRule::Free}};
    Append(r, TransferAndReceipt(f, K));
  } else if (auto* f = dynamic_cast<TPIT16A*>(Formul)) {
    // This class gets no transfer annexes, so USPW1 and USPW2 stay null in K.
    K.UPO = f->UPOCollection;
    r = {{f->ORDZUCollection, TAnnexRule::Once}, {f->UPOCollection, TAnnexRule::Once}};
  } else if (auto* f = dynamic_cast<TPIT19A*>(Formul)) {
    K.UPO = f->UPOCollection;
    r = {{f->ORDZUCollection, TAnnexRule::Once}, {f->UPOCollection, TAnnexRule::Once}};
  } else if (auto* f = dynamic_cast<TPITCFC*>(Formul)) {
    r = TransferAndReceipt(f, K);
  } else if (auto* f = dynamic_cast<TZAP3*>(Formul)) {
    K.UPO = f->UPOCollection;
    r = {{f->UPOCollection, TAnnexRule::Once}};
  } else if (auto* f = dynamic_cast<TPITOP*>(Formul)) {
    K.UPO = f->UPOCollection;
    r = {{f->UPOCollection, TAnnexRule::Once}};
  } else if (auto* f = dynamic_cast<TSSER*>(Formul)) {
    r = {{f->SSEACollection, TAnnexRule::Free}, {f->SSERACollection, TAnnexRule::Free}};
  } else if (auto* f = dynamic_cast<TPIT11*>(Formul)) {
    r = {{f->PITRCollection, TAnnexRule::Once}};
  }
  return r;
}

// The housing annexes of a return document (PIT-37, PIT-36, PIT-28).
TFormulCollection* PITDOf(TPITFormul* F) {
  if (auto* f = dynamic_cast<TPIT37*>(F)) return f->PITDCollection;
  if (auto* f = dynamic_cast<TPIT36*>(F)) return f->PITDCollection;
  if (auto* f = dynamic_cast<TPIT28*>(F)) return f->PITDCollection;
  return nullptr;
}
TFormulCollection* PIT2KOf(TPITFormul* F) {
  if (auto* f = dynamic_cast<TPIT37*>(F)) return f->PIT2KCollection;
  if (auto* f = dynamic_cast<TPIT36*>(F)) return f->PIT2KCollection;
  if (auto* f = dynamic_cast<TPIT28*>(F)) return f->PIT2KCollection;
  return nullptr;
}

int Held(TFormulCollection* C) { return C ? C->Count() : 0; }

// Null for a missing or empty collection. Callers look at the first form only, even if the
// collection holds more.
TPITFormul* First(TFormulCollection* C) { return C && C->Count() > 0 ? C->GetFormul(0) : nullptr; }

// Accepts the null that First may return, and so does Holds2K.
bool HoldsD(TPITFormul* F) { return F && Held(PITDOf(F)) > 0; }
bool Holds2K(TPITFormul* F) { return F && Held(PIT2KOf(F)) > 0; }

// The outcome for the two housing annexes: whether each may be added now, and whether one is
// already held by this form or by a return checked against it.
struct THousing {
  bool EnabledD = false, ExistsD = false, Enabled2K = false, Exists2K = false;
};

// Housing annexes may sit on one return only. The other returns decide whether they are allowed
// here, and the form's own counts decide which of the two can still be added. It runs for every
// form with annexes; where the sequence has no housing entry the result is not used.
THousing Housing(TRozliczenie* R, TPITFormul* Formul, const TFormCollections& K) {
  THousing h;
  const bool formD = Held(K.PITD) > 0;
  const bool form2K = Held(K.PIT2K) > 0;
  bool allowed = false;
  bool otherD = false;
  bool other2K = false;
  const auto kind = R->RodzajRozliczenia();
  if (kind == rrPodatnika || kind == rrOsobySamotnieWychowujacejDziecko) {
    // For one person PIT-28 is checked against PIT-37 and PIT-36, and those two against PIT-28.
    // They are not checked against each other here; the Scale rule already closes the offer of one
    // while the other is held.
    if (dynamic_cast<TPIT28*>(Formul)) {
      TPITFormul* p37 = First(R->PIT37Collection());
      TPITFormul* p36 = First(R->PIT36Collection());
      // Either housing annex on another return blocks both annexes here, so a lone PIT2K there
      // also closes PITD.
      allowed = !HoldsD(p37) && !Holds2K(p37) && !HoldsD(p36) && !Holds2K(p36);
      otherD = HoldsD(p37) || HoldsD(p36);
      other2K = Holds2K(p37) || Holds2K(p36);
    } else {
      TPITFormul* p28 = First(R->PIT28Collection());
      allowed = !HoldsD(p28) && !Holds2K(p28);
      otherD = HoldsD(p28);
      other2K = Holds2K(p28);
    }
  } else {
    int countD = 0;
    int count2K = 0;
    // For spouses all three kinds of return are examined, and the person matters as well as the
    // class. The counts include the form in hand.
    allowed = HousingAnnexesAllowed(R, Formul, countD, count2K);
    otherD = countD > 0;
    other2K = count2K > 0;
  }
  // PITD must come first and PIT2K builds on it. If allowed and nothing is held, only PITD is
  // open; with one PITD, only PIT2K is open; with both, neither is.
  h.EnabledD = allowed && !formD;
  h.ExistsD = otherD || formD;
  h.Enabled2K = allowed && formD && !form2K;
  h.Exists2K = other2K || form2K;
  return h;
}

// The offer of one annex, its rule evaluated over the form's collections
// whatever the person.
TFormulStructure AnnexOffer(const TAnnex& A, const TFormCollections& K, const THousing& H, TKogoDanePIT Kogo,
                            const QString& Qualifier) {
  bool enabled = true;
  // The default for all rules; only the housing rules replace it, because they also look at other
  // returns.
  bool exists = A.C->Count() > 0;
  switch (A.Rule) {
    case TAnnexRule::Free:
      break;
    case TAnnexRule::Once:
      enabled = A.C->Count() == 0;
      break;
    case TAnnexRule::WithPITB:
      enabled = Held(K.PITB) > 0;
      break;
    case TAnnexRule::PITZ:
      // PITZ needs at least one PITB and may be held once: with PITB 2 and PITZ 0 it is open, with
      // PITB 0 or PITZ 1 it is closed.
      enabled = Held(K.PITB) >= 1 && Held(K.PITZ) == 0;
      break;
    case TAnnexRule::Transfer:
      // The two transfer forms exclude each other, so holding one of either kind closes both
      // offers.
      enabled = Held(K.USPW1) == 0 && Held(K.USPW2) == 0;
      break;
    case TAnnexRule::HousingD:
      enabled = H.EnabledD, exists = H.ExistsD;
      break;
    case TAnnexRule::Housing2K:
      enabled = H.Enabled2K, exists = H.Exists2K;
      break;
  }
  return Leaf(A.C, Qualifier, Kogo, enabled, exists);
}

// Housing annexes are shared by the spouses, so several branches of AnnexOffers caption them as
// common instead of naming a person.
bool IsHousing(const TAnnex& A) { return A.Rule == TAnnexRule::HousingD || A.Rule == TAnnexRule::Housing2K; }

// A joint PIT-36's group of an annex of one person.
TFormulStructure PersonGroup(const TAnnex& A, TPIT36* F) {
  // Repeats the rules of AnnexOffer with counts per person and does not read A.Rule. A new
  // personal annex with a limit has to be added here too, or it ends up always enabled. Example:
  // if only the taxpayer has a PITB, PITZ is open for the taxpayer and closed for the spouse, and
  // the group stays enabled.
  auto enabled = [&](TKogoDanePIT p) {
    TFormulCollection* c = A.C;
    if (c == F->PITZCollection) {
      return F->PITBCollection->GetCountKogoDanePIT(p) >= 1 && c->GetCountKogoDanePIT(p) == 0;
    }
    if (c == F->PITBRCollection) return F->PITBCollection->GetCountKogoDanePIT(p) > 0;
    if (c == F->PITMCollection || c == F->PITTPCollection) return c->GetCountKogoDanePIT(p) == 0;
    return true;
  };
  return Group(A.C, F->Kogo(), enabled(kogo_podatnika), enabled(kogo_malzonka));
}

void AnnexOffers(TRozliczenie* R, TPITFormul* Formul, TList& Pod, TList& Mal) {
  const auto kind = R->RodzajRozliczenia();
  const bool noSmallReturns = kind == rrOsobySamotnieWychowujacejDziecko || kind == rrMalzonkowRazem;
  // A single parent's or joint settlement gets no annexes for these three forms, matching the form
  // offers, which leave them out there as well.
  if (noSmallReturns && (dynamic_cast<TPIT36L*>(Formul) || dynamic_cast<TPIT16A*>(Formul) ||
                         dynamic_cast<TPIT19A*>(Formul))) {
    return;
  }
  TFormCollections K;
  std::vector<TAnnex> seq = AnnexSequence(Formul, K);
  if (seq.empty()) return;
  if (noSmallReturns && K.PIT28B) {
    // PIT28B is dropped for the same two kinds of settlement. It is matched by its address in K,
    // so the other entries keep their order.
    std::erase_if(seq, [&](const TAnnex& a) { return a.C == K.PIT28B; });
  }
  // Computed once, after K is filled, and shared by both housing entries.
  const THousing H = Housing(R, Formul, K);
  const TKogoDanePIT kogo = Formul->Kogo();
  // The offer takes the person of the form itself, whichever list it is put into.
  auto offer = [&](const TAnnex& a, const QString& q) { return AnnexOffer(a, K, H, kogo, q); };

  switch (kind) {
    case rrPodatnika:
    case rrOsobySamotnieWychowujacejDziecko:
      for (const TAnnex& a : seq) Pod.push_back(offer(a, QString()));
      return;
    case rrMalzonkowOsobno:
      // Spouses settling separately get the same offers in both lists, and only the housing
      // annexes are marked as common.
      for (TList* list : {&Pod, &Mal}) {
        for (const TAnnex& a : seq) list->push_back(offer(a, IsHousing(a) ? kWspolny : QString()));
      }
      return;
    case rrMalzonkowRazem:
      break;
    default:
      return;
  }

  // A joint return belongs to both spouses, so the same offer appears under each of them.
  auto both = [&](const TFormulStructure& s) {
    Pod.push_back(s);
    Mal.push_back(s);
  };
  if (dynamic_cast<TPIT37*>(Formul)) {
    for (const TAnnex& a : seq) both(offer(a, kWspolny));
  } else if (auto* f = dynamic_cast<TPIT36*>(Formul)) {
    // This list sets the order of the personal groups, which differs from the order in the
    // sequence. Together with the passes before and after it, it must cover the whole sequence: an
    // annex added only to AnnexSequence would not be offered on a joint PIT-36.
    const std::vector<TFormulCollection*> personal = {f->PITBCollection,  f->PITZCollection,  f->PITBRCollection,
                                                      f->PITZGCollection, f->PITDSCollection, f->PITMCollection,
                                                      f->SPRMTCollection, f->PITTPCollection, f->SSERCollection};
    // Each collection in the list above is also in the PIT-36 sequence, so the Free entry at the
    // end is only a fallback.
    auto find = [&](TFormulCollection* c) {
      for (const TAnnex& a : seq) {
        if (a.C == c) return a;
      }
      return TAnnex{c, TAnnexRule::Free};
    };
    // First pass: the shared annexes, PITO and the housing ones, go before the personal groups.
    for (const TAnnex& a : seq) {
      if (a.C == f->PITOCollection || IsHousing(a)) both(offer(a, kWspolny));
    }
    for (TFormulCollection* c : personal) both(PersonGroup(find(c), f));
    // Last pass: the closing annexes, kept in the order TransferAndReceipt gave them.
    for (const TAnnex& a : seq) {
      if (a.C == f->ORDZUCollection || a.C == f->USPW1Collection || a.C == f->USPW2Collection || a.C == f->UPOCollection) {
        both(offer(a, kWspolny));
      }
    }
  } else if (dynamic_cast<TPIT38*>(Formul) || dynamic_cast<TPIT39*>(Formul) || dynamic_cast<TPITCFC*>(Formul) ||
             dynamic_cast<TPIT28*>(Formul)) {
    const bool pit28 = dynamic_cast<TPIT28*>(Formul) != nullptr;
    // UPO is common to both spouses, and so are the housing annexes of PIT-28; the remaining
    // annexes name the person whose list they are in.
    auto qualifier = [&](const TAnnex& a, const QString& person) {
      if (a.C == K.UPO || (pit28 && IsHousing(a))) return kWspolny;
      return person;
    };
    for (const TAnnex& a : seq) Pod.push_back(offer(a, qualifier(a, QStringLiteral("podatnika"))));
    const QString spouse = pit28 ? QStringLiteral("małżonka") : kMalzonka;
    for (const TAnnex& a : seq) Mal.push_back(offer(a, qualifier(a, spouse)));
  } else if (dynamic_cast<TSSER*>(Formul)) {
    for (const TAnnex& a : seq) Pod.push_back(offer(a, QStringLiteral("podatnika")));
    for (const TAnnex& a : seq) Mal.push_back(offer(a, QStringLiteral("małżonka")));
  } else if (dynamic_cast<TZAP3*>(Formul) || dynamic_cast<TPITOP*>(Formul)) {
    for (const TAnnex& a : seq) Pod.push_back(offer(a, kWspolny));
    for (const TAnnex& a : seq) Mal.push_back(offer(a, kWspolny));
  } else if (dynamic_cast<TPIT11*>(Formul)) {
    for (const TAnnex& a : seq) Pod.push_back(offer(a, QString()));
    for (const TAnnex& a : seq) Mal.push_back(offer(a, QString()));
  }
}

}  // namespace

// Appends two entries to Value without clearing it. They are there even when nothing can be
// offered, so a caller finds both groups after each call.
void BuildFormulStructure(TRozliczenie* Rozliczenie, TPITFormul* Formul, TFormulStructureArray& Value) {
  Value.push_back(TFormulStructure::Create(kPodatnika, QString(), kogo_podatnika, true, nullptr, {}, false));
  Value.push_back(TFormulStructure::Create(kMalzonka, QString(), kogo_podatnika, true, nullptr, {}, false));
  // The references are taken only after both entries are in place, because push_back may move the
  // array and leave an earlier reference dangling.
  TList& pod = Value[Value.size() - 2].SubFormuls;
  TList& mal = Value[Value.size() - 1].SubFormuls;
  if (!Rozliczenie) return;
  const auto kind = Rozliczenie->RodzajRozliczenia();
  if (kind != rrPodatnika && kind != rrOsobySamotnieWychowujacejDziecko && kind != rrMalzonkowRazem &&
      kind != rrMalzonkowOsobno) {
    return;
  }
  // With a form in hand only its annexes are offered, never further forms.
  if (Formul) {
    AnnexOffers(Rozliczenie, Formul, pod, mal);
    return;
  }
  switch (kind) {
    case rrMalzonkowRazem:
      // Only the taxpayer's list is filled; the spouse's offers are inside the groups and the
      // spouse's own list stays empty.
      JointFormOffers(Rozliczenie, pod);
      break;
    case rrMalzonkowOsobno:
      PersonFormOffers(Rozliczenie, false, true, kogo_podatnika, pod);
      PersonFormOffers(Rozliczenie, false, true, kogo_malzonka, mal);
      break;
    default:
      // Reached only for a single person or a single parent, as other kinds returned above. The
      // whole settlement is counted, and the spouse's list stays empty.
      PersonFormOffers(Rozliczenie, kind == rrOsobySamotnieWychowujacejDziecko, false, kogo_podatnika, pod);
  }
}

bool AnySubFormulEnabled(const TFormulStructureArray& Value) {
  // Checks the first two entries, the person groups that BuildFormulStructure adds to an empty
  // array, and only their direct children. Nested offers need no deeper search, since Group is
  // enabled whenever one of its children is.
  for (size_t i = 0; i < Value.size() && i < 2; ++i) {
    for (const TFormulStructure& s : Value[i].SubFormuls) {
      if (s.Enabled) return true;
    }
  }
  return false;
}

// True when every return that holds a housing annex has the class and the person of Formul, or
// when none holds one. Both counts are reset first, so they are 0 when an argument is null.
bool HousingAnnexesAllowed(TRozliczenie* Rozliczenie, TPITFormul* Formul, int& PITDCount, int& PIT2KCount) {
  PITDCount = 0;
  PIT2KCount = 0;
  if (!Rozliczenie || !Formul) return false;
  struct TNoted {
    int Kind;
    TKogoDanePIT Kogo;
  };
  std::vector<TNoted> noted;
  TFormulCollection* returns[] = {Rozliczenie->PIT37Collection(), Rozliczenie->PIT36Collection(),
                                  Rozliczenie->PIT28Collection()};
  // The index doubles as TNoted::Kind (0 for PIT-37, 1 for PIT-36, 2 for PIT-28), so the order of
  // the array and the class tests below must agree.
  for (int k = 0; k < 3; ++k) {
    TPITFormul* first = First(returns[k]);
    if (!first) continue;
    const int d = Held(PITDOf(first));
    const int k2 = Held(PIT2KOf(first));
    // Totals over all three kinds, including the return in hand. They are complete before the
    // check below can refuse, so they are valid with either result.
    PITDCount += d;
    PIT2KCount += k2;
    if (d > 0 || k2 > 0) noted.push_back({k, first->Kogo()});
  }
  for (const TNoted& n : noted) {
    // Example: the taxpayer's PIT-37 holds one PITD. For a PIT-28 the class differs, so the result
    // is false with PITDCount 1; for that PIT-37 itself the result is true with the same count. A
    // spouse's PIT-37 is refused because the person differs.
    const bool sameClass = (n.Kind == 0 && dynamic_cast<TPIT37*>(Formul)) ||
                           (n.Kind == 1 && dynamic_cast<TPIT36*>(Formul)) ||
                           (n.Kind == 2 && dynamic_cast<TPIT28*>(Formul));
    if (!sameClass || Formul->Kogo() != n.Kogo) return false;
  }
  return true;
}
