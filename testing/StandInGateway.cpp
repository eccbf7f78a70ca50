/*
 * Plays a tax-style document gateway over local HTTPS, answering sends, status queries and plain
 * file downloads from scripted steps. Handle receives each request on a connection thread, works
 * out the generation (EDEK or UBD) from the path, records the request, takes its step from
 * NextStep and builds the body with AnswerBody. A document stored when its send is answered
 * supplies the values for the receipt of a later status query with the same reference. FLock
 * guards the scripts, files, documents and logs shared by those threads, while the templates and
 * the compiled schema are loaded once per process through Official.
 */
#include "testing/StandInGateway.h"

#include "platform/GatewayReceipt.h"
#include "platform/SafeXml.h"
#include "testing/TestPki.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifndef KOLTAR_GATEWAY_DATA_DIR
#error "KOLTAR_GATEWAY_DATA_DIR names testing/data/official"
#endif

namespace koltar::testing {

namespace {

const char kSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
const QString kFaultyMessage = QStringLiteral("Błędny komunikat SOAP");

// Finds the first opening mark and the first closing mark after it; a missing mark gives an empty
// result, which looks the same as empty content.
QByteArray Between(const QByteArray& text, const QByteArray& open, const QByteArray& close) {
  const qsizetype start = text.indexOf(open);
  if (start < 0) return {};
  const qsizetype from = start + open.size();
  const qsizetype end = text.indexOf(close, from);
  return end < 0 ? QByteArray() : text.mid(from, end - from);
}

QByteArray Escape(const QByteArray& text) { return QString::fromUtf8(text).toHtmlEscaped().toUtf8(); }

// The content of the first element `qname` (as written) replaced by `value`.
void SetElementText(QByteArray& xml, const QByteArray& qname, const QByteArray& value) {
  // The closing bracket is part of the searched text, so ns:status does not match ns:statusOpis.
  // An element written with attributes is not found either, and then the document stays as it was.
  const QByteArray open = "<" + qname + ">";
  const qsizetype a = xml.indexOf(open);
  const qsizetype b = a < 0 ? -1 : xml.indexOf(QByteArray("</" + qname + ">"), a);
  if (b < 0) return;
  xml.replace(a + open.size(), b - a - open.size(), value);
}

// The first element `qname` removed, with the whitespace before it.
void RemoveElement(QByteArray& xml, const QByteArray& qname) {
  // The index is kept mutable because it moves back over the preceding whitespace, so that removal
  // leaves no blank line in the answer.
  qsizetype a = xml.indexOf(QByteArray("<" + qname + ">"));
  const QByteArray close = "</" + qname + ">";
  const qsizetype b = a < 0 ? -1 : xml.indexOf(close, a);
  if (b < 0) return;
  while (a > 0 && (xml[a - 1] == ' ' || xml[a - 1] == '\t' || xml[a - 1] == '\n' || xml[a - 1] == '\r')) --a;
  xml.remove(a, b + close.size() - a);
}

// The text of the first element with local name `name` (any prefix,
// attributes allowed) in a document; empty when none.
QByteArray DocumentValue(const QByteArray& document, const char* name) {
  // Attributes must be set off by whitespace, so a longer name with the same beginning does not
  // match. The text must run straight to a closing tag, which passes over elements holding child
  // elements. Entities are returned as written, still escaped.
  const QRegularExpression re(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?%1(?:\\s[^>]*)?>([^<]*)</")
                                  .arg(QString::fromLatin1(name)));
  const QRegularExpressionMatch m = re.match(QString::fromUtf8(document));
  return m.hasMatch() ? m.captured(1).trimmed().toUtf8() : QByteArray();
}

// Any name other than the two status queries counts as a send, including one nobody has heard of.
bool IsSendOperation(const QString& op) { return op != QLatin1String("requestUPO") && op != QLatin1String("PobierzUpo"); }

// The published files, read once.
struct TOfficial {
  QByteArray SendDocument, SendUnsignDocument, SendWithAttachment, RequestUpo;
  QByteArray ReceiptTemplate;  // the documented receipt (the CDATA section's text)
  QHash<QString, QString> Texts;  // "operation|status" -> the first text listed
  xmlSchemaPtr Schema = nullptr;
  std::mutex SchemaLock;  // one validation at a time
};

// Ends the whole test process when a file cannot be opened, since answers built from an empty
// template would fail far from the cause. ReadOfficialFile is the lenient counterpart that returns
// empty bytes.
QByteArray ReadOrDie(const QString& relative) {
  QFile f(TStandInGateway::OfficialFile(relative));
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "stand-in gateway: %s is missing\n", qPrintable(f.fileName()));
    std::abort();
  }
  return f.readAll();
}

