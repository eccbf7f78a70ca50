#include "tools/edekl/EDeklGen.h"

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDGeneration.h"
#include "tools/XSD2DigX.h"
#include "tools/bindgen/BindingTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zlib.h>

#include <stdexcept>

namespace edekl {

namespace {

const char kLabel[] =
    "Koltar2017: własne odwzorowanie programu, wygenerowane przy budowie programu; nie jest plikiem Ministerstwa "
    "Finansów.";

QString Esc(const QString& text) { return text.toHtmlEscaped(); }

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
    out.append({i + 1, l});
  }
  return out;
}

[[noreturn]] void Fail(const QString& what, int line, const QString& why) {
  throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(what).arg(line).arg(why).toStdString());
}

QString Box(const QString& cell) { return cell == u"-" ? QString() : cell; }

QByteArray Header(const QString& what) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- %1\n     %2 -->\n")
      .arg(QString::fromUtf8(kLabel), what)
      .toUtf8();
}

QString Documentation(const QString& indent) {
  return indent + QStringLiteral("<xsd:annotation>\n") + indent + QStringLiteral("  <xsd:documentation>") +
         Esc(QString::fromUtf8(kLabel)) + QStringLiteral("</xsd:documentation>\n") + indent +
         QStringLiteral("</xsd:annotation>\n");
}

const QString kTypesNs = QString::fromLatin1(kHost) + QStringLiteral("typy/1-0E/");

QString CodeListNs(const QString& file) {
  QString base = file;
  base.chop(4);  // ".xsd"
  return QString::fromLatin1(kHost) + QStringLiteral("kody/") + base + u'/';
}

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

// The XSD type of a box.
QString TypSchematu(const TPozycja& p) {
  if (p.Typ == u"Kwota") return QStringLiteral("etd:TKwota2");
  if (p.Typ == u"Data") return QStringLiteral("etd:TData");
  if (p.Typ == u"Rok") return QStringLiteral("etd:TRok");
  if (p.Typ == u"Liczba") return QStringLiteral("etd:TLiczba");
  if (p.Typ == u"Procent") return QStringLiteral("etd:TProcent");
  if (p.Typ == u"Wyliczeniowy") return QStringLiteral("etd:TWybor");
  if (p.Typ == u"Logiczny") return QStringLiteral("etd:TZaznaczenie");
  return QStringLiteral("etd:TTekst");
}

const QRegularExpression kGroupedBox(QStringLiteral("^([0-9]+[a-z]?)_([0-9]+)$"));
const QRegularExpression kPlainSymbol(QStringLiteral("^[0-9]+[A-Za-z0-9_]*$"));

bool StrikeOut(const QString& symbol) {
  for (const char* p : {"100_", "101_", "102_", "110_", "111_"})
    if (symbol.startsWith(QLatin1String(p))) return true;
  return symbol == u"600" || symbol == u"1234";
}

}  // namespace

// ---- Tax offices -------------------------------------------------------------------------

QList<TUrzad> CzytajUrzedy(const QString& text) {
  QList<TUrzad> out;
  QSet<QString> codes;
  for (const auto& [nr, line] : DataLines(text)) {
    const QStringList c = Cells(line);
    if (c.size() != 11 || !QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(c[0]).hasMatch() || c[1].isEmpty() ||
        c[3].isEmpty() || c[4].isEmpty())
      Fail(QStringLiteral("UrzedySkarbowe.txt"), nr,
           QStringLiteral("wiersz: kod | nazwa | nazwa w wersji 3 | naczelnik | nazwa skrócona | ulica | kod pocztowy | "
                          "miasto | bank | rachunek bazowy | KOLUMNA=rachunek; ..."));
    if (codes.contains(c[0])) Fail(QStringLiteral("UrzedySkarbowe.txt"), nr, QStringLiteral("powtórzony kod"));
    codes.insert(c[0]);
    TUrzad u;
    u.Kod = c[0];
    u.Nazwa = c[1];
    u.NazwaV3 = c[2] == u"=" ? c[1] : (c[2] == u"-" ? QString() : c[2]);
    u.Naczelnik = c[3];
    u.NazwaMRV = c[4];
    u.Ulica = c[5];
    u.KodPoczt = c[6];
    u.Miasto = c[7];
    u.Bank = c[8];
    u.RachDoch = c[9];
    for (const QString& pair : c[10].split(u';', Qt::SkipEmptyParts)) {
      const qsizetype eq = pair.indexOf(u'=');
      if (eq <= 0) Fail(QStringLiteral("UrzedySkarbowe.txt"), nr, QStringLiteral("rachunek: KOLUMNA=wartość"));
      u.Rachunki.append({pair.left(eq).trimmed(), pair.mid(eq + 1).trimmed()});
    }
    out.append(u);
  }
  return out;
}

QList<QPair<QString, QByteArray>> SchematyKodow(const QList<TUrzad>& urzedy) {
  QList<QPair<QString, QString>> v4, v3, heads;
  for (const TUrzad& u : urzedy) {
    v4.append({u.Kod, u.Nazwa});
    if (!u.NazwaV3.isEmpty()) v3.append({u.Kod, u.NazwaV3});
    heads.append({u.Kod + QStringLiteral(" - ") + u.Naczelnik, QString()});
  }
  const QString offices = QStringLiteral("Kody urzędów skarbowych (wersja %1) z tabeli urzędów programu.");
  const QString chiefs = QStringLiteral("Kody naczelników urzędów skarbowych (wersja %1) z tabeli urzędów programu.");
  QList<QPair<QString, QByteArray>> out;
  const auto add = [&](const char* file, const char* type, const QString& what,
                       const QList<QPair<QString, QString>>& values) {
    const QString f = QString::fromLatin1(file);
    out.append({f, CodeList(f, QString::fromLatin1(type), what, values)});
  };
  add("KodyNaczelnikowUrzedowSkarbowych_v3-1E.xsd", "TKodNaczelnikaUS", chiefs.arg(QStringLiteral("3-1E")), heads);
  add("KodyNaczelnikowUrzedowSkarbowych_v4-0E.xsd", "TKodNaczelnikaUS", chiefs.arg(QStringLiteral("4-0E")), heads);
  add("KodyNaczelnikowUS_v2-1E.xsd", "TKodNaczelnikaUS", chiefs.arg(QStringLiteral("2-1E")), heads);
  add("KodyUrzedowSkarbowych_v3-0E.xsd", "TKodUS", offices.arg(QStringLiteral("3-0E")), v3);
  add("KodyUrzedowSkarbowych_v4-0E.xsd", "TKodUS", offices.arg(QStringLiteral("4-0E")), v4);
  return out;
}

