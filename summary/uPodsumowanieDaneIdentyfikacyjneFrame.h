#pragma once

// The summary's "Dane identyfikacyjne i adres" section: two columns, the
// taxpayer's and the spouse's, whose controls are bound to the persons'
// items of the settlement, with the few person-level switches several
// returns share (joint-filing tax office, spouse deceased, no joint
// property, separation for PIT/D, no spouse data on PIT/O).

#include "summary/uPodsumowanieBaseFrame.h"

#include <QList>

#include <functional>

class QLabel;
class QToolButton;
class TRozliczenie;

namespace uPodsumowanie {
class TCheckBox;
class TEdit;
}  // namespace uPodsumowanie

class TPodsumowanieDaneIdentyfikacyjneFrame;

// One person's column (a plain frame, not a section).
class TPodsumowanieDaneIdentyfikacyjneOsobaFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TPodsumowanieDaneIdentyfikacyjneOsobaFrame(QWidget* Parent);

  TKogoDanePIT Kogo() const { return FKogo; }
  void SetKogo(TKogoDanePIT Value);
  TRozliczenie* Rozliczenie() const { return FRozliczenie; }
  // Stores the settlement and binds the controls (only a shown column).
  void SetRozliczenie(TRozliczenie* Value);
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame* MalzonekFrame() const { return FMalzonekFrame; }
  void SetMalzonekFrame(TPodsumowanieDaneIdentyfikacyjneOsobaFrame* Value) { FMalzonekFrame = Value; }
  TPodsumowanieDaneIdentyfikacyjneFrame* MainFrame() const { return FMainFrame; }
  void SetMainFrame(TPodsumowanieDaneIdentyfikacyjneFrame* Value) { FMainFrame = Value; }
  // All fifteen edits blank.
  bool IsEmpty() const;
  void SetAdresNieWymaganyVisible(bool Value);
  void AddToTabIndex(int Value);
  int CalculateHeight();
  // Copies the other person's address into this column (asking first
  // when it would overwrite an address with an empty one).
  void SpeedButton1Click();

  // The controls (tests).
  uPodsumowanie::TEdit* Edit(const char* Name) const;
  uPodsumowanie::TCheckBox* Box(const char* Name) const;
  QWidget* Part(const char* Name) const;
  QLabel* KogoLabel() const { return FKogoLabel; }
  QToolButton* CopyButton() const { return FSpeedButton1; }

  // The question before overwriting (tests answer it); empty: the program's
  // message box.
  static std::function<bool(const QString& Text)> AskOverride;
  // How a help button's text is shown (tests); empty: the help viewer.
  static std::function<void(const QString& Title, const QString& Text)> ShowHelpOverride;

 private:
  uPodsumowanie::TEdit* AddEdit(QWidget* Parent, const char* Name, const char* Placeholder, int Tag);
  uPodsumowanie::TCheckBox* AddBox(QWidget* Parent, const char* Name, const QString& Text, int Tag);
  QToolButton* AddHelp(QWidget* Parent, const char* Name);
  void Bind();

  TKogoDanePIT FKogo = kogo_podatnika;
  TRozliczenie* FRozliczenie = nullptr;
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame* FMalzonekFrame = nullptr;
  TPodsumowanieDaneIdentyfikacyjneFrame* FMainFrame = nullptr;
  QList<uPodsumowanie::TEdit*> FEdits;
  QList<uPodsumowanie::TCheckBox*> FBoxes;
  QLabel* FKogoLabel = nullptr;
  QToolButton* FSpeedButton1 = nullptr;
};

class TPodsumowanieDaneIdentyfikacyjneFrame : public TPodsumowanieBaseFrame {
  Q_OBJECT
 public:
  TPodsumowanieDaneIdentyfikacyjneFrame(QWidget* AOwner, TRozliczenie* Rozliczenie);
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame* Podatnik() const { return FOsoba1; }
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame* Malzonek() const { return FOsoba2; }
  QWidget* Line() const { return FLine; }

 protected:
  void FrameCreated() override;

 private:
  TRozliczenie* FRozliczenie;
  QWidget* FLine = nullptr;
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame* FOsoba1 = nullptr;
  TPodsumowanieDaneIdentyfikacyjneOsobaFrame* FOsoba2 = nullptr;
};
