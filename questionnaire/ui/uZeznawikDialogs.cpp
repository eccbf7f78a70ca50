/*
 * Asks the questionnaire's questions in message boxes and turns the label of the clicked button
 * into a result or a change in the model. The free questions look up a person's identification
 * data first and ask nothing when its switch does not call for it. Removing the spouse's data is
 * the largest operation: it gathers what exists, asks, then deletes forms, answers and modules
 * under a lock, and the tax-paid-abroad items after that. Several questions also suspend the
 * controller's deferred opening of such an item, so that it does not start while the box is open.
 * InstallZeznawikDialogs ties all this to one controller, which must be done before the controller
 * can ask through these hooks.
 */
#include "questionnaire/ui/uZeznawikDialogs.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikItemDialogs.h"

#include "formview/uComponents.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "taxyear/Tq2017_Limity.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace uZeznawik {

namespace {

// Texts that carry this marker must pass through WithRok before they are shown, otherwise the user
// sees the tag itself.
const QString kRokPlaceholder = QStringLiteral("<rok>RokPodatkowyZaKtoryDokonywaneJestRozliczenie</rok>");
const QString kCrLf = QStringLiteral("\r\n");

QString Rok() { return QString::number(Tq2017::GetRokPodatkowy()); }

// Takes the text by value, so the caller's string stays as it was. Every occurrence is replaced,
// in any letter case; a text with the marker twice gets the year twice.
QString WithRok(QString text) { return text.replace(kRokPlaceholder, Rok(), Qt::CaseInsensitive); }

// The host's own picture wins; without a host, or when the host gives a null image, the icon named
// Question is used, so the box does not depend on a host being set.
QImage QuestionImage(TZeznawik* Z) {
  if (Z && Z->Host) {
    const QImage image = Z->Host->QuestionImage();
    if (!image.isNull()) return image;
  }
  return FormViewIcon(QStringLiteral("Question"));
}

QString ApplicationName(TZeznawik* Z) {
  return Z && Z->Host ? Z->Host->ApplicationName() : kZeznawikApplicationName;
}

// The defaults give an enabled button without initial focus. Callers recognise the answer by this
// text, so a label changed here must change in the comparison after Ask as well.
TMessageBoxButton Button(const QString& text, bool focused = false, bool enabled = true) {
  return TMessageBoxButton::Create(text, false, focused, enabled);
}

// Returns the text of the chosen button. Callers compare it with their positive labels and treat
// anything else as the cancelling or refusing answer.
QString Ask(TZeznawik* Z, const QString& Title, const QString& Text, const TMessageBoxButtons& Buttons) {
  return TMessageBoxForm::Show(MessageBoxMainWindow(), Title, Text, QuestionImage(Z), Buttons);
}

// Holds the deferred opening of a tax-paid-abroad item while a question is
// open; with Restore it is started again afterwards when it was pending.
class TPodatekTimerHold {
 public:
  // The pending flag and the person are read before the timer is stopped, because the destructor
  // needs the state as it was before the question. Without a controller the hold does nothing.
  TPodatekTimerHold(TZeznawik* Z, bool Restore) : FZ(Z), FRestore(Restore) {
    if (!FZ) return;
    FPending = FZ->OpenPodatekZaplaconyZaGranicaPending();
    FKogo = FZ->OpenPodatekZaplaconyZaGranicaKogo();
    FZ->StopOpenPodatekZaplaconyZaGranicaTimer();
  }
  ~TPodatekTimerHold() {
    // Restarts for the person noted at the start, and only if an opening was pending then; a
    // question must not cause an opening nobody had asked for.
    if (FZ && FRestore && FPending) FZ->OpenPodatekZaplaconyZaGranicaDeferred(FKogo);
  }
  // A copy would start the opening a second time when it is destroyed.
  TPodatekTimerHold(const TPodatekTimerHold&) = delete;
  TPodatekTimerHold& operator=(const TPodatekTimerHold&) = delete;

