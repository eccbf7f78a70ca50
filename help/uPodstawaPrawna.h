#pragma once

// Which passages of the law, or which help texts, concern a box or a
// questionnaire element, as one HTML page: the legal-basis page from the
// legal-basis passages and the ReferPodstawa references of the store, the
// help page from the help passages and the ReferPliki references. The
// caller names the element and lets the references and their conditions
// decide, or hands over its own list of passage GUIDs.
//
// Reads the store without locks and keeps nothing between calls; main
// thread only.

#include <QString>
#include <QStringList>

class TLegalTextStore;
class TLegalTextIndex;
namespace DataTransfer {
class IInterface;
}

// The page headers (the help one differs by two semicolons) and the end of
// both pages.
extern const QString kLegalBasisPageHeader;
extern const QString kHelpPageHeader;
extern const QString kPageFooter;

// The reference key of an element id ("N" + the second-to-last dotted part
// of a path, the GUID of a braced GUID, or the whole id) and whether the id
// is a path (only a path lets Condition clauses be evaluated).
QString ReferenceKeyOf(const QString& elemId, bool* isPath = nullptr);
// The box path of a condition: the element id without its last dotted part
// (the value type) and without its indexes in square brackets.
QString ConditionPathOf(const QString& elemId);
// Whether a Condition text offers its passage to the box path: with any
// "Nie dotyczy " clause, unless a "Nie dotyczy " clause names the path;
// otherwise when a "Dotyczy " clause names it. Clauses are separated by
// "; " and their paths compared whole.
bool ConditionIncludes(const QString& condition, const QString& path);
// The one dynamic condition in use, "Nie dotyczy PIT36PIT37.CzymJestem.PIT36.":
// true when the context is a PIT-36/PIT-37 form that is not a PIT-36 (a
// PIT-37 or undecided); false for any other text or context.
bool EvaluateDynamicCondition(const QString& condition, DataTransfer::IInterface* context);
// The lines of the list with every later line equal, ignoring letter case,
// to an earlier one left out.
QStringList RemoveDuplicateLines(const QStringList& lines);

// The pages from a list of passage GUIDs, one per line; empty when no
// passage is found.
QString BuildLegalBasisHtml(const TLegalTextStore& store, const QString& guids);
QString BuildHelpPageHtml(const TLegalTextStore& store, const QString& guids);
// The footnotes of the listed legal-basis passages (and the footnotes a
// single footnote refers to), separated by two breaks; empty when none.
QString BuildFootnotesHtml(const TLegalTextStore& store, const QString& guids);

// The legal-basis page and the help page of an element id, or of the
// passage GUID list `podstawaId` when it is not blank (the id is then not
// used); `context` answers dynamic conditions.
QString GetPodstawaPrawnaPage(const TLegalTextStore& store, const QString& elemId, const QString& podstawaId,
                              DataTransfer::IInterface* context);
QString GetPlikiPomocyPage(const TLegalTextStore& store, const QString& elemId, const QString& podstawaId,
                           DataTransfer::IInterface* context);
