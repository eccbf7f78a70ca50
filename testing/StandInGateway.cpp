#include "testing/StandInGateway.h"

#include "testing/TestPki.h"

#include <QRegularExpression>
#include <QThread>

namespace koltar::testing {

namespace {

QByteArray Between(const QByteArray& text, const QByteArray& open, const QByteArray& close) {
  const qsizetype start = text.indexOf(open);
  if (start < 0) return {};
  const qsizetype from = start + open.size();
  const qsizetype end = text.indexOf(close, from);
  return end < 0 ? QByteArray() : text.mid(from, end - from);
}

QByteArray Escape(const QByteArray& text) { return QString::fromUtf8(text).toHtmlEscaped().toUtf8(); }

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

TGatewayStep TGatewayStep::Accepted() {
  TGatewayStep s = Status(200, QStringLiteral("Sesja przetworzona poprawnie – UPO dostępne"));
  s.WithUpo = true;
  return s;
}

TStandInGateway::TStandInGateway(TTestPki& pki) {
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("gateway");
  const TTestPki::TIssued leaf = pki.IssueLeaf(o);
  FServer = std::make_unique<TLocalHttpServer>([this](const TLocalRequest& r) { return Handle(r); },
                                               TTlsIdentity{leaf.CertFile, leaf.KeyFile});
}

TStandInGateway::~TStandInGateway() {
  FStopping = true;
  FServer.reset();
}

QString TStandInGateway::Endpoint(const QString& generation, bool test, const QString& host) const {
  return FServer->BaseUrl(host) + QLatin1Char('/') + (test ? QStringLiteral("test") : QStringLiteral("prod")) +
         QLatin1Char('/') + generation.toLower() + QStringLiteral("/uslugi/dokumenty");
}

QString TStandInGateway::FileUrl(const QByteArray& path) const {
  return FServer->BaseUrl() + QString::fromUtf8(path);
}

QString TStandInGateway::UbdNamespace() {
  return QStringLiteral("https://gateway.test.invalid/schematy/DI/UslugiUBD/2013/11/05");
}

void TStandInGateway::ScriptSends(const QList<TGatewayStep>& steps) {
  std::lock_guard<std::mutex> lock(FLock);
  FSends = steps;
}

void TStandInGateway::ScriptStatus(const QString& nrRef, const QList<TGatewayStep>& steps,
                                   const QString& generation) {
  std::lock_guard<std::mutex> lock(FLock);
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

QStringList TStandInGateway::AnswerOrder() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FAnswerOrder;
}

QByteArray TStandInGateway::SampleUpo(const QString& nrRef) {
  // The program's own sample of a receipt, in the shape the receipt reader
  // expects; not an official document.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<Potwierdzenie xmlns=\"http://upo.test.invalid/wzor/2008/05/09/UPO/\">"
         "<NazwaPodmiotuPrzyjmujacego>Bramka testowa Koltar</NazwaPodmiotuPrzyjmujacego>"
         "<NumerReferencyjny>" +
         Escape(nrRef.toUtf8()) +
         "</NumerReferencyjny>"
         "<DataWplyniecia>2018-04-20T10:15:00</DataWplyniecia>"
         "<SkrotDokumentu>ABCDEF0123456789</SkrotDokumentu>"
         "<SkrotZlozonejStruktury>0123456789ABCDEF</SkrotZlozonejStruktury>"
         "<NazwaStrukturyLogicznej>PIT37(23)</NazwaStrukturyLogicznej>"
         "<KodFormularza>PIT-37</KodFormularza>"
         "<NIP1>1234563218</NIP1>"
         "<KodUrzedu>1471</KodUrzedu>"
         "<StempelCzasu>2018-04-20T10:15:01</StempelCzasu>"
         "</Potwierdzenie>";
}

QByteArray TStandInGateway::AnswerBody(const QString& generation, const QString& operation, const TGatewayStep& step,
                                       const QString& nrRef) {
  const bool ubd = generation == QLatin1String("UBD");
  const auto tag = [&](const char* edek, const char* ubdName) -> QByteArray {
    QByteArray t = ubd ? QByteArray(ubdName) : QByteArray(edek);
    return step.UpperCaseTags ? t.toUpper() : t;
  };
  const auto element = [&](const char* edek, const char* ubdName, const QByteArray& value) -> QByteArray {
    const QByteArray t = tag(edek, ubdName);
    return "<" + t + ">" + value + "</" + t + ">";
  };
  const bool status = operation == QLatin1String("requestUPO") || operation == QLatin1String("PobierzUpo");
  QByteArray inner;
  if (step.WithUpo && status) inner += element("ns:upo", "Upo", Escape(SampleUpo(nrRef)));
  if (!status) inner += element("ns:refId", "RefId", Escape(nrRef.toUtf8()));
  inner += element("ns:status", "Status", step.StatusText);
  inner += element("ns:statusOpis", "StatusOpis", Escape(step.StatusOpis.toUtf8()));
  const QByteArray op = operation.toUtf8();
  if (ubd)
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/"
           "soap-envelope\"><soap:Body><" +
           op + "Odpowiedz xmlns=\"" + UbdNamespace().toUtf8() + "\">" + inner + "</" + op +
           "Odpowiedz></soap:Body></soap:Envelope>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://"
         "schemas.xmlsoap.org/soap/envelope/\" xmlns:ns=\"urn:" +
         op + "\"><SOAP-ENV:Body><ns:" + op + "Response>" + inner + "</ns:" + op +
         "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TGatewayStep TStandInGateway::NextStep(const TGatewayRequest& r) {
  std::lock_guard<std::mutex> lock(FLock);
  if (r.NrRef.isEmpty() && !r.Operation.contains(QLatin1String("Upo"), Qt::CaseInsensitive)) {
    TGatewayStep step = FSends.isEmpty() ? TGatewayStep::Status(100, QStringLiteral("Dokument w trakcie przetwarzania"))
                                         : FSends.takeFirst();
    if (step.RefId.isEmpty()) step.RefId = QStringLiteral("ref%1").arg(FNextRef++, 4, 10, QLatin1Char('0'));
    return step;
  }
  for (const QString& key : {QString(r.Generation + QLatin1Char('|') + r.NrRef), QString(QLatin1Char('|') + r.NrRef)}) {
    auto it = FStatus.find(key);
    if (it == FStatus.end() || it->isEmpty()) continue;
    return it->size() > 1 ? it->takeFirst() : it->first();
  }
  return TGatewayStep::Accepted();
}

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
  static const QRegularExpression edekOp(QStringLiteral("<SOAP-ENV:Body><ns1:([A-Za-z]+)>"));
  static const QRegularExpression ubdOp(QStringLiteral("<soap:Body><ns:([A-Za-z]+)>"));
  const QString body = QString::fromUtf8(r.Body);
  if (auto m = edekOp.match(body); m.hasMatch()) {
    r.Generation = QStringLiteral("EDEK");
    r.Operation = m.captured(1);
    const QByteArray param = Between(r.Body, "<param0 xsi:type=\"xsd:string\">", "</param0>");
    if (r.Operation == QLatin1String("requestUPO"))
      r.NrRef = QString::fromUtf8(param);
    else
      r.Document = QByteArray::fromBase64(param);
  } else if (auto u = ubdOp.match(body); u.hasMatch()) {
    r.Generation = QStringLiteral("UBD");
    r.Operation = u.captured(1);
    r.Operation.remove(QRegularExpression(QStringLiteral("Pytanie$")));
    if (r.Operation == QLatin1String("PobierzUpo"))
      r.NrRef = QString::fromUtf8(Between(r.Body, "<ns:NumerReferencyjny>", "</ns:NumerReferencyjny>"));
    else
      r.Document = QByteArray::fromBase64(Between(r.Body, "<ns:Dokument>", "</ns:Dokument>"));
  }
  {
    std::lock_guard<std::mutex> lock(FLock);
    FRequests << r;
  }
  if (r.Generation.isEmpty()) return HttpAnswer(400, "Bad Request", "<html><title>Bad Request</title></html>");
  const TGatewayStep step = NextStep(r);
  for (int waited = 0; waited < step.DelayMs && !FStopping; waited += 10) QThread::msleep(10);
  {
    std::lock_guard<std::mutex> lock(FLock);
    FAnswerOrder << (r.NrRef.isEmpty() ? step.RefId : r.NrRef);
  }
  switch (step.Kind) {
    case TGatewayStep::TKind::Empty:
      return HttpAnswer(200, "OK", {});
    case TGatewayStep::TKind::Html:
      return HttpAnswer(503, "Service Unavailable",
                        "<html><head><title>Usluga niedostepna</title></head><body>Przerwa</body></html>");
    case TGatewayStep::TKind::Fault: {
      const QByteArray text = Escape(step.StatusOpis.isEmpty() ? QByteArray("Blad serwera") : step.StatusOpis.toUtf8());
      const QByteArray fault =
          r.Generation == QLatin1String("UBD")
              ? QByteArray("<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                "<soap:Reason><soap:Text xml:lang=\"pl\">" +
                    text + "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>")
              : QByteArray("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/"
                "envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
                    text + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>");
      return HttpAnswer(500, "Internal Server Error", fault, {"Content-Type: text/xml; charset=utf-8"});
    }
    case TGatewayStep::TKind::Answer:
      break;
  }
  const QString ref = r.NrRef.isEmpty() ? step.RefId : r.NrRef;
  QByteArray answer = AnswerBody(r.Generation, r.Operation, step, ref);
  if (step.PaddingBytes > 0) {
    const qsizetype declaration = answer.indexOf("?>") + 2;
    QByteArray padded;
    padded.reserve(answer.size() + step.PaddingBytes + 7);
    padded.append(answer.left(declaration)).append("<!--").append(step.PaddingBytes, 'x').append("-->");
    answer = padded.append(answer.mid(declaration));
  }
  return HttpAnswer(200, "OK", answer, {"Content-Type: text/xml; charset=utf-8"});
}

}  // namespace koltar::testing
