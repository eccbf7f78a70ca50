// The summary page of the tax year (TPodsumowanieFrame_2017).

#include "summary/uPodsumowanieFrame_2017.h"

#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "summary/uPodsumowanieBaseFrame.h"
#include "summary/uPodsumowanieCelZlozeniaFrame.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieDaneIdentyfikacyjneFrame.h"
#include "summary/uPodsumowanieHost.h"
#include "summary/uPodsumowaniePodzialKwotFrames.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <exception>

namespace {

// A section that cannot be built is left out; the others still show.
template <class F>
void Section(const char* what, F&& make) {
  // Only exceptions derived from std::exception are absorbed here; anything else still leaves the
  // page builder.
  try {
    make();
  } catch (const std::exception& e) {
    qWarning("Podsumowanie: sekcja %s: %s", what, e.what());
  }
}

// Gives the return that an annex belongs to. A null argument or a formula that is no annex yields
// nullptr, and since dynamic_cast of nullptr is nullptr again, CollectPITO can test the result
// against the return classes without a null check.
TPITFormul* OwnerOf(TPITFormul* f) {
  auto* zal = dynamic_cast<dokumenty::TPITFormulZal*>(f);
  return zal ? zal->OwnerFormul() : nullptr;
}

}  // namespace

// Builds the fixed skeleton: a margin box holding the scroll box, which holds the grid that the
// sections join later. The box is the first entry of FLayout and has stretch 1, so CreateThread
// can insert the comparison above it at index 0 while the sections take the remaining height.
TPodsumowanieFrame_2017::TPodsumowanieFrame_2017(QWidget* AOwner, IPodsumowaniePageHost* Host)
    : TPodsumowanieFrame(AOwner), FHost(Host) {
  setObjectName(QStringLiteral("PodsumowanieFrame_2017"));
  FLayout = new QVBoxLayout(this);
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->setSpacing(0);
  FScrollBoxPodzialKwot = new TPodsumowanieScrollBox(this);
  FScrollBoxPodzialKwot->setObjectName(QStringLiteral("FScrollBoxPodzialKwot"));
  FScrollBoxPodzialKwot->setWidgetResizable(true);
  auto* inner = new QWidget;
  auto* il = new QVBoxLayout(inner);
  il->setContentsMargins(0, 0, 0, 0);
  FPodzialKwotGrid = new TPodsumowanieGridPanelLayout(inner);
  FPodzialKwotGrid->setObjectName(QStringLiteral("FPodzialKwotGrid"));
  FPodzialKwotGrid->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  il->addWidget(FPodzialKwotGrid);
  // The stretch under the grid takes up spare height, so a few short sections stay at the top
  // instead of being spread over the viewport.
  il->addStretch(1);
  FScrollBoxPodzialKwot->setWidget(inner);
  auto* box = new QWidget(this);
  auto* bl = new QVBoxLayout(box);
  bl->setContentsMargins(10, 10, 10, 20);
  bl->addWidget(FScrollBoxPodzialKwot);
  FLayout->addWidget(box, 1);
  ResetGrid();
  // A click on the empty page takes the focus from the focused control.
  FScrollBoxPodzialKwot->viewport()->installEventFilter(this);
  inner->installEventFilter(this);
  FPodzialKwotGrid->installEventFilter(this);
  // The callouts hang on the host's window, not on the scrolled content, so they have to be placed
  // again whenever either scroll bar moves.
  connect(FScrollBoxPodzialKwot->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [] { UpdatePodsumowanieCalloutPositions(); });
  connect(FScrollBoxPodzialKwot->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [] { UpdatePodsumowanieCalloutPositions(); });
}

// Watches the viewport, the inner widget and the grid, because a press on empty space may land on
// any of the three. The press is not consumed: it goes on to the base class after the focus is
// cleared.
bool TPodsumowanieFrame_2017::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::MouseButtonPress) {
    // isAncestorOf holds only for a descendant in the same window, so the focus of a separate
    // dialog is left alone.
    if (QWidget* focused = QApplication::focusWidget(); focused && window()->isAncestorOf(focused))
      focused->clearFocus();
  }
  return TPodsumowanieFrame::eventFilter(Watched, Event);
}

