// The main window's settlement kind (the kind button, its pop-up and the
// pop-up's closing by itself), the conversion to another kind, undo and
// redo of the whole settlement, and the replacement of the settlement by
// one the summary made for another kind.

#include "shell/uMainForm.h"

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/ui/uZeznawik.h"
#include "shell/uShellUtils.h"
#include "taxyear/Tq2017_Limity.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace {

QImage IconOf(const QImage& (TIconsModule::*getter)() const) {
  return Core && Core->IconsModule() ? (Core->IconsModule()->*getter)() : QImage();
}

// The pop-up's rows from the top and their kinds.
const TDataTransfer_RodzajRozliczenia kRowKinds[4] = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko,
                                                      rrMalzonkowOsobno, rrMalzonkowRazem};

int RowOf(TDataTransfer_RodzajRozliczenia Kind) {
  for (int i = 0; i < 4; ++i)
    if (kRowKinds[i] == Kind) return i;
  return -1;
}

class TEnterFilter : public QObject {
 public:
  TEnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), FOnEnter(std::move(onEnter)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) FOnEnter();
    return false;
  }

 private:
  std::function<void()> FOnEnter;
};

}  // namespace

QString TMainForm::RodzajRozliczeniaName(TDataTransfer_RodzajRozliczenia Kind) {
  switch (Kind) {
    case rrPodatnika: return QStringLiteral("Rozliczenie indywidualne");
    case rrOsobySamotnieWychowujacejDziecko: return QStringLiteral("Rozliczenie os. samotnie wychowującej dziecko");
    case rrMalzonkowRazem: return QStringLiteral("Rozliczenie małżonków razem");
    case rrMalzonkowOsobno: return QStringLiteral("Rozliczenie małżonków osobno");
    default: return QString();
  }
}