 private:
  TZeznawik* FZ;
  bool FRestore;
  bool FPending = false;
  TKogoDane FKogo = kdUndef;
};

// The first identification-data item of the person in the model.
TIntf<IDaneIdentyfikacyjne> DaneIdentyfikacyjne(TZeznawik* Z, TKogoDane Kogo) {
  // An empty result covers a missing controller, model, collection or person alike. The questions
  // built on it then let the caller go on without asking.
  if (!Z || !Z->ZeznawikIntf()) return {};
  TIntf<IDaneIdentyfikacyjneCol> col = Z->ZeznawikIntf()->GetDaneIdentyfikacyjne();
  if (!col) return {};
  for (int i = 0; i < col->GetItemCount(); ++i) {
    TIntf<IDaneIdentyfikacyjne> d = Supports<IDaneIdentyfikacyjne>(col->GetItem(i));
    if (d && d->GetKogo() == Kogo) return d;
  }
  return {};
}

// A missing switch counts as not set.
bool IsTrue(const TIntf<IZezBoolean>& b) { return b && b->GetValue(); }

// True means the caller may go on: the spouse's data is missing or the deceased switch is not set.
// Otherwise the user is only informed, with Ok as the sole button, and the answer is false
// whatever happens in the box.
bool ShowDialogMantis0005927(TZeznawik* Z, const QString& Template, const QString& NazwaModulu) {
  TIntf<IDaneIdentyfikacyjne> d = DaneIdentyfikacyjne(Z, kdMal);
  if (!d || !IsTrue(d->GetMalzonekZmarl())) return true;
  QString text = WithRok(Template);
  // The module name goes in after the year, so a year marker inside the name would stay untouched.
  // This replacement, unlike the year's, respects letter case.
  text.replace(QStringLiteral("NazwaModulu"), NazwaModulu);
  Ask(Z, ApplicationName(Z), text, {Button(QStringLiteral("Ok"))});
  return false;
}

// Shows the wait cursor for the life of the object, also when an exception leaves the scope. Qt
// keeps override cursors on a stack, so each set needs exactly one restore.
class TWaitCursor {
 public:
  TWaitCursor() {
    // Override cursors need a QGuiApplication. With a plain core application, or none, the object
    // stays inactive and its destructor restores nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
      FActive = false;
  }
  ~TWaitCursor() {
    if (FActive) QGuiApplication::restoreOverrideCursor();
  }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

 private:
  bool FActive = true;
};

// --- the spouse's data --------------------------------------------------------------------------------

bool IsPodatekCollection(TZeznawikCollection* c) { return c->CollectionType() == actPodatekZaplaconyZagranica; }

// The collections in the order the spouse's data is looked for: all but
// the advances first, then the advances.
std::vector<TZeznawikCollection*> ScanOrder(TZeznawik* Z) {
  // Two passes keep the controller's order inside each group. FindSpouseData fills its lists in
  // this order, so it is also the order in which answers are cleared and modules deleted.
  std::vector<TZeznawikCollection*> out;
  for (TZeznawikCollection* c : Z->Collections())
    if (c->CollectionType() != actZaliczki) out.push_back(c);
  for (TZeznawikCollection* c : Z->Collections())
    if (c->CollectionType() == actZaliczki) out.push_back(c);
  return out;
}

// The spouse's answers with a value under a mirror (its fields, child
// items and the items of its sub-collections), last item first.
void SpouseFields(TZeznawikBaseClass* m, std::vector<TZeznawikField*>& out) {
  if (auto* f = dynamic_cast<TZeznawikField*>(m)) {
    // Blank answers are left out, so an empty list means that there is nothing to clear, and not
    // merely that the spouse has no fields.
    if (f->Kogo() == kdMal && !f->AsText().isEmpty()) out.push_back(f);
    return;
  }
  if (auto* c = dynamic_cast<TZeznawikCollection*>(m)) {
    for (int i = c->Count() - 1; i >= 0; --i) SpouseFields(c->Item(i), out);
    return;
  }
  for (TZeznawikBaseClass* child : m->Childs()) SpouseFields(child, out);
}

// What a removal has to deal with: single answers to blank, whole modules to delete, and the
// number of the spouse's forms of each kind. The pointers are not owned and hold only until the
// model or the mirrors change.
struct TSpouseData {
  std::vector<TZeznawikField*> Fields;
  std::vector<TZeznawikItem*> Items;
  int PIT11 = 0, PITR = 0, PIT40A11A = 0, PIT8C = 0;
  bool Empty() const { return Fields.empty() && Items.empty() && PIT11 + PITR + PIT40A11A + PIT8C == 0; }
};

// Asks for index 0, 1, 2 and so on until the getter yields false. With two forms, indexes 0 and 1
// succeed, 2 fails, and the result is 2. The getter must fail at some index or the loop does not
// end.
template <class Get>
int CountForms(Get get) {
  int n = 0;
  while (get(n)) ++n;
  return n;
}

TSpouseData FindSpouseData(TZeznawik* Z) {
  TSpouseData d;
  for (TZeznawikCollection* c : ScanOrder(Z)) {
    // Decides between blanking and deleting. In a collection of the spouse the items go as a
    // whole, so their answers are not listed too; elsewhere only the spouse's answers are taken
    // and the items stay. The tax-paid-abroad collections are always searched for answers, even
    // the spouse's own, whose items DeleteMalzonekData removes in its last step.
    const bool spouses = c->MenuKogo() == kdMal;
    if (!spouses || IsPodatekCollection(c)) SpouseFields(c, d.Fields);
    if (spouses && !IsPodatekCollection(c))
      for (int i = c->Count() - 1; i >= 0; --i) d.Items.push_back(c->Item(i));
  }
  // Without a model or its form set the four counts stay zero and only the mirrors decide whether
  // there is data.
  if (TIntf<IDataTransferSet> set = Z->ZeznawikIntf() ? Z->ZeznawikIntf()->GetZestaw() : nullptr) {
    d.PIT11 = CountForms([&](int i) { return static_cast<bool>(set->GetPIT11(kogo_malzonka, i, false)); });
    d.PITR = CountForms([&](int i) { return static_cast<bool>(set->GetPITR(kogo_malzonka, i, false)); });
    d.PIT40A11A = CountForms([&](int i) { return static_cast<bool>(set->GetPIT40A11A(kogo_malzonka, i, false)); });
    d.PIT8C = CountForms([&](int i) { return static_cast<bool>(set->GetPIT8C(kogo_malzonka, i, false)); });
  }
  return d;
}

}  // namespace