QByteArray PiszHTA(const QList<QPair<QString, QByteArray>>& files) {
  QByteArray out("HTA01");
  QByteArray index;
  for (const auto& [name, bytes] : files) {
    index += name.toLatin1() + '=' + QByteArray::number(out.size()) + ',' + QByteArray::number(bytes.size()) + "\r\n";
    out += bytes;
  }
  out += index;
  out += QByteArray::number(index.size()).rightJustified(6, '0');
  return out;
}

// ---- Forms -------------------------------------------------------------------------------

QString TZalacznik::Namespace() const {
  return QString::fromLatin1(kHost) + QStringLiteral("zalaczniki/") + SymbolFormy + u'/';
}

QString TFormularz::Namespace() const { return QString::fromLatin1(kHost) + QStringLiteral("formularze/") + Symbol + u'/'; }

QList<TFormularz> CzytajFormularze(const QString& text) {
  QList<TFormularz> out;
  for (const auto& [nr, line] : DataLines(text)) {
    const QStringList c = Cells(line);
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
    if (f.Urzad.startsWith(QStringLiteral("N:"))) {
      f.UrzadNaczelnik = true;
      f.Urzad = f.Urzad.mid(2);
    }
    f.Cel = Box(c[13]);
    f.BezPodpisu = c[14] == u"tak";
    f.Opis = c[15];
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
    if (f.Id.isEmpty() || f.Nazwisko.isEmpty() || f.Imie.isEmpty() || f.Urzad.isEmpty())
      Fail(QStringLiteral("formularze.txt"), nr, QStringLiteral("identyfikator, nazwisko, imię i urząd są wymagane"));
    out.append(f);
  }
  return out;
}

namespace {

// The boxes of one variant of a binding table; `header` boxes are left out
// of `pozycje` (but kept in `symbole`).
void ReadBoxes(const QString& tableName, const QByteArray& tableText, const QString& wariant,
               const QSet<QString>& header, QList<TPozycja>& pozycje, QSet<QString>& symbole) {
  const bindgen::TForma t = bindgen::CzytajTabele(tableName.toStdString(), tableText.toStdString());
  const bindgen::TWariant* variant = nullptr;
  for (const bindgen::TWariant& v : t.Warianty)
    if (QString::fromStdString(v.Nazwa) == wariant) variant = &v;
  if (!variant)
    throw std::runtime_error(QStringLiteral("%1: brak wariantu %2").arg(tableName, wariant).toStdString());

  QMap<QString, int> at;  // symbol -> position in pozycje
  pozycje.clear();
  symbole.clear();
  using bindgen::TOp;
  for (const bindgen::TWywolanie& c : variant->Wywolania) {
    switch (c.Op) {
      case TOp::Num: case TOp::NumUser: case TOp::Chk: case TOp::ChkUser: case TOp::Enum: case TOp::EnumUser:
      case TOp::Nopf: case TOp::Sub: case TOp::SubNr: case TOp::SubNrUser:
        break;
      default:
        continue;
    }
    QString symbol = QString::fromStdString(c.Symbol);
    if (symbol.isEmpty() && c.NrPola > 0) symbol = QString::number(c.NrPola);
    if (!kPlainSymbol.match(symbol).hasMatch()) continue;
    symbole.insert(symbol);
    if (c.Op == TOp::ChkUser || StrikeOut(symbol)) continue;
    QString typ = QString::fromStdString(c.TypeWord);
    QString caption = QString::fromStdString(c.Sciezka).section(u'.', -1).remove(u'"').remove(u'~');
    const QRegularExpressionMatch grouped = kGroupedBox.match(symbol);
    if ((c.Op == TOp::Chk || typ == u"Logiczny") && grouped.hasMatch()) {
      const QString base = grouped.captured(1);
      const int option = grouped.captured(2).toInt();
      if (header.contains(base)) continue;
      if (!at.contains(base)) {
        at.insert(base, int(pozycje.size()));
        pozycje.append({base, QStringLiteral("Wybor"), caption, 0});
      }
      TPozycja& p = pozycje[at.value(base)];
      p.Typ = QStringLiteral("Wybor");
      p.Opcje = std::max(p.Opcje, option);
      continue;
    }
    if (header.contains(symbol) || at.contains(symbol)) continue;
    if (c.Op == TOp::Enum || c.Op == TOp::EnumUser) typ = QStringLiteral("Wyliczeniowy");
    if (c.Op == TOp::Chk && typ.isEmpty()) typ = QStringLiteral("Logiczny");
    at.insert(symbol, int(pozycje.size()));
    pozycje.append({symbol, typ, caption, 0});
  }
}

}  // namespace

void CzytajPozycje(TFormularz& form, const QString& tableName, const QByteArray& tableText) {
  QSet<QString> header{form.Id, form.Nazwisko, form.Imie, form.DataUr, form.Rok, form.Urzad, form.Cel};
  if (!form.IdM.isEmpty()) header.unite({form.IdM, form.NazwiskoM, form.ImieM, form.DataUrM});
  ReadBoxes(tableName, tableText, form.Wariant, header, form.Pozycje, form.Symbole);
}

void CzytajPozycje(TZalacznik& annex, const QByteArray& tableText) {
  ReadBoxes(annex.Tabela, tableText, annex.Wariant, {}, annex.Pozycje, annex.Symbole);
}

QSet<QString> WszystkieSymbole(const TFormularz& form) {
  QSet<QString> all = form.Symbole;
  for (const TZalacznik& z : form.Zalaczniki) all.unite(z.Symbole);
  return all;
}

