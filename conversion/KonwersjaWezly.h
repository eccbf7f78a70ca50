#pragma once

// Small look-ups over the calculation trees that the conversion's parts
// share: a node by member path, the two person columns of a pair section,
// an annex list, a form's annexes and the top-level forms of a person.

#include "engine/TKogoDane.h"

#include <QLatin1StringView>
#include <QVariant>

#include <vector>

class TFormNode;
class TFormulDataList;
class TFormularzKogoData;
class TZestawFormularzy;

namespace Konwersja {

// The node the dotted member path names below pNode; nullptr when pNode is
// nullptr or a segment is missing.
TFormNode* Wezel(TFormNode* pNode, QLatin1StringView pPath);

// The person columns of a pair section: its children that belong to a
// person, in order.
std::vector<TFormNode*> Kolumny(TFormNode* pPara);
// The column at position pK (1 or 2); nullptr when there is none.
TFormNode* Kolumna(TFormNode* pPara, int pK);
// The column of person pKogo: the first column when it is that person's,
// else the second.
TFormNode* KolumnaOsoby(TFormNode* pPara, TKogoDane pKogo);

// The annex list at the member path below pNode (nullptr when there is none).
TFormulDataList* Lista(TFormNode* pNode, QLatin1StringView pPath);
// The items of a list, in order (none for nullptr).
std::vector<TFormNode*> Elementy(TFormulDataList* pLista);

// The person a node belongs to (kdUndef for a node that belongs to none).
TKogoDane KogoDane(TFormNode* pNode);

// The top-level forms of the tree, in list order.
std::vector<TFormularzKogoData*> Formularze(TZestawFormularzy* pZestaw);

// The check box or option at the path is ticked.
bool Zaznaczone(TFormNode* pNode, QLatin1StringView pPath);
// Ticks the check box or option at the path (nothing when there is none).
void Zaznacz(TFormNode* pNode, QLatin1StringView pPath);

// The value of one field into a field of the same kind (as a variant);
// nothing unless both are fields.
void KopiujWartosc(TFormNode* pZrodlo, TFormNode* pCel);

// The sum of two field values as variants: an unassigned value (an empty or
// disabled field) adds nothing, two give an unassigned value; amounts and
// numbers add as amounts, check boxes as "either".
QVariant SumaWariantow(const QVariant& pA, const QVariant& pB);

// A scale return whose kind choice is the PIT-36.
bool JestemPIT36(TFormNode* pSkala);

}  // namespace Konwersja