// The local static is set up once even when several connection threads arrive together. It is
// never deleted, so it stays valid for threads still running while the process shuts down.
TOfficial& Official() {
  static TOfficial* o = [] {
    auto* t = new TOfficial;
    t->SendDocument = ReadOrDie(QStringLiteral("soap/sendDocument_response_301.xml"));
    t->SendUnsignDocument = ReadOrDie(QStringLiteral("soap/sendUnsignDocument_response_301.xml"));
    t->SendWithAttachment = ReadOrDie(QStringLiteral("soap/sendDocumentWithAttachment_response.xml"));
    t->RequestUpo = ReadOrDie(QStringLiteral("soap/requestUPO_response_200_with_UPO.xml"));
    t->ReceiptTemplate = Between(t->RequestUpo, "<![CDATA[", "]]>");
    for (const QByteArray& line : ReadOrDie(QStringLiteral("statusy_bramki.tsv")).split('\n')) {
      if (line.startsWith('#')) continue;
      const QList<QByteArray> cells = line.split('\t');
      // Short rows are skipped, which also covers the empty piece that split leaves after a final
      // newline.
      if (cells.size() < 3) continue;
      const QString key = QString::fromUtf8(cells[0]) + QLatin1Char('|') + QString::fromUtf8(cells[1]);
      // A later row for the same operation and status does not replace the first.
      if (!t->Texts.contains(key)) t->Texts.insert(key, QString::fromUtf8(cells[2]).trimmed());
    }
    EnsureXmlParserInit();
    const QByteArray xsd = ReadOrDie(QStringLiteral("GateService.xsd"));
    xmlSchemaParserCtxtPtr p = xmlSchemaNewMemParserCtxt(xsd.constData(), int(xsd.size()));
    t->Schema = p ? xmlSchemaParse(p) : nullptr;
    if (p) xmlSchemaFreeParserCtxt(p);
    if (!t->Schema) {
      std::fprintf(stderr, "stand-in gateway: GateService.xsd does not compile\n");
      std::abort();
    }
    return t;
  }();
  return *o;
}

struct TDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// libxml2 may report several errors for one fault; the first is kept because the later ones often
// follow from it. Trimming drops the newline that ends its messages.
void CollectFirstError(void* into, const xmlError* error) {
  auto* text = static_cast<QString*>(into);
  if (text->isEmpty() && error && error->message) *text = QString::fromUtf8(error->message).trimmed();
}

