#pragma once

// The main window's check box, whose check mark is a picture of its style
// shown only while the box is checked, and the hidden start-text frame
// whose one operation in use opens the donation payment page.

#include <QCheckBox>
#include <QFrame>
#include <QString>

#include <functional>

class QLabel;

// A check box whose style holds the element "CheckedImage", an image that
// is visible exactly while the box is checked. The box keeps the mark in
// step on every change of its state and every application of its style,
// then runs its own handler of that kind.
class TCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit TCheckBox(QWidget* AOwner = nullptr);
  TCheckBox(const QString& Text, QWidget* AOwner = nullptr);

  std::function<void(QObject* Sender)> OnChange;
  std::function<void(QObject* Sender)> OnApplyStyleLookup;

  // The element of the current style by name, none before a style is
  // applied or when the style lacks it.
  QObject* FindStyleResource(const QString& Name) const;
  // Applies the box's style (the framework does it when the box is first
  // polished and when the style changes).
  void ApplyStyleLookup();
  bool StyleApplied() const { return FStyle != nullptr; }

 protected:
  bool event(QEvent* e) override;

 private:
  void UpdateCheckedImage();
  void DoChange();
  QWidget* FStyle = nullptr;
};

class TMainTextFrame : public QFrame {
  Q_OBJECT
 public:
  // The program's donation page, which hands the donation on to an
  // online-payment operator.
  static constexpr char kPayUAddress[] = "https://www.koltar2017.pl/wesprzyj";

  explicit TMainTextFrame(QWidget* AOwner = nullptr);
  // The address for an amount in whole zloty, or for none ("").
  static QString PayUAddress(const QString& Kwota);
  // Opens the payment page in the default browser; nothing is reported.
  void OpenPayU(const QString& Kwota);
};
