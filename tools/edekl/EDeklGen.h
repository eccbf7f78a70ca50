#pragma once

// The program's own e-declaration files, made at build time: the schema of
// every form it sends and of every annex, a preview stylesheet per form, the
// binding definitions (from the schemas through the skeleton tool, completed
// by rule and by the hand-written scripts of this folder), the office-head
// code-list schemas and the schema archive. The forms' and annexes' schemas
// are the program's own (namespaces under the host "koltar2017.invalid");
// they import the Ministry's common types (etd) by the Ministry's address,
// which the archive and the catalog resolve to the official files carried in
// resources/src/official.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class TMRVXSDXML;

namespace edekl {

inline constexpr char kHost[] = "http://koltar2017.invalid/edeklaracje/";
inline constexpr char kDataText[] = "2017-12-01 12:00";
// The Ministry's common types and the address the schemas import them from.
inline constexpr char kEtdNamespace[] = "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
inline constexpr char kEtdLocation[] =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/StrukturyDanych_v4-0E.xsd";
// The authorisation data appended as the last child of "Deklaracja".
inline constexpr char kPodpisNamespace[] = "http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/";

// The official files of resources/src/official that the archive carries and
// the generated schemas import (directly or through each other).
QStringList PlikiUrzedowe();

// ---- Tax offices -------------------------------------------------------------------------

// The program's renditions of the three office-head code-list schemas, by
// file name (no official file is available), from the program's one office
// table: the Ministry's code list of offices in `officialDir`, each head's
// title as the dictionaries write it.
QList<QPair<QString, QByteArray>> SchematyKodow(const QString& officialDir);
// The archive's entries: the head code lists, then the official files of
// `officialDir` under their official names; raises std::runtime_error when
// an official file cannot be read.
QList<QPair<QString, QByteArray>> PlikiArchiwum(const QString& officialDir);

// The schema archive: "HTA01", the entries, the index lines and the index
// length in six digits.
QByteArray PiszHTA(const QList<QPair<QString, QByteArray>>& files);

// ---- Forms -------------------------------------------------------------------------------

struct TPozycja {
  QString Symbol;   // box symbol as the form-data text names it ("20", "20a", "6")
  QString Element;  // the element's box number as the form prints it ("20", "148c"); Symbol when empty
  QString Typ;      // type word of the binding rows; "Wybor" for a group of check boxes
  QString Opis;     // caption (the member the row binds)
  int Opcje = 0;    // options of a check-box group
  QString Nazwa() const { return QStringLiteral("P_") + (Element.isEmpty() ? Symbol : Element); }
};

// The address boxes of the taxpayer (the fields of etd:TAdresPolski and
// etd:TAdresZagraniczny, by element name), read from the rows bound to the
// person's address; empty when the form has none.
using TAdres = QMap<QString, QString>;


// One repeated section of an annex: the group element `Nazwa` ("P_D") is
// written once per block, in the form's order; block b's boxes are
// `Pola[k].Symbole[b]`, written as the group's child `Pola[k].Element`.
struct TPoleGrupy {
  QString Element;         // "P_D1"
  TPozycja Wzor;           // type and caption of the box
  QStringList Symbole;     // the box of each block
};
struct TGrupa {
  QString Nazwa;           // "P_D"
  QList<TPoleGrupy> Pola;
  int Bloki() const { return Pola.isEmpty() ? 0 : int(Pola.first().Symbole.size()); }
};

// An annex an e-declaration carries: found among the main form's attached
// forms by its form symbol, written as the element `Element` under
// "Zalaczniki" up to `Najwiecej` times.
struct TZalacznik {
  QString SymbolFormy;  // "PITO_22A"
  QString Tabela;
  QString Wariant;
  QString Element;      // "PIT_O"
  int Najwiecej = 1;
  QList<TPozycja> Pozycje;
  QSet<QString> Symbole;
  // The annex's own header: "PIT/O", "PIT/O (22)", its schema version and
  // variant.
  QString Kod, KodSystemowy, WersjaSchemy, WariantFormularza;
  // The boxes of its taxpayer's (and spouse's) identification, "" for none.
  QString Id, Nazwisko, Imie, DataUr, IdM, NazwiskoM, ImieM, DataUrM;
  // Repeated sections: a group element ("P_D") per block of boxes.
  QList<TGrupa> Grupy;