// An EDEK request checked as the gateway checks it: a SOAP 1.1 envelope
// whose body holds one request element valid by GateService.xsd, with the
// matching SOAPAction and content type. Fills what the request carries;
// the refusal's text, or "" for a conforming request.
QString CheckEdekRequest(const TLocalRequest& request, TGatewayRequest& r) {
  // The owner frees the tree on every early return. The element pointers taken below point into it
  // and must not outlive this function.
  const std::unique_ptr<xmlDoc, TDocFree> doc(ParseNamespacedXml(request.Body));
  if (!doc) return QStringLiteral("treść żądania nie jest poprawnym dokumentem XML");
  xmlNode* root = xmlDocGetRootElement(doc.get());
  // Comparing the result with the root demands that the root itself is the envelope, not some
  // element deeper down.
  if (!FindXmlElement(root, kSoap11, "Envelope") || FindXmlElement(root, kSoap11, "Envelope") != root)
    return QStringLiteral("brak koperty SOAP 1.1");
  xmlNode* body = nullptr;
  for (xmlNode* c = root->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && !body && FindXmlElement(c, kSoap11, "Body") == c) body = c;
  if (!body) return QStringLiteral("brak elementu Body");
  xmlNode* element = nullptr;
  int elements = 0;
  for (xmlNode* c = body->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) {
      ++elements;
      if (!element) element = c;
    }
  // Only element nodes were counted, so whitespace and comments inside Body do no harm, while an
  // empty Body or a second request element is refused.
  if (elements != 1) return QStringLiteral("Body nie zawiera dokładnie jednego elementu żądania");
  // Set before the validation, so that even a refused request tells Handle which answer template
  // to use.
  r.Operation = QString::fromUtf8(reinterpret_cast<const char*>(element->name));
  {
    TOfficial& o = Official();
    // Held until the validation context is freed, since all connection threads share the one
    // compiled schema.
    std::lock_guard<std::mutex> lock(o.SchemaLock);
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(o.Schema);
    QString message;
    xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(&CollectFirstError), &message);
    const int result = xmlSchemaValidateOneElement(v, element);
    xmlSchemaFreeValidCtxt(v);
    // Covers both an invalid element and an internal validator failure; the fixed text stands in
    // when no message was collected.
    if (result != 0) return message.isEmpty() ? QStringLiteral("żądanie niezgodne z GateService.xsd") : message;
  }
  QByteArray action = request.Header("SOAPAction").trimmed();
  // SOAPAction may come quoted or bare: a quoted urn:sendDocument and an unquoted one both compare
  // equal to the expected value.
  if (action.size() >= 2 && action.startsWith('"') && action.endsWith('"')) action = action.mid(1, action.size() - 2);
  if (action != "urn:" + r.Operation.toUtf8())
    return QStringLiteral("SOAPAction \"%1\" nie odpowiada operacji %2").arg(QString::fromUtf8(action), r.Operation);
  // Only the beginning is compared, so a charset parameter may follow.
  if (!request.Header("Content-Type").trimmed().startsWith("text/xml"))
    return QStringLiteral("typ treści inny niż text/xml");
  const auto text = [&](const char* name) {
    return XmlElementText(FindXmlElement(element, kGateServiceNamespace, name)).trimmed();
  };
  // A status query carries a reference and no document; any other operation carries the document
  // in base64, decoded here for the receipt made later.
  if (r.Operation == QLatin1String("requestUPO"))
    r.NrRef = QString::fromUtf8(text("refId"));
  else
    r.Document = QByteArray::fromBase64(text("document"));
  r.SignatureType = text("signatureType");
  return {};
}

// Fills a copy of the documented answer for the operation, so the shared templates stay unchanged.
// Values are set while the elements still have their ns: names; the prefix is changed last,
// because SetElementText would not find them afterwards.
QByteArray EdekAnswer(const QString& operation, const TGatewayStep& step, const QString& nrRef,
                      const QByteArray& document) {
  TOfficial& o = Official();
  const bool status = operation == QLatin1String("requestUPO");
  QByteArray a = status                                                   ? o.RequestUpo
                 : operation == QLatin1String("sendUnsignDocument")         ? o.SendUnsignDocument
                 : operation == QLatin1String("sendDocumentWithAttachment") ? o.SendWithAttachment
                                                                            : o.SendDocument;
  // The status goes in as scripted, so a test can send text that is not a number. In that case no
  // description is looked up and the scripted one, possibly empty, is used.
  SetElementText(a, "ns:status", step.StatusText);
  bool number = false;
  const int n = step.StatusText.trimmed().toInt(&number);
  QString opis = step.StatusOpis;
  if (opis.isEmpty() && number) opis = TStandInGateway::GatewayStatusText(operation, n);
  SetElementText(a, "ns:statusOpis", Escape(opis.toUtf8()));
  if (status) {
    // The receipt travels as CDATA, its markup unescaped. Without a receipt the element is removed
    // altogether, not left empty.
    if (step.WithUpo)
      SetElementText(a, "ns:upo", "<![CDATA[" + TStandInGateway::Receipt(nrRef, document) + "]]>");
    else
      RemoveElement(a, "ns:upo");
  } else if (number && n == 100) {
    RemoveElement(a, "ns:refId");  // a message the gateway could not read has no number
  } else {
    SetElementText(a, "ns:refId", Escape(nrRef.toUtf8()));
  }
  return TStandInGateway::WithPrefix(a, step.Prefix);
}

}  // namespace

