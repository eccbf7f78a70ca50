#pragma once

// The form manifest: the boxes each document symbol binds, in binding
// order, each box once; what the form pages and their control layouts are
// drawn from (tools/formdump writes it, tools/gen_formpages reads it).
//
// Manifest text: a line "form<TAB>symbol<TAB>name", then one line per box
// with the fields of TManifestItem in their order, separated by tabs (tabs
// and line breaks inside a field become spaces; lists are joined by "|";
// empty fields stay empty).

#include <QString>
#include <QStringList>

#include <vector>

struct TManifestItem {
  int NrPola = 0;
  QString Symbol;
  QString UserSymbol;
  QString Analytic;
  QString TypeWord;      // the last part of the analytic ("Kwota", "Tekst", ...)
  QString Parent;        // the symbol of the owning box (of the choice, for an
                         // option box); empty at top level
  QString Person;        // "P" taxpayer, "M" spouse, empty: the form's own
  QString Section;       // the short caption of the binding section
  QString Caption;
  QStringList Choices;   // the options of a choice: "userSymbol=caption"
  bool Result = false;   // a box the calculation fills
};

struct TManifest {
  QString Symbol;
  QString Name;
  std::vector<TManifestItem> Items;
};

QString ManifestText(const TManifest& manifest);
// A box of a form the document shares with another, whose manifest names
// its boxes under that one's first member: `analytic` under the
// document's own first member `member` (unchanged when already so).
// False for a box of the other form alone (a member named after it, as
// "PIT37_..."): the document has no such box.
bool AnalyticOfMember(QString& analytic, const QString& member);
// Reads a manifest text back; false on a malformed line (`error` tells it).
bool ReadManifest(const QString& text, TManifest& manifest, QString* error = nullptr);
