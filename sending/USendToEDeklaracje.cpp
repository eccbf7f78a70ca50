/*
 * Collects the forms of a settlement, finds a binding definition for each top-level one and hands
 * both to the sending library's wizard. AddForm caches the definition in FDIGXList before it
 * accepts a form; SendToEDeklaracje registers the cached definitions, passes the form data and
 * shows the wizard. Send records come back through ReadFormStatus, either during the wizard by the
 * save callback or after it by a loop over FForms, and the eDek getters read what it stored. A
 * main form has to be added before its annexes, because AddChildForm looks it up by engine form
 * identifier.
 */
#include "sending/USendToEDeklaracje.h"

#include "engine/TFormularz.h"
#include "platform/ClassName.h"
#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "sending/UFormDataWriter.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/UDataTransferPITIntf.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QHash>
#include <QStringDecoder>

#include <typeinfo>

namespace {

// A binding definition is a few hundred kilobytes; anything near this is damage.
constexpr qsizetype kDIGXInflateLimit = qsizetype(64) * 1024 * 1024;

// Text of bytes: a byte-order mark chooses UTF-8 or UTF-16, else Windows-1250.
QString BomOrAnsiText(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder d(QStringDecoder::Utf16LE);
    return d(bytes.mid(2));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder d(QStringDecoder::Utf16BE);
    return d(bytes.mid(2));
  }
  // Read as a one-byte text, which ends at its first zero byte (so a wide
  // text without a mark reads as one short line).
  const qsizetype zero = bytes.indexOf('\0');
  return Cp1250ToUnicode(zero >= 0 ? bytes.left(zero) : bytes);
}

// Second reading for DIGXResourceLines: decodes as UTF-16LE even when the bytes carry no mark.
QString Utf16LEText(const QByteArray& bytes) {
  QStringDecoder d(QStringDecoder::Utf16LE);
  return d(bytes.startsWith("\xFF\xFE") ? bytes.mid(2) : bytes);
}

// The engine form a data-transfer form wraps, by its node identifier.
bool EngineFormID(IDataTransferForm* form, int& id) {
  // The cast gives null for a null form and for other implementations of the interface; id is then
  // left untouched.
  auto* f = dynamic_cast<TDataTransferForm*>(form);
  if (!f || !f->Form()) return false;
  id = f->Form()->ID();
  return true;
}

// Presents a transfer item to the form-data writer. DataType is cast number for number, so the two
// type enumerations have to keep equal values.
class TSourceItem : public IFormDataSourceItem {
 public:
  explicit TSourceItem(TIntf<IDataTransferItem> item) : FItem(std::move(item)) {}
  QString GetSymbol() const override { return FItem->GetSymbol(); }
  TFormDataItemType DataType() const override { return static_cast<TFormDataItemType>(FItem->DataType()); }
  QString GetAsString() const override { return FItem->GetAsString(); }
  double GetAsDate() const override { return FItem->GetAsDate(); }
  QString FormattedValue() const override { return FItem->GetFormattedValue(); }

 private:
  TIntf<IDataTransferItem> FItem;
};

// Wraps the items once, in the constructor, so GetItem can lend plain pointers that stay valid as
// long as this object lives. Items added to the form later are not seen.
class TSourceForm : public IFormDataSourceForm {
 public:
  explicit TSourceForm(TIntf<IDataTransferForm> form) : FForm(std::move(form)) {
    const int n = FForm->ItemCount();
    for (int i = 0; i < n; ++i) {
      TIntf<IDataTransferItem> item = FForm->GetItem(i);
      // A missing item keeps its place as null, so the indexes here equal those of the wrapped
      // form.
      FItems.push_back(item ? std::make_unique<TSourceItem>(item) : nullptr);
    }
  }
  int ItemCount() const override { return static_cast<int>(FItems.size()); }
  const IFormDataSourceItem* GetItem(int index) const override {
    return index >= 0 && index < ItemCount() ? FItems[index].get() : nullptr;
  }
  bool IsKorekta() const override { return FForm->IsKorekta(); }
  // typeid of the dereferenced pointer names the object's actual class, not the interface.
  QString ClassName() const override { return ClassNameOf(typeid(*FForm.get())); }

 private:
  TIntf<IDataTransferForm> FForm;
  std::vector<std::unique_ptr<TSourceItem>> FItems;
};