TGatewayStep TGatewayStep::Status(int status, const QString& opis) {
  TGatewayStep s;
  s.StatusText = QByteArray::number(status);
  s.StatusOpis = opis;
  return s;
}

TGatewayStep TGatewayStep::Of(TKind kind) {
  TGatewayStep s;
  s.Kind = kind;
  return s;
}

// Status 200 with a receipt, which is also what NextStep gives for a status query that has no
// script.
TGatewayStep TGatewayStep::Accepted() {
  TGatewayStep s = Status(200);
  s.WithUpo = true;
  return s;
}

// The templates are loaded here first, so a missing file stops the process at construction and not
// in the middle of a request. The handler captures this object, hence its address must stay the
// same while the server runs.
TStandInGateway::TStandInGateway(TTestPki& pki) {
  Official();  // the published files are there and the schema compiles
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("gateway");
  const TTestPki::TIssued leaf = pki.IssueLeaf(o);
  FServer = std::make_unique<TLocalHttpServer>([this](const TLocalRequest& r) { return Handle(r); },
                                               TTlsIdentity{leaf.CertFile, leaf.KeyFile});
}

TStandInGateway::~TStandInGateway() {
  // Raised first so that handlers sleeping through a scripted delay leave their loop early. The
  // server is then destroyed explicitly, while the lock and the containers its handlers use still
  // exist.
  FStopping = true;
  FServer.reset();
}

// The path carries what Handle reads back: EDEK in test mode gives /test/edek/uslugi/dokumenty,
// where the /test/ beginning sets Test and /edek/ selects the generation.
QString TStandInGateway::Endpoint(const QString& generation, bool test, const QString& host) const {
  return FServer->BaseUrl(host) + QLatin1Char('/') + (test ? QStringLiteral("test") : QStringLiteral("prod")) +
         QLatin1Char('/') + generation.toLower() + QStringLiteral("/uslugi/dokumenty");
}

// The path is appended as it is, so it must begin with a slash and equal the key given to
// ServeFile.
QString TStandInGateway::FileUrl(const QByteArray& path) const {
  return FServer->BaseUrl() + QString::fromUtf8(path);
}

QString TStandInGateway::UbdNamespace() {
  return QStringLiteral("https://gateway.test.invalid/schematy/DI/UslugiUBD/2013/11/05");
}

QString TStandInGateway::OfficialFile(const QString& relative) {
  return QStringLiteral(KOLTAR_GATEWAY_DATA_DIR) + QLatin1Char('/') + relative;
}

QByteArray TStandInGateway::ReadOfficialFile(const QString& relative) {
  QFile f(OfficialFile(relative));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The key has the form requestUPO|200; a pair that the table does not list gives an empty text.
QString TStandInGateway::GatewayStatusText(const QString& operation, int status) {
  return Official().Texts.value(operation + QLatin1Char('|') + QString::number(status));
}

// Rewrites the ns: prefix to n1:, or drops it and makes its namespace the default one, so a client
// can be tested against equivalent XML. For example ns:status becomes n1:status or plain status.
QByteArray TStandInGateway::WithPrefix(const QByteArray& answer, TGatewayStep::TPrefix prefix) {
  if (prefix == TGatewayStep::TPrefix::Documented) return answer;
  const bool n1 = prefix == TGatewayStep::TPrefix::N1;
  QByteArray out;
  qsizetype at = 0;
  while (at < answer.size()) {
    // Text between CDATA marks is copied untouched, because the receipt inside is a document of
    // its own. The loop alternates between rewriting up to the next section and copying that
    // section whole.
    const qsizetype cdata = answer.indexOf("<![CDATA[", at);
    QByteArray part = answer.mid(at, cdata < 0 ? -1 : cdata - at);
    part.replace("<ns:", n1 ? "<n1:" : "<");
    part.replace("</ns:", n1 ? "</n1:" : "</");
    part.replace("xmlns:ns=", n1 ? "xmlns:n1=" : "xmlns=");
    out += part;
    if (cdata < 0) break;
    const qsizetype end = answer.indexOf("]]>", cdata);
    // The 3 is the length of the closing mark; a section without one runs to the end of the
    // answer.
    const qsizetype next = end < 0 ? answer.size() : end + 3;
    out += answer.mid(cdata, next - cdata);
    at = next;
  }
  return out;
}

// Replaces the queue, dropping steps not yet used. Sends take them in the order they reach
// NextStep, whatever their generation.
void TStandInGateway::ScriptSends(const QList<TGatewayStep>& steps) {
  std::lock_guard<std::mutex> lock(FLock);
  FSends = steps;
}

void TStandInGateway::ScriptStatus(const QString& nrRef, const QList<TGatewayStep>& steps,
                                   const QString& generation) {
  std::lock_guard<std::mutex> lock(FLock);
  // With an empty generation the key is just |reference, which NextStep tries after the key naming
  // the generation.
  FStatus[generation + QLatin1Char('|') + nrRef] = steps;
}

void TStandInGateway::ServeFile(const QByteArray& path, const QByteArray& body) {
  std::lock_guard<std::mutex> lock(FLock);
  FFiles[path] = body;
}

QList<TGatewayRequest> TStandInGateway::Requests() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FRequests;
}

