#include "shell/uOPWZServices.h"

#include "engine/uBazaKRSOPP.h"
#include "engine/uDictionaryModuleCalc.h"
#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "opwz/ui/UWZ_FormWindow.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uSettingsModule.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::function<int(const QString&, const QStringList&, const QString&)> TShellOPWZServices::ChoiceOverride;

namespace {

const TSettingsRecord* Settings() {
  if (!Core || !Core->SettingsModule()) return nullptr;
  return &Core->SettingsModule()->Saved();
}

const QString kNotYet = QStringLiteral("Drukowanie nie jest jeszcze dostępne w tej wersji programu.");

}  // namespace

TShellOPWZServices::TShellOPWZServices(QWidget* owner, std::function<QDate()> today)
    : FOwner(owner), FToday(std::move(today)) {}

bool TShellOPWZServices::AutoComplete() const {
  const TSettingsRecord* s = Settings();
  return s ? s->AutoComplete : TSettingsRecord().AutoComplete;
}

bool TShellOPWZServices::AutoCompleteMoreThan() const {
  const TSettingsRecord* s = Settings();
  return s ? s->AutoCompleteMoreThan : TSettingsRecord().AutoCompleteMoreThan;
}

int TShellOPWZServices::AutoCompleteLength() const {
  const TSettingsRecord* s = Settings();
  return s ? s->AutoCompleteLength : TSettingsRecord().AutoCompleteLength;
}

// The program keeps no field history yet.
std::shared_ptr<TFieldSymbol> TShellOPWZServices::GetFieldSymbol(const QString&) { return nullptr; }

std::vector<TUrzadSkarbowyRecord> TShellOPWZServices::UrzedySkarbowe() {
  std::vector<TUrzadSkarbowyRecord> result;
  const std::shared_ptr<const IDictUrzadySkarbowe> table = UrzedySkarboweKalkulacji();
  if (!table) return result;
  for (int i = 0; i < table->GetCount(); ++i)
    if (const std::shared_ptr<const IUrzadSkarbowy> us = table->Get_Item(i))
      result.push_back({us->GetKodUS(), us->GetNazwaMF(), QString(), us->GetNazwaPelnaMRV()});
  return result;
}

QDate TShellOPWZServices::Today() { return FToday ? FToday() : QDate::currentDate(); }

QString TShellOPWZServices::MessageBox(const QString& title, const QString& text, TMessagePicture picture,
                                       const std::vector<TMessageBoxButton>& buttons) {
  QStringList captions;
  QList<int> flags;
  for (const TMessageBoxButton& b : buttons) {
    captions << b.Text;
    flags << ((b.BoldText ? 1 : 0) | (b.IsFocused ? 2 : 0) | (b.Enabled ? 4 : 0));
  }
  return ShowOPWZMessageBox(title, text, static_cast<int>(picture), captions, flags);
}

void TShellOPWZServices::ShowMessage(const QString& text) {
  ShowOPWZMessageBox(QStringLiteral("Informacja"), text, static_cast<int>(TMessagePicture::Information),
                     {QStringLiteral("OK")}, {6});
}

bool TShellOPWZServices::Confirm(const QString& text) {
  return ShowOPWZMessageBox(QStringLiteral("Pytanie"), text, static_cast<int>(TMessagePicture::Question),
                            {QStringLiteral("Tak"), QStringLiteral("Nie")}, {6, 4}) == QStringLiteral("Tak");
}

int TShellOPWZServices::Choose(const QString& caption, const QStringList& rows, const QString& filter) {
  if (ChoiceOverride) return ChoiceOverride(caption, rows, filter);
  QDialog d(FOwner);
  d.setWindowTitle(caption);
  auto* layout = new QVBoxLayout(&d);
  auto* search = new QLineEdit(filter, &d);
  search->setPlaceholderText(QStringLiteral("Szukaj"));
  auto* list = new QListWidget(&d);
  list->addItems(rows);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Wybierz"));
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
  layout->addWidget(search);
  layout->addWidget(list);
  layout->addWidget(box);
  const auto apply = [list](const QString& t) {
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setHidden(!t.isEmpty() && !list->item(i)->text().contains(t, Qt::CaseInsensitive));
  };
  QObject::connect(search, &QLineEdit::textChanged, &d, apply);
  apply(filter);
  QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
  d.resize(520, 420);
  if (d.exec() != QDialog::Accepted || !list->currentItem() || list->currentItem()->isHidden()) return -1;
  return list->currentRow();
}

