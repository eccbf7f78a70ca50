/*
 * Gives the sections of a tax-scale return two kinds of help: asking the return above a node, and
 * finding nodes below a root by member name. The name searches all end in one recursive walk,
 * SzukajWielu, which either gathers every match or stops at the first ones. While the tree's
 * settings report the lookup cache active, complete match lists are kept there per root and name,
 * so single-name and many-name searches share their answers. ZnajdzPierwszePola always walks. The
 * column helpers build on the same search and pass nullptr along instead of failing.
 */
#include "forms/pit36/TPITSkala_Pomocnicze.h"

#include "engine/NodeKind.h"
#include "engine/TFormulDataList.h"
#include "engine/TFormulKogoData.h"
#include "engine/TFormularz.h"
#include "engine/TGlobalSettings.h"
#include "forms/pit36/TPITSkala.h"

namespace PITSkala {

bool JestPIT37(const TFormNode* pNode) {
  TPITSkala* form = PITSkalaZKontekstu(pNode);
  return form && form->JestPIT37();
}

bool JestWybranyPIT36(const TFormNode* pNode) {
  TPITSkala* form = PITSkalaZKontekstu(pNode);
  return form && form->JestWybranyPIT36();
}

bool PolaMalzonkaDozwolone(const TFormNode* pNode) {
  TPITSkala* form = PITSkalaZKontekstu(pNode);
  return form && form->WypelnianiePolMalzonkaDozwolone();
}

// The owner test comes first, so the owner's column is open even outside a tax-scale return, where
// PolaMalzonkaDozwolone gives false. A null column counts as closed.
bool KolumnaOtwarta(const TFormulKogoData* pKolumna) {
  return pKolumna && (pKolumna->PodatnikOnForm() || PolaMalzonkaDozwolone(pKolumna));
}

void KomunikatDanychMalzonka(TFormNode* pBox) {
  if (TPITSkala* form = PITSkalaZKontekstu(pBox)) form->KomunikatDanychMalzonka(pBox);
}

void AddMessages(TFormNode* pNode) {
  if (TPITSkala* form = PITSkalaZKontekstu(pNode)) form->AddMessages(pNode);
}

namespace {

// Depth first below pNode; annex lists and forms are not entered. A node of
// name pMembers[i] goes to pAll[i] (pAll set), or becomes pFirst[i] when that
// is still empty (pFirst set; *pLeft counts the names not yet found and the
// walk ends at 0).
bool SzukajWielu(const TFormNode* pNode, const QString* pMembers, std::size_t pCount, std::vector<TFormNode*>* pAll,
                 TFormNode** pFirst, std::size_t* pLeft) {
  // Callers set either pAll or pFirst. With pAll null the code writes through pFirst and pLeft
  // untested, so both must then be given.
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TFormNode* child = pNode->GetChilds(i);
    // Every form keeps an update queue: the cast is asked of those nodes
    // only, and of nodes with children (a leaf is not entered anyway).
    if (child->HasRegisterChanges() && IsNodeOfKind<TFormularz>(child)) continue;
    // A nested form has been passed over before this point, so not even its own name can match.
    const QString& name = child->MemberName();
    // Each node goes to one slot at most. Were a name given twice, its second slot would stay
    // empty and, in first-match mode, the count would never reach 0, so the whole tree would be
    // walked.
    for (std::size_t j = 0; j < pCount; ++j) {
      if (name != pMembers[j]) continue;
      if (pAll) {
        pAll[j].push_back(child);
      } else if (!pFirst[j]) {
        pFirst[j] = child;
        if (--*pLeft == 0) return true;
      }
      break;
    }
    // The name was compared before this test, so an annex list can itself be a match; only its
    // items are left out. A matched node is entered too, and matches nested in it follow it in the
    // result.
    if (child->ChildCount() == 0 || IsNodeOfKind<TFormulDataList>(child)) continue;
    if (SzukajWielu(child, pMembers, pCount, pAll, pFirst, pLeft)) return true;
  }
  return false;
}

// The walk for one name: every match into pAll, or the first into *pFirst.
bool Szukaj(const TFormNode* pNode, const QString& pMember, std::vector<TFormNode*>* pAll, TFormNode** pFirst) {
  std::size_t left = 1;
  return SzukajWielu(pNode, &pMember, 1, pAll, pFirst, &left);
}

// Used only by its address, which marks the entries of these searches in the store; the value is
// not read.
const char kSzukajLookup = 0;

// Every match below pRoot in search order, remembered by the tree until its
// shape changes.
const std::vector<TFormNode*>* Wszystkie(const TFormNode* pRoot, const QString& pMember) {
  // A nullptr result means that the cache is not in use, not that nothing was found; a name
  // without matches gives an empty vector.
  TGlobalSettings* gs = pRoot->GlobalSettings();
  if (!gs || !gs->LookupCacheActive()) return nullptr;
  if (const std::vector<TFormNode*>* known = gs->FindLookup(&kSzukajLookup, pRoot, pMember)) return known;
  std::vector<TFormNode*> all;
  Szukaj(pRoot, pMember, &all, nullptr);
  // An empty list is stored too, so a missing name costs one walk only. The vector is moved away
  // here, which is why the answer is then fetched from the store.
  gs->StoreLookup(&kSzukajLookup, pRoot, pMember, std::move(all));
  return gs->FindLookup(&kSzukajLookup, pRoot, pMember);
}

}  // namespace