// The order in which the scripted delays ended, which may differ from the order of arrival in
// Requests. Refused requests and file downloads do not appear in it.
QStringList TStandInGateway::AnswerOrder() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FAnswerOrder;
}

// Starts from the documented receipt and overwrites the reference and two codes taken from the
// document. With an empty document the template's own codes remain.
QByteArray TStandInGateway::Receipt(const QString& nrRef, const QByteArray& document) {
  QByteArray receipt = Official().ReceiptTemplate;
  SetElementText(receipt, "NumerReferencyjny", Escape(nrRef.toUtf8()));
  for (const char* name : {"KodUrzedu", "KodFormularza"}) {
    const QByteArray value = DocumentValue(document, name);
    // DocumentValue returns text still escaped, so escaping it again would double the entities. A
    // value with the CDATA closing mark is left out, as it would end the section in EdekAnswer too
    // early.
    if (!value.isEmpty() && !value.contains("]]>")) SetElementText(receipt, name, value);
  }
  return receipt;
}

// EDEK answers come from the documented templates, UBD ones are assembled here. The step's Prefix
// therefore affects EDEK only, and UpperCaseTags affects UBD only.
QByteArray TStandInGateway::AnswerBody(const QString& generation, const QString& operation, const TGatewayStep& step,
                                       const QString& nrRef, const QByteArray& document) {
  if (generation != QLatin1String("UBD")) return EdekAnswer(operation, step, nrRef, document);
  // Only the inner elements change case, RefId becoming REFID; the wrapper named after the
  // operation keeps its spelling.
  const auto tag = [&](const char* name) -> QByteArray {
    const QByteArray t(name);
    return step.UpperCaseTags ? t.toUpper() : t;
  };
  const auto element = [&](const char* name, const QByteArray& value) -> QByteArray {
    const QByteArray t = tag(name);
    return "<" + t + ">" + value + "</" + t + ">";
  };
  const bool status = !IsSendOperation(operation);
  QByteArray inner;
  // Here the receipt is escaped text and not CDATA, so the client has to unescape it before
  // parsing. A send ignores WithUpo.
  if (step.WithUpo && status) inner += element("Upo", Escape(Receipt(nrRef, document)));
  if (!status) inner += element("RefId", Escape(nrRef.toUtf8()));
  inner += element("Status", step.StatusText);
  bool number = false;
  const int n = step.StatusText.trimmed().toInt(&number);
  // The table is searched under EDEK operation names, so a UBD operation is mapped to requestUPO
  // or sendDocument first.
  const QString opis = step.StatusOpis.isEmpty() && number
                           ? GatewayStatusText(status ? QStringLiteral("requestUPO") : QStringLiteral("sendDocument"), n)
                           : step.StatusOpis;
  inner += element("StatusOpis", Escape(opis.toUtf8()));
  const QByteArray op = operation.toUtf8();
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
         "soap-envelope\"><soap:Body><" +
         op + "Odpowiedz xmlns=\"" + UbdNamespace().toUtf8() + "\">" + inner + "</" + op +
         "Odpowiedz></soap:Body></soap:Envelope>";
}

