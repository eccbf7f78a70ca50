/*
 * Prepares a document for sending, either signed with a certificate or accompanied by the
 * taxpayer's authorization data. PrepareDocument chooses the route by signature type: certificate
 * types go to TSignDataEDeklaracje::Sign, the others insert a block into the declaration or wrap
 * the document in a new envelope. Those blocks are generated as empty elements, and FillBlock then
 * fills or removes each one. TCertList and its TCert rows present the certificates of one signer
 * object, whose current selection they all share. Except for the wrapping route, which has no
 * failure result, false comes with an empty result.
 */
#include "ekspedonlib/sending/USignDataEDeklaracje.h"

#include "ekspedonlib/engine/XSDValueCheck.h"
#include "ekspedonlib/sending/SingleEntryZip.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace ekspedon {

namespace {

const QByteArray kPodpisNamespace = "http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/";

// The name is trimmed and compared without regard to case, while the value keeps its blanks. The
// first matching line wins.
QString Value(const QStringList& values, const QString& name) {
  for (const QString& line : values) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

// Accepts plain decimals such as "12", "12." and ".5". A decimal comma, an exponent or "inf" is
// refused, and FillBlock then leaves the text as it was entered.
bool ReadsAsNumber(const QString& text, double& value) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
  if (!number.match(text).hasMatch()) return false;
  bool ok = false;
  value = text.toDouble(&ok);
  return ok;
}

// "podp:Kwota" gives "Kwota"; a name without a prefix is returned unchanged. The field rules in
// FillBlock can so ignore prefixes.
QString LocalName(const QString& name) {
  const qsizetype colon = name.indexOf(QLatin1Char(':'));
  return colon < 0 ? name : name.mid(colon + 1);
}

// Fills the block's elements by the common rules: `fields` are the names the
// values are kept under, `elements` the names of the block's elements, in
// the same order.
QByteArray FillBlock(QByteArray block, const QStringList& fields, const QStringList& elements,
                     const QStringList& values) {
  // Remembered across the loop, so PESEL must come before NIP in the field list for the NIP to be
  // left out.
  QString pesel;
  for (qsizetype i = 0; i < fields.size() && i < elements.size(); ++i) {
    const QString field = LocalName(fields[i]);
    QString value = Value(values, fields[i]);
    double number = 0;
    if (field == QLatin1String("PESEL")) {
      pesel = value;
    } else if (field == QLatin1String("NIP")) {
      if (!pesel.isEmpty()) value.clear();  // the person is named by PESEL alone
    } else if (field == QLatin1String("Kwota")) {
      // An absent amount becomes "0.00", so this element is filled and never removed; "1234.5"
      // becomes "1234.50".
      if (value.isEmpty()) value = QStringLiteral("0");
      if (ReadsAsNumber(value, number)) value = QString::number(RoundToDecimals(number, 2), 'f', 2);
    } else if (field == QLatin1String("PodstawaObliczeniaPodatku") || field == QLatin1String("KwotaPodatku")) {
      // Whole numbers here: "99.7" becomes "100". Empty text doesn't read as a number, stays empty
      // and leads to the removal of the element.
      if (ReadsAsNumber(value, number)) value = QString::number(RoundToDecimals(number, 0), 'f', 0);
    }
    const QByteArray element = elements[i].toUtf8();
    // Made anew on each pass because the block has changed since. Lowering the case keeps the byte
    // length, so positions found here are valid in the block itself.
    const QByteArray lower = block.toLower();
    if (!value.isEmpty()) {
      const QByteArray open = "<" + element.toLower() + ">";
      const qsizetype at = lower.indexOf(open);
      // The value goes directly behind the opening tag. Escaping keeps characters such as "<" and
      // "&" from being read as markup.
      if (at >= 0) block.insert(at + open.size(), value.toHtmlEscaped().toUtf8());
    } else {
      const QByteArray lowerName = element.toLower();
      qsizetype at = -1;
      // Finds the element by its beginning and then checks the character after the name. Without
      // that check, removing "Kwota" could hit "<KwotaPodatku>", where the next character is "p";
      // the search then goes on one byte further.
      for (qsizetype from = 0; (at = lower.indexOf(QByteArray("<" + lowerName), from)) >= 0; from = at + 1) {
        const qsizetype n = at + 1 + lowerName.size();
        const char next = n < lower.size() ? lower[n] : '\0';
        if (next == '>' || next == ' ' || next == '/' || next == '\t' || next == '\r' || next == '\n') break;
      }
      if (at < 0) continue;
      const QByteArray close = "</" + lowerName + ">";
      const qsizetype end = lower.indexOf(close, at);
      // Removes everything from the opening bracket to the end of the closing tag. An element
      // without a closing tag is left in place.
      if (end >= 0) block.remove(at, end + close.size() - at);
    }
  }
  return block;
}

// The tags carry no attributes, which is what the exact search for an opening tag in FillBlock
// needs.
QByteArray ElementsBlock(const QStringList& elements) {
  QByteArray inner;
  for (const QString& e : elements) inner += "<" + e.toUtf8() + "></" + e.toUtf8() + ">";
  return inner;
}

// A byte order mark and an existing declaration are dropped along with the line breaks after them,
// because an XML declaration is allowed only at the very start and must not occur twice.
QByteArray WithXmlDeclaration(const QByteArray& xml) {
  QByteArray body = xml;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  if (body.startsWith("<?xml")) {
    const qsizetype end = body.indexOf("?>");
    if (end >= 0) body.remove(0, end + 2);
    while (!body.isEmpty() && (body[0] == '\r' || body[0] == '\n')) body.remove(0, 1);
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body;
}

}  // namespace

QString PasswordNotAskedText(const QStringList& files) {
  return QStringLiteral("Nie wczytano certyfikatów z plików wymagających hasła (") + files.join(QStringLiteral(", ")) +
         QStringLiteral("): hasło można podać tylko w oknie programu.");
}

// ---- Rows ------------------------------------------------------------------------

IPodpisElektroniczny& TCert::Select() const {
  // The signer answers for one selected certificate at a time, so each getter selects its own row
  // first. Reading a row therefore changes the selection, and code that needs a particular
  // certificate must select it again, as Sign does.
  FOwner->PodpisEl().SetListaCertyfikatowIndex(FIndex);
  return FOwner->PodpisEl();
}

QString TCert::Name() const { return Select().GetNazwaCertyfikatu(FIndex); }
QString TCert::NameFull() const { return Select().getSubject(); }
QString TCert::Issuer() const { return Select().getIssuerName(); }
QString TCert::IssuerFull() const { return Select().getIssuer(); }
QDateTime TCert::DataWaznosciOd() const { return Select().sprDateFrom(); }
QDateTime TCert::DataWaznosciDo() const { return Select().sprDateTo(); }
bool TCert::Kwalifikowany() const { return Select().isQualified(); }

QString TCert::RowText() const {
  const QString format = QStringLiteral("dd.MM.yyyy");
  // The validity times are converted to local time before the date is cut out, so near midnight
  // the day shown can differ from the UTC day.
  return Name() + QStringLiteral(" - wystawione przez: ") + Issuer() + QStringLiteral(" ważny od ") +
         DataWaznosciOd().toLocalTime().toString(format) + QStringLiteral(" do ") +
         DataWaznosciDo().toLocalTime().toString(format);
}

TCertList::TCertList(const TSignerOptions& options) : FPodpisEl(CreatePodpisElektroniczny(options)) {
  // The stores are named before Refresh counts the certificates, so the rows are built after that
  // choice.
  FPodpisEl->SetListaMagazynCertyfikatowName(QStringLiteral("My,TrustedPeople"));
  Refresh();
  // Away from the application's thread no password window opens: the files
  // that needed one are reported instead.
  if (const QStringList& files = FPodpisEl->PasswordsNotAsked(); !files.isEmpty())
    FLastError = std::make_shared<TError>(1, PasswordNotAskedText(files));
}

TCertList::~TCertList() = default;

void TCertList::Refresh() {
  // Destroys the old rows, so pointers to a TCert don't survive a refresh. The new rows point back
  // to this list and must not outlive it.
  FRows.clear();
  for (int i = 0; i < FPodpisEl->CertyfikatyCount(); ++i) FRows.push_back(std::make_unique<TCert>(this, i));
}

void TCertList::GetCertificationList(QStringList& list) const {
  list.clear();
  // The texts follow the row order, so a position in this list is also the index of the
  // certificate in the signer.
  for (const auto& row : FRows) list << row->RowText();
}

void TCertList::GetListaMagazynow(QStringList& list, const TSignerOptions& options) {
  list.clear();
  // A separate signer is created for this query, so no existing list or selection is affected.
  const std::unique_ptr<TCustomPodpisElektroniczny> signer = CreatePodpisElektroniczny(options);
  for (int i = 0; i < signer->MagazynyCertyfikatowCount(); ++i) list << signer->GetMagazynCertyfikatow(i);
}

// The files that could not be opened are appended when there are some, since the wanted
// certificate may be in one of them.
QString NoCertificateChosenText(const QList<TNotOpenedFile>& notOpened) {
  QString text = QStringLiteral("Nie wybrano certyfikatu do podpisania dokumentu.");
  if (!notOpened.isEmpty()) {
    QStringList lines;
    for (const TNotOpenedFile& f : notOpened) lines << f.Text();
    text += QStringLiteral(" Nie otwarto plików certyfikatów: ") + lines.join(QStringLiteral("; ")) + QLatin1Char('.');
  }
  return text;
}

bool TSignDataEDeklaracje::Sign(const QByteArray& DataToBeSigned, bool ZIP, QByteArray& SignedData) {
  SignedData.clear();
  FLastError.reset();
  // Checked before the signer is used, so an index that no longer fits a shorter list ends in a
  // message and not in a signing attempt.
  if (CertIndex < 0 || CertIndex >= CertificateCount()) {
    FLastError = std::make_shared<TError>(1, NoCertificateChosenText(NotOpened()));
    return false;
  }
  TCustomPodpisElektroniczny& signer = PodpisEl();
  QString detail;
  try {
    // Selected again right before signing, because showing the rows moves the shared selection.
    signer.SetListaCertyfikatowIndex(CertIndex);
    SignedData = ZIP ? signer.PodpiszBase64(ZipDocument(DataToBeSigned)) : signer.PodpiszXML(DataToBeSigned);
    detail = signer.GetLastErrorText();
  } catch (const std::exception& e) {
    // Keeps an exception from leaving partial output that the test below would take for success.
    SignedData.clear();
    detail = QString::fromLocal8Bit(e.what());
  }
  // Output decides the outcome: with data present the call succeeds, and any error text fetched
  // from the signer is ignored.
  if (!SignedData.isEmpty()) return true;
  // Neither bracket stays empty: a certificate without a friendly name is
  // named as in the list, a failure without a text says so.
  QString name = signer.FriendlyName();
  if (name.trimmed().isEmpty()) name = signer.GetNazwaCertyfikatu(CertIndex);
  if (detail.trimmed().isEmpty()) detail = QStringLiteral("przyczyna nieznana");
  FLastError = std::make_shared<TError>(1, QLatin1Char('(') + name +
                                               QStringLiteral(") Wystąpił błąd podczas podpisywania dokumentu (") +
                                               detail + QLatin1Char(')'));
  return false;
}

QByteArray ZipDocument(const QByteArray& xml) {
  // The current time goes into the archive, so packing the same document twice can give different
  // bytes. Callers that need a digest must take it from the very archive they send.
  return SingleEntryZip("XMLZ.XML", xml, 2, QDateTime::currentDateTime());
}

// ---- Authorization data ------------------------------------------------------

bool InsertAuthorizationBlock(const QByteArray& xml, const QStringList& values, QByteArray& result) {
  result.clear();
  // The same names serve as keys of the values and as element names, so the list is passed to
  // FillBlock twice.
  const QStringList fields = SignatureFieldsName(TSignatureType::stPIT_EDEK).old.split(QLatin1Char(','));
  const QByteArray block = FillBlock("<podp:DaneAutoryzujace xmlns:podp=\"" + kPodpisNamespace + "\">" +
                                         ElementsBlock(fields) + "</podp:DaneAutoryzujace>",
                                     fields, fields, values);
  // The upper-case copy is for searching; its positions apply equally to the original, from which
  // the tag is later copied.
  const QByteArray upper = xml.toUpper();
  qsizetype a = upper.indexOf("DEKLARACJA ");
  const qsizetype b = upper.indexOf("DEKLARACJA>");
  // The root tag either has attributes, so a blank follows the name, or ends at once; the earlier
  // hit is taken. With attributes the second search finds the closing tag, which lies further on
  // and loses.
  if (a < 0 || (b >= 0 && b < a)) a = b;
  if (a < 0) return false;
  const qsizetype lt = xml.lastIndexOf('<', a);
  if (lt < 0) return false;
  // Rebuilds the closing tag with the prefix and spelling of the opening one; 10 is the length of
  // the name. "<tns:Deklaracja " gives "</tns:Deklaracja>".
  const QByteArray close = "</" + xml.mid(lt + 1, a - lt - 1) + xml.mid(a, 10) + ">";
  const qsizetype at = xml.indexOf(close, a);
  if (at < 0) return false;
  result = xml;
  // The block becomes the last child of the declaration, just before its closing tag.
  result.insert(at, block);
  return true;
}

bool InsertTaxAmountBlock(const QByteArray& xml, const QStringList& values, QByteArray& result) {
  result.clear();
  const QStringList fields = SignatureFieldsName(TSignatureType::stMPO_EDEK).old.split(QLatin1Char(','));
  const QByteArray block = FillBlock("<podpis:DaneAutoryzujaceVAP xmlns:podpis=\"" + kPodpisNamespace + "\">" +
                                         ElementsBlock(fields) + "</podpis:DaneAutoryzujaceVAP>",
                                     fields, fields, values);
  // Unlike InsertAuthorizationBlock, this expects the exact spelling without a namespace prefix;
  // any other form gives false.
  const qsizetype at = xml.indexOf("</Deklaracja>");
  if (at < 0) return false;
  result = xml;
  result.insert(at, block);
  return true;
}

QByteArray WrapWithAuthorizationData(const QByteArray& xml, const QStringList& values, bool zip) {
  const TSignatureFieldsName& names = SignatureFieldsName(TSignatureType::stPIT_UBD);
  // Values are stored under the old names, but the envelope uses the actual ones. The two lists
  // are matched by position, so they must stay in the same order.
  const QStringList fields = names.old.split(QLatin1Char(','));
  const QStringList elements = names.actual.split(QLatin1Char(','));
  const QByteArray wrapped = WithXmlDeclaration(xml);
  // Built once and used for both the digest and the embedded document. A second ZipDocument call
  // could carry another time, and the digest would no longer match.
  const QByteArray content = zip ? ZipDocument(wrapped) : wrapped;
  // Taken over the raw bytes before Base64 and written as 32 upper-case hexadecimal digits.
  const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().toUpper();
  const QByteArray person = FillBlock(ElementsBlock(elements), fields, elements, values);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PodpisDaneAutoryzujace xmlns=\"" + kPodpisNamespace +
         "\" xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
         person + "<FunkcjaSkrotu>MD5</FunkcjaSkrotu><SkrotDokumentu>" + digest + "</SkrotDokumentu><Dokument>" +
         content.toBase64() + "</Dokument></PodpisDaneAutoryzujace>";
}

bool PrepareDocument(TSignatureType type, const QByteArray& xml, const QStringList& values,
                     TSignDataEDeklaracje* signer, QByteArray& result) {
  result.clear();
  switch (type) {
    case TSignatureType::stCert_EDEK:
    case TSignatureType::stCert_UBD:
      // A missing signer gives false without a message. When signing itself fails, the reason is
      // kept in the signer's last error.
      return signer && signer->Sign(xml, false, result);
    case TSignatureType::stCertZ_UBD:
      return signer && signer->Sign(xml, true, result);
    case TSignatureType::stPIT_EDEK:
      return InsertAuthorizationBlock(xml, values, result);
    case TSignatureType::stMPO_EDEK:
    case TSignatureType::stMPO_UBD:
      return InsertTaxAmountBlock(xml, values, result);
    case TSignatureType::stPIT_UBD:
      // Wrapping doesn't search the document for a tag, so unlike the inserting routes it reports
      // success for any input.
      result = WrapWithAuthorizationData(xml, values, false);
      return true;
    case TSignatureType::stPITZ_UBD:
      result = WrapWithAuthorizationData(xml, values, true);
      return true;
  }
  // Reached for a value outside the handled types; the result is then empty.
  return false;
}

}  // namespace ekspedon