using TSources = std::vector<std::unique_ptr<TSourceForm>>;

// Copies a record and, by recursion, its annexes. w.Form is a plain pointer into sources, so
// sources has to outlive the result; its elements are unique_ptr, so the wrappers stay in place
// while the vector grows.
TFormDataWriterForm WriterForm(const TRForms& r, TSources& sources) {
  TFormDataWriterForm w;
  w.ID = r.ID;
  w.Symbol = r.Formsymbol;
  w.Alias = r.FormAlias;
  w.Caption = r.FormCaption;
  w.UPOData = r.UPOData;
  if (r.Form) {
    sources.push_back(std::make_unique<TSourceForm>(r.Form));
    w.Form = sources.back().get();
  }
  if (r.ChildForms)
    for (const auto& c : *r.ChildForms) w.Children.push_back(WriterForm(*c, sources));
  return w;
}

// The line is cut at its first "=", so "a=b=c" gives "b=c" for "a". The first matching line wins;
// a missing name and an empty value both give an empty string.
QString ValueOf(const QStringList& lines, QLatin1String name) {
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return {};
}

}  // namespace

// ---- lists ------------------------------------------------------------------------------

bool FindByForm(const TFormsList& list, IDataTransferForm* AForm, int& index) {
  // Set before the first check, so each false return leaves -1.
  index = -1;
  int wanted = 0;
  if (!AForm || !EngineFormID(AForm, wanted)) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    int id = 0;
    if (list[i]->Form && EngineFormID(list[i]->Form.get(), id) && id == wanted) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// A known symbol is replaced in place: the other indexes stay valid, and the record keeps the
// spelling of the symbol it was first added with.
void TDIGXList::Add(const QString& FormSymbol, const QString& DIGXName, const QStringList& Lines) {
  int i = -1;
  if (FindByFormSymbol(FormSymbol, i)) {
    FItems[i].DIGXName = DIGXName;
    FItems[i].DIGX = Lines;
    return;
  }
  FItems.push_back({FormSymbol, DIGXName, Lines});
}

bool TDIGXList::FindByFormSymbol(const QString& AFormSymbol, int& Index) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i].FormSymbol.compare(AFormSymbol, Qt::CaseInsensitive) == 0) {
      Index = static_cast<int>(i);
      return true;
    }
  }
  Index = -1;
  return false;
}

// ---- definition resources -------------------------------------------------------------------

QString DIGXResourceName(const QString& FormSymbol) {
  // The suffix is added before the replacement, so its dot and the dots of the symbol change
  // together: "A.1" gives "A_1_DIGX".
  QString name = FormSymbol + QStringLiteral(".DIGX");
  name.replace(QLatin1Char('.'), QLatin1Char('_'));
  return name;
}

QString DIGXAlternativeResourceName(const QString& FormSymbol) {
  QString s = FormSymbol;
  // "PIT" has to be tested before "P", which it also starts with; otherwise "PIT28" would grow to
  // "PITIT28". A symbol with neither head stays as it is and gives the same name as
  // DIGXResourceName.
  if (s.startsWith(QLatin1String("PIT"), Qt::CaseInsensitive))
    s.remove(1, 2);
  else if (s.startsWith(QLatin1Char('P'), Qt::CaseInsensitive))
    s.insert(1, QStringLiteral("IT"));
  return DIGXResourceName(s);
}

QStringList DIGXResourceLines(const QByteArray& resource) {
  static const QByteArray marker("zipdeflate:");
  if (!resource.startsWith(marker)) return TextLines(BomOrAnsiText(resource));
  QByteArray text;
  // A result other than Ok gives an empty list, which LoadDIGX takes as no definition; partly
  // inflated text is not used.
  if (ZLibInflate(QByteArrayView(resource).sliced(marker.size()), text, kDIGXInflateLimit) != TZLibResult::Ok)
    return {};
  QStringList lines = TextLines(BomOrAnsiText(text));
  // In UTF-16LE a Latin letter is followed by a zero byte, where BomOrAnsiText stops, so such a
  // text without a mark comes out as one line. A packed definition in a one-byte encoding
  // therefore needs at least two lines.
  if (lines.size() < 2) lines = TextLines(Utf16LEText(text));
  return lines;
}

// ---- the bridge -------------------------------------------------------------------------------

