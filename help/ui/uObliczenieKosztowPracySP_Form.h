#pragma once

// The work-cost calculator guide "Przewodnik - koszty pracy": the tickets
// step, the rows of months worked and commuting, one per employment, and the
// summary of the costs due, over the calculator's model
// (help/uObliczenieKosztowPracySP.h).

#include "help/uObliczenieKosztowPracySP.h"
#include "help/ui/uPrzewodnikCustomForm.h"

#include <QFrame>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class TSwitch;

// The sum list of the tickets' amount: shown for an owner with the saved
// list, true when the user accepted it (the list then updated); the total of
// a list. By default the form view's sum list (ShowSumatorTooltip,
// GetSumatorTotal); tests put their own in.
struct TSumatorHooks {
  std::function<bool(QWidget* owner, QString& list)> Show;
  std::function<Currency(const QString& list)> Total;
};
TSumatorHooks DefaultSumatorHooks();
void SetSumatorHooks(TSumatorHooks hooks);

// One employment's row: the months worked and the months with commuting.
class TMiesiacePracyButtons : public QFrame {
  Q_OBJECT

 public:
  TMiesiacePracyButtons(QWidget* owner, TMiesiacePracy* marks);

  TMiesiacePracy::TMiesiac GetMiesiace(int mies) const { return FMarks->GetMiesiace(mies); }
  const TMiesiacePracy* Marks() const { return FMarks; }
  std::function<void()> OnChange;
  std::function<void(TMiesiacePracyButtons*)> OnDelete;

  QPushButton* miesAll = nullptr;
  QPushButton* dojazdAll = nullptr;
  std::array<QPushButton*, 13> mies{};     // [1..12]
  std::array<QPushButton*, 13> dojazd{};   // [1..12]
  QLabel* l_praca = nullptr;
  QLabel* l_dojazd = nullptr;
  QPushButton* bDelete = nullptr;

  static constexpr int kHeight = 84;

 private:
  void Refresh();
  void Done();

  TMiesiacePracy* FMarks;
};

// The common base of the calculator's steps.
class TObliczenieKosztowPracySP : public TPrzewodnikCustomFrame {
  Q_OBJECT

 public:
  using TPrzewodnikCustomFrame::TPrzewodnikCustomFrame;

 protected:
  class TObliczenieKosztowPracySP_Form* CalculatorForm() const;
};

class TObliczenieKosztowPracySP_Bilety : public TObliczenieKosztowPracySP {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TObliczenieKosztowPracySP_Bilety(QWidget* owner);

  Currency KwotaBiletow() const;
  void Init() override;
  bool ValidateOK() override;
  TPrzewodnikFrameClass GetNextPrzewodnikClass() override;

  QLabel* l_Bilety = nullptr;
  TSwitch* c_MaBilety = nullptr;
  QToolButton* bInfo1 = nullptr;
  QLabel* info1 = nullptr;
  QLabel* l_Kwota = nullptr;
  QLineEdit* eKwotaBiletow = nullptr;
  QLabel* l_zl = nullptr;
  QLabel* l_CzyLiczyc = nullptr;
  TSwitch* cDalej = nullptr;
  QToolButton* FSumatorCalloutRectangle = nullptr;
  const QString& Sumator() const { return FSumator; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void EditChanged();
  void SumatorClick();

  QString FSumator;
  bool FOnSumator = false;
  bool FFiltering = false;
};

class TObliczenieKosztowPracySP_IleNaEtacie : public TObliczenieKosztowPracySP {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TObliczenieKosztowPracySP_IleNaEtacie(QWidget* owner);

  TKosztyPracyWynik Obliczenia(bool jestDodatekZaRozlake) const { return FModel.Obliczenia(jestDodatekZaRozlake); }
  TObliczeniaKosztow2 Obliczenia2(bool jestDodatekZaRozlake) const { return FModel.Obliczenia2(jestDodatekZaRozlake); }
  void Init() override;
  bool ValidateOK() override;
  TPrzewodnikFrameClass GetNextPrzewodnikClass() override;

  // "Kolejna praca".
  void AddPraca();
  const QList<TMiesiacePracyButtons*>& MiesiacePracy() const { return FMiesiacePracy; }
  QScrollArea* VertScrollBox1 = nullptr;
  QPushButton* bAddPraca = nullptr;
  QLabel* l_Obliczonakwota = nullptr;
  QLabel* l_max = nullptr;

 private:
  TMiesiacePracyButtons* AddRow(int modelIndex);
  void DeleteRow(TMiesiacePracyButtons* row);
  void Arrange();
  void Recompute();

  QWidget* FRowsBox = nullptr;
  TKosztyPracyRows FModel;
  QList<TMiesiacePracyButtons*> FMiesiacePracy;
};

class TObliczenieKosztowPracySP_podsumowanie : public TObliczenieKosztowPracySP {
  Q_OBJECT

 public:
  Q_INVOKABLE explicit TObliczenieKosztowPracySP_podsumowanie(QWidget* owner);

  void Init() override;

  QLabel* l_kwotaKosztow_value = nullptr;
  QLabel* l_Dojazdy_value = nullptr;
  QLabel* l_WieleEtatow_value = nullptr;
  QLabel* l_kwotaBiletow_value = nullptr;
};

class TObliczenieKosztowPracySP_Form : public TPrzewodnikCustomForm, public IObliczenieKosztowPracySP_Form {
  Q_OBJECT

 public:
  static constexpr int kClientHeight = 436;

  explicit TObliczenieKosztowPracySP_Form(QWidget* owner = nullptr);

  void SetKogoPrzewodnik(TKogoPrzewodnik kogo) override { TPrzewodnikCustomForm::SetKogoPrzewodnik(kogo); }
  void SetZrodlo(TObliczenieKosztowPracySP_Zrodlo zrodlo) override;
  TObliczenieKosztowPracySP_Zrodlo Zrodlo() const { return FZrodlo; }
  void CreateFirstFrame() override;
  void SetKwotaBiletow_Def(Currency value) override;
  Currency KwotaBiletow_Def() const { return FKwotaBiletow_Def; }
  int ShowModal() override;
  TObliczeniaKosztow GetObliczenia() override;
  void GetObliczenia2(TObliczeniaKosztow2& counts) override;
  using IObliczenieKosztowPracySP_Form::GetObliczenia2;

  QLabel* l_TITLE2 = nullptr;

 protected:
  int TitleBottom() const override;
  void Layout() override;

 private:
  Currency FKwotaBiletow_Def;
  TObliczenieKosztowPracySP_Zrodlo FZrodlo = zrodlo_Polska;
};

// The calculator for a calling field (the PIT-WZ request, a box's tools, the
// employment topic), owned by `owner`'s window.
std::unique_ptr<IObliczenieKosztowPracySP_Form> CreateObliczenieKosztowPracySP(QWidget* owner);