// Takes FLock itself, so the caller must not hold it: the mutex is not recursive.
TGatewayStep TStandInGateway::NextStep(const TGatewayRequest& r) {
  std::lock_guard<std::mutex> lock(FLock);
  if (IsSendOperation(r.Operation)) {
    // Unscripted sends get the documented answer: 301, being processed.
    TGatewayStep step = FSends.isEmpty() ? TGatewayStep::Status(301) : FSends.takeFirst();
    // A scripted reference is kept and uses up no number. Generated ones are padded to four
    // digits, so 7 gives ref0007.
    if (step.RefId.isEmpty()) step.RefId = QStringLiteral("ref%1").arg(FNextRef++, 4, 10, QLatin1Char('0'));
    return step;
  }
  // A script for this generation wins over one for any generation; a missing or empty list falls
  // through to the next key.
  for (const QString& key : {QString(r.Generation + QLatin1Char('|') + r.NrRef), QString(QLatin1Char('|') + r.NrRef)}) {
    auto it = FStatus.find(key);
    if (it == FStatus.end() || it->isEmpty()) continue;
    // The last step stays in the list and repeats: a script of 301 then 200 answers 301, 200, 200
    // and so on, which suits a client that polls.
    return it->size() > 1 ? it->takeFirst() : it->first();
  }
  return TGatewayStep::Accepted();
}

