#pragma once

// Fixtures of the form view's tests: hand-drawn PDF templates, small
// layouts, services that serve them and record what an edit asks of the
// settlement, and a sleeper that lets render requests arrive "during" the
// render thread's delay.

#include "document/URozliczenie.h"
#include "document/tests/DocumentTesting.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "formview/uRenderThread.h"
#include "platform/ProgramResources.h"

#include <QBuffer>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace formview_test {

// A template of `pages` A4 pages, each with a frame and its number.
inline QByteArray DrawFixturePdf(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    QPainter p(&writer);
    for (int i = 0; i < pages; ++i) {
      if (i > 0) writer.newPage();
      p.setPen(QPen(Qt::black, 2));
      p.drawRect(QRectF(20, 20, 555, 800));
      p.drawText(QPointF(40, 60), QStringLiteral("Strona %1").arg(i + 1));
    }
  }
  return bytes;
}

// One layout line of a box.
struct TBox {
  TBox(int page, QString symbol, float x = 100, float y = 100, float w = 400, float h = 40, int maxLength = 0)
      : PageNr(page), Symbol(std::move(symbol)), X(x), Y(y), W(w), H(h), MaxLength(maxLength) {}
  int PageNr = 0;
  QString Symbol;
  float X = 100, Y = 100, W = 400, H = 40;
  int MaxLength = 0;
  bool UnderLine = true;  // keeps the geometry as given
  QString Extra;          // further items, ",Key=Value" each
};

inline QString LayoutLine(const TBox& b) {
  return QStringLiteral(
             "PageNr=%1,Symbol=%2,PosX=%3,PosY=%4,Width=%5,Height=%6,UnderLine=%7,Enabled=-1,LowOpacity=0,"
             "MaxLines=0,MaxLength=%8,Zaznaczenie=0,symbol1=,nrTx=,RightMargin=0")
             .arg(b.PageNr)
             .arg(b.Symbol)
             .arg(b.X)
             .arg(b.Y)
             .arg(b.W)
             .arg(b.H)
             .arg(b.UnderLine ? -1 : 0)
             .arg(b.MaxLength) +
         b.Extra;
}

inline QString Layout(const std::vector<TBox>& boxes) {
  QString text = QStringLiteral("1500,2120\r\n");
  for (const TBox& b : boxes) text += LayoutLine(b) + QStringLiteral("\r\n");
  return text;
}

// Serves templates and layouts by form symbol and records the settlement's
// undo snapshots and recalculations.
class TFixtureServices : public IFormViewServices {
 public:
  std::map<QString, QByteArray> Templates;  // by form symbol
  std::map<QString, QString> Layouts;       // by form symbol
  TRozliczenie* Settlement = nullptr;
  std::vector<QString> Events;
  std::function<void(const QString& event)> OnEvent;
  QString Limit = QStringLiteral("3089 zł");
  std::map<QString, QString> FieldNumbers;
  std::map<QString, QString> LegalTexts;
  TFormulSettings FormulSettings;