std::optional<int> TShellOPWZServices::ChooseOffice(const QString& caption, const QString& text, bool& groupItem) {
  groupItem = false;
  QStringList rows;
  for (const TUrzadSkarbowyRecord& r : UrzedySkarbowe()) rows << r.KodUS + QStringLiteral(" - ") + r.Nazwa;
  if (rows.isEmpty()) {
    ShowMessage(QStringLiteral("Lista urzędów skarbowych nie jest dostępna."));
    return std::nullopt;
  }
  const int at = Choose(caption, rows, text);
  if (at < 0) return std::nullopt;
  return at;
}

QString TShellOPWZServices::ChooseOPP(const QString& caption) {
  const TBazaKRS& baza = GetBazaKRS();
  QStringList rows;
  QStringList krs;
  for (int i = 0; i < baza.Count(); ++i) {
    const std::optional<TOrganizacjaOPP> o = baza.Record(i);
    if (!o || o->KRS.isEmpty() || !o->KRS.at(0).isDigit()) continue;  // the list's title and header
    rows << o->KRS + QStringLiteral(" - ") + o->Nazwa + QStringLiteral(", ") + o->Miejscowosc;
    krs << o->KRS;
  }
  if (rows.isEmpty()) {
    ShowMessage(QStringLiteral("Wykaz organizacji pożytku publicznego nie jest dostępny."));
    return QString();
  }
  const int at = Choose(caption, rows, QString());
  return at < 0 ? QString() : krs.at(at);
}

bool TShellOPWZServices::ChooseDate(QDate& date) {
  QDialog d(FOwner);
  d.setWindowTitle(QStringLiteral("Wybierz datę"));
  auto* layout = new QVBoxLayout(&d);
  auto* calendar = new QCalendarWidget(&d);
  calendar->setSelectedDate(date.isValid() ? date : Today());
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Wybierz"));
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
  layout->addWidget(calendar);
  layout->addWidget(box);
  QObject::connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  QObject::connect(calendar, &QCalendarWidget::activated, &d, &QDialog::accept);
  if (d.exec() != QDialog::Accepted) return false;
  date = calendar->selectedDate();
  return true;
}

bool TShellOPWZServices::PrintPITOPBISFromXML(const QString&) {
  ShowMessage(kNotYet);
  return false;
}

bool TShellOPWZServices::PrintUPOFromXML(const QString&) {
  ShowMessage(kNotYet);
  return false;
}

void InstallStandaloneWindows(TMainForm& window) {
  auto services = std::make_shared<TShellOPWZServices>(&window, [] {
    return TMainForm::TodayOverride ? TMainForm::TodayOverride() : QDate::currentDate();
  });
  QPointer<TMainForm> owner(&window);
  window.StandaloneWindows.ShowPITOP = [services, owner](const QString& fileName, const QString& data,
                                                         TMainForm::TSaveStandaloneFile onSave) {
    TOP_FormWindow::ShowForm(
        owner, services.get(), fileName,
        [onSave](TOP_Form& form, QString& name) { return onSave && onSave(name, form.GetData(), false); }, data);
  };
  window.StandaloneWindows.ShowPITWZ = [services, owner](const QString& fileName, const QString& data,
                                                         TMainForm::TSaveStandaloneFile onSave) {
    // The window is built here so that the save reaches the request's text.
    TWZ_FormWindow* shown = nullptr;
    TWZFormHooks hooks;
    hooks.OnSave = [onSave, &shown](QString& name, bool saveAs) {
      return onSave && shown && onSave(name, shown->Form().Data(), saveAs);
    };
    // The work-cost calculator of a person's costs, over the request's window.
    hooks.Kalkulator = [&shown] { return CreateObliczenieKosztowPracySP(shown); };
    TWZ_FormWindow w(services.get(), std::move(hooks), owner);
    shown = &w;
    w.Form().SetFileName(fileName);
    w.Form().SetData(data);
    w.RefreshAll();
    w.exec();
  };
}