// Runs on several connection threads at once, so FLock is taken in short blocks and released
// before validation, delays and answer building. A request is recorded before its step is chosen,
// so Requests also shows the ones that were turned down.
QByteArray TStandInGateway::Handle(const TLocalRequest& request) {
  TGatewayRequest r;
  r.Method = request.Method;
  r.Path = request.Target;
  r.SoapAction = request.Header("SOAPAction");
  r.ContentType = request.Header("Content-Type");
  r.AcceptCharset = request.Header("Accept-Charset");
  r.Body = request.Body;
  r.Test = r.Path.startsWith("/test/");
  if (request.Method == "GET") {
    QByteArray body;
    bool found = false;
    {
      std::lock_guard<std::mutex> lock(FLock);
      FRequests << r;
      found = FFiles.contains(r.Path);
      body = FFiles.value(r.Path);
    }
    return found ? HttpAnswer(200, "OK", body) : HttpAnswer(404, "Not Found", "<html><title>404</title></html>");
  }
  const QByteArray xmlType = "Content-Type: text/xml; charset=utf-8";
  if (r.Path.contains("/edek/")) {
    r.Generation = QStringLiteral("EDEK");
    // The check fills the request while it goes, so a refused one may still carry its operation.
    r.Refusal = CheckEdekRequest(request, r);
    // A refusal uses up no scripted step and leaves no trace in AnswerOrder.
    if (!r.Refusal.isEmpty()) {
      {
        std::lock_guard<std::mutex> lock(FLock);
        FRequests << r;
      }
      // The gateway's answer to a message it cannot process.
      static const QStringList known = {QStringLiteral("sendDocument"), QStringLiteral("sendUnsignDocument"),
                                        QStringLiteral("sendDocumentWithAttachment"), QStringLiteral("requestUPO")};
      // An operation without a template, or none read at all, gets the sendDocument form. The
      // refusal is HTTP 200 with gateway status 100 in the body, so a client must look inside.
      const QString op = known.contains(r.Operation) ? r.Operation : QStringLiteral("sendDocument");
      return HttpAnswer(200, "OK", EdekAnswer(op, TGatewayStep::Status(100, kFaultyMessage), {}, {}), {xmlType});
    }
  } else if (r.Path.contains("/ubd/")) {
    // Expects the soap: and ns: prefixes with nothing between the two tags. A body written
    // otherwise leaves the generation empty and ends in the 400 answer below.
    static const QRegularExpression ubdOp(QStringLiteral("<soap:Body><ns:([A-Za-z]+)>"));
    if (auto u = ubdOp.match(QString::fromUtf8(r.Body)); u.hasMatch()) {
      r.Generation = QStringLiteral("UBD");
      r.Operation = u.captured(1);
      // The request element PobierzUpoPytanie thus yields the operation PobierzUpo, to which
      // AnswerBody adds its own ending.
      r.Operation.remove(QRegularExpression(QStringLiteral("Pytanie$")));
      if (r.Operation == QLatin1String("PobierzUpo"))
        r.NrRef = QString::fromUtf8(Between(r.Body, "<ns:NumerReferencyjny>", "</ns:NumerReferencyjny>"));
      else
        r.Document = QByteArray::fromBase64(Between(r.Body, "<ns:Dokument>", "</ns:Dokument>"));
    }
  }
  {
    std::lock_guard<std::mutex> lock(FLock);
    FRequests << r;
  }
  if (r.Generation.isEmpty()) return HttpAnswer(400, "Bad Request", "<html><title>Bad Request</title></html>");
  const TGatewayStep step = NextStep(r);
  // Sleeps in slices of 10 ms so that the destructor's flag is noticed quickly. The delay is
  // rounded up: 25 ms takes three slices, about 30 ms.
  for (int waited = 0; waited < step.DelayMs && !FStopping; waited += 10) QThread::msleep(10);
  const bool send = IsSendOperation(r.Operation);
  const QString ref = send ? step.RefId : r.NrRef;
  QByteArray document;
  {
    std::lock_guard<std::mutex> lock(FLock);
    FAnswerOrder << ref;
    // Stored before the answer leaves, so a client that has read its reference can ask for the
    // receipt at once. A send ending in an empty, HTML or fault answer stores nothing.
    if (send && step.Kind == TGatewayStep::TKind::Answer) FDocuments.insert(ref, r.Document);
    // A reference with no stored document gives empty bytes, and its receipt then keeps the
    // template's codes.
    document = FDocuments.value(ref);
  }
  switch (step.Kind) {
    case TGatewayStep::TKind::Empty:
      return HttpAnswer(200, "OK", {});
    case TGatewayStep::TKind::Html:
      return HttpAnswer(503, "Service Unavailable",
                        "<html><head><title>Usluga niedostepna</title></head><body>Przerwa</body></html>");
    case TGatewayStep::TKind::Fault: {
      const QByteArray text = Escape(step.StatusOpis.isEmpty() ? QByteArray("Blad serwera") : step.StatusOpis.toUtf8());
      // The fault follows the generation's protocol: SOAP 1.2 with Code and Reason for UBD, SOAP
      // 1.1 with faultcode and faultstring for EDEK.
      const QByteArray fault =
          r.Generation == QLatin1String("UBD")
              ? QByteArray("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                "<soap:Reason><soap:Text xml:lang=\"pl\">" +
                    text + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>")
              : QByteArray("<?xml version=\"1.0\"?><soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/"
                "envelope/\"><soapenv:Body><soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>" +
                    text + "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>");
      return HttpAnswer(500, "Internal Server Error", fault, {xmlType});
    }
    case TGatewayStep::TKind::Answer:
      break;
  }
  QByteArray answer = AnswerBody(r.Generation, r.Operation, step, ref, document);
  // Enlarges the answer with an XML comment, which leaves its content the same for a parser.
  if (step.PaddingBytes > 0) {
    // An XML declaration must stay at the very start, so the padding goes right after it.
    const qsizetype declaration = answer.startsWith("<?xml") ? answer.indexOf("?>") + 2 : 0;
    QByteArray padded;
    // The 7 covers the comment's opening and closing marks: a padding of 10 makes the answer 17
    // bytes longer.
    padded.reserve(answer.size() + step.PaddingBytes + 7);
    padded.append(answer.left(declaration)).append("<!--").append(step.PaddingBytes, 'x').append("-->");
    answer = padded.append(answer.mid(declaration));
  }
  return HttpAnswer(200, "OK", answer, {xmlType});
}

}  // namespace koltar::testing