  TFormulSettings& Settings() override { return FormulSettings; }
  TRozliczenie* OpenSettlement() override { return Settlement; }
  QString LimitText(const QString&, int) override { return Limit; }
  QString FieldNumberOfAnalytic(const QString& analytic) override {
    auto it = FieldNumbers.find(analytic);
    return it == FieldNumbers.end() ? QString() : it->second;
  }
  QString LegalText(const QString& id) override {
    auto it = LegalTexts.find(id);
    return it == LegalTexts.end() ? QString() : it->second;
  }
  std::vector<QString> Topics;          // the topics the users' questions know
  std::vector<QString> ShownQuestions;  // the topics the users' questions were opened on
  bool TopicExists(const QString& id) override { return std::find(Topics.begin(), Topics.end(), id) != Topics.end(); }
  void ShowUserQuestions(const QString& id) override { ShownQuestions.push_back(id); }
  // A symbol without a fixture of its own is looked up among the program's
  // resources (the generated form pages where the test links them).
  QByteArray FormTemplate(const QString& name) override {
    for (auto& [symbol, bytes] : Templates)
      if (symbol + QStringLiteral("_PDF") == name) return bytes;
    return IFormViewServices::FormTemplate(name);
  }
  QString FormLayout(const QString& name) override {
    for (auto& [symbol, text] : Layouts)
      if (symbol + QStringLiteral("_CIF") == name) return text;
    return IFormViewServices::FormLayout(name);
  }
  // A form with a fixture has no other rendition than its fixture.
  bool FormResourceExists(const QString& name) override {
    for (auto& entry : Templates)
      if (entry.first + QStringLiteral("_PDF") == name) return true;
    for (auto& entry : Layouts)
      if (entry.first + QStringLiteral("_CIF") == name) return true;
    for (auto& entry : Templates)
      if (name.startsWith(entry.first + QLatin1Char('_'))) return false;
    for (auto& entry : Layouts)
      if (name.startsWith(entry.first + QLatin1Char('_'))) return false;
    return IFormViewServices::FormResourceExists(name);
  }
  void SaveUndoRedoState(TRozliczenie* r) override {
    Record(QStringLiteral("SaveUndoRedoState"));
    IFormViewServices::SaveUndoRedoState(r);
  }
  void ToCalculate(TRozliczenie* r) override {
    Record(QStringLiteral("ToCalculate"));
    IFormViewServices::ToCalculate(r);
  }
  void Record(const QString& e) {
    Events.push_back(e);
    if (OnEvent) OnEvent(e);
  }
};

// Installs fixture services for the test's lifetime.
struct TServicesScope {
  std::shared_ptr<TFixtureServices> Services = std::make_shared<TFixtureServices>();
  TServicesScope() { SetFormViewServices(Services); }
  ~TServicesScope() {
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }
  TFixtureServices* operator->() const { return Services.get(); }
};

// Returns at once; counts the waits and may make a request meanwhile.
class TFakeSleeper : public IRenderSleeper {
 public:
  void Sleep(int ms) override {
    std::function<void(int)> during;
    {
      QMutexLocker lock(&FMutex);
      Sleeps.push_back(ms);
      during = During;
    }
    if (during) during(static_cast<int>(Sleeps.size()));
  }
  std::vector<int> SleepsSoFar() {
    QMutexLocker lock(&FMutex);
    return Sleeps;
  }
  // Called on the render thread with the number of waits so far.
  std::function<void(int)> During;

 private:
  QMutex FMutex;
  std::vector<int> Sleeps;
};

// A settlement of one taxpayer with a PIT-37.
inline std::unique_ptr<TRozliczenie> Pit37Settlement(TDataTransfer_RodzajRozliczenia kind = rrPodatnika) {
  auto r = document_test::NewRozliczenie(kind);
  if (r->PIT37Collection()->Count() == 0) r->PIT37Collection()->AddExternal(kogo_podatnika);
  return r;
}

// The item of `form` whose box number is `symbol`.
inline TIntf<IDataTransferItem> ItemBySymbol(IDataTransferForm* form, const QString& symbol) {
  for (int i = 0; i < form->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    if (item && item->GetSymbol() == symbol) return item;
  }
  return nullptr;
}

inline TIntf<IDataTransferItem> FirstItemOfType(IDataTransferForm* form, TDataTransferType type,
                                                const std::function<bool(IDataTransferItem*)>& also = nullptr) {
  for (int i = 0; i < form->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    if (item && item->DataType() == type && !item->GetSymbol().isEmpty() && item->SubfieldCount() == 0 &&
        !item->IsResultField() && (!also || also(item.get())))
      return item;
  }
  return nullptr;
}

// The first amount item of a document shown with two decimals that the user
// can type into.
inline TIntf<IDataTransferItem> FirstEditableAmount(TPITFormul* formul) {
  return FirstItemOfType(formul->DataTransferForm().get(), dtt_Currency, [formul](IDataTransferItem* i) {
    auto* c = dynamic_cast<IDataTransferCurr*>(i);
    return c && c->GetOutputFormat().endsWith(QLatin1String("0.00")) && i->GetEnabled() &&
           formul->FieldIsVisible(i->GetAnalytic()) && formul->GetIsFieldEnabled(i->GetAnalytic());
  });
}

}  // namespace formview_test