void TMainForm::BuildRodzajRozliczeniaPopup() {
  // The kind button of the top bar: its label and the toggle.
  auto* button = qobject_cast<QPushButton*>(rRodzajRozliczeniaPanel);
  if (button) {
    button->setText(QString());
    button->setToolTip(QStringLiteral("Zmień rodzaj rozliczenia"));
    auto* l = new QHBoxLayout(button);
    l->setContentsMargins(6, 0, 6, 0);
    lRodzajRozliczeniaPanelLabel = new QLabel(RodzajRozliczeniaName(rrPodatnika), button);
    lRodzajRozliczeniaPanelLabel->setObjectName(QStringLiteral("lRodzajRozliczeniaPanelLabel"));
    lRodzajRozliczeniaPanelLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(lRodzajRozliczeniaPanelLabel);
    button->setMinimumWidth(lRodzajRozliczeniaPanelLabel->sizeHint().width() + 40);
    connect(button, &QPushButton::clicked, this, Command(&TMainForm::lRodzajRozliczeniaPanelButtonClick));
    // The button flashes once its pop-up has closed by itself: the glow's
    // opacity goes up and down twice.
    auto* glow = new TGlowEffect(button);
    glow->setObjectName(QStringLiteral("RodzajRozliczeniaGlowEffect"));
    glow->SetEnabled(false);
    button->setGraphicsEffect(glow);
    auto* flash = new QVariantAnimation(button);
    flash->setObjectName(QStringLiteral("RodzajRozliczeniaGlowFloatAnimation"));
    flash->setStartValue(0.0);
    flash->setKeyValueAt(0.25, 1.0);
    flash->setKeyValueAt(0.5, 0.0);
    flash->setKeyValueAt(0.75, 1.0);
    flash->setEndValue(0.0);
    flash->setDuration(1200);
    connect(flash, &QVariantAnimation::valueChanged, glow, [glow](const QVariant& v) {
      QColor c = glow->color();
      c.setAlphaF(float(v.toDouble()));
      glow->setColor(c);
    });
    connect(flash, &QVariantAnimation::stateChanged, glow, [glow](QAbstractAnimation::State now, QAbstractAnimation::State) {
      glow->SetEnabled(now == QAbstractAnimation::Running);
    });
  }

  FPopupRodzajRozliczenia = new QFrame(this, Qt::Popup);
  FPopupRodzajRozliczenia->setObjectName(QStringLiteral("PopupRodzajRozliczenia"));
  FPopupRodzajRozliczenia->setFrameShape(QFrame::Box);
  auto* v = new QVBoxLayout(FPopupRodzajRozliczenia);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(0);
  const char* captions[4] = {"Rozliczenie indywidualne", "Rozliczenie osoby samotnie wychowującej dziecko",
                             "Rozliczenie małżonków osobno", "Rozliczenie małżonków razem"};
  for (int i = 0; i < 4; ++i) {
    auto* row = new QPushButton(FPopupRodzajRozliczenia);
    row->setFlat(true);
    row->setObjectName(QStringLiteral("rRodzajRow%1").arg(i));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(4, 2, 4, 2);
    FRodzajTicks[i] = new QLabel(row);
    FRodzajTicks[i]->setFixedSize(16, 16);
    FRodzajTicks[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* text = new QLabel(QString::fromUtf8(captions[i]), row);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(FRodzajTicks[i]);
    h->addWidget(text, 1);
    row->setMinimumSize(text->sizeHint().width() + 40, 26);
    const TDataTransfer_RodzajRozliczenia kind = kRowKinds[i];
    connect(row, &QPushButton::clicked, this, Command([this, kind] {
      ChangeRodzajRozliczenia(kind);
      FPopupRodzajRozliczenia->hide();
    }));
    FRodzajRows[i] = row;
    v->addWidget(row);
  }
  // The mouse on the pop-up or the kind button stops the closing.
  auto* enter = new TEnterFilter(FPopupRodzajRozliczenia, [this] { RodzajRozliczeniaPopupMouseEnter(); });
  FPopupRodzajRozliczenia->installEventFilter(enter);
  if (rRodzajRozliczeniaPanel) rRodzajRozliczeniaPanel->installEventFilter(enter);
  for (QWidget* r : FRodzajRows) r->installEventFilter(enter);
  FPopupRodzajRozliczenia->adjustSize();
  FPopupRodzajRozliczeniaHeight = FPopupRodzajRozliczenia->sizeHint().height();

  FStartCloseRodzajComboBoxTimer = new QTimer(this);
  FStartCloseRodzajComboBoxTimer->setSingleShot(true);
  FStartCloseRodzajComboBoxTimer->setInterval(1000);
  connect(FStartCloseRodzajComboBoxTimer, &QTimer::timeout, this, Command([this] {
    FStartCloseRodzajComboBoxTimer->stop();
    FPopupRodzajRozliczeniaHeight = FPopupRodzajRozliczenia->height();
    FCloseRodzajComboBoxAnimation->Stop();
    StartCloseRodzajAnimationEvent();
    FCloseRodzajComboBoxAnimation->StartValue = 0;
    FCloseRodzajComboBoxAnimation->StopValue = FPopupRodzajRozliczenia->height();
    FCloseRodzajComboBoxAnimation->Start();
  }));
}

// Each step of the closing animation: the pop-up shrinks and loses its rows
// from the bottom up; at the end it closes at full size again.
void TMainForm::StartCloseRodzajAnimationEvent() {
  FCloseRodzajComboBoxAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double x) {
    if (!FPopupRodzajRozliczenia->isVisible()) return;
    const int full = FPopupRodzajRozliczeniaHeight;
    const int height = full - static_cast<int>(x);
    const double p = full > 0 ? 100.0 * height / full : 0;
    int hide = -1;
    if (p < 25) hide = 0;
    else if (p < 50) hide = 1;
    else if (p < 75) hide = 3;
    else if (p < 90) hide = 2;
    if (hide >= 0) FRodzajRows[hide]->hide();
    FPopupRodzajRozliczenia->setFixedHeight(std::max(height, 0));
    if (height < 1) {
      ResetRodzajPopup();
      FPopupRodzajRozliczenia->hide();
      FCloseRodzajComboBoxAnimation->Stop();
      if (auto* flash = rRodzajRozliczeniaPanel->findChild<QVariantAnimation*>(
              QStringLiteral("RodzajRozliczeniaGlowFloatAnimation"))) {
        flash->stop();
        flash->start();
      }
    }
  };
}

void TMainForm::ResetRodzajPopup() {
  for (QWidget* r : FRodzajRows) r->show();
  FPopupRodzajRozliczenia->setMinimumHeight(0);
  FPopupRodzajRozliczenia->setMaximumHeight(QWIDGETSIZE_MAX);
  if (FPopupRodzajRozliczeniaHeight > 0) FPopupRodzajRozliczenia->resize(FPopupRodzajRozliczenia->width(),
                                                                         FPopupRodzajRozliczeniaHeight);
}