QMap<QString, QList<TZalacznik>> CzytajZalaczniki(const QString& text) {
  QMap<QString, QList<TZalacznik>> out;
  static const QRegularExpression element(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
  for (const auto& [nr, line] : DataLines(text)) {
    const QStringList c = Cells(line);
    bool ok = false;
    const int most = c.size() == 6 ? c[5].toInt(&ok) : 0;
    if (c.size() != 6 || !ok || most < 1 || !element.match(c[4]).hasMatch())
      Fail(QStringLiteral("zalaczniki.txt"), nr, QStringLiteral("definicja | symbol | tabela | wariant | element | najwięcej"));
    TZalacznik z;
    z.SymbolFormy = c[1];
    z.Tabela = c[2];
    z.Wariant = c[3];
    z.Element = c[4];
    z.Najwiecej = most;
    out[c[0]].append(z);
  }
  return out;
}

QMap<QString, TSkryptyReczne> CzytajSkrypty(const QString& text) {
  QMap<QString, TSkryptyReczne> out;
  QString current;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString raw = lines.at(i);
    const QString l = raw.trimmed();
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    if (l.startsWith(u'[') && l.endsWith(u']')) {
      current = l.mid(1, l.size() - 2);
      out[current];
      continue;
    }
    if (current.isEmpty()) Fail(QStringLiteral("skrypty.txt"), i + 1, QStringLiteral("wiersz przed pierwszą sekcją"));
    TSkryptyReczne& s = out[current];
    if (l.startsWith(QStringLiteral("library:"))) {
      s.Biblioteka.append(raw.mid(raw.indexOf(u':') + 2));
      continue;
    }
    const bool value = l.startsWith(QStringLiteral("value "));
    const bool condition = l.startsWith(QStringLiteral("condition "));
    const qsizetype eq = l.indexOf(QStringLiteral(" = "));
    if ((!value && !condition) || eq < 0)
      Fail(QStringLiteral("skrypty.txt"), i + 1, QStringLiteral("\"value <ścieżka> = <skrypt>\" albo \"condition ...\""));
    const QString path = l.mid(value ? 6 : 10, eq - (value ? 6 : 10)).trimmed();
    const QString script = l.mid(eq + 3).trimmed();
    (value ? s.Wartosci : s.Warunki).append({path, script});
  }
  return out;
}

QByteArray SchematTypow() {
  const QString kus = CodeListNs(QStringLiteral("KodyUrzedowSkarbowych_v4-0E.xsd"));
  QString s = QString::fromUtf8(Header(QStringLiteral("Wspólne typy danych deklaracji programu.")));
  s += QStringLiteral(
           "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:etd=\"%1\" xmlns:kus=\"%2\" "
           "targetNamespace=\"%1\" elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\" "
           "version=\"1.0\" xml:lang=\"pl\">\n"
           "  <xsd:import namespace=\"%2\" schemaLocation=\"KodyUrzedowSkarbowych_v4-0E.xsd\"/>\n")
           .arg(kTypesNs, kus);
  s += Documentation(QStringLiteral("  "));
  s += QStringLiteral(R"(  <xsd:simpleType name="TKwota2">
    <xsd:restriction base="xsd:decimal">
      <xsd:totalDigits value="16"/>
      <xsd:fractionDigits value="2"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TKwotaC">
    <xsd:restriction base="xsd:decimal">
      <xsd:totalDigits value="14"/>
      <xsd:fractionDigits value="0"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TTekst">
    <xsd:restriction base="xsd:string">
      <xsd:minLength value="1"/>
      <xsd:maxLength value="3500"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TData">
    <xsd:restriction base="xsd:date">
      <xsd:minInclusive value="1900-01-01"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TRok">
    <xsd:restriction base="xsd:gYear">
      <xsd:minInclusive value="1900"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TLiczba">
    <xsd:restriction base="xsd:decimal">
      <xsd:totalDigits value="16"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TProcent">
    <xsd:restriction base="xsd:decimal">
      <xsd:minInclusive value="0"/>
      <xsd:maxInclusive value="100"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TWybor">
    <xsd:restriction base="xsd:positiveInteger">
      <xsd:maxInclusive value="99"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TZaznaczenie">
    <xsd:restriction base="xsd:byte">
      <xsd:enumeration value="1"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TNIP">
    <xsd:restriction base="xsd:token">
      <xsd:pattern value="[1-9]((\d[1-9])|([1-9]\d))\d{7}"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TPESEL">
    <xsd:restriction base="xsd:token">
      <xsd:pattern value="\d{11}"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TImie">
    <xsd:restriction base="xsd:token">
      <xsd:minLength value="1"/>
      <xsd:maxLength value="30"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TNazwisko">
    <xsd:restriction base="xsd:token">
      <xsd:minLength value="1"/>
      <xsd:maxLength value="81"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TKodKraju">
    <xsd:restriction base="xsd:token">
      <xsd:pattern value="[A-Z]{2}"/>
    </xsd:restriction>
  </xsd:simpleType>
  <xsd:simpleType name="TKodUS">
    <xsd:restriction base="kus:TKodUS"/>
  </xsd:simpleType>
  <xsd:complexType name="TIdentyfikatorOsobyFizycznej">
    <xsd:sequence>
      <xsd:choice>
        <xsd:element name="NIP" type="etd:TNIP"/>
        <xsd:element name="PESEL" type="etd:TPESEL"/>
      </xsd:choice>
      <xsd:element name="ImiePierwsze" type="etd:TImie"/>
      <xsd:element name="Nazwisko" type="etd:TNazwisko"/>
      <xsd:element name="DataUrodzenia" type="etd:TData" minOccurs="0"/>
    </xsd:sequence>
  </xsd:complexType>
</xsd:schema>
)");
  return s.toUtf8();
}