// --- TZeznawikDialogsImpl ---------------------------------------------------------------------------

TZeznawikDialogsImpl::TZeznawikDialogsImpl(TZeznawik* Zeznawik) : FZeznawik(Zeznawik) {}

TCreateSkalaRyczaltDialogResult TZeznawikDialogsImpl::ShowCreateSkalaRyczaltDialogResult() {
  TZeznawik* z = FZeznawik;
  // The callback takes a copy of the controller pointer instead of this, so it does not depend on
  // the dialogs object.
  return ShowCreateSkalaRyczaltDialog(
      [z] {
        if (z) z->KillFocusControl();
      },
      ApplicationName(z));
}

TConvertRozliczenieDialog TZeznawikDialogsImpl::ShowConvertRozliczenieDialog(const QString& Text, bool OsobneEnabled,
                                                                             bool WspolneEnabled) {
  // Cancel is the starting value, so a box left without one of the expected labels changes
  // nothing.
  TConvertRozliczenieDialog result = crdAnuluj;
  {
    // The inner block ends the hold, and restarts a pending opening, before the undo step below is
    // saved.
    TPodatekTimerHold hold(FZeznawik, true);
    const QString title = QStringLiteral("Rodzaj rozliczenia");
    // With either kind of settlement possible, both buttons appear and the impossible one is
    // disabled. With neither, the box only asks for Ok or Cancel, and the result is crdOk instead
    // of a kind.
    if (OsobneEnabled || WspolneEnabled) {
      const QString a = Ask(FZeznawik, title, Text,
                            {Button(QStringLiteral("Wspólne"), false, WspolneEnabled),
                             Button(QStringLiteral("Osobne"), false, OsobneEnabled),
                             Button(QStringLiteral("Anuluj"), true)});
      if (a == QStringLiteral("Wspólne")) result = crdWspolne;
      else if (a == QStringLiteral("Osobne")) result = crdOsobne;
    } else {
      const QString a =
          Ask(FZeznawik, title, Text, {Button(QStringLiteral("Ok")), Button(QStringLiteral("Anuluj"), true)});
      if (a == QStringLiteral("Ok")) result = crdOk;
    }
  }
  // Only an accepted change marks the kind of settlement as changed and makes an undo step. The
  // flag is set before the step is saved.
  if (result != crdAnuluj && FZeznawik) {
    FZeznawik->RodzajRozliczeniaChanged = true;
    FZeznawik->SaveUndoRedo();
  }
  return result;
}