TPodsumowanieFrame_2017::~TPodsumowanieFrame_2017() {
  // The comparison first: it stops its worker and gives the locks back.
  delete FPodsumowanieRowContainer;
  // The forwarding methods below test this pointer, so it is cleared before the sections are
  // freed, in case freeing them leads back into one of those methods.
  FPodsumowanieRowContainer = nullptr;
  FreePodsumowanieFrames();
}

void TPodsumowanieFrame_2017::ResetGrid() { FPodzialKwotGrid->ResetGrid(); }

void TPodsumowanieFrame_2017::UpdateHeight() { FPodzialKwotGrid->UpdateHeight(); }

// Appends to both lists without clearing them, in the order of the settlement's formula list.
// CreatePersonFrames pairs the two lists by index, so that order decides which annexes meet.
void TPodsumowanieFrame_2017::CollectPITO(TRozliczenie& Rozliczenie, TKogoDanePIT Kogo,
                                          std::vector<TPITFormul*>& Skala, std::vector<TPITFormul*>& Ryczalt) {
  // In a joint settlement the scale annexes are looked up under the taxpayer for both persons. For
  // Kogo = kogo_malzonka, Skala then receives the taxpayer's PIT-36/37 annexes, while Ryczalt
  // receives the spouse's own PIT-28 annexes.
  const TKogoDanePIT skalaKogo = Rozliczenie.RodzajRozliczenia() == rrMalzonkowRazem ? kogo_podatnika : Kogo;
  for (TPITFormul* f : Rozliczenie.ALLPITFormulList()) {
    if (!dynamic_cast<dokumenty::TPITO*>(f)) continue;
    TPITFormul* owner = OwnerOf(f);
    if ((dynamic_cast<dokumenty::TPIT36*>(owner) || dynamic_cast<dokumenty::TPIT37*>(owner)) && f->Kogo() == skalaKogo)
      Skala.push_back(f);
    else if (dynamic_cast<dokumenty::TPIT28*>(owner) && f->Kogo() == Kogo)
      Ryczalt.push_back(f);
  }
}

// Order of the calls is the order of the sections on the page. The height is updated once, after
// the last section has joined the grid. Existing sections are not removed here; FreeFrames does
// that.
void TPodsumowanieFrame_2017::CreateFrames() {
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  if (!r) return;
  if (!r->ALLPITFormulList().empty()) {
    Section("cel złożenia",
            [&] { TPodsumowanieBaseFrame::Create<TPodsumowanieCelZlozeniaFrame>(FPodzialKwotGrid, r); });
    Section("dane identyfikacyjne",
            [&] { TPodsumowanieBaseFrame::Create<TPodsumowanieDaneIdentyfikacyjneFrame>(FPodzialKwotGrid, r); });
  }
  CreatePersonFrames(kogo_podatnika);
  CreatePersonFrames(kogo_malzonka);
  UpdateHeight();
}