void TMainForm::SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Kind) {
  for (QLabel* t : FRodzajTicks) t->clear();
  const int row = RowOf(Kind);
  if (row < 0) return;
  if (lRodzajRozliczeniaPanelLabel && lRodzajRozliczeniaPanelLabel->text() != RodzajRozliczeniaName(Kind)) {
    lRodzajRozliczeniaPanelLabel->setText(RodzajRozliczeniaName(Kind));
    // The menu bar places its corner by the button's size hint only when
    // it lays itself out again.
    if (auto* bar = qobject_cast<QMenuBar*>(rRodzajRozliczeniaPanel ? rRodzajRozliczeniaPanel->parentWidget() : nullptr))
      bar->setCornerWidget(rRodzajRozliczeniaPanel);
  }
  FRodzajTicks[row]->setPixmap(QPixmap::fromImage(IconOf(&TIconsModule::Checked)).scaled(16, 16));
  FRodzajTicks[row]->setProperty("checked", true);
}

TDataTransfer_RodzajRozliczenia TMainForm::CheckedRodzajRozliczenia() const {
  for (int i = 0; i < 4; ++i)
    if (FRodzajTicks[i]->pixmap().isNull() == false) return kRowKinds[i];
  return rrUndefined;
}

QString TMainForm::RodzajRozliczeniaLabel() const {
  return lRodzajRozliczeniaPanelLabel ? lRodzajRozliczeniaPanelLabel->text() : QString();
}

void TMainForm::UpdateTabItems(TDataTransfer_RodzajRozliczenia Kind) {
  if (RowOf(Kind) >= 0) rTabControl->setTabText(int(TShownTab::Rozliczenie), RodzajRozliczeniaName(Kind));
  rTabControl->update();
}

QString TMainForm::FormsTabCaption() const { return rTabControl->tabText(int(TShownTab::Rozliczenie)); }

void TMainForm::lRodzajRozliczeniaPanelButtonClick() {
  FStartCloseRodzajComboBoxTimer->stop();
  FCloseRodzajComboBoxAnimation->Stop();
  ResetRodzajPopup();
  TogglePopupUnder(FPopupRodzajRozliczenia, rRodzajRozliczeniaPanel, false);
}

void TMainForm::ShowRodzajRozliczeniaPopup(QWidget* Control) {
  if (ShownTab() != TShownTab::Rozliczenie) SetShownTab(TShownTab::Rozliczenie);
  if (ShownTab() == TShownTab::Rozliczenie) {
    ResetRodzajPopup();
    TogglePopupUnder(FPopupRodzajRozliczenia, Control, true);
  }
  if (Core) Core->TrimWorkingSet();
}

void TMainForm::RodzajRozliczeniaPopupMouseEnter() {
  FStartCloseRodzajComboBoxTimer->stop();
  FCloseRodzajComboBoxAnimation->Stop();
  ResetRodzajPopup();
}