  // Each annex has a schema file and a namespace of its own.
  QString Prefix() const { return QStringLiteral("z") + Element.toLower().remove(u'_'); }
  QString Namespace() const;
  QString SchemaFile() const { return QStringLiteral("Zalacznik_") + SymbolFormy + QStringLiteral(".xsd"); }
  // The annex's document element as the official files name it
  // ("Zalacznik_PIT_O", "Zalacznik_ORD-ZU").
  QString NazwaElementu() const;
  bool MaMalzonka() const { return !IdM.isEmpty(); }
};


struct TFormularz {
  QString Symbol;        // definition symbol ("PIT37_24")
  QString Tabela;        // binding table file
  QString Wariant;
  QString Kod;           // KodFormularza text ("PIT-37")
  QString KodSystemowy;  // "PIT-37 (24)"
  QString WersjaSchemy;
  QString WariantFormularza;
  QString Id, Nazwisko, Imie, DataUr, Rok, Urzad, Cel;  // boxes, "" for none
  // The spouse's identifier, surname, first name and birth date of a joint
  // return; empty when the form has no spouse.
  QString IdM, NazwiskoM, ImieM, DataUrM;
  bool UrzadNaczelnik = false;  // the office box names the head of the office
  bool BezPodpisu = false;
  QString Opis;
  QList<TPozycja> Pozycje;   // detailed boxes
  QSet<QString> Symbole;     // every box symbol of the form's rows
  TAdres Adres;              // the taxpayer's address boxes
  QList<TZalacznik> Zalaczniki;

  QString Namespace() const;
  QString SchemaFile() const { return Symbol + QStringLiteral(".xsd"); }
  QString StylesheetFile() const { return Symbol + QStringLiteral(".xsl"); }
  bool MaDzieci() const { return Symbol.startsWith(QStringLiteral("PITWZ")); }
};

// The form list; raises std::runtime_error naming the line it cannot read.
QList<TFormularz> CzytajFormularze(const QString& text);

// Fills the form's boxes from the text of its binding table.
void CzytajPozycje(TFormularz& form, const QString& tableName, const QByteArray& tableText);

// The annexes of the definitions ("definition | annex symbol | table |
// variant | element | most | form code"), by definition; raises std::runtime_error
// naming the line it cannot read.
QMap<QString, QList<TZalacznik>> CzytajZalaczniki(const QString& text);
// Fills the annex's boxes from the text of its binding table.
void CzytajPozycje(TZalacznik& annex, const QByteArray& tableText);
// Every box symbol of the form and its annexes (what its scripts may read).
QSet<QString> WszystkieSymbole(const TFormularz& form);

// The hand-written scripts of one definition.
struct TSkryptyReczne {
  QStringList Biblioteka;
  QList<QPair<QString, QString>> Wartosci;
  QList<QPair<QString, QString>> Warunki;
};
QMap<QString, TSkryptyReczne> CzytajSkrypty(const QString& text);

QByteArray SchematFormularza(const TFormularz& form);
QByteArray SchematZalacznika(const TZalacznik& annex);
QByteArray ArkuszFormularza(const TFormularz& form);

// The binding definition (UTF-8 document) of the form from its schema in
// `schemaDir`. False with `error`.
bool ZrobDefinicje(const TFormularz& form, const QString& schemaDir, const QString& library,
                   const TSkryptyReczne& hand, QByteArray& definition, QString& error);

// The resource text of a definition: "zipdeflate:" and a zlib stream of its
// outer text (one character per byte, Windows-1250) in UTF-16LE.
QByteArray SpakujDefinicje(const QByteArray& definition);

// A representative form-data text of the form (for the tests and the
// benchmark): the identification (with the spouse's when `spouse`), the
// office by name, a correction, a value in every detailed box, every annex
// once and a repeatable one twice, and for PIT-WZ an annex of two children.
QStringList TekstPrzykladowy(const TFormularz& form, bool spouse = true);

// ---- Lint --------------------------------------------------------------------------------

// Problems of a definition's scripts: a condition script whose first
// character is "0" or "1" but which is longer than that character (the
// interpreter reads only it), a box read that the form's rows lack, a value
// entry missing for a schema element or attribute, or empty for a node that
// is not a "P_" box.
QStringList Lint(const TMRVXSDXML& model, const QSet<QString>& symbols);

// The boxes a script reads by literal symbol.
QStringList PolaSkryptu(const QString& script);

// The forms of formularze.txt with their boxes and annexes read from their
// tables (the folder's own, else the binding tables); raises
// std::runtime_error when a file cannot be read.
QList<TFormularz> Formularze(const QString& sourceDir, const QString& tablesDir);

// The official folder beside the generator's sources (resources/src/official).
QString FolderUrzedowy(const QString& sourceDir);

// For the tests and benchmarks that read the generated schemas with libxml2
// directly: the Ministry's addresses of the common types resolve to the
// official files of `officialDir` through their catalog, and nothing is
// fetched. Loaded once per process; false when the catalog is not read.
bool KatalogUrzedowy(const QString& officialDir);

// Generates everything into `outDir`, the official files copied from
// `officialDir` (FolderUrzedowy when empty): returns the problems (empty on
// success).
QStringList Generuj(const QString& sourceDir, const QString& tablesDir, const QString& outDir,
                    const QString& officialDir = QString());

}  // namespace edekl