namespace {

// The optional "P_<box>" elements of the boxes, at the indentation given.
QString Boxes(const QList<TPozycja>& boxes, const QString& in) {
  QString s;
  for (const TPozycja& p : boxes) {
    const QString doc = in + QStringLiteral("  <xsd:annotation>\n") + in +
                        QStringLiteral("    <xsd:documentation>%1</xsd:documentation>\n")
                            .arg(Esc(QStringLiteral("Poz. %1: %2").arg(p.Symbol, p.Opis))) +
                        in + QStringLiteral("  </xsd:annotation>\n");
    if (p.Typ == u"Wybor") {
      s += in + QStringLiteral("<xsd:element name=\"P_%1\" minOccurs=\"0\">\n").arg(p.Symbol) + doc + in +
           QStringLiteral("  <xsd:simpleType>\n") + in + QStringLiteral("    <xsd:restriction base=\"xsd:byte\">\n");
      for (int i = 1; i <= p.Opcje; ++i)
        s += in + QStringLiteral("      <xsd:enumeration value=\"%1\"/>\n").arg(i);
      s += in + QStringLiteral("    </xsd:restriction>\n") + in + QStringLiteral("  </xsd:simpleType>\n") + in +
           QStringLiteral("</xsd:element>\n");
    } else {
      s += in + QStringLiteral("<xsd:element name=\"P_%1\" type=\"%2\" minOccurs=\"0\">\n").arg(p.Symbol, TypSchematu(p)) +
           doc + in + QStringLiteral("</xsd:element>\n");
    }
  }
  return s;
}

}  // namespace

QByteArray SchematZalacznika(const TZalacznik& z) {
  QString s = QString::fromUtf8(Header(QStringLiteral("Schemat załącznika %1 z tabeli powiązań pól programu.").arg(z.SymbolFormy)));
  s += QStringLiteral(
           "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:etd=\"%1\" xmlns:%2=\"%3\" "
           "targetNamespace=\"%3\" elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\" "
           "version=\"1.0\" xml:lang=\"pl\">\n"
           "  <xsd:import namespace=\"%1\" schemaLocation=\"%4\"/>\n")
           .arg(kTypesNs, z.Prefix(), z.Namespace(), QString::fromLatin1(kTypesFile));
  s += Documentation(QStringLiteral("  "));
  s += QStringLiteral("  <xsd:complexType name=\"TZalacznik\">\n    <xsd:sequence>\n");
  s += Boxes(z.Pozycje, QStringLiteral("      "));
  s += QStringLiteral(
      "    </xsd:sequence>\n"
      "    <xsd:attribute name=\"numer\" type=\"xsd:positiveInteger\" use=\"required\"/>\n"
      "  </xsd:complexType>\n</xsd:schema>\n");
  return s.toUtf8();
}

QByteArray SchematFormularza(const TFormularz& f) {
  QString s = QString::fromUtf8(Header(QStringLiteral("Schemat e-deklaracji %1 (%2) z tabel powiązań pól programu.")
                                           .arg(f.KodSystemowy, f.Symbol)));
  s += QStringLiteral(
           "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:etd=\"%1\" xmlns:tns=\"%2\" "
           "targetNamespace=\"%2\" elementFormDefault=\"qualified\" attributeFormDefault=\"unqualified\" "
           "version=\"1.0\" xml:lang=\"pl\">\n"
           "  <xsd:import namespace=\"%1\" schemaLocation=\"%3\"/>\n")
           .arg(kTypesNs, f.Namespace(), QString::fromLatin1(kTypesFile));
  QSet<QString> imported;
  for (const TZalacznik& z : f.Zalaczniki) {
    if (imported.contains(z.SymbolFormy)) continue;
    imported.insert(z.SymbolFormy);
    s.insert(s.indexOf(QStringLiteral(" targetNamespace=")), QStringLiteral(" xmlns:%1=\"%2\"").arg(z.Prefix(), z.Namespace()));
    s += QStringLiteral("  <xsd:import namespace=\"%1\" schemaLocation=\"%2\"/>\n").arg(z.Namespace(), z.SchemaFile());
  }
  s += Documentation(QStringLiteral("  "));
  s += QStringLiteral(
           "  <xsd:simpleType name=\"TKodFormularza\">\n    <xsd:restriction base=\"xsd:token\">\n"
           "      <xsd:enumeration value=\"%1\"/>\n    </xsd:restriction>\n  </xsd:simpleType>\n"
           "  <xsd:complexType name=\"TNaglowek\">\n    <xsd:sequence>\n"
           "      <xsd:element name=\"KodFormularza\">\n        <xsd:complexType>\n          <xsd:simpleContent>\n"
           "            <xsd:extension base=\"tns:TKodFormularza\">\n"
           "              <xsd:attribute name=\"kodSystemowy\" type=\"xsd:string\" use=\"required\" fixed=\"%2\"/>\n"
           "              <xsd:attribute name=\"wersjaSchemy\" type=\"xsd:string\" use=\"required\" fixed=\"%3\"/>\n"
           "            </xsd:extension>\n          </xsd:simpleContent>\n        </xsd:complexType>\n"
           "      </xsd:element>\n"
           "      <xsd:element name=\"WariantFormularza\">\n        <xsd:simpleType>\n"
           "          <xsd:restriction base=\"xsd:byte\">\n            <xsd:enumeration value=\"%4\"/>\n"
           "          </xsd:restriction>\n        </xsd:simpleType>\n      </xsd:element>\n")
           .arg(Esc(f.Kod), Esc(f.KodSystemowy), Esc(f.WersjaSchemy), f.WariantFormularza);
  if (!f.Cel.isEmpty())
    s += QStringLiteral(
        "      <xsd:element name=\"CelZlozenia\">\n        <xsd:simpleType>\n"
        "          <xsd:restriction base=\"xsd:byte\">\n            <xsd:enumeration value=\"1\"/>\n"
        "            <xsd:enumeration value=\"2\"/>\n          </xsd:restriction>\n        </xsd:simpleType>\n"
        "      </xsd:element>\n");
  if (!f.Rok.isEmpty()) s += QStringLiteral("      <xsd:element name=\"Rok\" type=\"etd:TRok\"/>\n");
  s += QStringLiteral(
      "      <xsd:element name=\"KodUrzedu\" type=\"etd:TKodUS\"/>\n    </xsd:sequence>\n  </xsd:complexType>\n");
  s += QStringLiteral(
           "  <xsd:element name=\"Deklaracja\">\n    <xsd:annotation>\n"
           "      <xsd:documentation>%1</xsd:documentation>\n    </xsd:annotation>\n"
           "    <xsd:complexType>\n      <xsd:sequence>\n"
           "        <xsd:element name=\"Naglowek\" type=\"tns:TNaglowek\"/>\n"
           "        <xsd:element name=\"Podmiot1\">\n          <xsd:complexType>\n            <xsd:sequence>\n"
           "              <xsd:element name=\"OsobaFizyczna\" type=\"etd:TIdentyfikatorOsobyFizycznej\"/>\n"
           "            </xsd:sequence>\n"
           "            <xsd:attribute name=\"rola\" type=\"xsd:string\" use=\"required\" fixed=\"Podatnik\"/>\n"
           "          </xsd:complexType>\n        </xsd:element>\n"
           "%2"
           "        <xsd:element ref=\"tns:PozycjeSzczegolowe\"/>\n")
           .arg(Esc(f.Opis),
                f.IdM.isEmpty()
                    ? QString()
                    : QStringLiteral(
                          "        <xsd:element name=\"Podmiot2\" minOccurs=\"0\">\n          <xsd:complexType>\n"
                          "            <xsd:sequence>\n"
                          "              <xsd:element name=\"OsobaFizyczna\" type=\"etd:TIdentyfikatorOsobyFizycznej\"/>\n"
                          "            </xsd:sequence>\n"
                          "            <xsd:attribute name=\"rola\" type=\"xsd:string\" use=\"required\" "
                          "fixed=\"Małżonek\"/>\n          </xsd:complexType>\n        </xsd:element>\n"));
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
                    <xsd:element name="PESEL" type="etd:TPESEL"/>
                    <xsd:element name="ImiePierwsze" type="etd:TImie"/>
                    <xsd:element name="Nazwisko" type="etd:TNazwisko"/>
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
    for (const TZalacznik& z : f.Zalaczniki) {
      s += QStringLiteral(
               "              <xsd:element name=\"%1\" type=\"%2:TZalacznik\" minOccurs=\"0\" maxOccurs=\"%3\">\n"
               "                <xsd:annotation>\n                  <xsd:documentation>%4</xsd:documentation>\n"
               "                </xsd:annotation>\n              </xsd:element>\n")
               .arg(z.Element, z.Prefix())
               .arg(z.Najwiecej)
               .arg(Esc(QStringLiteral("Załącznik %1").arg(z.SymbolFormy)));
    }
    s += QStringLiteral("            </xsd:sequence>\n          </xsd:complexType>\n        </xsd:element>\n");
  }
  s += QStringLiteral("      </xsd:sequence>\n    </xsd:complexType>\n  </xsd:element>\n");
  s += QStringLiteral("  <xsd:element name=\"PozycjeSzczegolowe\">\n    <xsd:complexType>\n      <xsd:sequence>\n");
  s += Boxes(f.Pozycje, QStringLiteral("        "));
  s += QStringLiteral("      </xsd:sequence>\n    </xsd:complexType>\n  </xsd:element>\n</xsd:schema>\n");
  return s.toUtf8();
}