bool TZeznawikDialogsImpl::ShowAcceptKraj(const QString& Text) {
  TPodatekTimerHold hold(FZeznawik, true);
  return Ask(FZeznawik, QStringLiteral("Zeznawik"), Text,
             {Button(QStringLiteral("Tak")), Button(QStringLiteral("Nie"))}) == QStringLiteral("Tak");
}

TWyborDialogResult TZeznawikDialogsImpl::ShowDialogMantis0005234(const QString& Text) {
  TPodatekTimerHold hold(FZeznawik, true);
  const QString a = Ask(FZeznawik, QStringLiteral("Zeznawik"), Text,
                        {Button(QStringLiteral("Usunąć")), Button(QStringLiteral("Przenieść")),
                         Button(QStringLiteral("Anuluj"), true)});
  // Any answer but the two actions counts as cancel, so nothing is deleted or moved without an
  // explicit click.
  if (a == QStringLiteral("Usunąć")) return wdrUsunac;
  if (a == QStringLiteral("Przenieść")) return wdrPrzeniesc;
  return wdrAnuluj;
}

void TZeznawikDialogsImpl::ShowInfoMessage(const QString& Text) {
  Ask(FZeznawik, QStringLiteral("Zeznawik"), Text, {Button(QStringLiteral("Ok"))});
}

TOKCancelDialogResult TZeznawikDialogsImpl::ShowDialogMantis0005063(const QString& Text, TKogoDane Kogo) {
  // DeleteMalzonekData sets Locked while it deletes, so the deletions cannot bring up this
  // question. The check stands before the hold, which leaves a pending opening alone in that case.
  if (Locked) return Cancel;
  // Stopped, not restored: "Ok" starts it again for the person asked about.
  TPodatekTimerHold hold(FZeznawik, false);
  const QString a = Ask(FZeznawik, QStringLiteral("Zeznawik"), Text,
                        {Button(QStringLiteral("Ok")), Button(QStringLiteral("Anuluj"))});
  // Refusing also drops an opening that was pending before the question, since the hold does not
  // restore it.
  if (a != QStringLiteral("Ok")) return Cancel;
  // The hold is still alive here, but without Restore its destructor does nothing, so this request
  // for Kogo is not overwritten by the earlier person.
  if (FZeznawik) FZeznawik->OpenPodatekZaplaconyZaGranicaDeferred(Kogo);
  return Ok;
}

TDialogResultMantis0005928 TZeznawikDialogsImpl::ShowDialogMantis0005928(bool OsobnoEnabled) {
  TPodatekTimerHold hold(FZeznawik, true);
  const QString text =
      WithRok(QStringLiteral("Zaznaczono \"Między małżonkami NIE było wspólności majątkowej przez cały ") +
              kRokPlaceholder +
              QStringLiteral(" r.\" - w takim przypadku nie jest możliwe wspólne rozliczenie małżonków.")) +
      kCrLf + QStringLiteral("Wymagana jest konwersja na rozliczenie MAŁŻONKÓW OSOBNO lub PODATNIKA.");
  // OsobnoEnabled only disables the button for separate settlement; the taxpayer's own settlement
  // and cancel stay available.
  const QString a = Ask(FZeznawik, QStringLiteral("Zeznawik"), text,
                        {Button(QStringLiteral("Osobno"), false, OsobnoEnabled), Button(QStringLiteral("Podatnika")),
                         Button(QStringLiteral("Anuluj"))});
  if (a == QStringLiteral("Osobno")) return MalzonkowOsobno5928;
  if (a == QStringLiteral("Podatnika")) return Podatnika5928;
  return Cancel5928;
}

TDialogResultMantis0006357 TZeznawikDialogsImpl::ShowDialogMantis0006357() {
  const QString a = Ask(FZeznawik, QStringLiteral("Zeznawik"),
                        QStringLiteral("Wykazano dochody tylko na PIT-40A. Czy utworzyć PIT-37 czy PIT-OP?"),
                        {Button(QStringLiteral("PIT-37")), Button(QStringLiteral("PIT-OP")),
                         Button(QStringLiteral("Anuluj"))});
  if (a == QStringLiteral("PIT-37")) return PIT37_6357;
  if (a == QStringLiteral("PIT-OP")) return PITOP_6357;
  return Cancel_6357;
}

