#pragma once

// Small lookups shared by the sections of the tax-scale return: what the
// return above a node says of its kind and of spouse data, a box found by its
// member name below a section, the column of a per-person pair, the person
// words.

#include "engine/TFormNode.h"

#include <QString>

#include <cstddef>
#include <vector>

class TFormulKogoData;
class TPoleFormularza;
class TPITSkala;

namespace PITSkala {

// --- the return above a node (PITSkalaZKontekstu); outside a tax-scale
// return the predicates are false and the messages are not given.
// The return is a PIT-37 (TPITSkala::JestPIT37).
bool JestPIT37(const TFormNode* pNode);
// The return has its PIT-36 option selected (TPITSkala::JestWybranyPIT36).
bool JestWybranyPIT36(const TFormNode* pNode);
// Spouse data may be entered (TPITSkala::WypelnianiePolMalzonkaDozwolone).
bool PolaMalzonkaDozwolone(const TFormNode* pNode);
// The column is the form owner's, or spouse data may be entered.
bool KolumnaOtwarta(const TFormulKogoData* pKolumna);
// The return's spouse-data message on one box, and on every box below a node
// (TPITSkala::KomunikatDanychMalzonka, TPITSkala::AddMessages).
void KomunikatDanychMalzonka(TFormNode* pBox);
void AddMessages(TFormNode* pNode);

// The first descendant of pRoot (depth first, in child order) whose member
// name is pMember; the items of annex lists and other forms are not
// searched. nullptr when none (or pRoot is nullptr).
TFormNode* ZnajdzPole(const TFormNode* pRoot, const QString& pMember);
// Every such descendant, in the same order.
void ZnajdzPola(const TFormNode* pRoot, const QString& pMember, std::vector<TFormNode*>& pResult);
// ZnajdzPola of each of pCount names pMembers (distinct) at once, by one
// walk of the tree: pResult[i] gets the matches of pMembers[i] in the same
// order (pResult must hold pCount vectors; they are cleared first).
void ZnajdzPolaWielu(const TFormNode* pRoot, const QString* pMembers, std::size_t pCount,
                     std::vector<TFormNode*>* pResult);
// ZnajdzPole of each of pCount names pMembers (distinct) at once, by one
// walk of the tree that ends when every name is found: pResult[i] is the
// first match of pMembers[i] or nullptr. Nothing is remembered.
void ZnajdzPierwszePola(const TFormNode* pRoot, const QString* pMembers, std::size_t pCount, TFormNode** pResult);
// As ZnajdzPole, typed; nullptr when the node found is of another kind.
template <class T>
T* ZnajdzPoleTypu(const TFormNode* pRoot, const QString& pMember) {
  return dynamic_cast<T*>(ZnajdzPole(pRoot, pMember));
}

// Column k (1 or 2) of a per-person pair: column 1 is the child section
// marked as the form owner's (taxpayer-on-form), column 2 the other person
// section. nullptr for another k or when the pair has no such child.
TFormNode* KolumnaPary(const TFormNode* pPara, int k);
// The box pMember of column k of the form's pair pPara (a member name of the
// form). nullptr when any step is missing.
TFormNode* PoleKolumny(const TFormNode* pForm, const QString& pPara, int k, const QString& pMember);

// "podatnika" / "małżonka" and "podatnik" / "małżonek" by the column.
QString OsobaDopelniacz(bool pPodatnik);
QString OsobaMianownik(bool pPodatnik);
// "podatnika" / "małżonka" by the person column above the node; "podatnika"
// outside any column.
QString OsobaKolumny(const TFormNode* pNode);

}  // namespace PITSkala