TFormNode* ZnajdzPole(const TFormNode* pRoot, const QString& pMember) {
  if (!pRoot) return nullptr;
  // The list is in search order, so its front is the first match. With the cache active even this
  // request gathers all matches once, and ZnajdzPola can then use the same entry.
  if (const std::vector<TFormNode*>* all = Wszystkie(pRoot, pMember)) return all->empty() ? nullptr : all->front();
  TFormNode* found = nullptr;
  Szukaj(pRoot, pMember, nullptr, &found);
  return found;
}

void ZnajdzPola(const TFormNode* pRoot, const QString& pMember, std::vector<TFormNode*>& pResult) {
  if (!pRoot) return;
  if (const std::vector<TFormNode*>* all = Wszystkie(pRoot, pMember)) {
    // Appends without clearing, so a caller can collect the matches of several roots in one
    // vector; ZnajdzPolaWielu clears instead.
    pResult.insert(pResult.end(), all->begin(), all->end());
    return;
  }
  Szukaj(pRoot, pMember, &pResult, nullptr);
}

void ZnajdzPolaWielu(const TFormNode* pRoot, const QString* pMembers, std::size_t pCount,
                     std::vector<TFormNode*>* pResult) {
  for (std::size_t j = 0; j < pCount; ++j) pResult[j].clear();
  if (!pRoot || pCount == 0) return;
  TGlobalSettings* gs = pRoot->GlobalSettings();
  const bool pamietaj = gs && gs->LookupCacheActive();
  if (pamietaj) {
    // Remembered answers serve when every name has one.
    std::size_t j = 0;
    for (; j < pCount; ++j) {
      const std::vector<TFormNode*>* known = gs->FindLookup(&kSzukajLookup, pRoot, pMembers[j]);
      if (!known) break;
      pResult[j].assign(known->begin(), known->end());
    }
    if (j == pCount) return;
    // The walk below appends for every name, so a partly copied answer must go first. With three
    // names of which only the third is unknown, j stops at 2, slots 0 and 1 are emptied, and the
    // walk fills all three; otherwise the first two would hold each match twice.
    for (std::size_t i = 0; i < j; ++i) pResult[i].clear();
  }
  SzukajWielu(pRoot, pMembers, pCount, pResult, nullptr, nullptr);
  if (pamietaj) {
    for (std::size_t j = 0; j < pCount; ++j) gs->StoreLookup(&kSzukajLookup, pRoot, pMembers[j], pResult[j]);
  }
}

void ZnajdzPierwszePola(const TFormNode* pRoot, const QString* pMembers, std::size_t pCount, TFormNode** pResult) {
  // The walk writes only to empty slots: an old pointer left here would hide the real match and
  // keep the count above 0.
  for (std::size_t j = 0; j < pCount; ++j) pResult[j] = nullptr;
  if (!pRoot || pCount == 0) return;
  std::size_t left = pCount;
  SzukajWielu(pRoot, pMembers, pCount, nullptr, pResult, &left);
}

// Goes by the owner flag and not by child position, so children of other kinds may stand between
// the columns. For k = 2 it takes the first person section whose flag is false.
TFormNode* KolumnaPary(const TFormNode* pPara, int k) {
  if (!pPara || (k != 1 && k != 2)) return nullptr;
  for (int i = 0; i < pPara->ChildCount(); ++i) {
    auto* column = NodeCast<TFormulKogoData>(pPara->GetChilds(i));
    if (column && column->PodatnikOnForm() == (k == 1)) return column;
  }
  return nullptr;
}

TFormNode* PoleKolumny(const TFormNode* pForm, const QString& pPara, int k, const QString& pMember) {
  if (!pForm) return nullptr;
  return ZnajdzPole(KolumnaPary(pForm->FindMember(pPara), k), pMember);
}

QString OsobaDopelniacz(bool pPodatnik) {
  return pPodatnik ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka");
}

// pNode is dereferenced at once and must not be null, unlike the roots of the searches above.
QString OsobaKolumny(const TFormNode* pNode) {
  const TFormulKogoData* kolumna = pNode->GetContextClass<TFormulKogoData>();
  return kolumna ? kolumna->PodatnikCaption(dekDopKogoCzego) : QStringLiteral("podatnika");
}

QString OsobaMianownik(bool pPodatnik) {
  return pPodatnik ? QStringLiteral("podatnik") : QStringLiteral("ma\u0142\u017conek");
}

}  // namespace PITSkala
