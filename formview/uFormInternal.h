#pragma once

// The base of the program's own windows: each is known to the core's window
// list (creation order) for as long as it exists.

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>

class TFormList {
 public:
  void Add(QWidget* w) { forms_.append(w); }
  void Remove(QWidget* w) { forms_.removeOne(w); }
  const QList<QWidget*>& Forms() const { return forms_; }
  qsizetype Count() const { return forms_.size(); }
  // Deletes every window still listed, the last registered first.
  void FreeAll();

 private:
  QList<QWidget*> forms_;
};

// The process's window list (the core's FormList).
TFormList& ProgramFormList();

// Registers its window after the window's base is built and removes it
// before the base is destroyed.
class TFormRegistration {
 public:
  explicit TFormRegistration(QWidget* w) : w_(w) { ProgramFormList().Add(w); }
  ~TFormRegistration() { ProgramFormList().Remove(w_); }
  TFormRegistration(const TFormRegistration&) = delete;
  TFormRegistration& operator=(const TFormRegistration&) = delete;

 private:
  QWidget* w_;
};

// A registering window over any framework window class.
template <class Base>
class TFormInternalOf : public Base {
 public:
  explicit TFormInternalOf(QWidget* parent = nullptr) : Base(parent), registration_(this) {}

 private:
  TFormRegistration registration_;
};

using TFormInternal = TFormInternalOf<QWidget>;
using TMainFormInternal = TFormInternalOf<QMainWindow>;