// The library keeps its save callback by shared_ptr; this one forwards to
// the bridge and is dropped when the send ends.
class TEkspedon::TOnSaveDataAdapter : public IEkspedonLibOnSaveData {
 public:
  explicit TOnSaveDataAdapter(TEkspedon* owner) : FOwner(owner) {}
  void OnSaveData(const QString& ID, const QString& Data) override {
    if (FOwner) FOwner->OnSaveData(ID, Data);
  }
  // The library may still hold its shared_ptr after the send; without an owner, a late call does
  // nothing instead of reaching a destroyed bridge.
  void Detach() { FOwner = nullptr; }

 private:
  TEkspedon* FOwner;
};

TEkspedon::TEkspedon(const TIntf<IDataTransferSet>& ASet) : FSet(ASet) {}

TEkspedon::TEkspedon(const QString& AData) : FData(AData) {}

TEkspedon::~TEkspedon() {
  // Releasing the interface can run code of the library, so FIntf goes while Flib still holds it.
  FForms.clear();
  FIntf.reset();
  Flib.reset();
}

void TEkspedon::AddError(int id, const QString& text) { FErrors.push_back({id, text}); }

// Loads the library and then its interface on first need and keeps both. A failed step leaves its
// member null, so the next call tries again and adds another error.
std::shared_ptr<IEkspedonLibMainExIntf> TEkspedon::Intf() {
  if (FIntf) return FIntf;
  if (!Flib) {
    QString why;
    Flib = AcquireEkspedonLib(why);
    if (!Flib) {
      AddError(kErrNoLibrary, QStringLiteral("Nie znaleziono modułu wysyłania do systemu E-Deklaracje: %1")
                                  .arg(QString::fromLatin1(EkspedonLibFileName)));
      return nullptr;
    }
  }
  // The exported function fills a std::shared_ptr across the library boundary, so both sides have
  // to agree on its binary layout.
  if (auto get = reinterpret_cast<TGetEkspedonLibMainExIntf>(Flib->Resolve(kGetEkspedonLibMainExIntfName))) {
    std::shared_ptr<IEkspedonLibMainExIntf> p;
    get(&p);
    FIntf = std::move(p);
  }
  if (!FIntf) AddError(kErrNoInterface, QStringLiteral("Nie znaleziono interfejsu wysyłki do systemu E-Deklaracje."));
  return FIntf;
}

void* TEkspedon::GetReadStatusProc() {
  // Called only to get Flib loaded. The status function is looked up even when the interface could
  // not be had, though that failure is still recorded as an error.
  Intf();
  return Flib ? Flib->Resolve(kReadStatusName) : nullptr;
}

// Tries the cache, the event, the resource under its own name and then under the alternative one.
// A success is cached by symbol and ends later searches; a failure is not cached.
bool TEkspedon::LoadDIGX(const QString& FormSymbol) {
  int index = -1;
  if (FDIGXList.FindByFormSymbol(FormSymbol, index)) return true;
  QStringList lines;
  bool fromEvent = false;
  if (FOnGetDIGX) {
    bool handled = false;
    FOnGetDIGX(FormSymbol, lines, handled);
    // Lines from a handler that did not claim the symbol are dropped. A handler that claims it but
    // gives no lines also lets the resources answer.
    if (!handled) lines.clear();
    fromEvent = !lines.isEmpty();
  }
  QString name;
  if (lines.isEmpty()) {
    QByteArray resource;
    name = DIGXResourceName(FormSymbol);
    // An empty resource counts as missing, so the alternative spelling gets its turn.
    if (!FindProgramResource(name, resource) || resource.isEmpty()) {
      name = DIGXAlternativeResourceName(FormSymbol);
      if (!FindProgramResource(name, resource)) resource.clear();
    }
    if (!resource.isEmpty()) lines = DIGXResourceLines(resource);
  }
  if (lines.isEmpty()) {
    AddError(kErrNoDefinition, QStringLiteral("Brak definicji wysyłki do e-Deklaracji dla symbolu: ") + FormSymbol);
    return false;
  }
  FDIGXList.Add(FormSymbol, fromEvent ? QString() : name, lines);
  return true;
}