// --- the controller's questions ---------------------------------------------------------------------

bool ShowDialogMantis0005674(TZeznawik* Z) {
  // The switch belongs to the taxpayer's data, not the spouse's. True lets the caller go on,
  // either because the switch is not set or because the user agreed to clear it.
  TIntf<IDaneIdentyfikacyjne> d = DaneIdentyfikacyjne(Z, kdPod);
  if (!d) return true;
  TIntf<IZezBoolean> bez = d->GetPodatnikBezMalzonek();
  if (!IsTrue(bez)) return true;
  const QString text =
      QStringLiteral("Zaznaczono \"przez cały ") + Rok() +
      QStringLiteral(" rok podatnik nie miał małżonka ...\" i jednocześnie próbowano otworzyć moduł / dodać dane "
                     "małżonka.") +
      kCrLf + QStringLiteral("Czy kontynuować?") + kCrLf + kCrLf +
      QStringLiteral("Uwaga: jeśli wybierzesz \"Tak\", przełącznik \"przez cały ") + Rok() +
      QStringLiteral(" rok podatnik nie miał małżonka ...\" zostanie odznaczony.");
  if (Ask(Z, ApplicationName(Z), text, {Button(QStringLiteral("Tak")), Button(QStringLiteral("Nie"))}) !=
      QStringLiteral("Tak"))
    return false;
  // Agreeing changes the model: the no-spouse switch is cleared, so the spouse's data about to be
  // added does not contradict it, and the next call does not ask again.
  bez->SetValue(false);
  return true;
}

bool ShowDialogMantis0005927a(TZeznawik* Z, const QString& NazwaModulu) {
  return ShowDialogMantis0005927(
      Z,
      QStringLiteral("Określono, że małżonek zmarł w trakcie ") + kRokPlaceholder +
          QStringLiteral(" r. lub po upływie ") + kRokPlaceholder +
          QStringLiteral(" r. przed złożeniem zeznania podatkowego i próbowano utworzyć moduł \"NazwaModulu\" - za "
                         "osobę zmarłą nie składa się do urzędu skarbowego jej odrębnych zeznań. Moduł nie zostanie "
                         "utworzony."),
      NazwaModulu);
}

bool ShowDialogMantis0005927b(TZeznawik* Z, const QString& NazwaModulu) {
  return ShowDialogMantis0005927(
      Z,
      QStringLiteral("Określono, że małżonek zmarł w trakcie ") + kRokPlaceholder +
          QStringLiteral(" r. lub po upływie ") + kRokPlaceholder +
          QStringLiteral(" r. przed złożeniem zeznania podatkowego i próbowano zaznaczyć \"podatek liniowy\" na "
                         "module \"NazwaModulu\" - za osobę zmarłą nie składa się do urzędu skarbowego jej "
                         "odrębnych zeznań. Przełącznik nie zostanie zaznaczony."),
      NazwaModulu);
}

