/*
 * Generates the e-declaration files of the program's tax forms: an XSD schema per form and annex,
 * an XSL preview, a packed definition with its scripts, and an archive of code lists. Formularze
 * reads the text lists and binding tables into TFormularz and TZalacznik values, and the schema
 * writers, the preview, the script rules and the sample data all take their boxes from these, so
 * an element name such as "P_45" comes out the same in each. Generuj runs the steps in order: the
 * schemas must be on disk before ZrobDefinicje, which builds its skeleton from them. Unreadable
 * input is thrown as an exception, while problems of a single definition are gathered as texts.
 */
#include "tools/edekl/EDeklGen.h"

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"
#include "tools/XSD2DigX.h"
#include "tools/bindgen/BindingTables.h"
#include "tools/gen_dict/CodeListSources.h"
#include "tools/gen_dict/OfficeTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <libxml/catalog.h>
#include <libxml/xmlIO.h>
#include <zlib.h>

#include <stdexcept>

namespace edekl {

namespace {

// The label is put into XML comments as well as into documentation and HTML, so it must not
// contain two hyphens in a row.
const char kLabel[] =
    "Koltar2017: własne odwzorowanie programu, wygenerowane przy budowie programu; nie jest plikiem Ministerstwa "
    "Finansów.";

QString Esc(const QString& text) { return text.toHtmlEscaped(); }

// Empty cells are kept, so a line with n bars always gives n + 1 cells and the callers can test
// the exact number of columns. A bar inside a cell cannot be written.
QStringList Cells(const QString& line) {
  QStringList cells = line.split(u'|');
  for (QString& c : cells) c = c.trimmed();
  return cells;
}

// Lines that are neither empty nor comments, with their numbers.
QList<QPair<int, QString>> DataLines(const QString& text) {
  QList<QPair<int, QString>> out;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString l = lines.at(i).trimmed();
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    // The number counts the lines of the original text, skipped ones included, so that Fail points
    // at the place an editor shows.
    out.append({i + 1, l});
  }
  return out;
}

// Never returns, so the callers may index the cells right after their check. The exception ends
// the whole run; Generuj turns its text into an entry of the list of problems.
[[noreturn]] void Fail(const QString& what, int line, const QString& why) {
  throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(what).arg(line).arg(why).toStdString());
}

// A "-" in the lists means that the form has no such box. From here on an empty string stands for
// that, and the writers test for it with isEmpty.
QString Box(const QString& cell) { return cell == u"-" ? QString() : cell; }

QByteArray Header(const QString& what) {
  // Both texts are put in by one call of arg, so a percent sign followed by a digit inside one of
  // them is not taken for a place to fill.
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- %1\n     %2 -->\n")
      .arg(QString::fromUtf8(kLabel), what)
      .toUtf8();
}

QString Documentation(const QString& indent) {
  return indent + QStringLiteral("<xsd:annotation>\n") + indent + QStringLiteral("  <xsd:documentation>") +
         Esc(QString::fromUtf8(kLabel)) + QStringLiteral("</xsd:documentation>\n") + indent +
         QStringLiteral("</xsd:annotation>\n");
}

const QString kEtdNs = QString::fromLatin1(kEtdNamespace);

QString CodeListNs(const QString& file) {
  QString base = file;
  // The name must end in a four-character extension: "KodyNaczelnikowUS_v2-1E.xsd" gives a
  // namespace ending in "kody/KodyNaczelnikowUS_v2-1E/". The version is thus part of the
  // namespace, and two versions of one list never share it.
  base.chop(4);  // ".xsd"
  return QString::fromLatin1(kHost) + QStringLiteral("kody/") + base + u'/';
}

// Writes one simple type that lists the values as enumerations. A value's second text becomes its
// documentation; without one the short form of the element is written. Both are escaped, since
// names may contain quotes or ampersands.
QByteArray CodeList(const QString& file, const QString& typeName, const QString& what,
                    const QList<QPair<QString, QString>>& values) {
  const QString ns = CodeListNs(file);
  const QString prefix = typeName == u"TKodUS" ? QStringLiteral("kus") : QStringLiteral("kns");
  QString s = QString::fromUtf8(Header(what));
  s += QStringLiteral(
           "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:%2=\"%1\" targetNamespace=\"%1\" "
           "elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\" version=\"1.0\" xml:lang=\"pl\">\n")
           .arg(ns, prefix);
  s += Documentation(QStringLiteral("  "));
  s += QStringLiteral("  <xsd:simpleType name=\"%1\">\n    <xsd:restriction base=\"xsd:normalizedString\">\n").arg(typeName);
  for (const auto& [value, doc] : values) {
    if (doc.isEmpty()) {
      s += QStringLiteral("      <xsd:enumeration value=\"%1\"/>\n").arg(Esc(value));
    } else {
      s += QStringLiteral(
               "      <xsd:enumeration value=\"%1\">\n        <xsd:annotation>\n"
               "          <xsd:documentation>%2</xsd:documentation>\n        </xsd:annotation>\n"
               "      </xsd:enumeration>\n")
               .arg(Esc(value), Esc(doc));
    }
  }
  s += QStringLiteral("    </xsd:restriction>\n  </xsd:simpleType>\n</xsd:schema>\n");
  return s.toUtf8();
}

// The XSD type of a box: the Ministry's elementary types, or an anonymous
// type where they have none.
QString TypSchematu(const TPozycja& p) {
  // The type word of the table row decides. A choice ("Wybor") does not come this far, as
  // BoxElement writes its type itself, and a row with an unknown or missing type word ends as
  // plain text.
  if (p.Typ == u"Kwota") return QStringLiteral("etd:TKwota2");
  if (p.Typ == u"Data") return QStringLiteral("etd:TData");
  if (p.Typ == u"Rok") return QStringLiteral("etd:TRok");
  if (p.Typ == u"Procent") return QStringLiteral("etd:TProcentowy");
  if (p.Typ == u"Logiczny") return QStringLiteral("etd:TWybor1");
  // A number box holds a whole number (a count, a number of months, a size).
  if (p.Typ == u"Liczba") return QStringLiteral("etd:TNaturalny");
  // The empty name tells BoxElement to write the anonymous type of TypWlasny in place of a type
  // attribute.
  if (p.Typ == u"Wyliczeniowy") return QString();
  return QStringLiteral("etd:TTekstowy");
}

// The anonymous type of a switch box (the number of the option chosen),
// which has no elementary type.
QString TypWlasny(const QString& in) {
  // positiveInteger begins at 1, so the type takes 1 to 99 and refuses a switch with nothing
  // chosen.
  return in + QStringLiteral("<xsd:simpleType>\n") + in +
         QStringLiteral("  <xsd:restriction base=\"xsd:positiveInteger\">\n") + in +
         QStringLiteral("    <xsd:maxInclusive value=\"99\"/>\n") + in + QStringLiteral("  </xsd:restriction>\n") + in +
         QStringLiteral("</xsd:simpleType>\n");
}

// Splits an option of a choice from its box: "11_2" is option 2 of box 11 and "11a_1" option 1 of
// box 11a.
const QRegularExpression kGroupedBox(QStringLiteral("^([0-9]+[a-z]?)_([0-9]+)$"));
// A box symbol begins with a digit. ReadBoxes passes over a row whose symbol does not, so such a
// row gives neither an element nor a known symbol.
const QRegularExpression kPlainSymbol(QStringLiteral("^[0-9]+[A-Za-z0-9_]*$"));

bool StrikeOut(const QString& symbol) {
  // The prefixes include the underscore, so "100" or "1000" remain ordinary boxes, while "600" and
  // "1234" have to match as a whole. ReadBoxes asks only after it has recorded the symbol, so
  // scripts may still read these boxes though they have no element.
  for (const char* p : {"100_", "101_", "102_", "110_", "111_"})
    if (symbol.startsWith(QLatin1String(p))) return true;
  return symbol == u"600" || symbol == u"1234";
}

}  // namespace

// ---- Tax offices -------------------------------------------------------------------------

QStringList PlikiUrzedowe() {
  // The order here is the order in the archive. Generuj picks KodyKrajow_v4-1E.xsd out of these
  // files by its name to build the country function, so that name has to stay in the list.
  return {QStringLiteral("KodyUrzedowSkarbowych_v3-0E.xsd"), QStringLiteral("KodyUrzedowSkarbowych_v4-0E.xsd"),
          QStringLiteral("KodyKrajow_v4-1E.xsd"), QStringLiteral("ElementarneTypyDanych_v4-0E.xsd"),
          QStringLiteral("StrukturyDanych_v4-0E.xsd")};
}

// Three versions of one list: the values are built once and written under three file names, each
// with its own namespace. A value joins the office code and the head's name in one text, "code -
// name", and has no separate documentation.
QList<QPair<QString, QByteArray>> SchematyKodow(const QString& officialDir) {
  QList<QPair<QString, QString>> heads;
  for (const gen_dict::TOfficialOffice& o :
       gen_dict::ReadOfficeCodeList(QDir(officialDir).filePath(QStringLiteral("KodyUrzedowSkarbowych_v4-0E.xsd"))))
    heads.append({o.Kod + QStringLiteral(" - ") + o.NazwaNaczelnik, QString()});
  const QString chiefs = QStringLiteral("Kody naczelników urzędów skarbowych (wersja %1) z tabeli urzędów programu (wykaz urzędów Ministerstwa).");
  QList<QPair<QString, QByteArray>> out;
  const auto add = [&](const char* file, const QString& what) {
    const QString f = QString::fromLatin1(file);
    out.append({f, CodeList(f, QStringLiteral("TKodNaczelnikaUS"), what, heads)});
  };
  add("KodyNaczelnikowUrzedowSkarbowych_v3-1E.xsd", chiefs.arg(QStringLiteral("3-1E")));
  add("KodyNaczelnikowUrzedowSkarbowych_v4-0E.xsd", chiefs.arg(QStringLiteral("4-0E")));
  add("KodyNaczelnikowUS_v2-1E.xsd", chiefs.arg(QStringLiteral("2-1E")));
  return out;
}

QList<QPair<QString, QByteArray>> PlikiArchiwum(const QString& officialDir) {
  QList<QPair<QString, QByteArray>> out = SchematyKodow(officialDir);
  for (const QString& name : PlikiUrzedowe()) {
    QFile f(QDir(officialDir).filePath(name));
    // A missing official file stops the run, because the archive and the folder of schemas would
    // otherwise lack something the generated schemas import.
    if (!f.open(QIODevice::ReadOnly))
      throw std::runtime_error(QStringLiteral("Nie można odczytać pliku urzędowego %1").arg(f.fileName()).toStdString());
    out.append({name, f.readAll()});
  }
  return out;
}

QByteArray PiszHTA(const QList<QPair<QString, QByteArray>>& files) {
  // Layout: the mark "HTA01", the files' bytes one after another, the index, and in the last six
  // characters the length of the index. A reader therefore starts from the end. With a first file
  // of 100 bytes the index says "name=5,100", and the second file starts at 105.
  QByteArray out("HTA01");
  QByteArray index;
  for (const auto& [name, bytes] : files) {
    // The offset is the size of the archive so far, so the index line has to be made before the
    // bytes are appended.
    index += name.toLatin1() + '=' + QByteArray::number(out.size()) + ',' + QByteArray::number(bytes.size()) + "\r\n";
    out += bytes;
  }
  out += index;
  // The length is padded with zeros to six digits; an index of a million bytes or more would no
  // longer fit the field.
  out += QByteArray::number(index.size()).rightJustified(6, '0');
  return out;
}

// ---- Forms -------------------------------------------------------------------------------

QString TZalacznik::NazwaElementu() const {
  // The official files write the tax-return annexes with "_", ORD-ZU and
  // PIT-R with their dash.
  if (Element == u"ORD_ZU") return QStringLiteral("Zalacznik_ORD-ZU");
  if (Element == u"PIT_R") return QStringLiteral("Zalacznik_PIT-R");
  return QStringLiteral("Zalacznik_") + Element;
}

// The namespace hangs on SymbolFormy alone. The annex's own schema, the import in the form's
// schema, the preview and the xmlns values of the scripts all take it from here, and they must
// agree to the letter for a document to validate.
QString TZalacznik::Namespace() const {
  return QString::fromLatin1(kHost) + QStringLiteral("zalaczniki/") + SymbolFormy + u'/';
}

QString TFormularz::Namespace() const { return QString::fromLatin1(kHost) + QStringLiteral("formularze/") + Symbol + u'/'; }

QList<TFormularz> CzytajFormularze(const QString& text) {
  QList<TFormularz> out;
  for (const auto& [nr, line] : DataLines(text)) {
    const QStringList c = Cells(line);
    // The number of columns is tested first, so c[14] is read only when it exists. Any word other
    // than "tak" or "nie" is refused, so a shifted column is noticed here and not in the generated
    // files.
    if ((c.size() != 16 && c.size() != 17) || (c[14] != u"tak" && c[14] != u"nie"))
      Fail(QStringLiteral("formularze.txt"), nr, QStringLiteral("16 albo 17 kolumn, dane autoryzujące \"tak\" albo \"nie\""));
    TFormularz f;
    f.Symbol = c[0];
    f.Tabela = c[1];
    f.Wariant = c[2];
    f.Kod = c[3];
    f.KodSystemowy = c[4];
    f.WersjaSchemy = c[5];
    f.WariantFormularza = c[6];
    f.Id = Box(c[7]);
    f.Nazwisko = Box(c[8]);
    f.Imie = Box(c[9]);
    f.DataUr = Box(c[10]);
    f.Rok = Box(c[11]);
    f.Urzad = Box(c[12]);
    // A mark before the box number says that the box names the head of the office: "N:8" gives box
    // 8 with UrzadNaczelnik set. ValueRule then asks for the code by the head's name, and the
    // sample data writes such a name.
    if (f.Urzad.startsWith(QStringLiteral("N:"))) {
      f.UrzadNaczelnik = true;
      f.Urzad = f.Urzad.mid(2);
    }
    f.Cel = Box(c[13]);
    f.BezPodpisu = c[14] == u"tak";
    f.Opis = c[15];
    // The seventeenth column, when present, gives the spouse's four boxes separated by commas.
    // None may be empty, so a filled IdM means that the other three are known too, and the writers
    // test IdM alone.
    if (c.size() == 17) {
      QStringList spouse = c[16].split(u',');
      for (QString& b : spouse) b = b.trimmed();
      if (spouse.size() != 4 || spouse.contains(QString()))
        Fail(QStringLiteral("formularze.txt"), nr, QStringLiteral("małżonek: identyfikator, nazwisko, imię, data urodzenia"));
      f.IdM = spouse[0];
      f.NazwiskoM = spouse[1];
      f.ImieM = spouse[2];
      f.DataUrM = spouse[3];
    }
    // These four cannot be missing. The birth date, the year and the purpose may be, and
    // SchematFormularza has a branch for each of them.
    if (f.Id.isEmpty() || f.Nazwisko.isEmpty() || f.Imie.isEmpty() || f.Urzad.isEmpty())
      Fail(QStringLiteral("formularze.txt"), nr, QStringLiteral("identyfikator, nazwisko, imię i urząd są wymagane"));
    out.append(f);
  }
  return out;
}