QString TEkspedon::GetDIGX(void* /*Instance*/, const QString& FormSymbol) {
  if (!LoadDIGX(FormSymbol)) return {};
  int index = -1;
  // The result needs no check: after LoadDIGX has succeeded the symbol is in the list.
  FDIGXList.FindByFormSymbol(FormSymbol, index);
  return FDIGXList.Items()[index].DIGX.join(QLatin1String("\r\n"));
}

bool TEkspedon::AddForm(const TIntf<IDataTransferForm>& MainForm, const QString& FormSymbol,
                        const QString& FormAlias, const QString& Caption, const QString& UPOData) {
  if (!MainForm) return false;
  auto r = std::make_unique<TRForms>();
  // With two forms stored, the next one gets "3". Forms leave the list only all together, in
  // Clear, so an ID is not given twice within one list.
  r->ID = QString::number(FForms.size() + 1);
  r->Form = MainForm;
  r->Formsymbol = FormSymbol;
  r->FormAlias = FormAlias;
  r->FormCaption = Caption;
  r->UPOData = UPOData;
  // Loaded before the record is stored: on failure the record is discarded and its number goes to
  // the next form.
  if (!LoadDIGX(r->Formsymbol)) return false;
  FForms.push_back(std::move(r));
  return true;
}

bool TEkspedon::AddChildForm(const TIntf<IDataTransferForm>& MainForm, const TIntf<IDataTransferForm>& Childform,
                             const QString& ChildFormSymbol, const QString& ChildFormAlias, const QString& Caption) {
  if (!Childform) return false;
  int index = -1;
  // Only top-level forms are searched, so an annex cannot take annexes of its own. A null MainForm
  // ends here too, with the same error.
  if (!FindByForm(FForms, MainForm.get(), index)) {
    AddError(kErrNoMainForm, QStringLiteral("Nie dodano formularza głównego."));
    return false;
  }
  TRForms& main = *FForms[index];
  if (!main.ChildForms) main.ChildForms = std::make_unique<TFormsList>();
  auto r = std::make_unique<TRForms>();
  r->ID = main.ID + QLatin1Char('_') + QString::number(main.ChildForms->size() + 1);
  r->Form = Childform;
  r->Formsymbol = ChildFormSymbol;
  r->FormAlias = ChildFormAlias;
  r->FormCaption = Caption;
  main.ChildForms->push_back(std::move(r));
  return true;
}

QString TEkspedon::BuildFormData() const {
  TFormDataWriter writer([this](const QString& symbol) -> std::optional<QString> {
    int index = -1;
    // nullopt marks a symbol without a definition, as an annex's may be, since AddChildForm loads
    // none.
    if (!FDIGXList.FindByFormSymbol(symbol, index)) return std::nullopt;
    return FDIGXList.Items()[index].DIGXName;
  });
  // Declared outside the loop, so the wrappers the writer was given live until its text is taken.
  TSources sources;
  for (const auto& r : FForms) writer.WriteFormSection(WriterForm(*r, sources));
  writer.Finish();
  return writer.Text();
}

bool TEkspedon::SendToEDeklaracje(TEkspedonWindowHandle ParentWindow) {
  // Errors left by AddForm and AddChildForm go as well; a caller who wants them has to read them
  // before sending.
  FErrors.clear();
  std::shared_ptr<IEkspedonLibMainExIntf> intf = Intf();
  if (!intf) return false;
  // Covers the whole cache, including definitions that GetDIGX loaded without a form.
  for (const auto& d : FDIGXList.Items()) intf->AddDigX(d.DIGXName, d.DIGX.join(QLatin1String("\r\n")));

  auto adapter = std::make_shared<TOnSaveDataAdapter>(this);
  intf->SetUPOPrint(FUPOPrint);
  intf->SetGetKwotaPop(FGetKwotaPop);
  intf->SetOnSaveData(adapter);
  // Unregisters on every way out, exceptions of the library included.
  struct TUnregister {
    // Plain pointers are enough: locals are destroyed in reverse order, so this guard runs while
    // adapter and intf still hold their objects.
    IEkspedonLibMainExIntf* intf;
    TOnSaveDataAdapter* adapter;
    ~TUnregister() {
      // Detached first, so a call made while the callbacks are being cleared finds no owner.
      adapter->Detach();
      intf->SetUPOPrint(nullptr);
      intf->SetGetKwotaPop(nullptr);
      intf->SetOnSaveData(nullptr);
    }
  } unregister{intf.get(), adapter.get()};

  bool result = false;
  // A ready text is used only without a set; it is passed on unchanged and no records are read
  // after the wizard.
  if (FSet || FData.isEmpty()) {
    FLastFormData = BuildFormData();
    intf->AddData(FLastFormData);
    result = intf->ShowWizard(ParentWindow, true, QString(), false);
    // Without a save listener the records are read once the wizard has closed, whatever its
    // result. With one, reading is left to the library's callback, as a loop here would notify the
    // listener again.
    if (!FOnSaveData)
      for (const auto& r : FForms) ReadFormStatus(*r);
  } else {
    FLastFormData = FData;
    intf->AddData(FData);
    result = intf->ShowWizard(ParentWindow, true, QString(), false);
  }
  return result;
}

