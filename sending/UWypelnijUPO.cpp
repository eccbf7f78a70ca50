/*
 * Routes the receipt filler and the office code lists to the external library when
 * BindKwitlokFunction finds the function, and to the built-in code otherwise. Text from that
 * library passes through TakeText before it is split into lines. Each code list is read once per
 * source and kept for the life of the program, while TUslugiUPO offers the services as one object.
 */
#include "sending/UWypelnijUPO.h"

#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "sending/UWypelnijUPO_Impl.h"
#include "transfer/UDataTransferExports.h"
#include "vosk2lib/UKwitlokBinding.h"

#include <QStringDecoder>

#include <mutex>

namespace {

QString BomOrAnsiText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d(bytes.mid(2));
  }
  return Cp1250ToUnicode(bytes);
}

QStringList ResourceLines(const char* name) {
  QByteArray bytes;
  if (!FindProgramResource(QString::fromLatin1(name), bytes)) throw EResourceNotFound(QString::fromLatin1(name));
  return TextLines(BomOrAnsiText(bytes));
}

QStringList OutsideLines(void* function) {
  kw_char16* text = nullptr;
  reinterpret_cast<KwitlokDajKodyUrzedow_t>(function)(&text);
  return TextLines(KwitlokLibrary().TakeText(text));
}

// The source is chosen anew at each call, so each has its own flag and lines; references already
// handed out stay valid if the choice changes.
struct TCodeList {
  std::once_flag builtIn;
  std::once_flag outside;
  QStringList builtInLines;
  QStringList outsideLines;
};

const QStringList& CodeList(TCodeList& list, const char* outsideName, const char* resourceName) {
  if (void* f = BindKwitlokFunction(outsideName)) {
    std::call_once(list.outside, [&] { list.outsideLines = OutsideLines(f); });
    return list.outsideLines;
  }
  // When ResourceLines throws, call_once leaves the flag unset, so the next call tries again.
  std::call_once(list.builtIn, [&] { list.builtInLines = ResourceLines(resourceName); });
  return list.builtInLines;
}

class TUslugiUPO : public IUslugiUPO {
 public:
  QString ExtractCurrentUPO(const QString& pDane) override { return ::ExtractCurrentUPO(pDane); }
  QString KodyUrzedow() override { return KodyUrzedowSkarbowychText(); }
  int WypelnijUPO(QStringList& pWynik, const QString& pXML, const QString& pUPO, int pParam, const QString& pTekst,
                  const QString& pKody) override {
    // The order differs from the interface's: pKody goes before pTekst, which serves as the
    // separator, and pParam becomes DecodeName.
    return ::WypelnijUPO(pWynik, pXML, pUPO, pKody, pTekst, pParam);
  }
};

}  // namespace

int WypelnijUPO(QStringList& Output, const QString& XML, const QString& UPO, const QString& KodyUS,
                const QString& Separator, int DecodeName) {
  if (auto outside = reinterpret_cast<KwitlokWypelnijUPO_p1_t>(BindKwitlokFunction("WypelnijUPO_p1"))) {
    kw_char16* result = nullptr;
    const int answer =
        outside(&result, KwText(XML), KwText(UPO), KwText(KodyUS), KwText(Separator), DecodeName);
    Output = TextLines(KwitlokLibrary().TakeText(result));
    return answer;
  }
  return WypelnijUPOWbudowane(Output, XML, UPO, KodyUS, Separator, DecodeName);
}

const QStringList& KodyUrzedowSkarbowychV3() {
  static TCodeList list;
  return CodeList(list, "DajKodyUrzedowSkarbowych_v3_0", "KodyUrzedowSkarbowych_v3_0E_xsd");
}

const QStringList& KodyUrzedowSkarbowychV4() {
  static TCodeList list;
  return CodeList(list, "DajKodyUrzedowSkarbowych_v4_0", "KodyUrzedowSkarbowych_v4_0E_xsd");
}

QString KodyUrzedowSkarbowychText() {
  // Version 4 has to stay in front: OfficeName takes the first entry with a code, so version 3
  // answers only for codes that version 4 lacks.
  return KodyUrzedowSkarbowychV4().join(QLatin1String("\r\n")) + QLatin1String("\r\n") +
         KodyUrzedowSkarbowychV3().join(QLatin1String("\r\n"));
}

std::shared_ptr<IUslugiUPO> CreateUslugiUPO() { return std::make_shared<TUslugiUPO>(); }