namespace {

// What one variant of a binding table gives the document.
struct TOdczyt {
  // Pozycje holds the boxes that get an element of their own, while Symbole holds each plain
  // symbol of the variant, those without an element included. Lint needs the wider set, since a
  // script may read a header box or an internal one.
  QList<TPozycja> Pozycje;
  QSet<QString> Symbole;
  TAdres Adres;
  QMap<QString, QStringList> Osoby;  // "NumerID", "Nazwisko", "Imie", "DataUr": the boxes in order
  QList<TGrupa> Grupy;
};

// These are the last parts of the member paths and also the keys of TAdres. ValueRule looks an
// element up under the same names, so they have to equal the element names of the address; the
// country is the exception, "KodKraju" in the document and "Kraj" here.
const QStringList kAdresPola{QStringLiteral("Kraj"),       QStringLiteral("Wojewodztwo"), QStringLiteral("Powiat"),
                             QStringLiteral("Gmina"),      QStringLiteral("Ulica"),       QStringLiteral("NrDomu"),
                             QStringLiteral("NrLokalu"),   QStringLiteral("Miejscowosc"), QStringLiteral("KodPocztowy"),
                             QStringLiteral("Poczta")};
// The identification fields by the member a row binds (its field or, where a
// table names none, its path).
const QMap<QString, QString> kOsobaPola{{QStringLiteral("NumerIdentyfikacyjnyOsobyFizycznej"), QStringLiteral("NumerID")},
                                        {QStringLiteral("Nazwisko"), QStringLiteral("Nazwisko")},
                                        {QStringLiteral("PierwszeImie"), QStringLiteral("Imie")},
                                        {QStringLiteral("DataUrodzenia"), QStringLiteral("DataUr")},
                                        {QStringLiteral("NumerID"), QStringLiteral("NumerID")},
                                        {QStringLiteral("Imie"), QStringLiteral("Imie")},
                                        {QStringLiteral("DataUr"), QStringLiteral("DataUr")},
                                        // ORD-ZU's persons
                                        {QStringLiteral("ORDZU_NumerID"), QStringLiteral("NumerID")},
                                        {QStringLiteral("ORDZU_NazwaPelnaNazwisko"), QStringLiteral("Nazwisko")},
                                        {QStringLiteral("ORDZU_NazwaSkrocPierwszeImie"), QStringLiteral("Imie")},
                                        {QStringLiteral("ORDZU_DataUrodzenia"), QStringLiteral("DataUr")}};

// The box number as the form prints it, from a row's printed symbol: "148c"
// and "37a" stay, "42.1" is box 42's part 1 ("42_1"), "151-152" is box 151;
// a text that is no box number ("skr.1/1", "3. Nr dok") gives none.
QString PrintedBox(const QString& user) {
  static const QRegularExpression plain(QStringLiteral("^[0-9]+[A-Za-z]?$"));
  static const QRegularExpression part(QStringLiteral("^([0-9]+)\\.([0-9]+)$"));
  static const QRegularExpression range(QStringLiteral("^([0-9]+)-[0-9]+$"));
  if (plain.match(user).hasMatch()) return user;
  if (const QRegularExpressionMatch m = part.match(user); m.hasMatch()) return m.captured(1) + u'_' + m.captured(2);
  if (const QRegularExpressionMatch m = range.match(user); m.hasMatch()) return m.captured(1);
  // ReadBoxes takes the empty answer as a sign that the form does not print the box, and drops it.
  return QString();
}

// Finds the group or appends a new one. The reference points into out.Grupy and holds only until
// another group is appended, so it is to be used at once and not kept.
TGrupa& GroupOf(TOdczyt& out, const QString& name) {
  for (TGrupa& g : out.Grupy)
    if (g.Nazwa == name) return g;
  out.Grupy.append(TGrupa{name, {}});
  return out.Grupy.last();
}

// The pattern counts only when the field is new: the first block met fixes the type and the
// caption, and later blocks merely add their symbols. As with GroupOf, the reference lasts until
// the next append to the same list.
TPoleGrupy& FieldOf(TGrupa& group, const QString& element, const TPozycja& pattern) {
  for (TPoleGrupy& f : group.Pola)
    if (f.Element == element) return f;
  group.Pola.append(TPoleGrupy{element, pattern, {}});
  return group.Pola.last();
}

// A check box bound with its printed label ("<box>_<option>" of a choice):
// a box of its own ("37", "37a": ticked or absent), an option of a printed
// choice ("11a_1", "E.29_2": the box "11a", "29" with its chosen option), or
// a box of a repeated block ("E.1.5": block 1's box 5; "E.1.5a": its options,
// "P_E5_<option>"). The strike-out marks of the identifiers ("skr.1/1") are
// no boxes.
void AddCheckBox(const QString& symbol, const QString& user, const QString& caption, const QString& choiceCaption,
                 const QSet<QString>& header, QSet<QString>& elements, QMap<QString, int>& at, TOdczyt& out) {
  static const QRegularExpression block(QStringLiteral("^([A-Z])\\.([0-9]+)\\.([0-9]+)(a?)$"));
  static const QRegularExpression option(QStringLiteral("^(?:[A-Z]\\.)?([0-9]+[a-z]?)_([0-9]+)$"));
  static const QRegularExpression box(QStringLiteral("^[0-9]+[a-z]?$"));
  // The binding's own symbol gives the box that is read and the number of the option: "57_2" gives
  // base 57 and option 2. The printed symbol in `user` decides only under which name it appears.
  // An option of a header box ends here, as the header already carries it.
  const QRegularExpressionMatch own = kGroupedBox.match(symbol);
  if (!own.hasMatch() || header.contains(own.captured(1))) return;
  const QString base = own.captured(1);
  const int chosen = own.captured(2).toInt();
  if (const QRegularExpressionMatch b = block.match(user); b.hasMatch()) {
    TGrupa& group = GroupOf(out, QStringLiteral("P_") + b.captured(1));
    // toInt drops leading zeros. With the printed symbol "E.1.5a" and the binding symbol "57_2"
    // the group is "P_E", the element "P_E5_2", and box 57 is entered for block 1; without the "a"
    // the element is just "P_E5".
    const QString element = group.Nazwa + QString::number(b.captured(3).toInt()) +
                            (b.captured(4).isEmpty() ? QString() : QStringLiteral("_%1").arg(chosen));
    TPoleGrupy& field = FieldOf(group, element, TPozycja{base, QString(), QStringLiteral("Logiczny"), caption, chosen});
    // Blocks count from 1 and the list from 0. Rows may bring the blocks in any order, so places
    // not met yet are filled with empty symbols.
    const int n = b.captured(2).toInt();
    while (field.Symbole.size() < n) field.Symbole.append(QString());
    field.Symbole[n - 1] = base;
    return;
  }
  if (const QRegularExpressionMatch o = option.match(user); o.hasMatch()) {
    const QString printed = o.captured(1);
    // The prefix keeps printed numbers apart from the binding symbols that ReadBoxes stores in the
    // same map: a box printed as 29 may be bound as 57, and another box may be bound as 29.
    const QString key = QStringLiteral("wybor:") + printed;
    if (!at.contains(key)) {
      // The element name is already taken by another box, so this option is left out; a second
      // element of that name would make the schema ambiguous.
      if (elements.contains(printed)) return;
      elements.insert(printed);
      // The size before the append is the index of the new entry, so the map has to be filled
      // first.
      at.insert(key, int(out.Pozycje.size()));
      out.Pozycje.append({base, printed == base ? QString() : printed, QStringLiteral("Wybor"), caption, 0});
    }
    TPozycja& p = out.Pozycje[at.value(key)];
    // Opcje is the highest option number met, whatever the order of the rows; BoxElement later
    // allows the values 1 to Opcje. With one option the caption stays that of the check box, and
    // from the second on the name of the choice takes its place.
    p.Opcje = std::max(p.Opcje, o.captured(2).toInt());
    if (p.Opcje > 1) p.Opis = choiceCaption;
    return;
  }
  if (box.match(user).hasMatch() && !elements.contains(user)) {
    elements.insert(user);
    // A single box that is technically an option keeps its option number in Opcje. That makes
    // BoxScript read it with Wybrane(base, option); with 0 it would ask Zaznaczone instead.
    out.Pozycje.append({base, user == base ? QString() : user, QStringLiteral("Logiczny"), caption, chosen});
  }
}

// The boxes of one variant of a binding table; `header` boxes are left out
// of the detailed boxes (but kept in the symbols), and so are the person's
// address, internal sub-boxes and boxes the form does not print. With
// `identification` the first two boxes of each identification field are
// the taxpayer's and the spouse's and are left out too.
void ReadBoxes(const QString& tableName, const QByteArray& tableText, const QString& wariant,
               const QSet<QString>& header, bool identification, TOdczyt& out) {
  // A row that cannot be read throws from here with its file and line, and Generuj reports it like
  // the other failures.
  const bindgen::TForma t = bindgen::CzytajTabele(tableName.toStdString(), tableText.toStdString());
  const bindgen::TWariant* variant = nullptr;
  for (const bindgen::TWariant& v : t.Warianty)
    if (QString::fromStdString(v.Nazwa) == wariant) variant = &v;
  if (!variant)
    throw std::runtime_error(QStringLiteral("%1: brak wariantu %2").arg(tableName, wariant).toStdString());

  static const QRegularExpression groupBox(QStringLiteral("^([A-Z])\\.([0-9]+)\\.([0-9]+)$"));
  QMap<QString, int> at;  // symbol -> position in pozycje
  QSet<QString> elements;
  QStringList internal;   // paths of the internal sub-boxes
  // The result starts empty, whatever the caller passed in.
  out = TOdczyt();
  using bindgen::TOp;
  for (const bindgen::TWywolanie& c : variant->Wywolania) {
    switch (c.Op) {
      case TOp::Num: case TOp::NumUser: case TOp::Chk: case TOp::ChkUser: case TOp::Enum: case TOp::EnumUser:
      case TOp::Nopf: case TOp::Sub: case TOp::SubNr: case TOp::SubNrUser:
        break;
      // The remaining calls, such as aliases, repeated items, initial values and part marks, bring
      // no box of their own.
      default:
        continue;
    }
    QString symbol = QString::fromStdString(c.Symbol);
    // A row bound by number alone has no symbol, so the number serves as one: NrPola 45 becomes
    // "45".
    if (symbol.isEmpty() && c.NrPola > 0) symbol = QString::number(c.NrPola);
    if (!kPlainSymbol.match(symbol).hasMatch()) continue;
    // Recorded before any of the tests below can drop the row. Lint compares what the scripts read
    // with this set, and a script may well read a box that has no element.
    out.Symbole.insert(symbol);
    if (StrikeOut(symbol)) continue;
    // The quotes and tildes are taken out first, because the tests below compare parts of the path
    // literally.
    const QString path = QString::fromStdString(c.Sciezka).remove(u'"').remove(u'~');
    const QString member = path.section(u'.', -1);
    QString typ = QString::fromStdString(c.TypeWord);
    const QString caption = member;
    // A choice of two or more options is named by the member its options
    // belong to ("...Sposob.Indywidualne": "Sposob"), a single check box by
    // its own.
    const QString choiceCaption = path.count(u'.') ? path.section(u'.', -2, -2) : member;
    // Check boxes with a printed label are dealt with in full by AddCheckBox, so none of the rules
    // below apply to them.
    if (c.Op == TOp::ChkUser) {
      AddCheckBox(symbol, QString::fromStdString(c.UserSymbol), caption, choiceCaption, header, elements, at, out);
      continue;
    }
    // "@2" in a path is the spouse's column of a pair, "@1" the taxpayer's.
    const bool spouse = path.contains(QStringLiteral(".@2."));
    // The person's address goes into the subject, not among the boxes (the
    // spouse has none in the document).
    if ((path.contains(QStringLiteral(".AdresZamieszkania.")) || path.contains(QStringLiteral("AdresOsobyFizycznej."))) &&
        kAdresPola.contains(member)) {
      // The first row that binds an address field gives its box; later ones are passed over.
      if (!spouse && !out.Adres.contains(member)) out.Adres.insert(member, symbol);
      continue;
    }
    if (kOsobaPola.contains(member) && (path.section(u'.', 0, 0).endsWith(QStringLiteral("DaneIdentyfikacyjne")) ||
                                        path.contains(QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.")) ||
                                        path.startsWith(QStringLiteral("DaneIdentyfikacyjneOsobyFizycznej.")) ||
                                        member.startsWith(QStringLiteral("ORDZU_")))) {
      // Place 0 is the taxpayer's box and place 1 the spouse's, and the first box found for each
      // is kept. For an annex (`identification` set) the row ends here; for a form it goes on, and
      // the header set decides whether it becomes a detailed box.
      QStringList& boxes = out.Osoby[kOsobaPola.value(member)];
      while (boxes.size() < 2) boxes.append(QString());
      if (boxes[spouse ? 1 : 0].isEmpty()) boxes[spouse ? 1 : 0] = symbol;
      if (identification) continue;
    }
    const QString user = QString::fromStdString(c.UserSymbol);
    const bool sub = c.Op == TOp::Sub || c.Op == TOp::SubNr || c.Op == TOp::SubNrUser;
    // An internal sub-box is part of its box: it has no element of its own,
    // nor have the check boxes of its choices. A sub-box numbered apart from
    // its label (the label standing as its symbol) is one too.
    if (sub && (user.isEmpty() || (c.Op == TOp::SubNrUser && user == symbol))) {
      // The dot at the end matters: without it a parent "A.B" would also claim the path "A.Bc".
      // The parent has to come before the boxes under it, which holds because sub-boxes follow
      // their box in the calls.
      internal.append(path + u'.');
      continue;
    }
    bool ofInternal = false;
    for (const QString& parent : internal) ofInternal = ofInternal || path.startsWith(parent);
    if (ofInternal) continue;
    // The kind of call outweighs the type word: a choice bound through Enum becomes a switch
    // whatever the row says, while a check box turns into "Logiczny" only when the row names no
    // type.
    if (c.Op == TOp::Enum || c.Op == TOp::EnumUser) typ = QStringLiteral("Wyliczeniowy");
    if (c.Op == TOp::Chk && typ.isEmpty()) typ = QStringLiteral("Logiczny");
    // A box of a repeated section ("D.2.04": section D, block 2, box 4).
    if (const QRegularExpressionMatch g = groupBox.match(user); g.hasMatch() && c.Op == TOp::NumUser) {
      const QString groupName = QStringLiteral("P_") + g.captured(1);
      const int block = g.captured(2).toInt();
      // "D.2.04" goes to group "P_D", block 2, element "P_D4", as toInt drops the zero. The boxes
      // of one printed number in all blocks thus meet in one field.
      const QString element = groupName + QString::number(g.captured(3).toInt());
      TGrupa* group = nullptr;
      for (TGrupa& gr : out.Grupy)
        if (gr.Nazwa == groupName) group = &gr;
      if (!group) {
        out.Grupy.append(TGrupa{groupName, {}});
        group = &out.Grupy.last();
      }
      TPoleGrupy* field = nullptr;
      for (TPoleGrupy& f : group->Pola)
        if (f.Element == element) field = &f;
      if (!field) {
        // The first box met serves as the pattern for the type and caption of the field in each
        // block.
        group->Pola.append(TPoleGrupy{element, TPozycja{symbol, QString(), typ, caption, 0}, {}});
        field = &group->Pola.last();
      }
      while (field->Symbole.size() < block) field->Symbole.append(QString());
      field->Symbole[block - 1] = symbol;
      continue;
    }
    const QRegularExpressionMatch grouped = kGroupedBox.match(symbol);
    if ((c.Op == TOp::Chk || typ == u"Logiczny") && grouped.hasMatch()) {
      // The options of one box fold into a single entry: "11_1" and "11_2" leave one box 11 with
      // Opcje 2.
      const QString base = grouped.captured(1);
      const int option = grouped.captured(2).toInt();
      if (header.contains(base)) continue;
      if (!at.contains(base)) {
        if (elements.contains(base)) continue;
        elements.insert(base);
        at.insert(base, int(out.Pozycje.size()));
        out.Pozycje.append({base, QString(), QStringLiteral("Wybor"), caption, 0});
      }
      TPozycja& p = out.Pozycje[at.value(base)];
      // Set again because the entry may have come from a row of box 11 itself, entered below under
      // its symbol with another type. As soon as an option of it turns up, the box is a choice.
      p.Typ = QStringLiteral("Wybor");
      p.Opcje = std::max(p.Opcje, option);
      if (p.Opcje > 1) p.Opis = choiceCaption;
      continue;
    }
    // A symbol bound a second time gives no second element; the first row stands.
    if (header.contains(symbol) || at.contains(symbol)) continue;
    const QString printed = user.isEmpty() ? symbol : PrintedBox(user);
    // Two boxes printed under one number would clash as elements, so only the first is kept, and
    // so is nothing at all for a text that is no box number.
    if (printed.isEmpty() || elements.contains(printed)) continue;
    elements.insert(printed);
    at.insert(symbol, int(out.Pozycje.size()));
    out.Pozycje.append({symbol, printed == symbol ? QString() : printed, typ, caption, 0});
  }
  // Block b of a group has every field's box b.
  for (TGrupa& g : out.Grupy) {
    // Levelled only after the last row, since any row may still add a block. Afterwards the lists
    // of a group are equally long, so a place in one of them means the same block in the others.
    int blocks = 0;
    for (const TPoleGrupy& f : g.Pola) blocks = std::max(blocks, int(f.Symbole.size()));
    for (TPoleGrupy& f : g.Pola)
      while (f.Symbole.size() < blocks) f.Symbole.append(QString());
  }
}

}  // namespace

void CzytajPozycje(TFormularz& form, const QString& tableName, const QByteArray& tableText) {
  // The boxes already shown in the header or in the subjects get no detailed element. Boxes the
  // form lacks enter the set as empty strings, which does no harm: a symbol that reaches the test
  // is never empty.
  QSet<QString> header{form.Id, form.Nazwisko, form.Imie, form.DataUr, form.Rok, form.Urzad, form.Cel};
  if (!form.IdM.isEmpty()) header.unite({form.IdM, form.NazwiskoM, form.ImieM, form.DataUrM});
  TOdczyt read;
  ReadBoxes(tableName, tableText, form.Wariant, header, false, read);
  form.Pozycje = read.Pozycje;
  form.Symbole = read.Symbole;
  form.Adres = read.Adres;
}

void CzytajPozycje(TZalacznik& annex, const QByteArray& tableText) {
  TOdczyt read;
  // An annex names no header boxes. Its identification boxes are found by the member they bind,
  // and ReadBoxes keeps them out of the detailed ones.
  ReadBoxes(annex.Tabela, tableText, annex.Wariant, {}, true, read);
  annex.Pozycje = read.Pozycje;
  annex.Symbole = read.Symbole;
  annex.Grupy = read.Grupy;
  const auto box = [&](const char* field, int person) {
    // A field that the table never binds gives an empty list, so the box comes back empty and not
    // as an error.
    const QStringList boxes = read.Osoby.value(QString::fromLatin1(field));
    return person < boxes.size() ? boxes.at(person) : QString();
  };
  annex.Id = box("NumerID", 0);
  annex.Nazwisko = box("Nazwisko", 0);
  annex.Imie = box("Imie", 0);
  annex.DataUr = box("DataUr", 0);
  annex.IdM = box("NumerID", 1);
  annex.NazwiskoM = box("Nazwisko", 1);
  annex.ImieM = box("Imie", 1);
  annex.DataUrM = box("DataUr", 1);
  // A subject needs the identifier, both names and the birth date.
  if (annex.Id.isEmpty() || annex.Nazwisko.isEmpty() || annex.Imie.isEmpty() || annex.DataUr.isEmpty())
    annex.Id.clear();
  // An empty Id or IdM is the sign that the subject is left out, so clearing it is enough and the
  // other boxes may stay filled. The spouse is dropped with the taxpayer, so "Podmiot2" never
  // stands without "Podmiot1".
  if (annex.Id.isEmpty() || annex.NazwiskoM.isEmpty() || annex.ImieM.isEmpty() || annex.DataUrM.isEmpty())
    annex.IdM.clear();
}

QSet<QString> WszystkieSymbole(const TFormularz& form) {
  // Lint checks the scripts of the form and of its annexes in one go, so it gets one set for all.
  // A symbol passes as soon as the form or any one of its annexes has it.
  QSet<QString> all = form.Symbole;
  for (const TZalacznik& z : form.Zalaczniki) all.unite(z.Symbole);
  return all;
}

QMap<QString, QList<TZalacznik>> CzytajZalaczniki(const QString& text) {
  QMap<QString, QList<TZalacznik>> out;
  static const QRegularExpression element(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  // Takes the variant number from the end of the symbol and leaves out a closing letter:
  // "PITWZ1_1A" gives 1.
  static const QRegularExpression variant(QStringLiteral("^[A-Za-z0-9]+_([0-9]+)[A-Z]?$"));
  for (const auto& [nr, line] : DataLines(text)) {
    const QStringList c = Cells(line);
    bool ok = false;
    // A wrong number of columns leaves ok false, so the test below refuses the line before any of
    // its cells is used.
    const int most = c.size() == 7 ? c[5].toInt(&ok) : 0;
    const QRegularExpressionMatch v = c.size() == 7 ? variant.match(c[1]) : QRegularExpressionMatch();
    if (c.size() != 7 || !ok || most < 1 || !element.match(c[4]).hasMatch() || !v.hasMatch() || c[6].isEmpty())
      Fail(QStringLiteral("zalaczniki.txt"), nr,
           QStringLiteral("definicja | symbol (z wariantem po \"_\") | tabela | wariant | element | najwięcej | kod formularza"));
    TZalacznik z;
    z.SymbolFormy = c[1];
    z.Tabela = c[2];
    z.Wariant = c[3];
    z.Element = c[4];
    z.Najwiecej = most;
    // The way through a number removes leading zeros, and the result also stands in brackets in
    // the system code: "_05" gives variant 5 and "(5)".
    z.WariantFormularza = QString::number(v.captured(1).toInt());
    z.KodSystemowy = QStringLiteral("%1 (%2)").arg(c[6], z.WariantFormularza);
    z.WersjaSchemy = QStringLiteral("1-0E");
    z.Kod = c[6];
    // Annexes gather under the form's symbol in the order of their lines. That order is kept in
    // the schema's sequence, so moving a line changes the order a valid document must have.
    out[c[0]].append(z);
  }
  return out;
}

QMap<QString, TSkryptyReczne> CzytajSkrypty(const QString& text) {
  QMap<QString, TSkryptyReczne> out;
  QString current;
  // The lines are not taken from DataLines, because a library line needs its untrimmed text to
  // keep its indentation.
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString raw = lines.at(i);
    const QString l = raw.trimmed();
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    if (l.startsWith(u'[') && l.endsWith(u']')) {
      current = l.mid(1, l.size() - 2);
      // Creates the entry, so a section without any lines is in the map too.
      out[current];
      continue;
    }
    if (current.isEmpty()) Fail(QStringLiteral("skrypty.txt"), i + 1, QStringLiteral("wiersz przed pierwszą sekcją"));
    TSkryptyReczne& s = out[current];
    if (l.startsWith(QStringLiteral("library:"))) {
      // Cuts after the colon and one more character, the space; further spaces stay as
      // indentation. "library:   x" gives "  x".
      s.Biblioteka.append(raw.mid(raw.indexOf(u':') + 2));
      continue;
    }
    const bool value = l.startsWith(QStringLiteral("value "));
    const bool condition = l.startsWith(QStringLiteral("condition "));
    // The first " = " with its spaces divides path and script, so the script itself may contain
    // further ones.
    const qsizetype eq = l.indexOf(QStringLiteral(" = "));
    if ((!value && !condition) || eq < 0)
      Fail(QStringLiteral("skrypty.txt"), i + 1, QStringLiteral("\"value <ścieżka> = <skrypt>\" albo \"condition ...\""));
    // 6 and 10 are the lengths of "value " and "condition " with their spaces; the path is what
    // lies between that word and the equals sign.
    const QString path = l.mid(value ? 6 : 10, eq - (value ? 6 : 10)).trimmed();
    const QString script = l.mid(eq + 3).trimmed();
    (value ? s.Wartosci : s.Warunki).append({path, script});
  }
  return out;
}

namespace {

QString Doc(const QString& in, const QString& text) {
  return in + QStringLiteral("<xsd:annotation>\n") + in +
         QStringLiteral("  <xsd:documentation>%1</xsd:documentation>\n").arg(Esc(text)) + in +
         QStringLiteral("</xsd:annotation>\n");
}

// One optional box element "P_<box>" at the indentation given.
QString BoxElement(const TPozycja& p, const QString& name, const QString& in) {
  // The name begins with "P_", and the two characters are cut off to show the bare box number in
  // the description.
  const QString doc = Doc(in + QStringLiteral("  "), QStringLiteral("Poz. %1: %2").arg(name.mid(2), p.Opis));
  if (p.Typ == u"Wybor") {
    QString s = in + QStringLiteral("<xsd:element name=\"%1\" minOccurs=\"0\">\n").arg(name) + doc + in +
                QStringLiteral("  <xsd:simpleType>\n") + in + QStringLiteral("    <xsd:restriction base=\"xsd:byte\">\n");
    // The values run from 1 to the number of options. There is no 0: when nothing is chosen the
    // script hides the element, which minOccurs="0" permits.
    for (int i = 1; i <= p.Opcje; ++i) s += in + QStringLiteral("      <xsd:enumeration value=\"%1\"/>\n").arg(i);
    return s + in + QStringLiteral("    </xsd:restriction>\n") + in + QStringLiteral("  </xsd:simpleType>\n") + in +
           QStringLiteral("</xsd:element>\n");
  }
  const QString type = TypSchematu(p);
  // Only a switch box arrives here without a type name, and gets its type written inside the
  // element.
  if (type.isEmpty())
    return in + QStringLiteral("<xsd:element name=\"%1\" minOccurs=\"0\">\n").arg(name) + doc +
           TypWlasny(in + QStringLiteral("  ")) + in + QStringLiteral("</xsd:element>\n");
  return in + QStringLiteral("<xsd:element name=\"%1\" type=\"%2\" minOccurs=\"0\">\n").arg(name, type) + doc + in +
         QStringLiteral("</xsd:element>\n");
}

// The boxes, then the repeated sections as groups "P_<section>" (typ="G")
// of one block each.
QString Boxes(const QList<TPozycja>& boxes, const QList<TGrupa>& groups, const QString& in) {
  QString s;
  for (const TPozycja& p : boxes) s += BoxElement(p, p.Nazwa(), in);
  for (const TGrupa& g : groups) {
    // One element per block, at most as many as the group has blocks on the form. The fixed
    // attribute typ="G" has to agree with the "G" that ValueRule gives for it.
    s += in + QStringLiteral("<xsd:element name=\"%1\" minOccurs=\"0\" maxOccurs=\"%2\">\n").arg(g.Nazwa).arg(g.Bloki()) +
         Doc(in + QStringLiteral("  "), QStringLiteral("Część %1: jedna grupa na każdy wypełniony blok").arg(g.Nazwa.mid(2))) +
         in + QStringLiteral("  <xsd:complexType>\n") + in + QStringLiteral("    <xsd:sequence>\n");
    for (const TPoleGrupy& f : g.Pola) s += BoxElement(f.Wzor, f.Element, in + QStringLiteral("      "));
    s += in + QStringLiteral("    </xsd:sequence>\n") + in +
         QStringLiteral("    <xsd:attribute name=\"typ\" type=\"xsd:string\" use=\"required\" fixed=\"G\"/>\n") + in +
         QStringLiteral("  </xsd:complexType>\n") + in + QStringLiteral("</xsd:element>\n");
  }
  return s;
}

QString SchemaRoot(const QString& prefix, const QString& ns, const QString& more) {
  // XSD wants the imports ahead of the declarations, so the text ends with the one for the
  // elementary types and a caller can add its own right behind it. `more` carries further xmlns
  // attributes and begins with a space when it is not empty.
  return QStringLiteral(
             "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:etd=\"%1\" xmlns:%2=\"%3\"%4 "
             "targetNamespace=\"%3\" elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\" "
             "version=\"1.0\" xml:lang=\"pl\">\n"
             "  <xsd:import namespace=\"%1\" schemaLocation=\"%5\"/>\n")
      .arg(kEtdNs, prefix, ns, more, QString::fromLatin1(kEtdLocation));
}

// "KodFormularza" with its fixed attributes and "WariantFormularza".
QString FormCode(const QString& prefix, const QString& kodSystemowy, const QString& wersja, const QString& wariant,
                 bool tax, const QString& in) {
  // `tax` is true for a form and false for an annex, whose code has neither the tax nor the kind
  // of liability. The fixed values must be the very ones ValueRule writes, or the document fails
  // its own schema. The variant is an xsd:byte, so it has to stay at or below 127.
  QString s = in + QStringLiteral("<xsd:element name=\"KodFormularza\">\n") + in + QStringLiteral("  <xsd:complexType>\n") +
              in + QStringLiteral("    <xsd:simpleContent>\n") + in +
              QStringLiteral("      <xsd:extension base=\"%1:TKodFormularza\">\n").arg(prefix) + in +
              QStringLiteral("        <xsd:attribute name=\"kodSystemowy\" type=\"xsd:string\" use=\"required\" fixed=\"%1\"/>\n")
                  .arg(Esc(kodSystemowy));
  if (tax)
    s += in + QStringLiteral("        <xsd:attribute name=\"kodPodatku\" type=\"xsd:string\" use=\"required\" fixed=\"PIT\"/>\n") +
         in + QStringLiteral("        <xsd:attribute name=\"rodzajZobowiazania\" type=\"xsd:token\" use=\"required\" fixed=\"Z\"/>\n");
  s += in + QStringLiteral("        <xsd:attribute name=\"wersjaSchemy\" type=\"xsd:string\" use=\"required\" fixed=\"%1\"/>\n")
                .arg(Esc(wersja)) +
       in + QStringLiteral("      </xsd:extension>\n") + in + QStringLiteral("    </xsd:simpleContent>\n") + in +
       QStringLiteral("  </xsd:complexType>\n") + in + QStringLiteral("</xsd:element>\n") + in +
       QStringLiteral("<xsd:element name=\"WariantFormularza\">\n") + in + QStringLiteral("  <xsd:simpleType>\n") + in +
       QStringLiteral("    <xsd:restriction base=\"xsd:byte\">\n") + in +
       QStringLiteral("      <xsd:enumeration value=\"%1\"/>\n").arg(wariant) + in +
       QStringLiteral("    </xsd:restriction>\n") + in + QStringLiteral("  </xsd:simpleType>\n") + in +
       QStringLiteral("</xsd:element>\n");
  return s;
}

QString CodeType(const QString& code) {
  return QStringLiteral(
             "  <xsd:simpleType name=\"TKodFormularza\">\n    <xsd:restriction base=\"xsd:token\">\n"
             "      <xsd:enumeration value=\"%1\"/>\n    </xsd:restriction>\n  </xsd:simpleType>\n")
      .arg(Esc(code));
}

// A subject identified as the official type TIdentyfikatorOsobyFizycznej1
// holds it: the spouse ("Podmiot2") and an annex's subjects.
QString Subject(const QString& name, const QString& role, bool optional, const QString& in) {
  // The role is a fixed value, and ValueRule writes the same words for "rola"; a change to one
  // needs the other changed too. The identification itself comes whole from the official type,
  // birth date included, which is why CzytajPozycje drops an annex's subject that lacks a box.
  return in + QStringLiteral("<xsd:element name=\"%1\"%2>\n").arg(name, optional ? QStringLiteral(" minOccurs=\"0\"") : QString()) +
         in + QStringLiteral("  <xsd:complexType>\n") + in + QStringLiteral("    <xsd:sequence>\n") + in +
         QStringLiteral("      <xsd:element name=\"OsobaFizyczna\" type=\"etd:TIdentyfikatorOsobyFizycznej1\"/>\n") + in +
         QStringLiteral("    </xsd:sequence>\n") + in +
         QStringLiteral("    <xsd:attribute name=\"rola\" type=\"xsd:string\" use=\"required\" fixed=\"%1\"/>\n").arg(role) +
         in + QStringLiteral("  </xsd:complexType>\n") + in + QStringLiteral("</xsd:element>\n");
}

// Needed only where the taxpayer is put together by hand; the official type with the address
// brings this element itself.
const char kAddressElement[] =
    "              <xsd:element name=\"AdresZamieszkania\">\n"
    "                <xsd:complexType>\n"
    "                  <xsd:complexContent>\n"
    "                    <xsd:extension base=\"etd:TAdres\">\n"
    "                      <xsd:attribute name=\"rodzajAdresu\" type=\"xsd:string\" use=\"required\" fixed=\"RAD\"/>\n"
    "                    </xsd:extension>\n"
    "                  </xsd:complexContent>\n"
    "                </xsd:complexType>\n"
    "              </xsd:element>\n";

// The taxpayer "Podmiot1": the official structure with the address
// (etd:TOsobaFizyczna1) or without it (etd:TPodmiotDowolnyBezAdresu1); a
// form without the birth date has an identification type of its own.
QString Taxpayer(const TFormularz& f) {
  const QString role = QStringLiteral(
      "          <xsd:attribute name=\"rola\" type=\"xsd:string\" use=\"required\" fixed=\"Podatnik\"/>\n");
  // Without a birth date no official type can be extended, so the parts are listed one by one.
  // SchematFormularza declares tns:TOsobaFizycznaBezDaty under the same condition, and the two
  // tests have to stay alike.
  if (f.DataUr.isEmpty()) {
    return QStringLiteral(
               "        <xsd:element name=\"Podmiot1\">\n          <xsd:complexType>\n            <xsd:sequence>\n"
               "              <xsd:element name=\"OsobaFizyczna\" type=\"tns:TOsobaFizycznaBezDaty\"/>\n") +
           (f.Adres.isEmpty() ? QString() : QString::fromLatin1(kAddressElement)) +
           QStringLiteral("            </xsd:sequence>\n") + role + QStringLiteral("          </xsd:complexType>\n        </xsd:element>\n");
  }
  return QStringLiteral(
             "        <xsd:element name=\"Podmiot1\">\n          <xsd:complexType>\n            <xsd:complexContent>\n"
             "              <xsd:extension base=\"%1\">\n")
             .arg(f.Adres.isEmpty() ? QStringLiteral("etd:TPodmiotDowolnyBezAdresu1") : QStringLiteral("etd:TOsobaFizyczna1")) +
         role + QStringLiteral("              </xsd:extension>\n            </xsd:complexContent>\n          </xsd:complexType>\n"
                               "        </xsd:element>\n");
}

}  // namespace

// Writes a schema that stands alone: the type of the form code, then one global element that the
// form's schema refers to by NazwaElementu. Its parts follow in fixed order: header, taxpayer,
// spouse, boxes. The taxpayer is present only if CzytajPozycje left an Id, and the spouse may be
// missing from a document.
QByteArray SchematZalacznika(const TZalacznik& z) {
  QString s = QString::fromUtf8(Header(QStringLiteral("Schemat załącznika %1 (%2) z tabeli powiązań pól programu.")
                                           .arg(z.KodSystemowy, z.SymbolFormy)));
  s += SchemaRoot(z.Prefix(), z.Namespace(), QString());
  s += Documentation(QStringLiteral("  "));
  s += CodeType(z.Kod);
  s += QStringLiteral("  <xsd:element name=\"%1\">\n").arg(z.NazwaElementu()) +
       Doc(QStringLiteral("    "), QStringLiteral("Załącznik %1").arg(z.KodSystemowy)) +
       QStringLiteral("    <xsd:complexType>\n      <xsd:sequence>\n"
                      "        <xsd:element name=\"Naglowek\">\n          <xsd:complexType>\n            <xsd:sequence>\n");
  s += FormCode(z.Prefix(), z.KodSystemowy, z.WersjaSchemy, z.WariantFormularza, false, QStringLiteral("              "));
  s += QStringLiteral("            </xsd:sequence>\n          </xsd:complexType>\n        </xsd:element>\n");
  if (!z.Id.isEmpty()) s += Subject(QStringLiteral("Podmiot1"), QStringLiteral("Podatnik"), false, QStringLiteral("        "));
  if (z.MaMalzonka()) s += Subject(QStringLiteral("Podmiot2"), QStringLiteral("Małżonek"), true, QStringLiteral("        "));
  s += QStringLiteral("        <xsd:element name=\"PozycjeSzczegolowe\">\n          <xsd:complexType>\n            <xsd:sequence>\n");
  s += Boxes(z.Pozycje, z.Grupy, QStringLiteral("              "));
  s += QStringLiteral(
      "            </xsd:sequence>\n          </xsd:complexType>\n        </xsd:element>\n"
      "      </xsd:sequence>\n    </xsd:complexType>\n  </xsd:element>\n</xsd:schema>\n");
  return s.toUtf8();
}

QByteArray SchematFormularza(const TFormularz& f) {
  QString s = QString::fromUtf8(Header(QStringLiteral("Schemat e-deklaracji %1 (%2) z tabel powiązań pól programu.")
                                           .arg(f.KodSystemowy, f.Symbol)));
  QString annexNs, imports;
  QSet<QString> imported;
  for (const TZalacznik& z : f.Zalaczniki) {
    // Two annex lines may share a symbol and with it a namespace. A second xmlns attribute of the
    // same prefix would make the XML malformed, so each symbol is declared once.
    if (imported.contains(z.SymbolFormy)) continue;
    imported.insert(z.SymbolFormy);
    annexNs += QStringLiteral(" xmlns:%1=\"%2\"").arg(z.Prefix(), z.Namespace());
    imports += QStringLiteral("  <xsd:import namespace=\"%1\" schemaLocation=\"%2\"/>\n").arg(z.Namespace(), z.SchemaFile());
  }
  // The annexes' imports go directly behind the one SchemaRoot writes, ahead of the first
  // declaration.
  s += SchemaRoot(QStringLiteral("tns"), f.Namespace(), annexNs) + imports;
  s += Documentation(QStringLiteral("  "));
  // The type has the same name in the form and in its annexes; their different namespaces keep
  // them apart, and FormCode picks the right one by its prefix.
  s += CodeType(f.Kod);
  s += QStringLiteral("  <xsd:complexType name=\"TNaglowek\">\n    <xsd:sequence>\n");
  s += FormCode(QStringLiteral("tns"), f.KodSystemowy, f.WersjaSchemy, f.WariantFormularza, true, QStringLiteral("      "));
  if (!f.Cel.isEmpty())
    s += QStringLiteral(
             "      <xsd:element name=\"CelZlozenia\">\n        <xsd:complexType>\n          <xsd:simpleContent>\n"
             "            <xsd:extension base=\"etd:TCelZlozenia\">\n"
             "              <xsd:attribute name=\"poz\" type=\"xsd:string\" use=\"required\" fixed=\"P_%1\"/>\n"
             "            </xsd:extension>\n          </xsd:simpleContent>\n        </xsd:complexType>\n"
             "      </xsd:element>\n")
             .arg(f.Cel);
  if (!f.Rok.isEmpty()) s += QStringLiteral("      <xsd:element name=\"Rok\" type=\"etd:TRok\"/>\n");
  s += QStringLiteral(
      "      <xsd:element name=\"KodUrzedu\" type=\"etd:TKodUS\"/>\n    </xsd:sequence>\n  </xsd:complexType>\n");
  if (f.DataUr.isEmpty())
    s += QStringLiteral(
        "  <xsd:complexType name=\"TOsobaFizycznaBezDaty\">\n    <xsd:sequence>\n      <xsd:choice>\n"
        "        <xsd:element name=\"NIP\" type=\"etd:TNrNIP\"/>\n        <xsd:element name=\"PESEL\" type=\"etd:TNrPESEL\"/>\n"
        "      </xsd:choice>\n      <xsd:element name=\"ImiePierwsze\" type=\"etd:TImie\"/>\n"
        "      <xsd:element name=\"Nazwisko\" type=\"etd:TNazwisko\"/>\n    </xsd:sequence>\n  </xsd:complexType>\n");
  s += QStringLiteral(
           "  <xsd:element name=\"Deklaracja\">\n    <xsd:annotation>\n"
           "      <xsd:documentation>%1</xsd:documentation>\n    </xsd:annotation>\n"
           "    <xsd:complexType>\n      <xsd:sequence>\n"
           "        <xsd:element name=\"Naglowek\" type=\"tns:TNaglowek\"/>\n")
           .arg(Esc(f.Opis));
  // The order of the parts from here on is the order a valid document must follow: taxpayer,
  // spouse, boxes, instructions, annexes, authorisation data.
  s += Taxpayer(f);
  if (!f.IdM.isEmpty()) s += Subject(QStringLiteral("Podmiot2"), QStringLiteral("Małżonek"), true, QStringLiteral("        "));
  // Refers to the global element declared near the end of the schema; in XSD a reference may come
  // before its declaration.
  s += QStringLiteral("        <xsd:element ref=\"tns:PozycjeSzczegolowe\"/>\n");
  s += QStringLiteral(
      "        <xsd:element name=\"Pouczenia\">\n"
      "          <xsd:annotation>\n"
      "            <xsd:documentation>Wartość 1 oznacza potwierdzenie zapoznania się z treścią pouczeń.</xsd:documentation>\n"
      "          </xsd:annotation>\n"
      "          <xsd:simpleType>\n            <xsd:restriction base=\"etd:TKwota2Nieujemna\">\n"
      "              <xsd:minExclusive value=\"0\"/>\n              <xsd:maxExclusive value=\"2\"/>\n"
      "              <xsd:fractionDigits value=\"0\"/>\n            </xsd:restriction>\n          </xsd:simpleType>\n"
      "        </xsd:element>\n");
  if (f.MaDzieci())
    s += QStringLiteral(R"(        <xsd:element name="Zalaczniki" minOccurs="0">
          <xsd:annotation>
            <xsd:documentation>Załączniki z danymi dzieci</xsd:documentation>
          </xsd:annotation>
          <xsd:complexType>
            <xsd:sequence>
              <xsd:element name="Dziecko" minOccurs="0" maxOccurs="40">
                <xsd:complexType>
                  <xsd:sequence>
                    <xsd:element name="PESEL" type="etd:TNrPESEL" minOccurs="0"/>
                    <xsd:element name="ImiePierwsze" type="etd:TImie" minOccurs="0"/>
                    <xsd:element name="Nazwisko" type="etd:TNazwisko" minOccurs="0"/>
                    <xsd:element name="DataUrodzenia" type="etd:TData" minOccurs="0"/>
                    <xsd:element name="CalyRok" type="xsd:boolean" minOccurs="0"/>
                    <xsd:element name="Miesiace" minOccurs="0">
                      <xsd:simpleType>
                        <xsd:restriction base="xsd:token">
                          <xsd:pattern value="[01]{12}"/>
                        </xsd:restriction>
                      </xsd:simpleType>
                    </xsd:element>
                    <xsd:element name="Kwota" type="etd:TKwota2" minOccurs="0"/>
                  </xsd:sequence>
                </xsd:complexType>
              </xsd:element>
            </xsd:sequence>
          </xsd:complexType>
        </xsd:element>
)");
  if (!f.Zalaczniki.isEmpty()) {
    s += QStringLiteral(
        "        <xsd:element name=\"Zalaczniki\" minOccurs=\"0\">\n          <xsd:complexType>\n"
        "            <xsd:sequence>\n");
    // The references stand in a sequence, so a document must give its annexes in the order of the
    // list. Each may be missing, and Najwiecej limits how often it may occur.
    for (const TZalacznik& z : f.Zalaczniki)
      s += QStringLiteral("              <xsd:element ref=\"%1:%2\" minOccurs=\"0\" maxOccurs=\"%3\"/>\n")
               .arg(z.Prefix(), z.NazwaElementu())
               .arg(z.Najwiecej);
    s += QStringLiteral("            </xsd:sequence>\n          </xsd:complexType>\n        </xsd:element>\n");
  }
  // The authorisation data ("podp:DaneAutoryzujace") that signs a document
  // without a qualified signature comes last.
  s += QStringLiteral("        <xsd:any namespace=\"%1\" processContents=\"lax\" minOccurs=\"0\"/>\n")
           .arg(QString::fromLatin1(kPodpisNamespace));
  s += QStringLiteral("      </xsd:sequence>\n    </xsd:complexType>\n  </xsd:element>\n");
  s += QStringLiteral("  <xsd:element name=\"PozycjeSzczegolowe\">\n    <xsd:complexType>\n      <xsd:sequence>\n");
  // The form's own boxes are written without repeated sections.
  s += Boxes(f.Pozycje, {}, QStringLiteral("        "));
  s += QStringLiteral("      </xsd:sequence>\n    </xsd:complexType>\n  </xsd:element>\n</xsd:schema>\n");
  return s.toUtf8();
}

namespace {

// The address fields of etd:TAdresPolski and etd:TAdresZagraniczny in their
// order, with the captions the preview gives them and the member of the
// form's address boxes each comes from.
struct TPoleAdresu {
  const char* Element;
  const char* Opis;
  const char* Pole;
};
constexpr TPoleAdresu kPolaAdresu[] = {
    {"KodKraju", "Kraj", "Kraj"},          {"Wojewodztwo", "Województwo", "Wojewodztwo"},
    {"Powiat", "Powiat", "Powiat"},        {"Gmina", "Gmina", "Gmina"},
    {"Ulica", "Ulica", "Ulica"},           {"NrDomu", "Nr domu", "NrDomu"},
    {"NrLokalu", "Nr lokalu", "NrLokalu"}, {"Miejscowosc", "Miejscowość", "Miejscowosc"},
    {"KodPocztowy", "Kod pocztowy", "KodPocztowy"}, {"Poczta", "Poczta", "Poczta"}};

// A row of the preview: the box number, its caption and the value at the
// XPath `select` (the row only when the value is there).
QString Wiersz(const QString& in, const QString& select, const QString& box, const QString& caption) {
  // The value of `select` goes unescaped into two attributes in double quotes, so it must not
  // contain such a quote, "<" or "&"; the XPath texts here use apostrophes. Number and caption are
  // escaped.
  return in + QStringLiteral("<xsl:if test=\"%1\"><tr><td>%2</td><td>%3</td><td><xsl:value-of select=\"%1\"/></td></tr>"
                             "</xsl:if>\n")
                  .arg(select, Esc(box), Esc(caption));
}

// A child of the context node by its local name: the subjects' fields are of
// the Ministry's types, of the form's namespace or (in documents of earlier
// versions of the program) of its own types' namespace.
QString Lokalnie(const QString& name) { return QStringLiteral("*[local-name()='%1']").arg(name); }

// The identification of a subject (and its address, when it has one) with
// the boxes `id`, `surname`, `name`, `born` of the person.
QString Podmiot(const QString& in, const QString& id, const QString& surname, const QString& name, const QString& born,
                const TAdres& address) {
  // for-each makes the person the context node, so the rows need only a local name. Where a
  // document has no such element, neither the table nor its border appears.
  QString s = in + QStringLiteral("<xsl:for-each select=\"%1\">\n").arg(Lokalnie(QStringLiteral("OsobaFizyczna"))) + in +
              QStringLiteral("  <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
  const QString row = in + QStringLiteral("    ");
  s += Wiersz(row, QStringLiteral("*[local-name()='NIP' or local-name()='PESEL']"), id, QStringLiteral("NIP / PESEL"));
  s += Wiersz(row, Lokalnie(QStringLiteral("Nazwisko")), surname, QStringLiteral("Nazwisko"));
  s += Wiersz(row, Lokalnie(QStringLiteral("ImiePierwsze")), name, QStringLiteral("Imię"));
  s += Wiersz(row, Lokalnie(QStringLiteral("DataUrodzenia")), born, QStringLiteral("Data urodzenia"));
  s += in + QStringLiteral("  </table>\n") + in + QStringLiteral("</xsl:for-each>\n");
  s += in + QStringLiteral("<xsl:for-each select=\"%1/*\">\n").arg(Lokalnie(QStringLiteral("AdresZamieszkania"))) + in +
       QStringLiteral("  <h3>Adres zamieszkania<xsl:if test=\"local-name()='AdresZagr'\"> za granicą</xsl:if></h3>\n") + in +
       QStringLiteral("  <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
  for (const TPoleAdresu& p : kPolaAdresu)
    s += Wiersz(row, Lokalnie(QString::fromLatin1(p.Element)), address.value(QString::fromLatin1(p.Pole)),
                QString::fromUtf8(p.Opis));
  s += in + QStringLiteral("  </table>\n") + in + QStringLiteral("</xsl:for-each>\n");
  return s;
}

// Rows of the boxes shown under `at` (an XPath to their parent, "" for the
// context node) with the namespace prefix `prefix`.
QString BoxRows(const QList<TPozycja>& boxes, const QList<TGrupa>& groups, const QString& at, const QString& prefix,
                const QString& in) {
  QString s;
  // With `at` empty the paths start at the context node; otherwise it gets its slash here, so the
  // callers pass it without one.
  const QString base = at.isEmpty() ? QString() : at + u'/';
  for (const TPozycja& p : boxes)
    s += Wiersz(in, base + prefix + u':' + p.Nazwa(), p.Nazwa().mid(2), p.Opis);
  for (const TGrupa& g : groups) {
    // Inside the loop the group is the context node, so its fields need no longer path. position()
    // counts the blocks present in the document: if blocks 1 and 3 were filled and 2 left out, the
    // headings say 1 and 2.
    s += in + QStringLiteral("<xsl:for-each select=\"%1%2:%3\">\n").arg(base, prefix, g.Nazwa) + in +
         QStringLiteral("  <tr><th colspan=\"3\">%1 <xsl:value-of select=\"position()\"/></th></tr>\n")
             .arg(Esc(QStringLiteral("Część %1, blok").arg(g.Nazwa.mid(2))));
    for (const TPoleGrupy& f : g.Pola)
      s += Wiersz(in + QStringLiteral("  "), prefix + u':' + f.Element, f.Element.mid(2), f.Wzor.Opis);
    s += in + QStringLiteral("</xsl:for-each>\n");
  }
  return s;
}

const char kTabela[] = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
const char kGlowkaTabeli[] = "<tr><th>Poz.</th><th>Opis</th><th>Wartość</th></tr>\n";

}  // namespace

QByteArray ArkuszFormularza(const TFormularz& f) {
  QString annexNs, annexPrefixes;
  QSet<QString> declared;
  for (const TZalacznik& z : f.Zalaczniki) {
    // The same prefix twice would repeat an xmlns attribute in the stylesheet's root, which is not
    // well-formed XML.
    if (declared.contains(z.Prefix())) continue;
    declared.insert(z.Prefix());
    annexNs += QStringLiteral(" xmlns:%1=\"%2\"").arg(z.Prefix(), z.Namespace());
    // Collected with a leading space to be appended to "tns etd"; exclude-result-prefixes then
    // keeps these declarations out of the HTML.
    annexPrefixes += u' ' + z.Prefix();
  }
  const QString table = QString::fromLatin1(kTabela), head = QString::fromUtf8(kGlowkaTabeli);
  QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- %1\n     %2 -->\n")
                  .arg(QString::fromUtf8(kLabel), QStringLiteral("Podgląd e-deklaracji %1.").arg(f.KodSystemowy));
  s += QStringLiteral(
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
           "xmlns:tns=\"%1\" xmlns:etd=\"%2\"%6 exclude-result-prefixes=\"tns etd%7\">\n"
           "  <xsl:output method=\"html\" encoding=\"UTF-8\" indent=\"yes\"/>\n"
           "  <xsl:template match=\"/\">\n    <html>\n      <head>\n"
           "        <meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\n"
           "        <title>%3</title>\n      </head>\n      <body>\n"
           "        <p><small>%4</small></p>\n"
           "        <xsl:apply-templates select=\"tns:Deklaracja\"/>\n      </body>\n    </html>\n  </xsl:template>\n"
           "  <xsl:template match=\"tns:Deklaracja\">\n"
           "    <h1><xsl:value-of select=\"tns:Naglowek/tns:KodFormularza/@kodSystemowy\"/> – %5</h1>\n")
           .arg(f.Namespace(), kEtdNs, Esc(f.KodSystemowy), Esc(QString::fromUtf8(kLabel)), Esc(f.Opis), annexNs,
                annexPrefixes);
  // The header: the year, the purpose (its code and what it means) and the
  // office, at their boxes.
  s += QStringLiteral("    ") + table + QStringLiteral("      ") + head;
  s += Wiersz(QStringLiteral("      "), QStringLiteral("tns:Naglowek/tns:Rok"), f.Rok, QStringLiteral("Rok"));
  // Written by hand and not through Wiersz, because the cell adds a word to the code: 1 is shown
  // as a submission and 2 as a correction, and another code stands alone.
  s += QStringLiteral(
           "      <xsl:if test=\"tns:Naglowek/tns:CelZlozenia\"><tr><td>%1</td><td>Cel złożenia</td>"
           "<td><xsl:value-of select=\"tns:Naglowek/tns:CelZlozenia\"/>"
           "<xsl:choose><xsl:when test=\"tns:Naglowek/tns:CelZlozenia = '1'\"> – złożenie</xsl:when>"
           "<xsl:when test=\"tns:Naglowek/tns:CelZlozenia = '2'\"> – korekta</xsl:when></xsl:choose>"
           "</td></tr></xsl:if>\n")
           .arg(Esc(f.Cel));
  s += Wiersz(QStringLiteral("      "), QStringLiteral("tns:Naglowek/tns:KodUrzedu"), f.Urzad, QStringLiteral("Kod urzędu"));
  s += QStringLiteral("    </table>\n    <h2>Dane identyfikacyjne</h2>\n");
  s += QStringLiteral("    <xsl:for-each select=\"tns:Podmiot1\">\n      <h3><xsl:value-of select=\"@rola\"/></h3>\n");
  s += Podmiot(QStringLiteral("      "), f.Id, f.Nazwisko, f.Imie, f.DataUr, f.Adres);
  s += QStringLiteral("    </xsl:for-each>\n");
  s += QStringLiteral("    <xsl:for-each select=\"tns:Podmiot2\">\n      <h3><xsl:value-of select=\"@rola\"/></h3>\n");
  // The spouse has no address in the document, so an empty map is passed.
  s += Podmiot(QStringLiteral("      "), f.IdM, f.NazwiskoM, f.ImieM, f.DataUrM, {});
  s += QStringLiteral("    </xsl:for-each>\n    <h2>Pozycje</h2>\n    ") + table + QStringLiteral("      ") + head;
  s += BoxRows(f.Pozycje, {}, QStringLiteral("tns:PozycjeSzczegolowe"), QStringLiteral("tns"), QStringLiteral("      "));
  // Documents of earlier versions of the program carry the address among
  // the detailed boxes.
  QSet<QString> named;
  // The names of today's boxes. An address box whose name is among them has been shown already,
  // and would otherwise appear twice.
  for (const TPozycja& p : f.Pozycje) named.insert(p.Nazwa());
  for (const TPoleAdresu& p : kPolaAdresu) {
    const QString box = f.Adres.value(QString::fromLatin1(p.Pole));
    if (!box.isEmpty() && !named.contains(QStringLiteral("P_") + box))
      s += Wiersz(QStringLiteral("      "), QStringLiteral("tns:PozycjeSzczegolowe/tns:P_") + box, box, QString::fromUtf8(p.Opis));
  }
  s += QStringLiteral("    </table>\n");
  QSet<QString> shown;
  for (const TZalacznik& z : f.Zalaczniki) {
    // The loop written below already visits each occurrence of the element, so a second annex line
    // with the same element name would print them all again.
    if (shown.contains(z.NazwaElementu())) continue;
    shown.insert(z.NazwaElementu());
    const QString p = z.Prefix();
    s += QStringLiteral("    <xsl:for-each select=\"tns:Zalaczniki/%1:%2\">\n"
                        "      <h2><xsl:value-of select=\"%1:Naglowek/%1:KodFormularza/@kodSystemowy\"/> "
                        "nr <xsl:value-of select=\"position()\"/></h2>\n")
             .arg(p, z.NazwaElementu());
    s += QStringLiteral("      <xsl:for-each select=\"%1:Podmiot1\">\n        <h3><xsl:value-of select=\"@rola\"/></h3>\n")
             .arg(p);
    s += Podmiot(QStringLiteral("        "), z.Id, z.Nazwisko, z.Imie, z.DataUr, {});
    s += QStringLiteral("      </xsl:for-each>\n");
    s += QStringLiteral("      <xsl:for-each select=\"%1:Podmiot2\">\n        <h3><xsl:value-of select=\"@rola\"/></h3>\n")
             .arg(p);
    s += Podmiot(QStringLiteral("        "), z.IdM, z.NazwiskoM, z.ImieM, z.DataUrM, {});
    s += QStringLiteral("      </xsl:for-each>\n      <h3>Pozycje</h3>\n      ") + table + QStringLiteral("        ") + head;
    s += BoxRows(z.Pozycje, z.Grupy, p + QStringLiteral(":PozycjeSzczegolowe"), p, QStringLiteral("        "));
    s += QStringLiteral("      </table>\n    </xsl:for-each>\n");
  }
  // Annexes as earlier versions of the program wrote them: an element of the
  // form's namespace with its number and the boxes by their symbols.
  QSet<QString> older;
  for (const TZalacznik& z : f.Zalaczniki) {
    // The older form of an annex is found by Element alone, so here the names are remembered by
    // Element and not by NazwaElementu.
    if (older.contains(z.Element)) continue;
    older.insert(z.Element);
    s += QStringLiteral("    <xsl:for-each select=\"tns:Zalaczniki/tns:%1\">\n      <h2>%2 nr <xsl:value-of select=\"@numer\"/></h2>\n"
                        "      <h3>Pozycje</h3>\n      ")
             .arg(z.Element, Esc(z.KodSystemowy)) +
         table + QStringLiteral("        ") + head;
    // Here the element is named by the binding symbol (p.Symbol), unlike above, where p.Nazwa()
    // gives the printed number.
    for (const TPozycja& p : z.Pozycje)
      s += Wiersz(QStringLiteral("        "), Lokalnie(QStringLiteral("P_") + p.Symbol), p.Symbol, p.Opis);
    for (const TGrupa& g : z.Grupy)
      for (const TPoleGrupy& field : g.Pola)
        for (const QString& symbol : field.Symbole)
          s += Wiersz(QStringLiteral("        "), Lokalnie(QStringLiteral("P_") + symbol), symbol, field.Wzor.Opis);
    s += QStringLiteral("      </table>\n    </xsl:for-each>\n");
  }
  if (f.MaDzieci())
    s += QStringLiteral(
        "    <h2>Dzieci</h2>\n    <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
        "      <tr><th>PESEL</th><th>Imię</th><th>Nazwisko</th><th>Kwota</th></tr>\n"
        "      <xsl:for-each select=\"tns:Zalaczniki/tns:Dziecko\">\n"
        "        <tr><td><xsl:value-of select=\"tns:PESEL\"/></td><td><xsl:value-of select=\"tns:ImiePierwsze\"/></td>"
        "<td><xsl:value-of select=\"tns:Nazwisko\"/></td><td><xsl:value-of select=\"tns:Kwota\"/></td></tr>\n"
        "      </xsl:for-each>\n    </table>\n");
  s += QStringLiteral("  </xsl:template>\n</xsl:stylesheet>\n");
  return s.toUtf8();
}

// ---- Definitions -------------------------------------------------------------------------

namespace {

// "etd:NIP" gives "NIP"; a part without a prefix comes back unchanged.
QString LocalName(const QString& segment) { return segment.contains(u':') ? segment.section(u':', 1) : segment; }

// The text gets one opening quote and no closing one. ValueRule gives fixed texts this way, while
// scripts to be computed go without it.
QString Quoted(const QString& text) { return u'"' + text; }

// Translates a prefix into the namespace that the schema writers used. An unknown prefix gives an
// empty text, and ValueRule then answers false, so the skeleton's own entry stays.
QString Uri(const QString& prefix, const TFormularz& f) {
  if (prefix == u"tns") return f.Namespace();
  if (prefix == u"etd") return kEtdNs;
  for (const TZalacznik& z : f.Zalaczniki)
    if (prefix == z.Prefix()) return z.Namespace();
  return QString();
}

// The annex whose element the path passes through, or none.
const TZalacznik* AnnexOf(const TFormularz& f, const QString& path) {
  // Each part of the path is compared by its local name, so the answer is the same for the annex
  // element itself and for anything below it. If several annexes share an element name, the first
  // in the list is taken. The pointer leads into f.Zalaczniki and lives no longer than the form.
  for (const QString& segment : path.split(u'.'))
    for (const TZalacznik& z : f.Zalaczniki)
      if (LocalName(segment) == z.NazwaElementu()) return &z;
  return nullptr;
}

// A script literal in apostrophes, with those inside doubled: O'K becomes 'O''K'.
QString Lit(const QString& text) { return QStringLiteral("'") + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The alias of the annex's form of the current occurrence.
QString AnnexAlias(const TZalacznik& z) { return QStringLiteral("DajAliasFormularza('%1', Index + 1)").arg(z.SymbolFormy); }

// The script of a box read from the current form; `symbol` is a literal
// box symbol, or `expression` gives the symbol as text.
QString BoxScript(const TPozycja& p, const QString& symbol, const QString& expression = QString()) {
  // `sym` is the symbol as text and `number` the same as a number. For box 45 they are '45' and
  // 45; for an expression s they are s and StrToInt(s). Functions that take a text get the first,
  // and Kwota, Data and Procent the second.
  const QString sym = expression.isEmpty() ? Lit(symbol) : expression;
  const QString number = expression.isEmpty() ? symbol : QStringLiteral("StrToInt(%1)").arg(expression);
  // A choice without a chosen option has no element.
  if (p.Typ == u"Wybor")
    return QStringLiteral("var u: Boolean; w: Integer; begin w := Wybor(%1, %2); if w = 0 then u := UkryjWynik "
                          "else Result := w; end;")
        .arg(sym)
        .arg(p.Opcje);
  if (p.Typ == u"Rok") return QStringLiteral("RokPola(%1)").arg(sym);
  if (p.Typ == u"Wyliczeniowy") return QStringLiteral("Przelacznik(%1)").arg(sym);
  // A ticked check box is "1"; an unticked one has no element. A check box
  // of a choice is read through the choice (its bits).
  if (p.Typ == u"Logiczny")
    return QStringLiteral("var u: Boolean; begin if %1 then Result := 1 else u := UkryjWynik; end;")
        .arg(p.Opcje > 0 ? QStringLiteral("Wybrane(%1, %2)").arg(sym).arg(p.Opcje) : QStringLiteral("Zaznaczone(%1)").arg(sym));
  // "P45" is a short form that must be the whole script; PolaSkryptu recognises it only so. For a
  // box known only while the script runs the function has to be called instead.
  if (p.Typ == u"Kwota") return expression.isEmpty() ? QStringLiteral("P") + symbol : QStringLiteral("Kwota(%1)").arg(number);
  if (p.Typ == u"Data") return expression.isEmpty() ? QStringLiteral("P") + symbol : QStringLiteral("Data(%1)").arg(number);
  if (p.Typ == u"Liczba") return expression.isEmpty() ? QStringLiteral("P") + symbol : QStringLiteral("Kwota(%1)").arg(number);
  // A percentage goes out with the two decimals of its type (the form keeps
  // more); an empty box has no element.
  if (p.Typ == u"Procent")
    return QStringLiteral("var u: Boolean; begin if TekstPola(%1) = '' then u := UkryjWynik "
                          "else Result := Zaokraglij(Procent(%2), 0.01, 2, False); end;")
        .arg(sym, number);
  if (expression.isEmpty()) return QStringLiteral("P") + symbol;
  return QStringLiteral("TekstPola(%1)").arg(sym);
}

// The script of a group's field in the current block: an empty box of the
// block has no element (a block is written when any of its boxes is filled).
QString BlockBoxScript(const TPozycja& p, const QString& blocks) {
  // PoleBloku picks from the list the symbol that belongs to the current block: with '57,62,67'
  // the list holds one box for each of three blocks, and Index says which is meant.
  const QString box = QStringLiteral("PoleBloku(Index, '%1')").arg(blocks);
  // The scripts of these three kinds are passed on whole, with the expression in place of the
  // literal; an empty text test would not suit a check box or a choice.
  if (p.Typ == u"Logiczny" || p.Typ == u"Wybor" || p.Typ == u"Wyliczeniowy") return BoxScript(p, QString(), box);
  const QString read = BoxScript(p, QString(), QStringLiteral("s"));
  // Of the kinds left only the percentage comes with declarations of its own. A "var" block cannot
  // stand inside an expression, so its script is written anew here with both tests in one.
  if (read.startsWith(QStringLiteral("var "))) {
    return QStringLiteral("var s: String; u: Boolean; begin s := %1; if TekstPola(s) = '' then u := UkryjWynik "
                          "else Result := Zaokraglij(Procent(StrToInt(s)), 0.01, 2, False); end;")
        .arg(box);
  }
  // For an amount `read` is "Kwota(StrToInt(s))": the script stores the symbol of the block's box
  // in s, hides the element when that box is empty, and otherwise reads it.
  return QStringLiteral("var s: String; u: Boolean; begin s := %1; if TekstPola(s) = '' then u := UkryjWynik "
                        "else Result := %2; end;")
      .arg(box, read);
}

// The boxes of a group's field, block after block.
QString BlockList(const TPoleGrupy& f) { return f.Symbole.join(u','); }

// Finds the script that fills the element or attribute at `path`. The chain runs from the special
// to the general, so its order is part of the rule: an annex's KodFormularza has to come before
// the form's, and the address before the person's fields. False means that no rule fits; `script`
// may then already have been changed, and the caller must not use it.
bool ValueRule(const TFormularz& f, const QString& path, QString& script) {
  const QString last = path.section(u'.', -1);
  const TZalacznik* annex = AnnexOf(f, path);
  if (last.startsWith(QStringLiteral("xmlns:"))) {
    const QString uri = Uri(last.mid(6), f);
    script = Quoted(uri);
    return !uri.isEmpty();
  }
  const QString name = LocalName(last);
  const QString parent = LocalName(path.section(u'.', -2, -2));
  // The part "Podmiot2" in the path decides whose boxes are meant. Each of the four below then
  // takes the annex's box if the path runs through an annex, and the form's otherwise.
  const bool spouse = path.contains(QStringLiteral("Podmiot2"));
  // The identification boxes of the subject: the form's, or the annex's.
  const QString id = annex ? (spouse ? annex->IdM : annex->Id) : (spouse ? f.IdM : f.Id);
  const QString surname = annex ? (spouse ? annex->NazwiskoM : annex->Nazwisko) : (spouse ? f.NazwiskoM : f.Nazwisko);
  const QString first = annex ? (spouse ? annex->ImieM : annex->Imie) : (spouse ? f.ImieM : f.Imie);
  const QString born = annex ? (spouse ? annex->DataUrM : annex->DataUr) : (spouse ? f.DataUrM : f.DataUr);
  const bool address = path.contains(QStringLiteral("AdresZamieszkania"));
  if (path.contains(QStringLiteral("OsobaNiefizyczna"))) {
    script = QStringLiteral("UkryjWynik");  // never chosen: the subjects are persons
  } else if (name == u"KodFormularza" && annex) {
    // The annex's boxes are read from the annex: its form becomes the
    // current form for the values that follow.
    script = QStringLiteral("var a: String; begin a := %1; UstawFormularz(a); Result := %2; end;")
                 .arg(AnnexAlias(*annex), Lit(annex->Kod));
  } else if (name == u"kodSystemowy") script = Quoted(annex ? annex->KodSystemowy : f.KodSystemowy);
  else if (name == u"wersjaSchemy") script = Quoted(annex ? annex->WersjaSchemy : f.WersjaSchemy);
  else if (name == u"kodPodatku") script = Quoted(QStringLiteral("PIT"));
  else if (name == u"rodzajZobowiazania") script = Quoted(QStringLiteral("Z"));
  else if (name == u"poz") script = Quoted(QStringLiteral("P_") + f.Cel);
  else if (name == u"rodzajAdresu") script = Quoted(QStringLiteral("RAD"));
  else if (name == u"typ") script = Quoted(QStringLiteral("G"));
  else if (name == u"rola")
    script = Quoted(parent == u"Podmiot2" ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik"));
  else if (name == u"KodFormularza") script = Quoted(f.Kod);
  else if (name == u"WariantFormularza") script = annex ? annex->WariantFormularza : f.WariantFormularza;
  else if (name == u"CelZlozenia") script = QStringLiteral("Cel('%1')").arg(f.Cel);
  else if (name == u"Rok" && parent == u"Naglowek") script = QStringLiteral("RokPola('%1')").arg(f.Rok);
  else if (name == u"KodUrzedu")
    script = f.UrzadNaczelnik ? QStringLiteral("Copy(DajKodNaczelnikaUs(%1), 1, 4)").arg(f.Urzad)
                              : QStringLiteral("DajKodUs(%1)").arg(f.Urzad);
  else if (name == u"Pouczenia") script = QStringLiteral("1");
  else if (address && name == u"KodKraju" && parent == u"AdresPol") script = Quoted(QStringLiteral("PL"));
  else if (address && name == u"KodKraju") script = QStringLiteral("KodKraju(TekstPola('%1'))").arg(f.Adres.value(QStringLiteral("Kraj")));
  else if (address && f.Adres.contains(name)) script = QStringLiteral("TekstPola('%1')").arg(f.Adres.value(name));
  else if (address) script = QStringLiteral("UkryjWynik");
  else if (name == u"NIP" || name == u"PESEL") script = QStringLiteral("Identyfikator('%1')").arg(id);
  else if (name == u"ImiePierwsze" && path.contains(QStringLiteral("OsobaFizyczna")))
    script = QStringLiteral("TekstPola('%1')").arg(first);
  else if (name == u"Nazwisko" && path.contains(QStringLiteral("OsobaFizyczna")))
    script = QStringLiteral("TekstPola('%1')").arg(surname);
  else if (name == u"DataUrodzenia" && path.contains(QStringLiteral("OsobaFizyczna")))
    script = born.isEmpty() ? QStringLiteral("UkryjWynik") : QStringLiteral("Data(%1)").arg(born);
  else if (name.startsWith(QStringLiteral("P_"))) {
    // A box element is looked up by its printed name, but the script reads it by its binding
    // symbol; the two differ where the form prints another number than the table binds.
    const QList<TPozycja>& boxes = annex ? annex->Pozycje : f.Pozycje;
    for (const TPozycja& p : boxes)
      if (p.Nazwa() == name) {
        script = BoxScript(p, p.Symbol);
        return true;
      }
    if (annex)
      for (const TGrupa& g : annex->Grupy) {
        // The path names the group itself and not a field in it. The script gives no value: it
        // either keeps the block's element or hides it. In the argument the fields are separated
        // by semicolons and the blocks of a field by commas, as in '57,62;58,63' for two fields in
        // two blocks.
        if (g.Nazwa == name) {
          // A group is written for a block with a box filled.
          QStringList lists;
          for (const TPoleGrupy& field : g.Pola)
            if (field.Wzor.Typ != u"Logiczny") lists << BlockList(field);  // a choice's text is never empty
          script = QStringLiteral("var u: Boolean; begin if BlokWypelniony(Index, '%1') then u := PustyWynik "
                                  "else u := UkryjWynik; end;")
                       .arg(lists.join(u';'));
          return true;
        }
        for (const TPoleGrupy& field : g.Pola)
          if (field.Element == name && parent == g.Nazwa) {
            // The parent must be the group as well, so a name counts only inside the section it
            // belongs to.
            script = BlockBoxScript(field.Wzor, BlockList(field));
            return true;
          }
      }
    return false;
  } else {
    return false;
  }
  return true;
}

// Gives the condition under which the element at `path` is written, or an empty text when there is
// none. The constants "0" and "1" must stand alone: Lint refuses a longer condition that begins
// with either digit.
QString ConditionRule(const TFormularz& f, const QString& path) {
  const QString name = LocalName(path.section(u'.', -1));
  const TZalacznik* annex = AnnexOf(f, path);
  if (name == u"Zalaczniki" && !f.Zalaczniki.isEmpty()) {
    // The wrapper element is written as soon as any annex has a first occurrence. The comparisons
    // are bracketed because the script language binds "or" more tightly than "<>". Lines that
    // share a symbol would repeat the same test, so doubles are removed.
    QStringList any;
    for (const TZalacznik& z : f.Zalaczniki)
      any << QStringLiteral("(DajAliasFormularza('%1', 1) <> '')").arg(z.SymbolFormy);
    any.removeDuplicates();
    return any.join(QStringLiteral(" or "));
  }
  for (const TZalacznik& z : f.Zalaczniki)
    if (name == z.NazwaElementu()) return AnnexAlias(z) + QStringLiteral(" <> ''");
  const bool spouse = path.contains(QStringLiteral("Podmiot2"));
  if (name == u"OsobaNiefizyczna") return QStringLiteral("0");
  if (name == u"OsobaFizyczna") return QStringLiteral("1");
  // The address: Polish unless the country box names another country.
  if (name == u"AdresPol" || name == u"AdresZagr") {
    // The two conditions are opposites, so exactly one address is written: an empty country or
    // "PL" gives the Polish one, any other code the foreign one.
    const QString country = QStringLiteral("KodKraju(TekstPola('%1'))").arg(f.Adres.value(QStringLiteral("Kraj")));
    return name == u"AdresPol" ? QStringLiteral("(%1 = '') or (%1 = 'PL')").arg(country)
                               : QStringLiteral("(%1 <> '') and (%1 <> 'PL')").arg(country);
  }
  if (path.contains(QStringLiteral("AdresZamieszkania")) && f.Adres.contains(name))
    return QStringLiteral("TekstPola('%1') <> ''").arg(f.Adres.value(name));
  // Conditions read the main form: an annex's boxes are read through its alias.
  if (annex) {
    // The spouse's or the taxpayer's box, as the path asks.
    const QString id = spouse ? annex->IdM : annex->Id;
    // Only %1 is filled here and '%2' stays open; each read.arg(...) below fills it, as arg always
    // takes the lowest place still free.
    const QString read = QStringLiteral("IdentyfikatorEx(%1, '%2')").arg(AnnexAlias(*annex));
    if (name == u"Podmiot2") return QStringLiteral("Length(%1) > 0").arg(read.arg(annex->IdM));
    // The length tells the two identifiers apart: ten characters are a NIP and eleven a PESEL. The
    // schema has them as a choice, and with these conditions at most one is written.
    if (name == u"NIP") return QStringLiteral("Length(%1) = 10").arg(read.arg(id));
    if (name == u"PESEL" && path.contains(QStringLiteral("OsobaFizyczna")))
      return QStringLiteral("Length(%1) = 11").arg(read.arg(id));
    return QString();
  }
  const QString id = spouse ? f.IdM : f.Id;
  if (name == u"Podmiot2") return QStringLiteral("Length(Identyfikator('%1')) > 0").arg(f.IdM);
  if (name == u"NIP") return QStringLiteral("Length(Identyfikator('%1')) = 10").arg(id);
  // A PESEL outside OsobaFizyczna, such as that of a child, gets no condition here.
  if (name == u"PESEL" && path.contains(QStringLiteral("OsobaFizyczna")))
    return QStringLiteral("Length(Identyfikator('%1')) = 11").arg(id);
  if (name == u"DataUrodzenia" && path.contains(QStringLiteral("OsobaFizyczna")))
    return (spouse ? f.DataUrM : f.DataUr).isEmpty() ? QStringLiteral("0") : QString();
  return QString();
}

// Fills the marks of the template with the form's boxes. The birth date and the notice on sending
// without a signature are optional: their text ends with its own line break, so where it is left
// out no empty line remains.
QString StartProcedure(const TFormularz& f, const QString& templ) {
  QString s = templ;
  s.replace(QStringLiteral("%ID%"), f.Id);
  s.replace(QStringLiteral("%IMIE%"), f.Imie);
  s.replace(QStringLiteral("%NAZWISKO%"), f.Nazwisko);
  s.replace(QStringLiteral("%DATAUR%"),
            f.DataUr.isEmpty() ? QString()
                               : QStringLiteral("  if TekstPola('%1') <> '' then Eksport('DATAUR') := Data(%1);\n").arg(f.DataUr));
  s.replace(QStringLiteral("%BEZPODPISU%"),
            f.BezPodpisu ? QStringLiteral("  Eksport('JESTBEZPODPISU') := 1;\n"
                                          "  Eksport('OPISBEZPODPISU') := '<p><b>%1</b> można wysłać bez podpisu "
                                          "kwalifikowanego.</p><p>Dokument podpisują wtedy dane autoryzujące: "
                                          "identyfikator podatkowy, imię, nazwisko, data urodzenia oraz kwota "
                                          "przychodu z zeznania za rok poprzedni.</p>';\n")
                               .arg(f.KodSystemowy)
                         : QString());
  return s;
}

}  // namespace

// Builds one definition: a skeleton from the schema on disk, then the value and condition scripts,
// the start script, saving, two marks added to the saved bytes, reading back and Lint.
// `definition` is assigned only when all of it has succeeded; otherwise the answer is false and
// `error` begins with the form's symbol.
bool ZrobDefinicje(const TFormularz& f, const QString& schemaDir, const QString& library, const TSkryptyReczne& hand,
                   QByteArray& definition, QString& error) {
  TDigXSkeleton skeleton;
  // Reads the form's schema from schemaDir, so that file and the ones it imports must have been
  // written before.
  if (!MakeDigXSkeleton(QDir(schemaDir).filePath(f.SchemaFile()), QString::fromLatin1(kDataText), skeleton)) {
    error = f.Symbol + QStringLiteral(": ") + skeleton.error;
    return false;
  }
  // Messages are treated as failure even though a skeleton was made; a definition with gaps must
  // not get through.
  if (!skeleton.messages.isEmpty()) {
    error = f.Symbol + QStringLiteral(": ") + skeleton.messages.join(QStringLiteral("; "));
    return false;
  }
  TMRVXSDXML model;
  try {
    model.LoadDigXFromStream(skeleton.definition);
  } catch (const EXSDError& e) {
    error = f.Symbol + QStringLiteral(": ") + e.Message();
    return false;
  }
  // Rebuilds one script list with the same paths and new scripts. A script written by hand goes
  // first, then the rule for the path, and for values the skeleton's own entry as the last resort.
  // It returns false with `error` set when a hand-written script names an unknown path.
  const auto fill = [&](TScriptList& list, const QList<QPair<QString, QString>>& handScripts, bool values) {
    QList<QPair<QString, QString>> entries;
    // Copied out first, because the list is cleared and filled again below.
    for (int i = 0; i < list.Count(); ++i) entries.append({list.Path(i), list.Script(i)});
    for (const auto& [path, script] : handScripts) {
      // A path that the schema does not have is an error and not ignored, so a misspelt or
      // outdated line in skrypty.txt shows up at once.
      bool known = false;
      for (const auto& e : entries) known = known || e.first == path;
      if (!known) {
        error = QStringLiteral("%1: skrypt ręczny dla nieznanej ścieżki %2").arg(f.Symbol, path);
        return false;
      }
    }
    if (values) {
      // A repeated section's group has no value of its own; its script
      // decides whether a block is written.
      QList<QPair<QString, QString>> groups;
      for (const auto& [path, empty] : entries) {
        const QStringList parts = path.split(u'.');
        if (parts.size() < 3 || !AnnexOf(f, path)) continue;
        const QString child = parts.last();
        const QString prefix = child.contains(u':') ? child.section(u':', 0, 0) + u':' : QString();
        // Derives the group's path from that of a field: the last part goes, and the field's
        // prefix is put before the part above it. "a.b.P_D.x:P_D4" gives "a.b.x:P_D".
        const QString group = QStringList(parts.mid(0, parts.size() - 2)).join(u'.') + u'.' + prefix + parts.at(parts.size() - 2);
        QString script;
        // Several fields lead to the same group, which must be entered only once.
        bool known = false;
        for (const auto& g : groups) known = known || g.first == group;
        if (!known && LocalName(parts.at(parts.size() - 2)).startsWith(QStringLiteral("P_")) && ValueRule(f, group, script))
          groups.append({group, script});
      }
      // Appended after the loop, since adding to entries while it is being walked would upset the
      // iteration.
      entries.append(groups);
    }
    list.Clear();
    for (const auto& [path, empty] : entries) {
      QString script;
      bool handWritten = false;
      for (const auto& [hp, hs] : handScripts)
        if (hp == path && !handWritten) {
          script = hs;
          handWritten = true;
        }
      if (!handWritten) {
        if (values) {
          // No rule fits, so the script the skeleton had for this path is kept, which may be
          // empty.
          if (!ValueRule(f, path, script)) script = empty;
        } else {
          // For conditions the skeleton's script is not kept: an empty answer means that there is
          // no condition.
          script = ConditionRule(f, path);
        }
      }
      list.Add(path, script);
    }
    return true;
  };
  if (!fill(model.ValueScripts, hand.Wartosci, true) || !fill(model.ConditionScripts, hand.Warunki, false)) return false;

  // The marker divides the library in two: functions before it, the pattern of the procedure Start
  // behind it.
  const qsizetype templateAt = library.indexOf(QStringLiteral("// ---- template of Start ----"));
  if (templateAt < 0) {
    error = QStringLiteral("biblioteka.pas: brak wzoru procedury Start");
    return false;
  }
  // The parts are joined in this order because the script language needs a function declared
  // before it is used: the library, the form's own functions, and Start last.
  QString initial = library.left(templateAt);
  if (!hand.Biblioteka.isEmpty()) initial += hand.Biblioteka.join(u'\n') + u'\n';
  initial += StartProcedure(f, library.mid(templateAt));
  model.SetInitialScript(initial.trimmed());
  model.SetVersion(1);
  model.SetVersionDigx(1);
  // The common types declare many local elements of one name ("etd:NIP" in
  // every identification type): the list of named classes keeps the first
  // of a name only, so that the definition reads back to the same list.
  for (int i = model.FListOfXSDClass.Count() - 1; i > 0; --i)
    if (model.FListOfXSDClass.Key(i).compare(model.FListOfXSDClass.Key(i - 1), Qt::CaseInsensitive) == 0)
      model.FListOfXSDClass.Delete(i);

  QByteArray bytes;
  if (!model.SaveDigXToStream(bytes, QString::fromLatin1(kDataText), &error)) {
    error = f.Symbol + QStringLiteral(": ") + error;
    return false;
  }
  // The definitions of this generation carry ObjectNameVersion 1 in Info and
  // in the stored model.
  const QByteArray afterDigx("</VersionDigx>");
  const qsizetype infoAt = bytes.indexOf(afterDigx);
  const qsizetype modelAt = bytes.indexOf("<c1");
  if (infoAt < 0 || modelAt < 0) {
    error = f.Symbol + QStringLiteral(": nieoczekiwany kształt definicji");
    return false;
  }
  // The later place is changed first, so the insertion does not shift infoAt. modelAt + 3 is the
  // place right behind "<c1", where a new attribute may stand.
  bytes.insert(modelAt + 3, " p59=\"1\"");
  bytes.insert(infoAt + afterDigx.size(), "<ObjectNameVersion>1</ObjectNameVersion>");

  // The marks were put in as plain bytes, so the result is read back to prove that it still loads.
  // Lint then judges what was read back and not the model in memory.
  TMRVXSDXML check;
  try {
    check.LoadDigXFromStream(bytes);
  } catch (const EXSDError& e) {
    error = f.Symbol + QStringLiteral(": ") + e.Message();
    return false;
  }
  const QStringList problems = Lint(check, WszystkieSymbole(f));
  if (!problems.isEmpty()) {
    error = f.Symbol + QStringLiteral(": ") + problems.join(QStringLiteral("; "));
    return false;
  }
  definition = bytes;
  return true;
}

// Packs the definition as text in UTF-16, low byte first and without a byte order mark, compressed
// by zlib at level 9 behind the mark "zipdeflate:". The bytes are split by hand, so the result
// does not depend on the machine: "A" becomes 41 00.
QByteArray SpakujDefinicje(const QByteArray& definition) {
  const QString text = DigXBytesToText(definition);
  QByteArray utf16;
  utf16.reserve(text.size() * 2);
  for (const QChar c : text) {
    utf16.append(char(c.unicode() & 0xFF));
    utf16.append(char(c.unicode() >> 8));
  }
  // `size` goes in as the room available, the most zlib may need, and comes back as the length
  // really used; the buffer is cut to it afterwards.
  uLongf size = compressBound(uLong(utf16.size()));
  QByteArray packed(qsizetype(size), '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(utf16.constData()),
                uLong(utf16.size()), 9) != Z_OK)
    throw std::runtime_error("zlib: compress2 failed");
  packed.resize(qsizetype(size));
  return QByteArray("zipdeflate:") + packed;
}

// ---- Lint --------------------------------------------------------------------------------

QStringList PolaSkryptu(const QString& script) {
  // Only symbols written out as literals are found, in apostrophes or as bare numbers right behind
  // the bracket. For TekstPola(s) or StrToInt(s) nothing is returned, so a box computed while the
  // script runs is not checked through this list.
  static const QRegularExpression call(QStringLiteral(
      "\\b(Kwota|Tekst|Data|Rok|Miesiac|Dzien|Procent|Numer|Tak|DajNumerPrzelacznika|DajKodUs|DajKodNaczelnikaUs|"
      "UtworzPole|TekstPola|WartoscPola|RokPola|Zaznaczone|Wybrane|Wybor|Przelacznik|Identyfikator|Cel)\\s*\\(\\s*(?:'([^']*)'|([0-9]+[A-Za-z0-9_]*)\\b)"),
      QRegularExpression::CaseInsensitiveOption);
  // Sums name their boxes in a list: "Suma([45, 46])" yields 45 and 46.
  static const QRegularExpression sum(QStringLiteral("\\b(?:Suma|SumaTx)\\s*\\(\\s*\\[([^\\]]*)\\]"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression shortcut(QStringLiteral("^P([0-9][A-Za-z0-9_]*)$"), QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  const QString trimmed = script.trimmed();
  // The short form counts only as the whole script; "P45" inside a longer one is not taken for a
  // box.
  const QRegularExpressionMatch s = shortcut.match(trimmed);
  if (s.hasMatch()) out << s.captured(1);
  for (auto it = call.globalMatch(script); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Just one of the two groups can be filled, the quoted text or the bare number. An empty
    // literal leaves both empty and is passed over.
    const QString symbol = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    if (!symbol.isEmpty()) out << symbol;
  }
  for (auto it = sum.globalMatch(script); it.hasNext();) {
    for (const QString& part : it.next().captured(1).split(u',', Qt::SkipEmptyParts)) out << part.trimmed();
  }
  return out;
}

QStringList Lint(const TMRVXSDXML& model, const QSet<QString>& symbols) {
  QStringList problems;
  // A choice may be known only by its options: "11" passes if the set holds "11_1".
  const auto known = [&](const QString& symbol) {
    if (symbols.contains(symbol)) return true;
    for (const QString& s : symbols)
      if (s.startsWith(symbol + u'_')) return true;
    return false;
  };
  const auto checkReads = [&](const QString& kind, const QString& path, const QString& script) {
    for (const QString& symbol : PolaSkryptu(script))
      if (!known(symbol)) problems << QStringLiteral("%1 %2 czyta pole %3, którego formularz nie ma").arg(kind, path, symbol);
  };
  for (int i = 0; i < model.ConditionScripts.Count(); ++i) {
    const QString path = model.ConditionScripts.Path(i);
    const QString script = model.ConditionScripts.Script(i).trimmed();
    // "0" and "1" alone are whole conditions. Anything longer that begins with one of them would
    // be cut down to that digit, so it has to begin with something else, for instance a bracket.
    if (script.size() > 1 && (script.at(0) == u'0' || script.at(0) == u'1'))
      problems << QStringLiteral("warunek %1 zaczyna się od \"%2\", a interpreter czyta tylko ten znak: %3")
                      .arg(path, script.left(1), script);
    checkReads(QStringLiteral("warunek"), path, script);
  }
  // The opposite check: the model's structure says which paths need a value, and each of them must
  // have an entry, even if it is empty.
  const TXSDScriptKeys keys = CollectScriptKeys(model);
  for (const QString& path : keys.Values)
    if (!model.ValueScripts.Contains(path)) problems << QStringLiteral("brak wpisu wartości dla %1").arg(path);
  for (int i = 0; i < model.ValueScripts.Count(); ++i) {
    const QString path = model.ValueScripts.Path(i);
    const QString script = model.ValueScripts.Script(i);
    const QString name = LocalName(path.section(u'.', -1));
    // An empty script is accepted for a box element only, provided that the box in its name
    // exists. An attribute or a header element without a script is reported.
    if (script.trimmed().isEmpty()) {
      if (!name.startsWith(QStringLiteral("P_")))
        problems << QStringLiteral("pusty skrypt wartości dla %1").arg(path);
      else if (!known(name.mid(2)))
        problems << QStringLiteral("wartość %1 czyta pole %2, którego formularz nie ma").arg(path, name.mid(2));
      continue;
    }
    checkReads(QStringLiteral("wartość"), path, script);
  }
  const QStringList initial = PolaSkryptu(model.InitialScript());
  // In the start script the same calls may take names that are no boxes, so only symbols that
  // begin with a digit are checked.
  for (const QString& symbol : initial)
    if (!known(symbol) && !symbol.isEmpty() && symbol.at(0).isDigit())
      problems << QStringLiteral("skrypt początkowy czyta pole %1, którego formularz nie ma").arg(symbol);
  return problems;
}

// ---- Sample data -------------------------------------------------------------------------

QStringList TekstPrzykladowy(const TFormularz& f, bool spouse) {
  // Produces lines in the shape of a saved set of forms: a section for the form with its boxes as
  // "p<box>=value", one section for each annex form, one for the children where the form has them,
  // and a closing section with the number of forms.
  QStringList t{QStringLiteral("[Form_1]"), QStringLiteral("symbol=") + f.Symbol, QStringLiteral("ID=") + f.Symbol,
                QStringLiteral("Alias=") + f.Symbol, QStringLiteral("DIGXName=") + f.Symbol,
                QStringLiteral("name=") + f.Opis, QStringLiteral("Type=01")};
  const auto put = [&](const QString& box, const QString& value) {
    // Boxes the form lacks are empty and skipped, so the calls below need no test of their own.
    if (!box.isEmpty()) t << QStringLiteral("p%1=%2").arg(box, value);
  };
  put(f.Id, QStringLiteral("123-456-32-18"));
  put(f.Nazwisko, QStringLiteral("KOWALSKI"));
  put(f.Imie, QStringLiteral("JAN"));
  put(f.DataUr, QStringLiteral("17-05-1980"));
  // In this one form the year box takes a date.
  put(f.Rok, f.Symbol == u"PCFC_2" ? QStringLiteral("01-01-2017") : QStringLiteral("2017"));
  // An office of the Ministry's list (0202), which the address library's
  // stand-in also knows by its head.
  put(f.Urzad, f.UrzadNaczelnik ? QStringLiteral("Naczelnik Urzędu Skarbowego w Bolesławcu")
                                : QStringLiteral("Urząd Skarbowy w Bolesławcu"));
  const QList<QPair<QString, QString>> address{
      {QStringLiteral("Kraj"), QStringLiteral("POLSKA")},          {QStringLiteral("Wojewodztwo"), QStringLiteral("DOLNOŚLĄSKIE")},
      {QStringLiteral("Powiat"), QStringLiteral("BOLESŁAWIECKI")}, {QStringLiteral("Gmina"), QStringLiteral("BOLESŁAWIEC")},
      {QStringLiteral("Ulica"), QStringLiteral("GARNCARSKA")},     {QStringLiteral("NrDomu"), QStringLiteral("10")},
      {QStringLiteral("NrLokalu"), QStringLiteral("2")},           {QStringLiteral("Miejscowosc"), QStringLiteral("BOLESŁAWIEC")},
      {QStringLiteral("KodPocztowy"), QStringLiteral("59-700")},  {QStringLiteral("Poczta"), QStringLiteral("BOLESŁAWIEC")}};
  for (const auto& [field, value] : address) put(f.Adres.value(field), value);
  if (spouse) {
    put(f.IdM, QStringLiteral("82010112345"));
    put(f.NazwiskoM, QStringLiteral("KOWALSKA"));
    put(f.ImieM, QStringLiteral("ANNA"));
    put(f.DataUrM, QStringLiteral("01-01-1982"));
  }
  // A choice is written as its bits, with the display text the item keeps
  // (none here); its check boxes get no lines of their own.
  if (!f.Cel.isEmpty()) put(f.Cel, QStringLiteral("001,VV="));
  const auto boxes = [&](const QList<TPozycja>& list, const QString& text, const QString& amount) {
    for (const TPozycja& p : list) {
      // With three options the text is "0100": a 0, the chosen first option, then a 0 for each
      // further one. A check box read through its choice gets a 0 followed by as many ones as its
      // option number, "011" for option 2, so that its own option is set.
      if (p.Typ == u"Wybor") put(p.Symbol, QStringLiteral("01") + QString(std::max(p.Opcje - 1, 0), u'0') + QStringLiteral(",VV="));
      else if (p.Typ == u"Kwota") put(p.Symbol, amount);
      else if (p.Typ == u"Data") put(p.Symbol, QStringLiteral("15-03-2017"));
      else if (p.Typ == u"Rok") put(p.Symbol, QStringLiteral("2016"));
      else if (p.Typ == u"Liczba") put(p.Symbol, QStringLiteral("3"));
      else if (p.Typ == u"Procent") put(p.Symbol, QStringLiteral("50"));
      else if (p.Typ == u"Wyliczeniowy") put(p.Symbol, QStringLiteral("010"));
      else if (p.Typ == u"Logiczny" && p.Opcje > 0) put(p.Symbol, QStringLiteral("0") + QString(p.Opcje, u'1') + QStringLiteral(",VV="));
      else if (p.Typ == u"Logiczny") put(p.Symbol, QStringLiteral("1"));
      else put(p.Symbol, text);
    }
  };
  boxes(f.Pozycje, QStringLiteral("Tekst"), QStringLiteral("123.45"));
  // Every annex once, a repeatable one twice, with its own values.
  int child = 0;
  for (const TZalacznik& z : f.Zalaczniki) {
    // At most two forms per annex. `child` runs on through all the annexes and `n` starts anew for
    // each: limits of 5 and 1 give the sections Form_1_1 to Form_1_3, whose aliases end in 1, 2
    // and 1.
    for (int n = 1; n <= std::min(z.Najwiecej, 2); ++n) {
      ++child;
      t << QStringLiteral("[Form_1_%1]").arg(child) << QStringLiteral("symbol=") + z.SymbolFormy
        << QStringLiteral("ID=%1_%2").arg(f.Symbol).arg(child) << QStringLiteral("Alias=%1%2").arg(z.Element).arg(n)
        << QStringLiteral("MDID=") + f.Symbol << QStringLiteral("Type=01");
      put(z.Id, QStringLiteral("123-456-32-18"));
      put(z.Nazwisko, QStringLiteral("KOWALSKI"));
      put(z.Imie, QStringLiteral("JAN"));
      put(z.DataUr, QStringLiteral("17-05-1980"));
      if (spouse) {
        put(z.IdM, QStringLiteral("82010112345"));
        put(z.NazwiskoM, QStringLiteral("KOWALSKA"));
        put(z.ImieM, QStringLiteral("ANNA"));
        put(z.DataUrM, QStringLiteral("01-01-1982"));
      }
      // The annex's texts and amounts differ from the form's (77.70 and not 123.45), so a value
      // read from the wrong form can be told from the right one.
      boxes(z.Pozycje, QStringLiteral("Zalacznik"), QStringLiteral("77.70"));
      // The first two blocks of each repeated section.
      for (const TGrupa& g : z.Grupy)
        for (int b = 0; b < std::min(g.Bloki(), 2); ++b)
          for (const TPoleGrupy& field : g.Pola)
            if (!field.Symbole.at(b).isEmpty())
              boxes({TPozycja{field.Symbole.at(b), QString(), field.Wzor.Typ, field.Wzor.Opis, field.Wzor.Opcje}},
                    QStringLiteral("Blok%1").arg(b + 1), QStringLiteral("1%1.50").arg(b + 1));
    }
  }
  // The form itself and its annexes; the form with the children adds one more.
  int count = 1 + child;
  if (f.MaDzieci()) {
    t << QStringLiteral("[Form_2]") << QStringLiteral("Symbol=PITWZ1_1A") << QStringLiteral("ID=2")
      << QStringLiteral("Alias=PITWZ1_Z1") << QStringLiteral("MDID=") + f.Symbol << QStringLiteral("Type=01")
      << QStringLiteral("p1=12345678901") << QStringLiteral("p2=ALA") << QStringLiteral("p3=KOWALSKA")
      << QStringLiteral("p4=01-02-2015") << QStringLiteral("p5=01,VV=") << QStringLiteral("p9=1112.34")
      << QStringLiteral("p11=23456789012") << QStringLiteral("p12=OLA") << QStringLiteral("p13=KOWALSKA")
      << QStringLiteral("p17=0111111111111,VV=");
    count += 1;
  }
  t << QStringLiteral("[Formularze]") << QStringLiteral("Count=%1").arg(count);
  return t;
}

// ---- Everything --------------------------------------------------------------------------

namespace {

bool ReadFile(const QString& path, QByteArray& out) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  out = f.readAll();
  return true;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  // QSaveFile writes to a temporary file and puts it in place only with commit. If opening or
  // writing fails, commit is not reached and a file already there stays as it was.
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

}  // namespace

// Reads both lists and then the table of each form and annex, so the result is complete and later
// steps read no more tables. Whatever cannot be read is thrown.
QList<TFormularz> Formularze(const QString& sourceDir, const QString& tablesDir) {
  const QDir src(sourceDir);
  QByteArray forms, annexes;
  if (!ReadFile(src.filePath(QStringLiteral("formularze.txt")), forms) ||
      !ReadFile(src.filePath(QStringLiteral("zalaczniki.txt")), annexes))
    throw std::runtime_error(QStringLiteral("Nie można odczytać listy formularzy w %1").arg(sourceDir).toStdString());
  QList<TFormularz> list = CzytajFormularze(QString::fromUtf8(forms));
  const QMap<QString, QList<TZalacznik>> annexList = CzytajZalaczniki(QString::fromUtf8(annexes));
  const auto rowsOf = [&](const QString& tableFile) {
    QByteArray rows;
    // A table beside the lists is preferred to one of the same name in tablesDir.
    const QString own = src.filePath(tableFile);
    if (!ReadFile(QFileInfo::exists(own) ? own : QDir(tablesDir).filePath(tableFile), rows))
      throw std::runtime_error(QStringLiteral("Nie można odczytać tabeli %1").arg(tableFile).toStdString());
    return rows;
  };
  for (TFormularz& f : list) {
    CzytajPozycje(f, f.Tabela, rowsOf(f.Tabela));
    // A form without annex lines gets an empty list. The annexes are copies, so an annex used by
    // several forms is filled for each of them separately.
    f.Zalaczniki = annexList.value(f.Symbol);
    for (TZalacznik& z : f.Zalaczniki) CzytajPozycje(z, rowsOf(z.Tabela));
  }
  return list;
}

QString FolderUrzedowy(const QString& sourceDir) {
  return QDir(sourceDir).absoluteFilePath(QStringLiteral("../../resources/src/official"));
}

bool KatalogUrzedowy(const QString& officialDir) {
  // Runs once for the whole process: the first call decides on the folder, and later calls get its
  // answer whatever folder they name. The entity loader is set for all of libxml2 and even if the
  // catalog failed to load, so from then on schemas are never fetched over the network.
  static const bool loaded = [&] {
    xmlInitializeCatalog();
    xmlCatalogSetDefaults(XML_CATA_ALLOW_ALL);
    const bool ok = xmlLoadCatalog(QFile::encodeName(officialDir + QStringLiteral("/catalog.xml")).constData()) == 0;
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    return ok;
  }();
  return loaded;
}

namespace {

// The library function giving the country code of a country's name, from
// the Ministry's country code list; a name the program's country table gave
// before it followed that list is still known.
QString CountryFunction(const QByteArray& codeList) {
  // Each country becomes one line "if t = '...' then Result := '..';". The lines are independent
  // of each other, so if a name occurs twice the later code stands.
  QString s = QStringLiteral(
      "// The country code of a country's name as the Ministry's list of\n"
      "// country codes (KodyKrajow_v4-1E) writes it, or as the program's\n"
      "// earlier country table wrote it; a two-letter code stays; empty for\n"
      "// a name the list lacks.\n"
      "function KodKraju(Nazwa: String): String;\nvar t: String;\nbegin\n  t := UpperCase(Trim(Nazwa));\n"
      "  Result := '';\n  if Length(t) = 2 then Result := t;\n");
  const auto line = [&](const QString& name, const QString& code) {
    // The script compares with the name in capitals, so it is raised here by the Polish rules, and
    // Lit doubles any apostrophe in it.
    s += QStringLiteral("  if t = %1 then Result := '%2';\n").arg(Lit(QLocale(QLocale::Polish).toUpper(name)), code);
  };
  const gen_dict::TDictTable countries =
      gen_dict::ParseCountryCodeList(codeList, QStringLiteral("KodyKrajow_v4-1E.xsd"));
  for (const QStringList& row : countries.Rows) line(row[1], row[0]);
  // The earlier names come after the official ones, and by the rule of the last matching line they
  // would win if both lists had the same name with different codes.
  for (const auto& [code, name] : gen_dict::EarlierCountryNames()) line(name, code);
  return s + QStringLiteral("end;\n\n");
}

}  // namespace

// Writes everything into outDir and returns the problems as texts; an empty list means success.
// The order is fixed: the archive and official files, then the schemas and previews, then the
// definitions, which need both. An empty officialDir means the folder that FolderUrzedowy finds
// from sourceDir.
QStringList Generuj(const QString& sourceDir, const QString& tablesDir, const QString& outDir,
                    const QString& officialDir) {
  QStringList problems;
  const QDir src(sourceDir);
  const QDir out(outDir);
  const QDir official(officialDir.isEmpty() ? FolderUrzedowy(sourceDir) : officialDir);
  QDir().mkpath(outDir);
  // A failed write is noted and the run goes on, so one run can report several files.
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    if (!WriteFile(out.filePath(name), bytes)) problems << QStringLiteral("Nie można zapisać %1").arg(name);
  };
  try {
    QByteArray scripts, library, countries;
    for (auto [name, target] : {std::pair{"skrypty.txt", &scripts}, std::pair{"biblioteka.pas", &library}})
      if (!ReadFile(src.filePath(QString::fromLatin1(name)), *target))
        return {QStringLiteral("Nie można odczytać %1").arg(src.filePath(QString::fromLatin1(name)))};

    // The archive: the head code lists, then the official files, which the
    // generated schemas import and which go beside them unchanged.
    const QList<QPair<QString, QByteArray>> archive = PlikiArchiwum(official.path());
    for (const auto& [name, bytes] : archive) write(name, bytes);
    write(QStringLiteral("XSDFILES_HTA"), PiszHTA(archive));
    for (const auto& [name, bytes] : archive)
      if (name == u"KodyKrajow_v4-1E.xsd") countries = bytes;

    QString lib = QString::fromUtf8(library);
    const qsizetype templateAt = lib.indexOf(QStringLiteral("// ---- template of Start ----"));
    // The country function goes in just ahead of the marker and thus lands among the library's
    // functions, before Start. If the marker is missing nothing is inserted, and ZrobDefinicje
    // reports the lack.
    if (templateAt >= 0) lib.insert(templateAt, CountryFunction(countries));

    const QList<TFormularz> list = Formularze(sourceDir, tablesDir);
    const QMap<QString, TSkryptyReczne> hand = CzytajSkrypty(QString::fromUtf8(scripts));
    for (const TFormularz& f : list) {
      for (const TZalacznik& z : f.Zalaczniki) write(z.SchemaFile(), SchematZalacznika(z));
      write(f.SchemaFile(), SchematFormularza(f));
      write(f.StylesheetFile(), ArkuszFormularza(f));
    }
    // The definitions are built from the schemas on disk, so they are not begun when a file could
    // not be written.
    if (!problems.isEmpty()) return problems;
    for (const TFormularz& f : list) {
      QByteArray definition;
      QString error;
      // One form's failure does not stop the others: its text joins the list and no definition is
      // written for it. A form without a section in skrypty.txt gets empty hand-written scripts.
      if (!ZrobDefinicje(f, outDir, lib, hand.value(f.Symbol), definition, error)) {
        problems << error;
        continue;
      }
      write(f.Symbol + QStringLiteral("_DIGX"), SpakujDefinicje(definition));
    }
  } catch (const std::exception& e) {
    // Exceptions from the readers arrive here and become one more problem. What had been written
    // before stays in the folder.
    problems << QString::fromUtf8(e.what());
  }
  return problems;
}

}  // namespace edekl