void TEkspedon::ReadFormStatus(TRForms& record) {
  if (!FIntf) return;
  QString text;
  // On failure the record keeps the values of an earlier reading.
  if (!FIntf->GetData(record.ID, text, true)) return;
  record.OutData = text;
  const QStringList lines = TextLines(text);
  const QString states = ValueOf(lines, ekspedon_keys::States);
  const QString idRefs = ValueOf(lines, ekspedon_keys::IdRefs);
  // The value is a comma-separated list whose last entry is kept: "a,b,c" gives "c". A missing key
  // leaves the old value.
  if (!states.isEmpty()) record.OutStatus = states.split(QLatin1Char(',')).last();
  if (!idRefs.isEmpty()) record.OutNrRef = idRefs.split(QLatin1Char(',')).last();
  // Comes last, so a listener that asks the eDek getters already gets the new values.
  if (FOnSaveData) FOnSaveData->OnSaveData(TIntf<ICustomSendToEDeklaracje>(this), record.Form, record.OutData);
}

// An ID of no top-level form, such as the annex ID "2_1", is ignored.
void TEkspedon::OnSaveData(const QString& ID, const QString& /*Data*/) {
  for (const auto& r : FForms) {
    if (r->ID == ID) {
      ReadFormStatus(*r);
      return;
    }
  }
}

// The pointer stays good when more forms are added, since the records are held by unique_ptr, but
// not after Clear. Annexes are not searched.
TRForms* TEkspedon::FindRecord(const TIntf<IDataTransferForm>& Form) const {
  int index = -1;
  return FindByForm(FForms, Form.get(), index) ? FForms[index].get() : nullptr;
}

QString TEkspedon::eDekStatus(const TIntf<IDataTransferForm>& Form) {
  const TRForms* r = FindRecord(Form);
  return r ? r->OutStatus : QString();
}

QString TEkspedon::eDekNrRef(const TIntf<IDataTransferForm>& Form) {
  const TRForms* r = FindRecord(Form);
  return r ? r->OutNrRef : QString();
}

// Returns the whole send record read back from the library, not the UPOData given to AddForm.
QString TEkspedon::eDekUPOData(const TIntf<IDataTransferForm>& Form) {
  const TRForms* r = FindRecord(Form);
  return r ? r->OutData : QString();
}

// Takes the newest error off the list; calling until it returns false yields them all, newest
// first.
bool TEkspedon::GetLastError(int& errID, QString& errText) {
  if (FErrors.empty()) {
    errID = 0;
    errText.clear();
    return false;
  }
  errID = FErrors.back().errId;
  errText = FErrors.back().errText;
  FErrors.pop_back();
  return true;
}

// The definitions, the library and the callbacks stay: the next form gets ID "1" again, and a
// known symbol needs no new load.
void TEkspedon::Clear() {
  FForms.clear();
  FErrors.clear();
}

void TEkspedon::SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) { FUPOPrint = UPOPrint; }

void TEkspedon::SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) {
  FGetKwotaPop = GetKwotaPop;
}

void TEkspedon::SetOnSaveData(const TIntf<ISendToEdeklaracje_OnSaveData>& OnSaveData) { FOnSaveData = OnSaveData; }

void InstallSendToEDeklaracjeFactory() {
  RegisterSendToEDeklaracjeFactory({
      [](const TIntf<IDataTransferSet>& set) { return TIntf<ISendToEDeklaracje>(new TEkspedon(set)); },
      [](const QString& data) { return TIntf<ISendToEDeklaracje>(new TEkspedon(data)); },
  });
}
