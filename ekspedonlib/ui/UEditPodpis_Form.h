#pragma once

// "Wysyłanie zeznania": for one document, sending with a qualified
// signature or with authorization data and the verification amount.

#include "vosk2lib/ui/UMRVClasses2.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class IEkspedonLibGetKwotaPop;

namespace ekspedon {

namespace fields {
class TMRVCurrencyField;
}
class TMRVHTLabel;

class TEditPodpis_Form : public TMRVForm {
  Q_OBJECT
 public:
  explicit TEditPodpis_Form(QWidget* owner = nullptr);
  ~TEditPodpis_Form() override;

  bool WspolneZeznanie() const { return FWspolneZeznanie; }
  void SetWspolneZeznanie(bool value);
  QString DaneAutoryzujace() const { return FDaneAutoryzujace; }
  void SetDaneAutoryzujace(const QString& value);
  std::shared_ptr<IEkspedonLibGetKwotaPop> KwotaPop() const { return FKwotaPop; }
  void SetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& value) { FKwotaPop = value; }
  // The description of sending without a signature (HTML).
  void SetOpis(const QString& html);

  // Set when the user chose to send without a signature.
  bool bezPodpisu = false;
  // The amount ("Kwota", two decimals).
  fields::TMRVCurrencyField& Kwota() const { return *FKwota; }

  QPushButton* b_ZPodpisem = nullptr;
  QPushButton* b_BezPodpisu = nullptr;
  QPushButton* b_Szukaj = nullptr;
  QPushButton* b_Anuluj = nullptr;
  QLineEdit* e_Kwota = nullptr;
  QLabel* l_Kwota = nullptr;
  TMRVHTLabel* l_Dane = nullptr;
  TMRVHTLabel* l_Upl1Podpis = nullptr;
  TMRVHTLabel* l_Upl1BezPodpisu = nullptr;
  QTextBrowser* Opis = nullptr;

  void Szukaj();
  void WyslijBezPodpisu();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void KwotaChanged(const QString& text);
  bool FWspolneZeznanie = false;
  QString FDaneAutoryzujace;
  std::shared_ptr<IEkspedonLibGetKwotaPop> FKwotaPop;
  std::unique_ptr<fields::TMRVCurrencyField> FKwota;
};

}  // namespace ekspedon
