#pragma once

// The service modules that the program's core owns, as the libraries below
// the program see them: a library that serves a module implements one of
// these without linking the program.

#include <QString>

// A service module of a later part of the program.
class ICoreModule {
 public:
  virtual ~ICoreModule() = default;
};

// The questionnaire's controller.
class IZeznawik : public ICoreModule {
 public:
  virtual bool CreateFrameByGUID(const QString& guid) = 0;
  virtual bool CreateFormulByGUID(const QString& guid) = 0;
};