bool TMainForm::ChangeRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Kind) {
  if (!FRozliczenie) return false;
  if (FRozliczenie->RodzajRozliczenia() == Kind) return true;
  QString message;
  if (!FRozliczenie->CheckConvertRodzajRozliczenia(Kind, message)) {
    Notice(message, IconOf(&TIconsModule::Warning));
    return false;
  }
  bool clearedBezMalzonka = false;
  if ((Kind == rrMalzonkowRazem || Kind == rrMalzonkowOsobno) && FRozliczenie->GetPodatnikBezMalzonka()) {
    const QString year = QString::number(Tq2017::GetRokPodatkowy());
    const QString text = u"Zaznaczono \"przez cały " + year +
                         u" rok podatnik nie miał małżonka ...\" i jednocześnie próbowano wybrać rozliczenie z "
                         u"małżonkiem.\r\nCzy kontynuować?\r\n\r\nUwaga: jeśli wybierzesz \"Tak\", przełącznik "
                         u"\"przez cały " +
                         year +
                         u" rok podatnik nie miał małżonka ...\" zostanie odznaczony (bez możliwości ponownego "
                         u"zaznaczenia na rozliczeniu małżonków).";
    if (Ask(text, IconOf(&TIconsModule::Question), {QStringLiteral("Tak"), QStringLiteral("Nie")}) != u"Tak")
      return false;
    FRozliczenie->SetPodatnikBezMalzonka(false);
    clearedBezMalzonka = true;
  }
  if (!CheckDeadline(Kind)) {
    if (clearedBezMalzonka) FRozliczenie->SetPodatnikBezMalzonka(true);
    return false;
  }
  TPITFormul* selected = FormsView.SelectedFormul ? FormsView.SelectedFormul() : nullptr;
  if (FormsView.Clear) FormsView.Clear();
  try {
    FRozliczenie->ConvertRodzajRozliczenia(Kind);
  } catch (const std::exception& e) {
    // The settlement refused the conversion and kept its kind and data: the
    // answer cleared for it comes back, the view is rebuilt as it was (the
    // same form selected), and the reason is shown.
    if (clearedBezMalzonka) FRozliczenie->SetPodatnikBezMalzonka(true);
    FRedoUndoOpenFormul = selected;
    SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
    UpdateTabItems(FRozliczenie->RodzajRozliczenia());
    if (FormsView.Rebuild) FormsView.Rebuild();
    FRedoUndoOpenFormul = nullptr;
    Notice(QString::fromUtf8(e.what()), IconOf(&TIconsModule::Warning));
    return false;
  }
  SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
  UpdateTabItems(FRozliczenie->RodzajRozliczenia());
  if (FormsView.Rebuild) FormsView.Rebuild();
  const bool done = FRozliczenie->RodzajRozliczenia() == Kind;
  if (Core) Core->TrimWorkingSet();
  return done;
}

namespace {
// The questionnaire's controller, when the core has made one.
uZeznawik::TZeznawik* ZeznawikController() {
  return Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr;
}
}  // namespace

// In the questionnaire tab the entries follow the questionnaire's own
// snapshots, elsewhere the settlement's.
void TMainForm::UpdateUndoRedoActions() {
  QAction* undo = MenuAction(QStringLiteral("Cofnij dane"));
  QAction* redo = MenuAction(QStringLiteral("Przywróć dane"));
  if (FRozliczenieVisible && ShownTab() == TShownTab::Zeznawik) {
    uZeznawik::TZeznawik* z = ZeznawikController();
    if (undo) undo->setEnabled(z && z->CanUndo());
    if (redo) redo->setEnabled(z && z->CanRedo());
    return;
  }
  if (undo) undo->setEnabled(FRozliczenie && FRozliczenie->CanUndo());
  if (redo) redo->setEnabled(FRozliczenie && FRozliczenie->CanRedo());
}

QString TMainForm::ApplicationName() {
  TSettingsModule* s = Core ? Core->SettingsModule() : nullptr;
  return s ? s->ApplicationName : QStringLiteral("Zeznawik PIT 2017");
}

QImage TMainForm::WarningImage() { return IconOf(&TIconsModule::Warning); }

QImage TMainForm::QuestionImage() { return IconOf(&TIconsModule::Question); }

void TMainForm::OnUndoRedoSave() { UpdateUndoRedoActions(); }

namespace {
// Runs the settlement's undo or redo with the tabs of deleted documents
// going with them, and the event unhooked afterwards.
bool RunUndoRedo(TRozliczenie& r, const std::function<void(TPITFormul*)>& deleteTab, bool redo) {
  r.OnAfterDeleteFormul = [&deleteTab](TPITFormul* f) {
    if (deleteTab) deleteTab(f);
  };
  struct TUnhook {
    TRozliczenie& r;
    ~TUnhook() { r.OnAfterDeleteFormul = nullptr; }
  } unhook{r};
  return redo ? r.Redo() : r.Undo();
}

// Whether the snapshot the step goes to is of the settlement's own kind. A
// snapshot of another kind makes the settlement a new set of forms, and the
// old set goes at the end of the step; a snapshot whose kind cannot be read
// counts as another kind.
bool StepKeepsTheKind(const TRozliczenie& r, bool redo) {
  const int target = r.UndoRedoIndex() + (redo ? 1 : -1);
  if (target < 0 || target >= r.UndoRedoStates().size()) return true;  // no step
  static const QRegularExpression kind(QStringLiteral("RODZAJROZLICZENIA=\"(\\d+)\""));
  const QString& text = r.UndoRedoStates().at(target);
  const QRegularExpressionMatch m = kind.match(QStringView(text).left(std::min<qsizetype>(text.size(), 4096)));
  return m.hasMatch() && m.captured(1).toInt() == int(r.RodzajRozliczenia());
}
}  // namespace