TDeleteMalzonekDataType DeleteMalzonekData(TZeznawik* Z) {
  if (!Z) return dmdNoData;
  // Nothing is asked when there is nothing to remove. This result is only a test; the data is
  // gathered afresh after the question.
  if (FindSpouseData(Z).Empty()) return dmdNoData;
  const QString text = QStringLiteral("Utworzono moduł(-y) / podano kwoty małżonka i jednocześnie próbowano "
                                      "zaznaczyć \"przez cały ") +
                       Rok() + QStringLiteral(" rok podatnik nie miał małżonka ...\".") + kCrLf +
                       QStringLiteral("Czy kontynuować?") + kCrLf + kCrLf +
                       QStringLiteral("UWAGA: jeśli wybierzesz \"Tak\", moduł(-y) / kwoty małżonka zostaną usunięte.");
  if (Ask(Z, ApplicationName(Z), text, {Button(QStringLiteral("Tak")), Button(QStringLiteral("Nie"))}) !=
      QStringLiteral("Tak"))
    return dmdNoDeleted;

  // Null when another implementation of the dialogs is installed; the deletion then runs without
  // the Locked flag.
  auto* dialogs = dynamic_cast<TZeznawikDialogsImpl*>(Z->ZeznawikDialogs.get());
  // The earlier state is kept rather than assumed to be unlocked, so a caller that already holds
  // the lock gets it back unchanged.
  const bool oldLock = Z->LockUpdateControls();
  TWaitCursor wait;
  // Undone in every case, also when a deletion fails.
  auto finish = [&] {
    if (dialogs) dialogs->Locked = false;
    Z->SetLockUpdateControls(oldLock);
    // The spouse's tax-paid-abroad items are removed here, after the main lock has been put back,
    // and so also when the main deletion failed. The controls are updated before each such
    // collection, then locked again while its items go.
    for (TZeznawikCollection* c : Z->PodatkiZaplaconeZagranica) {
      if (c->MenuKogo() != kdMal || c->Count() == 0) continue;
      Z->UpdateControls();
      TZeznawikLockScope lock(Z);
      // Backwards, so that removing an item does not shift the ones still to be visited.
      for (int i = c->Count() - 1; i >= 0; --i) {
        TZeznawikItem* item = c->Item(i);
        item->Delete();
        item->Free();
      }
    }
    Z->UpdateControls();
  };
  try {
    // Both locks are set inside the try block, so every exception from here on passes through
    // finish before it is thrown on.
    Z->SetLockUpdateControls(true);
    if (dialogs) dialogs->Locked = true;
    const TSpouseData forms = FindSpouseData(Z);
    if (IZeznawikRoot* root = Z->ZeznawikIntf().get()) {
      // From the highest index down, because removing a form may renumber those after it. With
      // three forms the calls use 2, 1 and 0; counting up could skip one.
      for (int i = forms.PIT11 - 1; i >= 0; --i) root->UsunPIT11(kogo_malzonka, i);
      for (int i = forms.PITR - 1; i >= 0; --i) root->UsunPITR(kogo_malzonka, i);
      for (int i = forms.PIT40A11A - 1; i >= 0; --i) root->UsunPIT40A11A(kogo_malzonka, i);
      for (int i = forms.PIT8C - 1; i >= 0; --i) root->UsunPIT8C(kogo_malzonka, i);
    }
    // The answers and modules as they stand after the forms went.
    const TSpouseData d = FindSpouseData(Z);
    // An empty text clears the answer while its item stays. This comes before the modules are
    // deleted, while the gathered field pointers have not yet been affected by those deletions.
    for (TZeznawikField* f : d.Fields) f->SetAsText(QString());
    for (TZeznawikItem* item : d.Items) {
      item->Delete();
      item->Free();
    }
  } catch (...) {
    // The locks are released and the abroad items removed first, then the caller gets the original
    // error.
    finish();
    throw;
  }
  finish();
  return dmdDeleted;
}

// --- installing -------------------------------------------------------------------------------------

void InstallZeznawikDialogs(TZeznawik* Z) {
  if (!Z) return;
  Z->ZeznawikDialogs = TIntf<IZeznawikDialogs>(new TZeznawikDialogsImpl(Z));
  // The model gets the same dialogs object as the controller, but only if it exists at this
  // moment; the call does not wait for a later one.
  if (Z->ZeznawikIntf()) Z->ZeznawikIntf()->SetZeznawikDialogs(Z->ZeznawikDialogs);
  // The hooks stored from here on keep a plain pointer to the controller they are stored in, so a
  // copy of one must not be called after that controller is gone.
  Z->AdderQuestions.ShowDialogMantis0005674 = [Z] { return ShowDialogMantis0005674(Z); };
  Z->AdderQuestions.PIT40A11ADialog = [Z] {
    switch (TPIT40A10ADialog::ShowDialog(false, ApplicationName(Z))) {
      case uPIT40A10ADialog_PIT40A:
        return TPIT40A11AChoice::PIT40A;
      case uPIT40A10ADialog_PIT11A:
        return TPIT40A11AChoice::PIT11A;
      // Any result other than the two forms counts as cancel, so closing the dialog creates
      // neither.
      default:
        return TPIT40A11AChoice::Cancel;
    }
  };
  Z->ItemAcceptCancelDialog = [Z] {
    // The dialog receives a callback that takes the focus from the current control, besides the
    // program's name.
    return ShowItemAcceptCancelDialog([Z] { Z->KillFocusControl(); }, ApplicationName(Z));
  };
}

}  // namespace uZeznawik