// Expects an open settlement: CreateFrames has returned already when there is none.
void TPodsumowanieFrame_2017::CreatePersonFrames(TKogoDanePIT Kogo) {
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  std::vector<TPITFormul*> a, b;
  CollectPITO(*r, Kogo, a, b);
  // Donations: a scale block paired with the lump-sum block naming the same
  // recipient (the first block tried first).
  std::vector<TPodsumowanieDarowiznaMainStructure> gathered;
  for (TPITFormul* pa : a) {
    for (TPITFormul* pb : b) {
      for (TDarowiznaSection sa : {dsUp, dsDown}) {
        // The lump-sum annex's first block is tried before its second, and sb remembers which one
        // matched so that the amounts are read from that same block.
        TDarowiznaSection sb = dsUp;
        bool found = TPodsumowanieDarowiznaFrame::CompareDarowiznaData(sa, dsUp, pa, pb);
        if (!found) {
          sb = dsDown;
          found = TPodsumowanieDarowiznaFrame::CompareDarowiznaData(sa, dsDown, pa, pb);
        }
        if (!found) continue;
        // Both columns of the matched blocks are gathered whatever Kogo is. A column without a
        // kind filled on both sides is dropped later by TPodsumowanieDarowiznaFrame::CanCreate.
        for (TKogoDanePIT column : {kogo_podatnika, kogo_malzonka}) {
          TPodsumowanieDarowiznaMainStructure s;
          TPodsumowanieDarowiznaFrame::GetDarowiznaData(sa, pa, column, s.Skala);
          TPodsumowanieDarowiznaFrame::GetDarowiznaData(sb, pb, column, s.Ryczalt);
          gathered.push_back(std::move(s));
        }
      }
    }
  }
  for (const TPodsumowanieDarowiznaMainStructure& s : gathered)
    Section("darowizna", [&] { TPodsumowanieDarowiznaFrame::CanCreate(FPodzialKwotGrid, Kogo, s); });
  // The other deductions, pair by pair by position.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    // Pairing stops at the shorter list: with two scale annexes and one lump-sum annex, only index
    // 0 gets sections. Each kind has its own Section call, so one that fails does not take the
    // remaining kinds with it.
    Section("rehabilitacja", [&] { TPodsumowanieRehabilitacjaFrame::CanCreate(FPodzialKwotGrid, a[i], b[i]); });
    for (TPodzialKwotKind k : kPodzialKwotOrder)
      Section("podział kwot", [&] { TPodsumowaniePodzialKwotFrame::CanCreate(k, FPodzialKwotGrid, a[i], b[i]); });
  }
}

// The comparison is created on the first call with a non-empty settlement and kept afterwards;
// later calls just run UpdateTimer on the existing one.
void TPodsumowanieFrame_2017::CreateThread() {
  TRozliczenie* r = FHost->PodsumowanieRozliczenie();
  if (!r || r->ALLPITFormulList().empty()) return;
  if (!FPodsumowanieRowContainer) {
    FPodsumowanieRowContainer = new TPodsumowanieRowContainer(this, FHost);
    FPodsumowanieRowContainer->setContentsMargins(10, 0, 10, 0);
    FLayout->insertWidget(0, FPodsumowanieRowContainer);
  }
  FPodsumowanieRowContainer->UpdateTimer();
}

void TPodsumowanieFrame_2017::UpdateThreadDilay() {
  if (FPodsumowanieRowContainer) FPodsumowanieRowContainer->UpdateDilay();
}

void TPodsumowanieFrame_2017::CancelComparison() {
  if (FPodsumowanieRowContainer) FPodsumowanieRowContainer->CancelComparison();
}

void TPodsumowanieFrame_2017::UpdateCheckBoxes() {
  if (FPodsumowanieRowContainer) FPodsumowanieRowContainer->UpdateCheckBoxes();
}

// Removes the sections but keeps the comparison. The host's section counter goes back to 0 and the
// grid is reset, so that a following CreateFrames starts from an empty page.
void TPodsumowanieFrame_2017::FreeFrames() {
  FreePodsumowanieFrames();
  if (IPodsumowanieHost* h = PodsumowanieHost()) h->SetPodsumowanieTabFrameIndex(0);
  ResetGrid();
}

void TPodsumowanieFrame_2017::LockControls() { LockPodsumowanieControls(); }
void TPodsumowanieFrame_2017::UnlockControls() { UnlockPodsumowanieControls(); }
void TPodsumowanieFrame_2017::ResetFocus() { ResetPodsumowanieControls(); }

bool TPodsumowanieFrame_2017::SetFocusControlByInterface(IDataTransferItem* DataTransferItem) {
  return FocusPodsumowanieControl(DataTransferItem);
}