// Undo and redo share their frame: in the questionnaire tab the
// questionnaire's own step and nothing else; elsewhere the form open before
// the step remembered for the rebuild to select again, the menu entries
// refreshed; `afterDone` runs only when the settlement moved.
void TMainForm::StepUndoRedo(bool redo, const std::function<void()>& afterDone) {
  if (FRozliczenieVisible && ShownTab() == TShownTab::Zeznawik) {
    uZeznawik::TZeznawik* z = ZeznawikController();
    if (!z) return;
    TWaitCursorScope wait;
    try {
      if (redo) z->Redo();
      else z->Undo(true);
    } catch (const std::exception& e) {
      Notice(u"Nie udało się przywrócić danych.\r\n" + QString::fromUtf8(e.what()), IconOf(&TIconsModule::Warning));
    }
    UpdateUndoRedoActions();
    return;
  }
  if (!FRozliczenie) return;
  // What the focused box holds is committed first: the step starts from it.
  if (FormsView.CommitActiveControl) FormsView.CommitActiveControl();
  BeginWaitCursor();
  struct TEnd {
    TPITFormul*& f;
    ~TEnd() {
      f = nullptr;
      EndWaitCursor();
    }
  } end{FRedoUndoOpenFormul};
  FRedoUndoOpenFormul = FormsView.SelectedFormul ? FormsView.SelectedFormul() : nullptr;
  // Into another kind every form is made anew: all tabs go first, while
  // the forms they show still stand (deleted one by one with their
  // documents, a removed tab made the next one current over a form
  // already gone). The rebuild after the step brings the tabs back.
  if (!StepKeepsTheKind(*FRozliczenie, redo)) {
    FRedoUndoOpenFormul = nullptr;
    if (FormsView.Clear) FormsView.Clear();
  }
  const bool done = RunUndoRedo(*FRozliczenie, FormsView.DeleteFormulTab, redo);
  UpdateUndoRedoActions();
  if (done) afterDone();
}

void TMainForm::UndoRozliczenie() {
  StepUndoRedo(false, [this] {
    SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
    UpdateTabItems(FRozliczenie->RodzajRozliczenia());
    if (FormsView.Rebuild) FormsView.Rebuild();
  });
}

void TMainForm::RedoRozliczenie() {
  StepUndoRedo(true, [this] {
    if (FormsView.Rebuild) FormsView.Rebuild();
    SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
    UpdateTabItems(FRozliczenie->RodzajRozliczenia());
    SetShownTab(TShownTab::Rozliczenie);
  });
}

void TMainForm::AssignRozliczenie(const QString& Xml) {
  if (Xml.trimmed().isEmpty()) return;
  if (FormsView.Clear) FormsView.Clear();
  TRozliczenie::TCarriedState kept;
  if (FRozliczenie) kept = FRozliczenie->SaveModifiedAndRedoUndo();
  std::unique_ptr<TRozliczenie> made;
  QString error;
  try {
    made = TRozliczenie::Recreate(Xml, false, nullptr, FDocumentServices);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!made && error.isEmpty()) error = QStringLiteral("Nieprawidłowe dane rozliczenia.");
  // A settlement that cannot be made leaves the previous one in place.
  if (made) SetRozliczenie(std::move(made));
  if (FRozliczenie) {
    FRozliczenie->LoadModifiedAndRedoUndo(kept);
    FRozliczenie->OnUndoRedoSave = [this](TRozliczenie*) { OnUndoRedoSave(); };
    if (error.isEmpty()) FRozliczenie->SaveUndoRedoState();
    SetCheckBoxRodzajRozliczenia(FRozliczenie->RodzajRozliczenia());
    UpdateTabItems(FRozliczenie->RodzajRozliczenia());
  }
  UpdateUndoRedoActions();
  if (!error.isEmpty())
    Notice(u"Nie udało się utworzyć rozliczenia.\r\n" + error, IconOf(&TIconsModule::Error));
}
