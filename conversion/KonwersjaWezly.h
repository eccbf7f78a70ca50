#pragma once

// Small look-ups over the calculation trees that the conversion's parts
// share: a node by member path, the two person columns of a pair section,
// an annex list, a form's annexes and the top-level forms of a person.

#include "engine/TKogoDane.h"

#include <QLatin1StringView>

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

}  // namespace Konwersja