QByteArray ArkuszFormularza(const TFormularz& f) {
  QString annexNs, annexPrefixes;
  QSet<QString> declared;
  for (const TZalacznik& z : f.Zalaczniki) {
    if (declared.contains(z.Prefix())) continue;
    declared.insert(z.Prefix());
    annexNs += QStringLiteral(" xmlns:%1=\"%2\"").arg(z.Prefix(), z.Namespace());
    annexPrefixes += u' ' + z.Prefix();
  }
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
           "    <h1><xsl:value-of select=\"tns:Naglowek/tns:KodFormularza/@kodSystemowy\"/> – %5</h1>\n"
           "    <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
           "      <tr><td>Rok</td><td><xsl:value-of select=\"tns:Naglowek/tns:Rok\"/></td></tr>\n"
           "      <tr><td>Cel złożenia</td><td><xsl:value-of select=\"tns:Naglowek/tns:CelZlozenia\"/></td></tr>\n"
           "      <tr><td>Kod urzędu</td><td><xsl:value-of select=\"tns:Naglowek/tns:KodUrzedu\"/></td></tr>\n"
           "    </table>\n    <h2>Dane identyfikacyjne</h2>\n"
           "    <xsl:for-each select=\"tns:Podmiot1/tns:OsobaFizyczna | tns:Podmiot2/tns:OsobaFizyczna\">\n"
           "      <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
           "        <tr><td>NIP / PESEL</td><td><xsl:value-of select=\"etd:NIP\"/><xsl:value-of select=\"etd:PESEL\"/></td></tr>\n"
           "        <tr><td>Imię</td><td><xsl:value-of select=\"etd:ImiePierwsze\"/></td></tr>\n"
           "        <tr><td>Nazwisko</td><td><xsl:value-of select=\"etd:Nazwisko\"/></td></tr>\n"
           "        <tr><td>Data urodzenia</td><td><xsl:value-of select=\"etd:DataUrodzenia\"/></td></tr>\n"
           "      </table>\n    </xsl:for-each>\n    <h2>Pozycje</h2>\n"
           "    <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
           "      <tr><th>Poz.</th><th>Opis</th><th>Wartość</th></tr>\n")
           .arg(f.Namespace(), kTypesNs, Esc(f.KodSystemowy), Esc(QString::fromUtf8(kLabel)), Esc(f.Opis), annexNs,
                annexPrefixes);
  for (const TPozycja& p : f.Pozycje)
    s += QStringLiteral(
             "      <xsl:if test=\"tns:PozycjeSzczegolowe/tns:P_%1\"><tr><td>%1</td><td>%2</td>"
             "<td><xsl:value-of select=\"tns:PozycjeSzczegolowe/tns:P_%1\"/></td></tr></xsl:if>\n")
             .arg(p.Symbol, Esc(p.Opis));
  s += QStringLiteral("    </table>\n");
  for (const TZalacznik& z : f.Zalaczniki) {
    s += QStringLiteral(
             "    <xsl:for-each select=\"tns:Zalaczniki/tns:%1\">\n      <h2>%2 nr <xsl:value-of select=\"@numer\"/></h2>\n"
             "      <table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
             "        <tr><th>Poz.</th><th>Opis</th><th>Wartość</th></tr>\n")
             .arg(z.Element, Esc(z.SymbolFormy));
    for (const TPozycja& p : z.Pozycje)
      s += QStringLiteral(
               "        <xsl:if test=\"%3:P_%1\"><tr><td>%1</td><td>%2</td>"
               "<td><xsl:value-of select=\"%3:P_%1\"/></td></tr></xsl:if>\n")
               .arg(p.Symbol, Esc(p.Opis), z.Prefix());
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

QString LocalName(const QString& segment) { return segment.contains(u':') ? segment.section(u':', 1) : segment; }

QString Quoted(const QString& text) { return u'"' + text; }

QString Uri(const QString& prefix, const TFormularz& f) {
  if (prefix == u"tns") return f.Namespace();
  if (prefix == u"etd") return kTypesNs;
  if (prefix == u"kus") return CodeListNs(QStringLiteral("KodyUrzedowSkarbowych_v4-0E.xsd"));
  for (const TZalacznik& z : f.Zalaczniki)
    if (prefix == z.Prefix()) return z.Namespace();
  return QString();
}

// The script the rules give a value path; false when no rule applies.
// The annex whose element the path passes through, or none.
const TZalacznik* AnnexOf(const TFormularz& f, const QString& path) {
  for (const QString& segment : path.split(u'.'))
    for (const TZalacznik& z : f.Zalaczniki)
      if (LocalName(segment) == z.Element) return &z;
  return nullptr;
}

QMap<QString, TPozycja> BoxMap(const QList<TPozycja>& list) {
  QMap<QString, TPozycja> boxes;
  for (const TPozycja& p : list) boxes.insert(p.Symbol, p);
  return boxes;
}

bool ValueRule(const TFormularz& f, const QString& path, QString& script) {
  const QString last = path.section(u'.', -1);
  const TZalacznik* annex = AnnexOf(f, path);
  const QMap<QString, TPozycja> boxes = BoxMap(annex ? annex->Pozycje : f.Pozycje);
  if (last.startsWith(QStringLiteral("xmlns:"))) {
    const QString uri = Uri(last.mid(6), f);
    script = Quoted(uri);
    return !uri.isEmpty();
  }
  const QString name = LocalName(last);
  const QString parent = LocalName(path.section(u'.', -2, -2));
  const bool spouse = path.contains(QStringLiteral("Podmiot2"));
  if (annex && name == u"numer" && LocalName(path.section(u'.', -2, -2)) == annex->Element) {
    // The annex's boxes are read from the annex: it becomes the current form.
    script = QStringLiteral("var a: String; begin a := DajAliasFormularza('%1', Index + 1); UstawFormularz(a); "
                            "Result := Index + 1; end;")
                 .arg(annex->SymbolFormy);
  } else if (name == u"kodSystemowy") script = Quoted(f.KodSystemowy);
  else if (name == u"wersjaSchemy") script = Quoted(f.WersjaSchemy);
  else if (name == u"rola")
    script = Quoted(parent == u"Podmiot2" ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik"));
  else if (name == u"KodFormularza") script = Quoted(f.Kod);
  else if (name == u"WariantFormularza") script = f.WariantFormularza;
  else if (name == u"CelZlozenia") script = QStringLiteral("Cel('%1')").arg(f.Cel);
  else if (name == u"Rok" && parent == u"Naglowek") script = QStringLiteral("RokPola('%1')").arg(f.Rok);
  else if (name == u"KodUrzedu")
    script = f.UrzadNaczelnik ? QStringLiteral("Copy(DajKodNaczelnikaUs(%1), 1, 4)").arg(f.Urzad)
                              : QStringLiteral("DajKodUs(%1)").arg(f.Urzad);
  else if (name == u"NIP" || name == u"PESEL") script = QStringLiteral("Identyfikator('%1')").arg(spouse ? f.IdM : f.Id);
  else if (name == u"ImiePierwsze" && path.contains(QStringLiteral("OsobaFizyczna")))
    script = QStringLiteral("TekstPola('%1')").arg(spouse ? f.ImieM : f.Imie);
  else if (name == u"Nazwisko" && path.contains(QStringLiteral("OsobaFizyczna")))
    script = QStringLiteral("TekstPola('%1')").arg(spouse ? f.NazwiskoM : f.Nazwisko);
  else if (name == u"DataUrodzenia" && path.contains(QStringLiteral("OsobaFizyczna"))) {
    const QString box = spouse ? f.DataUrM : f.DataUr;
    script = box.isEmpty() ? QStringLiteral("UkryjWynik") : QStringLiteral("Data(%1)").arg(box);
  }
  else if (name.startsWith(QStringLiteral("P_")) && boxes.contains(name.mid(2))) {
    const TPozycja& p = boxes.value(name.mid(2));
    if (p.Typ == u"Wybor") script = QStringLiteral("Wybor('%1', %2)").arg(p.Symbol).arg(p.Opcje);
    else if (p.Typ == u"Rok") script = QStringLiteral("RokPola('%1')").arg(p.Symbol);
    else if (p.Typ == u"Wyliczeniowy") script = QStringLiteral("Przelacznik('%1')").arg(p.Symbol);
    else if (p.Typ == u"Logiczny")
      script = QStringLiteral("if Zaznaczone('%1') then Result := 1 else Result := 0").arg(p.Symbol);
    else script.clear();  // the empty entry reads the box
  } else {
    return false;
  }
  return true;
}

QString ConditionRule(const TFormularz& f, const QString& path) {
  const QString name = LocalName(path.section(u'.', -1));
  if (name == u"Zalaczniki" && !f.Zalaczniki.isEmpty()) {
    QStringList any;
    for (const TZalacznik& z : f.Zalaczniki)
      any << QStringLiteral("(DajAliasFormularza('%1', 1) <> '')").arg(z.SymbolFormy);
    any.removeDuplicates();
    return any.join(QStringLiteral(" or "));
  }
  for (const TZalacznik& z : f.Zalaczniki)
    if (name == z.Element) return QStringLiteral("DajAliasFormularza('%1', Index + 1) <> ''").arg(z.SymbolFormy);
  const bool spouse = path.contains(QStringLiteral("Podmiot2"));
  const QString id = spouse ? f.IdM : f.Id;
  if (name == u"Podmiot2") return QStringLiteral("Length(Identyfikator('%1')) > 0").arg(f.IdM);
  if (name == u"NIP") return QStringLiteral("Length(Identyfikator('%1')) = 10").arg(id);
  if (name == u"PESEL" && path.contains(QStringLiteral("OsobaFizyczna")))
    return QStringLiteral("Length(Identyfikator('%1')) = 11").arg(id);
  if (name == u"DataUrodzenia" && path.contains(QStringLiteral("OsobaFizyczna")))
    return (spouse ? f.DataUrM : f.DataUr).isEmpty() ? QStringLiteral("0") : QString();
  return QString();
}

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

bool ZrobDefinicje(const TFormularz& f, const QString& schemaDir, const QString& library, const TSkryptyReczne& hand,
                   QByteArray& definition, QString& error) {
  TDigXSkeleton skeleton;
  if (!MakeDigXSkeleton(QDir(schemaDir).filePath(f.SchemaFile()), QString::fromLatin1(kDataText), skeleton)) {
    error = f.Symbol + QStringLiteral(": ") + skeleton.error;
    return false;
  }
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
  const auto fill = [&](TScriptList& list, const QList<QPair<QString, QString>>& handScripts, bool values) {
    QList<QPair<QString, QString>> entries;
    for (int i = 0; i < list.Count(); ++i) entries.append({list.Path(i), list.Script(i)});
    for (const auto& [path, script] : handScripts) {
      bool known = false;
      for (const auto& e : entries) known = known || e.first == path;
      if (!known) {
        error = QStringLiteral("%1: skrypt ręczny dla nieznanej ścieżki %2").arg(f.Symbol, path);
        return false;
      }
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
          if (!ValueRule(f, path, script)) script = empty;
        } else {
          script = ConditionRule(f, path);
        }
      }
      list.Add(path, script);
    }
    return true;
  };
  if (!fill(model.ValueScripts, hand.Wartosci, true) || !fill(model.ConditionScripts, hand.Warunki, false)) return false;

  const qsizetype templateAt = library.indexOf(QStringLiteral("// ---- template of Start ----"));
  if (templateAt < 0) {
    error = QStringLiteral("biblioteka.pas: brak wzoru procedury Start");
    return false;
  }
  QString initial = library.left(templateAt);
  if (!hand.Biblioteka.isEmpty()) initial += hand.Biblioteka.join(u'\n') + u'\n';
  initial += StartProcedure(f, library.mid(templateAt));
  model.SetInitialScript(initial.trimmed());
  model.SetVersion(1);
  model.SetVersionDigx(1);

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
  bytes.insert(modelAt + 3, " p59=\"1\"");
  bytes.insert(infoAt + afterDigx.size(), "<ObjectNameVersion>1</ObjectNameVersion>");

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

QByteArray SpakujDefinicje(const QByteArray& definition) {
  const QString text = DigXBytesToText(definition);
  QByteArray utf16;
  utf16.reserve(text.size() * 2);
  for (const QChar c : text) {
    utf16.append(char(c.unicode() & 0xFF));
    utf16.append(char(c.unicode() >> 8));
  }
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
  static const QRegularExpression call(QStringLiteral(
      "\\b(Kwota|Tekst|Data|Rok|Miesiac|Dzien|Procent|Numer|Tak|DajNumerPrzelacznika|DajKodUs|DajKodNaczelnikaUs|"
      "UtworzPole|TekstPola|WartoscPola|RokPola|Zaznaczone|Wybrane|Wybor|Przelacznik|Identyfikator|Cel)\\s*\\(\\s*(?:'([^']*)'|([0-9]+[A-Za-z0-9_]*)\\b)"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression sum(QStringLiteral("\\b(?:Suma|SumaTx)\\s*\\(\\s*\\[([^\\]]*)\\]"),
                                      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression shortcut(QStringLiteral("^P([0-9][A-Za-z0-9_]*)$"), QRegularExpression::CaseInsensitiveOption);
  QStringList out;
  const QString trimmed = script.trimmed();
  const QRegularExpressionMatch s = shortcut.match(trimmed);
  if (s.hasMatch()) out << s.captured(1);
  for (auto it = call.globalMatch(script); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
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
    if (script.size() > 1 && (script.at(0) == u'0' || script.at(0) == u'1'))
      problems << QStringLiteral("warunek %1 zaczyna się od \"%2\", a interpreter czyta tylko ten znak: %3")
                      .arg(path, script.left(1), script);
    checkReads(QStringLiteral("warunek"), path, script);
  }
  const TXSDScriptKeys keys = CollectScriptKeys(model);
  for (const QString& path : keys.Values)
    if (!model.ValueScripts.Contains(path)) problems << QStringLiteral("brak wpisu wartości dla %1").arg(path);
  for (int i = 0; i < model.ValueScripts.Count(); ++i) {
    const QString path = model.ValueScripts.Path(i);
    const QString script = model.ValueScripts.Script(i);
    const QString name = LocalName(path.section(u'.', -1));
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
  for (const QString& symbol : initial)
    if (!known(symbol) && !symbol.isEmpty() && symbol.at(0).isDigit())
      problems << QStringLiteral("skrypt początkowy czyta pole %1, którego formularz nie ma").arg(symbol);
  return problems;
}

// ---- Sample data -------------------------------------------------------------------------

QStringList TekstPrzykladowy(const TFormularz& f, bool spouse) {
  QStringList t{QStringLiteral("[Form_1]"), QStringLiteral("symbol=") + f.Symbol, QStringLiteral("ID=") + f.Symbol,
                QStringLiteral("Alias=") + f.Symbol, QStringLiteral("DIGXName=") + f.Symbol,
                QStringLiteral("name=") + f.Opis, QStringLiteral("Type=01")};
  const auto put = [&](const QString& box, const QString& value) {
    if (!box.isEmpty()) t << QStringLiteral("p%1=%2").arg(box, value);
  };
  put(f.Id, QStringLiteral("123-456-32-18"));
  put(f.Nazwisko, QStringLiteral("KOWALSKI"));
  put(f.Imie, QStringLiteral("JAN"));
  put(f.DataUr, QStringLiteral("17-05-1980"));
  put(f.Rok, f.Symbol == u"PCFC_2" ? QStringLiteral("01-01-2017") : QStringLiteral("2017"));
  // An office of the Ministry's list (0202), which the address library's
  // stand-in also knows by its head.
  put(f.Urzad, f.UrzadNaczelnik ? QStringLiteral("Naczelnik Urzędu Skarbowego w Bolesławcu")
                                : QStringLiteral("Urząd Skarbowy w Bolesławcu"));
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
      if (p.Typ == u"Wybor") put(p.Symbol, QStringLiteral("01") + QString(std::max(p.Opcje - 1, 0), u'0') + QStringLiteral(",VV="));
      else if (p.Typ == u"Kwota") put(p.Symbol, amount);
      else if (p.Typ == u"Data") put(p.Symbol, QStringLiteral("15-03-2017"));
      else if (p.Typ == u"Rok") put(p.Symbol, QStringLiteral("2016"));
      else if (p.Typ == u"Liczba") put(p.Symbol, QStringLiteral("3"));
      else if (p.Typ == u"Procent") put(p.Symbol, QStringLiteral("50"));
      else if (p.Typ == u"Wyliczeniowy") put(p.Symbol, QStringLiteral("010"));
      else if (p.Typ == u"Logiczny") put(p.Symbol, QStringLiteral("1"));
      else put(p.Symbol, text);
    }
  };
  boxes(f.Pozycje, QStringLiteral("Tekst"), QStringLiteral("123.45"));
  // Every annex once, a repeatable one twice, with its own values.
  int child = 0;
  for (const TZalacznik& z : f.Zalaczniki) {
    for (int n = 1; n <= std::min(z.Najwiecej, 2); ++n) {
      ++child;
      t << QStringLiteral("[Form_1_%1]").arg(child) << QStringLiteral("symbol=") + z.SymbolFormy
        << QStringLiteral("ID=%1_%2").arg(f.Symbol).arg(child) << QStringLiteral("Alias=%1%2").arg(z.Element).arg(n)
        << QStringLiteral("MDID=") + f.Symbol << QStringLiteral("Type=01");
      boxes(z.Pozycje, QStringLiteral("Zalacznik"), QStringLiteral("77.70"));
    }
  }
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
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QByteArray WendokTable(const QList<TUrzad>& urzedy) {
  QString s = QStringLiteral("/* Generated by edeklgen from tools/edekl/UrzedySkarbowe.txt (the program's own sample). */\n");
  const auto lit = [](const QString& t) {
    QString out = QStringLiteral("u\"");
    for (const QChar c : t) {
      if (c.unicode() >= 32 && c.unicode() < 128 && c != u'"' && c != u'\\') {
        out.append(c);
      } else {
        out.append(QStringLiteral("\\u"));
        out.append(QString::number(c.unicode(), 16).rightJustified(4, u'0'));
      }
    }
    out.append(u'"');
    return out;
  };
  for (const TUrzad& u : urzedy) {
    s.append(u'{');
    s.append(lit(u.Kod));
    s.append(QStringLiteral(", "));
    s.append(lit(u.Nazwa));
    s.append(QStringLiteral(", "));
    s.append(lit(u.Naczelnik));
    s.append(QStringLiteral("},\n"));
  }
  return s.toUtf8();
}

}  // namespace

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
    const QString own = src.filePath(tableFile);
    if (!ReadFile(QFileInfo::exists(own) ? own : QDir(tablesDir).filePath(tableFile), rows))
      throw std::runtime_error(QStringLiteral("Nie można odczytać tabeli %1").arg(tableFile).toStdString());
    return rows;
  };
  for (TFormularz& f : list) {
    CzytajPozycje(f, f.Tabela, rowsOf(f.Tabela));
    f.Zalaczniki = annexList.value(f.Symbol);
    for (TZalacznik& z : f.Zalaczniki) CzytajPozycje(z, rowsOf(z.Tabela));
  }
  return list;
}

QStringList Generuj(const QString& sourceDir, const QString& tablesDir, const QString& outDir) {
  QStringList problems;
  const QDir src(sourceDir);
  const QDir out(outDir);
  QDir().mkpath(outDir);
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    if (!WriteFile(out.filePath(name), bytes)) problems << QStringLiteral("Nie można zapisać %1").arg(name);
  };
  try {
    QByteArray table, scripts, library;
    for (auto [name, target] : {std::pair{"UrzedySkarbowe.txt", &table}, std::pair{"skrypty.txt", &scripts},
                                std::pair{"biblioteka.pas", &library}})
      if (!ReadFile(src.filePath(QString::fromLatin1(name)), *target))
        return {QStringLiteral("Nie można odczytać %1").arg(src.filePath(QString::fromLatin1(name)))};

    const QList<TUrzad> urzedy = CzytajUrzedy(QString::fromUtf8(table));
    const QList<QPair<QString, QByteArray>> codeLists = SchematyKodow(urzedy);
    for (const auto& [name, bytes] : codeLists) write(name, bytes);
    write(QStringLiteral("XSDFILES_HTA"), PiszHTA(codeLists));
    write(QStringLiteral("WendokTabela.inc"), WendokTable(urzedy));
    write(QString::fromLatin1(kTypesFile), SchematTypow());

    const QList<TFormularz> list = Formularze(sourceDir, tablesDir);
    const QMap<QString, TSkryptyReczne> hand = CzytajSkrypty(QString::fromUtf8(scripts));
    for (const TFormularz& f : list) {
      for (const TZalacznik& z : f.Zalaczniki) write(z.SchemaFile(), SchematZalacznika(z));
      write(f.SchemaFile(), SchematFormularza(f));
      write(f.StylesheetFile(), ArkuszFormularza(f));
    }
    if (!problems.isEmpty()) return problems;
    for (const TFormularz& f : list) {
      QByteArray definition;
      QString error;
      if (!ZrobDefinicje(f, outDir, QString::fromUtf8(library), hand.value(f.Symbol), definition, error)) {
        problems << error;
        continue;
      }
      write(f.Symbol + QStringLiteral("_DIGX"), SpakujDefinicje(definition));
    }
  } catch (const std::exception& e) {
    problems << QString::fromUtf8(e.what());
  }
  return problems;
}

}  // namespace edekl
